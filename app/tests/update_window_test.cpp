// The updater's window: what it says in each state, and that its answer comes exactly once.
#include "ui/Controls.h"
#include "updates/UpdateWindow.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

using namespace quillmore;

namespace {

// Skips a button that the window has hidden, so a match is one that the current state offers.
// isHidden() looks at the button's own flag and not at whether the window is on screen, so the
// lookup also works for a window that isn't visible. Null means there is no such button.
StickerButton* button(UpdateWindow& window, const QString& text) {
    for (StickerButton* b : window.findChildren<StickerButton*>())
        if (b->text() == text && !b->isHidden()) return b;
    return nullptr;
}

const UpdateItem kItem{"2.4", "311", 0, QUrl("https://x.example/q.tar.gz"), QByteArray(64, 's'), "Faster checks."};

}  // namespace

TEST(UpdateWindow, OffersTheUpdateAndAnswersOnce) {
    UpdateWindow window;
    QList<bool> answers;
    // The callback appends, so the list shows both what was answered and how many times.
    window.showUpdateFound(kItem, "2.3", [&](bool install) { answers << install; });
    EXPECT_EQ(window.title(), "A new version of Quillmore is available");
    EXPECT_EQ(window.message(), "Quillmore 2.4 is available; you have 2.3. Would you like to install it now?");
    EXPECT_EQ(window.buttons(), (QStringList{"Later", "Install Update"}));
    ASSERT_TRUE(button(window, "Install Update"));
    button(window, "Install Update")->click();
    window.showProgress("Downloading Quillmore 2.4…");
    // Runs the events already queued, so an answer posted late would be in the list before the
    // checks below.
    QCoreApplication::processEvents();
    window.close();
    EXPECT_EQ(answers, (QList<bool>{true})) << "closing after the answer changes nothing";
    EXPECT_EQ(window.message(), "Downloading Quillmore 2.4…");
    EXPECT_TRUE(window.buttons().isEmpty());
}

TEST(UpdateWindow, ClosingItWhileTheUpdateWaitsMeansLater) {
    UpdateWindow window;
    QList<bool> answers;
    window.showUpdateFound(kItem, "2.3", [&](bool install) { answers << install; });
    // No button was pressed, so the close itself has to give the answer: false, once.
    window.close();
    EXPECT_EQ(answers, (QList<bool>{false}));
}

TEST(UpdateWindow, UpToDateAndErrors) {
    UpdateWindow window;
    window.showUpToDate("2.4");
    EXPECT_EQ(window.title(), "You're up to date");
    EXPECT_EQ(window.message(), "Quillmore 2.4 is the newest version.");
    EXPECT_EQ(window.buttons(), (QStringList{"OK"}));
    // The same window moves from one state to the next, so the error has to replace the earlier
    // title.
    window.showError("This update is not signed by Quillmore's developers, so it was not installed.");
    EXPECT_EQ(window.title(), "Update failed");
    EXPECT_EQ(window.buttons(), (QStringList{"OK"}));
}
