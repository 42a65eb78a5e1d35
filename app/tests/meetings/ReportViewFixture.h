// The report page of one meeting folder: the test writes the report (and, when it wants play
// buttons, the recordings), then makes the model and the page on it, with a player that plays
// nothing and a clipboard it reads.
#pragma once

#include "AnalysisFixture.h"

#include "meetings/reports/MeetingReportModel.h"
#include "meetings/reports/MeetingReportView.h"
#include "platform/fake/FakeAudioPlayer.h"
#include "platform/fake/FakePasteboard.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>

#include <memory>

namespace quillmore::testing {

class ReportViewFixture : public AnalysisFixture {
public:
    // A call: the user (0), Person 1 on the call (1) and Person 2 by the microphone (104).
    static MeetingTranscript call() {
        MeetingTranscript t;
        t.mode = "call";
        t.speakers = {{0, "You", 30, 45, std::nullopt},
                      {1, "Person 1", 40, 60, std::nullopt},
                      {104, "Person 2", 20, 30, std::nullopt}};
        t.lines = {{0, 0, 0.1, 2.0, "I have went there with the whole team.", 0.9f},
                   {1, 1, 2.5, 4.0, "Good to hear that it went well.", 0.9f},
                   {2, 104, 12.0, 15.0, "We should touch base next week about it.", 0.9f},
                   {3, 0, 187.0, 190.0, "Yes.", 0.9f}};
        t.you = 0;
        t.youConfirmed = true;
        t.youBy = "mic";
        t.seconds = 2520;
        return t;
    }
    static MeetingReport ready(std::optional<MeetingTranscript> transcript = call()) {
        MeetingReport r = MeetingReport::fresh(QDateTime::fromString("2025-03-04T09:15:00Z", Qt::ISODate));
        r.stage = MeetingReport::Stage::ready;
        r.transcript = std::move(transcript);
        r.checked = 12;
        return r;
    }
    static MeetingReport::Mistake mistake(qint64 id, const QString& sentence, qint64 start, qint64 end,
                                          const QString& replacement, const QString& category = "verb_form",
                                          bool added = false, qint64 line = 0) {
        MeetingReport::Mistake m;
        m.id = id;
        m.line = line;
        m.sentence = sentence;
        m.issue.start = start;
        m.issue.end = end;
        m.issue.original = sentence.mid(start, end - start);
        m.issue.suggestions = {replacement};
        m.issue.kind = category == "connector" ? "logic" : "grammar";
        m.issue.category = category;
        m.issue.message = "Use the past participle.";
        m.issue.source = "rules";
        m.issue.severity = "error";
        m.replacement = replacement;
        m.addedToPractice = added;
        return m;
    }

protected:
    void SetUp() override {
        AnalysisFixture::SetUp();
        folder = files.filePath("meetings/2025-03-04T09-15-00Z");
        QDir().mkpath(folder);
    }
    void TearDown() override {
        view.reset();
        model.reset();
        settle();
    }

    // Both recordings, so that every line has something to play.
    void recordings() {
        for (const char* name : {"mic.wav", "system.wav"}) {
            QFile file(QDir(folder).filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }

    // Saves `report` and shows the page on a new model of the folder.
    MeetingReportView& show(const MeetingReport& report, bool showTranscript = false, bool changingYou = false) {
        view.reset();
        model.reset();
        settle();
        report.save(folder);
        model = std::make_unique<MeetingReportModel>(
            folder,
            MeetingReportModel::Services{[this](const QString&, MeetingTranscriber::Progress,
                                                std::function<void(MeetingTranscriber::Result)> done) {
                                             ++transcriptions;
                                             this->done = done;
                                         },
                                         *analyzer, player, time, time, files.filePath("speech/my-voice.json")});
        view = std::make_unique<MeetingReportView>(*model, pasteboard, showTranscript, changingYou);
        view->resize(720, 900);
        return *view;
    }

    // The page's pieces by name, top to bottom.
    QStringList pieces() const {
        QStringList out;
        for (QWidget* piece : view->pieces()) out.append(piece->objectName());
        return out;
    }
    // The texts of the labels named `name` inside `in`, in order.
    static QStringList texts(const QWidget* in, const QString& name) {
        QStringList out;
        if (!in) return out;
        for (const QLabel* label : in->findChildren<QLabel*>(name)) out.append(label->text());
        return out;
    }
    template <typename T = QAbstractButton>
    T* button(const QString& name, const QWidget* in = nullptr) const {
        return (in ? in : view.get())->findChild<T*>(name);
    }
    // Presses a button and lets the page settle.
    static void press(QAbstractButton* button) {
        ASSERT_TRUE(button);
        button->click();
        settle();
    }
    // Removes the pieces a rebuild left behind.
    static void settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    QString folder;
    FakeAudioPlayer player;
    FakePasteboard pasteboard;
    int transcriptions = 0;
    std::function<void(MeetingTranscriber::Result)> done;
    std::unique_ptr<MeetingReportModel> model;
    std::unique_ptr<MeetingReportView> view;
};

}  // namespace quillmore::testing
