// Tells the fields that do not report their text: kLetters letters and kSpaces spaces typed
// with no text reported in between make the focused field blind, or, when the application
// names no field at all, the application. Text that is not empty, reported later, clears both.
// A value.
#pragma once

#include <QSet>
#include <QString>

namespace quillmore {

class BlindFieldDetector {
public:
    static constexpr int kLetters = 12;
    static constexpr int kSpaces = 2;

    // Another field (or none) has the focus: it is not blind, and its keys count afresh.
    void focusChanged();
    // The field reported a new text: the keys so far reached it. Text that is not empty clears
    // the verdicts on the field and on `app`; true when there was one.
    bool textReported(const QString& text, const QString& app);
    // A key's first character: a letter or a space counts. True when it is counted and enough
    // were typed since text was last reported; the caller then sees whether the field still
    // shows the text it last reported.
    bool typed(char32_t c);

    void markField() { field_ = true; }
    void markApp(const QString& app) { apps_.insert(app); }
    bool fieldIsBlind() const { return field_; }
    bool appIsBlind(const QString& app) const { return apps_.contains(app); }

private:
    QSet<QString> apps_;
    bool field_ = false;
    qint64 letters_ = 0;
    qint64 spaces_ = 0;
};

}  // namespace quillmore
