// The AT-SPI backend against real windows of other programs (a Qt and a GTK test window) on a
// private desktop: the text, the selection, word rectangles, the verified selection and the
// range-explicit replace, all after an emoji, whose two UTF-16 units the service counts as one.
#include "fields/AX.h"
#include "platform/linux/AtspiAccessibility.h"
#include "platform/linux/SystemTime.h"
#include "support/AccessibilityDesktop.h"
#include "support/Requirements.h"

#include <gtest/gtest.h>

#include <atspi/atspi.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <thread>

namespace quillmore {
namespace {

using testing::waitUntil;

struct Toolkit {
    const char* name;
    QString program;
    QStringList arguments;
    QStringList variables;
};

void PrintTo(const Toolkit& toolkit, std::ostream* out) { *out << toolkit.name; }

// The text fields of an application in the order of its tree.
QList<AccessibleElement> fields(Accessibility& service, const AccessibleElement& app) {
    QList<AccessibleElement> found;
    QList<AccessibleElement> todo{app};
    for (int visited = 0; !todo.isEmpty() && visited < 500; ++visited) {
        const AccessibleElement at = todo.takeFirst();
        const auto role = service.role(at);
        if (role == AccessibleRole::textArea || role == AccessibleRole::textField || role == AccessibleRole::password)
            found << at;
        todo = service.children(at).value_or(QList<AccessibleElement>()) + todo;
    }
    return found;
}

constexpr std::chrono::milliseconds kPatience{5000};
constexpr int kAtspiWaitMs = 15000;

class AtspiFields : public ::testing::TestWithParam<Toolkit> {
protected:
    void SetUp() override {
        QUILLMORE_REQUIRE(desktop.ready(), "Xvfb, D-Bus or AT-SPI bus launcher");
        service = std::make_unique<AtspiAccessibility>();
        // The app's own timeout is for a user's desktop; a test window on a loaded machine may
        // take longer to answer, and what is checked here is what it answers.
        service->setTimeout(kPatience);
    }
    // Starts the window and finds its multi-line field.
    std::optional<AccessibleElement> start(const QStringList& extra = {}) {
        const Toolkit& toolkit = GetParam();
        pid = desktop.launch(toolkit.program, toolkit.arguments + extra, toolkit.variables);
        if (!pid) return std::nullopt;
        std::optional<AccessibleElement> area;
        int seen = -1;
        waitUntil(
            [&] {
                if (!app) app = service->application(pid);
                if (!app) return false;
                const QList<AccessibleElement> found = fields(*service, *app);
                seen = static_cast<int>(found.size());
                for (const AccessibleElement& f : found)
                    if (service->role(f) == AccessibleRole::textArea) area = f;
                return area.has_value();
            },
            15000);
        if (!area) {
            ADD_FAILURE() << (app ? std::to_string(seen) + " fields, none of several lines"
                                  : "no application of process " + std::to_string(pid) + " on the bus")
                          << " after 15 s; " << service->timeouts() << " calls timed out";
        }
        return area;
    }
    // Writes `text` over the whole field and waits until the field shows it.
    bool fill(const AccessibleElement& area, const QString& text) {
        const QString before = service->value(area).value_or(QString());
        if (!service->replace(area, {0, before.size()}, text)) return false;
        return waitUntil([&] { return service->value(area) == text; }, kAtspiWaitMs);
    }

    testing::AccessibilityDesktop desktop;
    std::unique_ptr<AtspiAccessibility> service;
    std::optional<AccessibleElement> app;
    qint64 pid = 0;
    SystemClock clock;
};

TEST_P(AtspiFields, TextSelectionRectanglesAndWritesAfterAnEmoji) {
    const auto area = start();
    ASSERT_TRUE(area) << "the window's field never appeared";
    EXPECT_TRUE(service->isEnabled());
    const QString text = QString::fromUtf8("😀 I recieve teh letter.");
    ASSERT_TRUE(fill(*area, text));
    ASSERT_EQ(service->value(*area), text);

    const qint64 teh = text.indexOf("teh");
    ASSERT_EQ(teh, 13) << "UTF-16 units: the emoji is two";
    ASSERT_TRUE(service->setSelectedRange(*area, {3, 1}));
    EXPECT_EQ(service->selectedRange(*area), (TextRange{3, 1}));
    EXPECT_EQ(service->selectedText(*area), "I");
    EXPECT_EQ(service->text(*area, {teh, 3}), "teh");

    AX ax(*service, clock, [] { return 800.0; });
    EXPECT_EQ(ax.select(*area, {teh, 3}, "teh", text, 0), (TextRange{teh, 3}));
    EXPECT_EQ(service->selectedText(*area), "teh");

    const auto word = service->bounds(*area, {teh, 3});
    const auto letter = service->bounds(*area, {3, 1});
    ASSERT_TRUE(word && letter);
    EXPECT_GT(word->width(), 0);
    EXPECT_GT(word->height(), 0);
    EXPECT_GT(word->left(), letter->right()) << "\"teh\" stands right of \"I\"";
    // A box ends where the next character begins (Qt's bridge measures one character further).
    const auto space = service->bounds(*area, {teh + 3, 1});
    const auto t = service->bounds(*area, {teh, 1});
    const auto e = service->bounds(*area, {teh + 1, 1});
    ASSERT_TRUE(space && t && e);
    EXPECT_LE(word->right(), space->left() + 1) << "\"teh\" runs into the space after it";
    EXPECT_LE(t->right(), e->left() + 1) << "\"t\" runs into \"e\"";
    EXPECT_EQ(t->bottom(), word->bottom()) << "one line, one baseline";
    const auto field = service->frame(*area);
    ASSERT_TRUE(field);
    EXPECT_TRUE(field->contains(word->center()));

    // The caret is elsewhere: the write goes to the range, not to the selection.
    ASSERT_TRUE(service->setSelectedRange(*area, {0, 0}));
    ASSERT_TRUE(ax.replace(*area, {teh, 3}, "the"));
    EXPECT_TRUE(waitUntil([&] { return service->value(*area) == QString::fromUtf8("😀 I recieve the letter."); }, kAtspiWaitMs))
        << service->value(*area).value_or("(unreadable)").toStdString();
}

// A selection moves only from where it stands, a caret or a range, after an emoji of two units.
TEST_P(AtspiFields, ASelectionMovesOnlyFromWhereItStands) {
    const auto area = start();
    ASSERT_TRUE(area) << "the window's field never appeared";
    ASSERT_TRUE(fill(*area, QString::fromUtf8("😀 I recieve teh letter.")));
    ASSERT_TRUE(service->setSelectedRange(*area, {3, 0}));
    const struct {
        const char* name;
        TextRange from;
        TextRange to;
        bool moved;
        TextRange after;
    } cases[] = {
        {"a caret elsewhere", {5, 0}, {13, 3}, false, {3, 0}},
        {"a range where the caret is", {3, 2}, {13, 3}, false, {3, 0}},
        {"the caret to a range", {3, 0}, {13, 3}, true, {13, 3}},
        {"a range elsewhere", {13, 2}, {0, 0}, false, {13, 3}},
        {"the range to a caret", {13, 3}, {16, 0}, true, {16, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(service->moveSelection(*area, c.from, c.to), c.moved);
        EXPECT_EQ(service->selectedRange(*area), c.after);
    }
}

TEST_P(AtspiFields, AnEventForEveryChangeOfTheObservedApplication) {
    const auto area = start();
    ASSERT_TRUE(area);
    QList<AccessibilityEvent> events;
    ASSERT_TRUE(service->observe(*app, [&](AccessibilityEvent event, const AccessibleElement& source) {
        if (source == *area) events << event;
    }));
    ASSERT_TRUE(fill(*area, "Some words"));
    EXPECT_TRUE(waitUntil([&] { return events.contains(AccessibilityEvent::valueChanged); }, kAtspiWaitMs));
    service->setSelectedRange(*area, {0, 4});
    EXPECT_TRUE(waitUntil([&] { return events.contains(AccessibilityEvent::selectionChanged); }, kAtspiWaitMs));
}

// A call that fails still hands back a string or a rectangle of its own: none of it is taken for
// an answer, and none of it is kept (the sanitizer build's leak check sees it).
TEST_P(AtspiFields, AFieldWhoseApplicationQuitAnswersNothing) {
    const auto area = start();
    ASSERT_TRUE(area);
    ASSERT_TRUE(fill(*area, "Some words"));
    ASSERT_TRUE(service->bounds(*area, {0, 4}));
    ::kill(static_cast<pid_t>(pid), SIGKILL);
    ASSERT_TRUE(waitUntil([&] { return !service->value(*area); }, kAtspiWaitMs));
    EXPECT_FALSE(service->text(*area, {0, 4}));
    EXPECT_FALSE(service->roleName(*area));
    EXPECT_FALSE(service->selectedRange(*area));
    EXPECT_FALSE(service->frame(*area));
    EXPECT_FALSE(service->bounds(*area, {0, 4}));
}

// What stands at a point of the window is the innermost object there, asked down through the
// toolkit's containers (ATK answers with a child only); outside the window there is none.
TEST_P(AtspiFields, TheObjectAtAPointIsTheInnermostThere) {
    const auto area = start();
    ASSERT_TRUE(area);
    const auto window = service->window(*area);
    const auto windowFrame = window ? service->frame(*window) : std::nullopt;
    const auto frame = service->frame(*area);
    ASSERT_TRUE(windowFrame && frame);
    // The field, or what it draws its text in (Qt's text area has a viewport).
    const auto within = [&](const AccessibleElement& field, const QRectF& fieldFrame) {
        const auto there = service->elementAt(*window, fieldFrame.center());
        const auto thereFrame = there ? service->frame(*there) : std::nullopt;
        return there && (*there == field || (thereFrame && fieldFrame.contains(*thereFrame)));
    };
    EXPECT_TRUE(within(*area, *frame));
    int others = 0;
    for (const AccessibleElement& other : fields(*service, *app)) {
        const auto at = service->frame(other);
        if (other == *area || !at || at->isEmpty() || at->intersects(*frame)) continue;
        ++others;
        EXPECT_TRUE(within(other, *at)) << "the field at " << at->x() << "," << at->y();
    }
    EXPECT_GT(others, 0) << "the window's other fields";
    EXPECT_EQ(service->elementAt(*window, windowFrame->bottomRight() + QPointF(40, 40)), std::nullopt);
}

// The backend holds each object it was given once, however often it is asked for it again: a
// long session asks for the same application and fields all day, and a reference taken at each
// ask would keep every one of them for the life of the app.
TEST_P(AtspiFields, AnObjectAskedForAgainIsHeldOnce) {
    ASSERT_TRUE(start());
    // libatspi's one proxy of the application, the same the backend is given.
    AtspiAccessible* desktopObject = atspi_get_desktop(0);
    AtspiAccessible* appObject = nullptr;
    const gint count = atspi_accessible_get_child_count(desktopObject, nullptr);
    for (gint i = 0; i < count && !appObject; ++i) {
        AtspiAccessible* child = atspi_accessible_get_child_at_index(desktopObject, i, nullptr);
        if (!child) continue;
        if (static_cast<qint64>(atspi_accessible_get_process_id(child, nullptr)) == pid)
            appObject = child;
        else
            g_object_unref(child);
    }
    g_object_unref(desktopObject);
    ASSERT_NE(appObject, nullptr);
    const guint held = G_OBJECT(appObject)->ref_count;
    for (int ask = 0; ask < 10; ++ask) ASSERT_EQ(service->application(pid), app);
    EXPECT_EQ(G_OBJECT(appObject)->ref_count, held);
    g_object_unref(appObject);
}

INSTANTIATE_TEST_SUITE_P(Toolkits, AtspiFields,
                         ::testing::Values(Toolkit{"Qt", FIELDS_QT_PATH, {}, {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"}},
                                           Toolkit{"GTK", "/usr/bin/python3", {FIELDS_GTK_PATH},
                                                   {"GTK_MODULES=gail:atk-bridge"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AtspiQtField, WritesTheFieldIgnoresChangeNothing) {
    testing::AccessibilityDesktop desktop;
    QUILLMORE_REQUIRE(desktop.ready(), "Xvfb, D-Bus or AT-SPI bus launcher");
    AtspiAccessibility service;
    const qint64 pid = desktop.launch(FIELDS_QT_PATH, {"--ignore-writes"}, {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"});
    std::optional<AccessibleElement> area;
    ASSERT_TRUE(waitUntil(
        [&] {
            const auto app = service.application(pid);
            if (!app) return false;
            for (const AccessibleElement& f : fields(service, *app))
                if (service.role(f) == AccessibleRole::textArea) area = f;
            return area.has_value();
        },
        15000));
    // The window answers a write once it has handled it, so what it holds now is what it kept.
    EXPECT_TRUE(service.replace(*area, {0, 0}, "written"));
    EXPECT_EQ(service.value(*area), "");
}

// The office suite's process (the program started is a script that starts it), by its profile.
qint64 officeProcess(const QString& profile) {
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
        QFile file("/proc/" + entry + "/cmdline");
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QByteArray command = file.readAll();
        if (command.contains("soffice.bin") && command.contains(profile.toUtf8())) return entry.toLongLong();
    }
    return 0;
}

// The first paragraph of an office document, by a walk that leaves out the menus.
std::optional<AccessibleElement> firstParagraph(Accessibility& service, const AccessibleElement& app) {
    QList<AccessibleElement> todo{app};
    for (int visited = 0; !todo.isEmpty() && visited < 3000; ++visited) {
        const AccessibleElement at = todo.takeFirst();
        const QString role = service.roleName(at).value_or(QString());
        if (role == "paragraph") return at;
        if (role == "menu bar" || role == "tool bar") continue;
        todo = service.children(at).value_or(QList<AccessibleElement>()) + todo;
    }
    return std::nullopt;
}

// LibreOffice Writer takes a write into its page's paragraph and keeps running: its bridge takes
// the length of the inserted text as given, in bytes.
TEST(AtspiWriter, AParagraphIsWrittenWithWriterRunning) {
    testing::AccessibilityDesktop desktop;
    QUILLMORE_REQUIRE(desktop.ready(), "Xvfb, D-Bus or AT-SPI bus launcher");
    QUILLMORE_REQUIRE(QFile::exists("/usr/bin/soffice"), "LibreOffice Writer");
    QTemporaryDir profile;
    ASSERT_TRUE(profile.isValid());
    ASSERT_NE(desktop.launch("/usr/bin/soffice", {"--writer", "--norestore", "--nologo", "--nofirststartwizard",
                                                  "-env:UserInstallation=file://" + profile.path()}),
              0);
    AtspiAccessibility service;
    service.setTimeout(kPatience);
    qint64 writer = 0;
    std::optional<AccessibleElement> paragraph;
    // A new profile makes Writer start itself again once: the process is looked for each time.
    ASSERT_TRUE(waitUntil(
        [&] {
            writer = officeProcess(profile.path());
            const auto app = writer ? service.application(writer) : std::nullopt;
            if (app) paragraph = firstParagraph(service, *app);
            return paragraph.has_value();
        },
        90000))
        << "no paragraph of Writer (process " << writer << ")";
    // Writer's frame names no parent: the top of the paragraph's ancestors is its window.
    const std::optional<AccessibleElement> window = service.window(*paragraph);
    ASSERT_TRUE(window.has_value()) << "no window for Writer's paragraph";
    EXPECT_EQ(service.role(*window), AccessibleRole::window);
    const QString text = QString::fromUtf8("He have a appel, été 😀 and a pear.");
    EXPECT_TRUE(service.replace(*paragraph, {0, 0}, text));
    EXPECT_TRUE(waitUntil([&] { return service.value(*paragraph) == text; }, kAtspiWaitMs))
        << service.value(*paragraph).value_or("(unreadable)").toStdString();
    const qint64 appel = text.indexOf("appel");
    EXPECT_TRUE(service.replace(*paragraph, {appel, 5}, "apple"));
    EXPECT_TRUE(waitUntil([&] { return service.value(*paragraph) == QString(text).replace("appel", "apple"); },
                          kAtspiWaitMs));
    EXPECT_EQ(::kill(static_cast<pid_t>(writer), 0), 0) << "Writer closed";
    ::kill(static_cast<pid_t>(writer), SIGKILL);
}

// A bus launcher held up for two seconds (a stalled machine) answers late: the bus is still
// switched on, and the answer says so, with the service's own timeout of a quarter second (the
// app's) as with a longer one.
TEST(AtspiBus, AStatusThatComesLateWithinTheTimeoutStillCounts) {
    testing::AccessibilityDesktop desktop;
    QUILLMORE_REQUIRE(desktop.ready(), "Xvfb, D-Bus or AT-SPI bus launcher");
    const pid_t launcher = static_cast<pid_t>(desktop.launcherProcessId());
    for (const std::chrono::milliseconds timeout : {std::chrono::milliseconds(250), std::chrono::milliseconds(5000)}) {
        AtspiAccessibility service;
        service.setTimeout(timeout);
        ASSERT_EQ(::kill(launcher, SIGSTOP), 0);
        std::thread resume([launcher] {
            std::this_thread::sleep_for(std::chrono::seconds(2));
            ::kill(launcher, SIGCONT);
        });
        const bool enabled = service.isEnabled();
        resume.join();
        EXPECT_TRUE(enabled) << "service timeout " << timeout.count() << " ms";
        EXPECT_TRUE(service.enable()) << "service timeout " << timeout.count() << " ms";
    }
}

TEST(AtspiOffsets, CharactersAndUnits) {
    const QString text = QString::fromUtf8("a😀b");
    struct Case {
        qint64 units;
        qint64 characters;
    };
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{3, 2}, Case{4, 3}, Case{6, 5}})
        EXPECT_EQ(AtspiAccessibility::toCharacters(text, c.units), c.characters) << c.units;
    EXPECT_EQ(AtspiAccessibility::toCharacters(text, 2), 2) << "inside the pair: after it";
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{3, 2}, Case{4, 3}, Case{6, 5}})
        EXPECT_EQ(AtspiAccessibility::toUnits(text, c.characters), c.units) << c.characters;
}

}  // namespace
}  // namespace quillmore
