// Application identity on Linux: desktop files, the identity rule, and the X11 workspace against
// a private virtual display.
#include "platform/linux/DesktopEntries.h"
#include "platform/linux/X11Workspace.h"
#include "support/EngineHarness.h"
#include "support/Files.h"
#include "support/Requirements.h"
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <unistd.h>

using namespace quillmore;
using namespace quillmore::testing;
using quillmore::testing::waitUntil;

namespace {

// Checks how windows are matched to applications, first from desktop files in temporary folders
// alone and then through a workspace connected to a private X server. In the display tests a
// second connection plays the window manager: it creates windows, sets root properties and waits
// for the server to handle them, so the workspace meets a settled state. The workspace reports
// changes through callbacks, which the tests wait for while the event loop runs. Each generated
// desktop file ends in a second group with its own Name, so a reader that ignored groups would
// return "Other".
QString entry(const QString& name, const QString& extra = "") {
    return "[Desktop Entry]\nType=Application\nName=" + name + "\n" + extra + "\n[Desktop Action New]\nName=Other\n";
}

class Applications : public ::testing::Test {
protected:
    void SetUp() override {
        const QString home = dir.filePath("home/applications"), system = dir.filePath("system/applications");
        writeText(home + "/org.gnome.TextEditor.desktop", entry("Text Editor", "Exec=gnome-text-editor %U"));
        writeText(home + "/kde/org.kde.kate.desktop", entry("Kate", "Exec=kate -b %U"));
        // The command starts with env and an assignment, so the executable is found only by
        // passing over both. The window class differs from the file's id, which lets a test match
        // by StartupWMClass alone.
        writeText(home + "/thunderbird.desktop", entry("Thunderbird Mail", "Exec=env MOZ=1 thunderbird %u\nStartupWMClass=thunderbird-esr"));
        writeText(home + "/hidden.desktop", entry("Hidden", "Hidden=true"));
        writeText(home + "/site.desktop", "[Desktop Entry]\nType=Link\nName=Site\nURL=https://example.org\n");
        // Has the same id as the file in the home folder and must lose to it; its other name would
        // show if it won.
        writeText(system + "/thunderbird.desktop", entry("Older Thunderbird"));
        // The command is a full path, of which only the last part, firefox-esr, counts as the
        // executable.
        writeText(system + "/firefox-esr.desktop",
              entry("Firefox ESR", "Exec=/usr/lib/firefox-esr/firefox-esr %u\nIcon=firefox-esr"));
        // The id differs from the program's name, so a window known only by its executable xterm
        // has to be matched through Exec.
        writeText(system + "/debian-xterm.desktop", entry("XTerm", "Exec=xterm"));
        // The order is the precedence: the user's folder comes before the system's.
        folders = {home, system};
    }
    QTemporaryDir dir;
    QStringList folders;
};

}  // namespace

TEST_F(Applications, FoldersFollowTheXdgDirectories) {
    QProcessEnvironment env;
    env.insert("XDG_DATA_HOME", "/h");
    // The middle entry is not an absolute path, and the XDG rules have such entries ignored, so
    // two system folders remain of the three.
    env.insert("XDG_DATA_DIRS", "/a:relative:/b");
    EXPECT_EQ(DesktopEntries::applicationFolders(env), (QStringList{"/h/applications", "/a/applications", "/b/applications"}));
    // A default-constructed QProcessEnvironment holds no variables, so this asks for the defaults
    // whatever the environment of the test run is.
    const QStringList defaults = DesktopEntries::applicationFolders(QProcessEnvironment());
    EXPECT_EQ(defaults.mid(1), (QStringList{"/usr/local/share/applications", "/usr/share/applications"}));
    // The beginning of this path depends on the home directory of whoever runs the test, so only
    // its end is checked.
    EXPECT_TRUE(defaults.first().endsWith("/.local/share/applications"));
}

TEST_F(Applications, EntriesAreReadOnceByTheirIds) {
    DesktopEntries entries(folders);
    EXPECT_EQ(entries.byId("thunderbird")->name, "Thunderbird Mail") << "the first folder wins";
    EXPECT_EQ(entries.byId("thunderbird")->executable, "thunderbird");
    EXPECT_EQ(entries.byId("kde-org.kde.kate")->name, "Kate") << "sub-folders join the id with '-'";
    EXPECT_EQ(entries.byId("firefox-esr")->executable, "firefox-esr");
    EXPECT_FALSE(entries.byId("hidden"));
    EXPECT_FALSE(entries.byId("site")) << "only applications";
}

TEST_F(Applications, IdentityRule) {
    DesktopEntries entries(folders);
    struct Case {
        const char* name;
        // In order: the GTK application id, the KDE desktop file, the instance and class from
        // WM_CLASS, and the executable. An empty string means that the window does not give that
        // fact.
        WindowFacts facts;
        // Identifier, name and icon. The icon is expected in the Firefox row alone, as no other
        // desktop file above has an Icon line.
        Identity expected;
    };
    // Where no desktop file matches, the instance becomes the identifier and the class the name:
    // "org.example.Gone" is not installed, so its window is known as "gone", named "Gone". With no
    // WM_CLASS either, the executable serves as both.
    const Case cases[] = {
        {"GTK application id", {"org.gnome.TextEditor", "", "gnome-text-editor", "Gnome-text-editor", "gnome-text-editor"},
         {"org.gnome.TextEditor", "Text Editor"}},
        {"KDE desktop file", {"", "kde-org.kde.kate.desktop", "kate", "kate", "kate"}, {"kde-org.kde.kate", "Kate"}},
        {"StartupWMClass", {"", "", "Mail", "thunderbird-esr", "thunderbird-bin"}, {"thunderbird", "Thunderbird Mail"}},
        {"desktop id named by WM_CLASS", {"", "", "Navigator", "Firefox-esr", "firefox-esr"}, {"firefox-esr", "Firefox ESR", "firefox-esr"}},
        {"executable of a desktop file", {"", "", "", "", "xterm"}, {"debian-xterm", "XTerm"}},
        {"an application id that is not installed", {"org.example.Gone", "", "gone", "Gone", "gone"}, {"gone", "Gone"}},
        {"no desktop file: the WM_CLASS instance", {"", "", "someapp", "SomeApp", "someapp-bin"}, {"someapp", "SomeApp"}},
        {"only the executable", {"", "", "", "", "tool"}, {"tool", "tool"}},
    };
    for (const Case& c : cases) EXPECT_EQ(entries.identify(c.facts), c.expected) << c.name;
}

namespace {

// Makes windows and sets the root properties a window manager would set.
class WindowMaker {
public:
    // Opens a connection of its own, so what it does reaches the workspace only through the
    // server, as the work of a real window manager would.
    explicit WindowMaker(const QString& display) {
        connection_ = xcb_connect(display.toLocal8Bit().constData(), nullptr);
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    }
    // The server destroys a client's windows when its connection closes, so the windows made here
    // last as long as this object.
    ~WindowMaker() { xcb_disconnect(connection_); }

    xcb_window_t window(const QByteArray& instance, const QByteArray& cls, quint32 pid) {
        const xcb_window_t w = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, w, root_, 0, 0, 10, 10, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        // WM_CLASS is two strings, each ended by a zero byte, and the length has to count both
        // zeros: "Mail" and "thunderbird-esr" take 4 + 1 + 15 + 1 = 21 bytes.
        const QByteArray wmClass = instance + '\0' + cls + '\0';
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                            static_cast<uint32_t>(wmClass.size()), wmClass.constData());
        // With pid 0 the property is left out, as for a window that does not tell its process.
        if (pid) xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, w, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1, &pid);
        // Sends the requests without waiting for the server. Requests on one connection are
        // handled in order, so the round trip in a later setRoot() or frame() covers them too.
        xcb_flush(connection_);
        return w;
    }

    // A window manager's frame around `client`, both mapped.
    xcb_window_t frame(xcb_window_t client) {
        const xcb_window_t f = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, f, root_, 0, 0, 20, 30, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        // Puts the client 20 pixels down inside the frame, leaving a strip above it for a title
        // bar. From then on its position is relative to the frame, so moving the frame does not
        // change it.
        xcb_reparent_window(connection_, client, f, 0, 20);
        xcb_map_window(connection_, client);
        xcb_map_window(connection_, f);
        sync();
        return f;
    }

    // The values must come in the order of the mask's bits, lowest first, with one value for each
    // bit set: x before y, width before height. With fewer values xcb would read past the end of
    // the vector.
    void configure(xcb_window_t window, uint16_t mask, const std::vector<uint32_t>& values) {
        xcb_configure_window(connection_, window, mask, values.data());
        sync();
    }

    // The synthetic ConfigureNotify a window manager sends a window it moved: its place on the root.
    void tell(xcb_window_t window, int16_t x, int16_t y, uint16_t width, uint16_t height) {
        xcb_configure_notify_event_t event{};
        event.response_type = XCB_CONFIGURE_NOTIFY;
        event.event = window;
        event.window = window;
        event.x = x;
        event.y = y;
        event.width = width;
        event.height = height;
        xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char*>(&event));
        sync();
    }

    // Replaces the whole property, so the caller passes the full list each time. The active window
    // is written the same way, as a list of one.
    void setRoot(const QByteArray& name, const std::vector<xcb_window_t>& windows) {
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, root_, atom(name), XCB_ATOM_WINDOW, 32,
                            static_cast<uint32_t>(windows.size()), windows.data());
        sync();
    }

private:
    // The focus itself does not matter; the request is made because it has a reply. The server
    // handles a connection's requests in order, so once the reply is here all earlier ones have
    // been carried out. xcb allocates replies with malloc, hence the free.
    void sync() { std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr)); }

    xcb_atom_t atom(const QByteArray& name) {
        // The 0 asks the server to create the atom if it does not know the name yet. On a fresh
        // display with no window manager the _NET_ names may not exist.
        auto* reply = xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, name.size(), name.constData()), nullptr);
        const xcb_atom_t a = reply->atom;
        std::free(reply);
        return a;
    }

    xcb_connection_t* connection_;
    xcb_window_t root_;
};

}  // namespace

TEST_F(Applications, X11WorkspaceReadsTheFocusedAndRunningApplications) {
    // Declared first and so destroyed last: the server outlives the connections of the workspace
    // and the maker.
    quillmore::testing::VirtualDisplay display{"640x480x24"};
    QUILLMORE_REQUIRE(!display.name().isEmpty(), "Xvfb");
    X11Workspace workspace(DesktopEntries(folders), display.name());
    ASSERT_TRUE(workspace.isConnected());
    EXPECT_FALSE(workspace.frontmostApplication()) << "nothing focused yet";

    WindowMaker maker(display.name());
    const auto pid = static_cast<quint32>(getpid());
    const xcb_window_t mail = maker.window("Mail", "thunderbird-esr", 0);
    // Carries this process's own pid, a value the test can check in the answer. No desktop file
    // fits the window, so its identity comes from WM_CLASS.
    const xcb_window_t mine = maker.window("someapp", "SomeApp", pid);
    const xcb_window_t mailToo = maker.window("Msgcompose", "thunderbird-esr", 0);
    maker.setRoot("_NET_ACTIVE_WINDOW", {mine});
    // The list runs from the bottom window to the top one. Read from the top it gives mailToo,
    // mine, mail, and as both mail windows belong to Thunderbird, the answer is Thunderbird, then
    // someapp.
    maker.setRoot("_NET_CLIENT_LIST_STACKING", {mail, mine, mailToo});

    const auto front = workspace.frontmostApplication();
    ASSERT_TRUE(front);
    EXPECT_EQ(*front, (RunningApplication{"someapp", "SomeApp", pid}));

    const QList<RunningApplication> running = workspace.runningApplications();
    ASSERT_EQ(running.size(), 2) << "one entry per application";
    EXPECT_EQ(running[0].identifier, "thunderbird") << "front window first";
    EXPECT_EQ(running[0].name, "Thunderbird Mail");
    EXPECT_EQ(running[1].identifier, "someapp");

    EXPECT_EQ(workspace.installedApplication("firefox-esr"), (InstalledApplication{"Firefox ESR", "firefox-esr"}));
    // Having a window open does not make an application installed: someapp has no desktop file.
    EXPECT_FALSE(workspace.installedApplication("someapp"));
}

// A round trip made while a focus change is on its way (the explain button asks for the front
// application at every press) takes the change's event off the socket into xcb's own queue,
// where no new bytes announce it: the change is heard all the same, without another event.
TEST_F(Applications, AFocusChangeQueuedDuringARoundTripIsHeard) {
    quillmore::testing::VirtualDisplay display{"640x480x24"};
    QUILLMORE_REQUIRE(!display.name().isEmpty(), "Xvfb");
    X11Workspace workspace(DesktopEntries(folders), display.name());
    ASSERT_TRUE(workspace.isConnected());
    QList<std::optional<RunningApplication>> activated;
    workspace.onActivate = [&](const std::optional<RunningApplication>& app) { activated << app; };

    WindowMaker maker(display.name());
    // Neither editor has a desktop file in the folders, so the identifiers expected below are the
    // WM_CLASS instances.
    const xcb_window_t editor = maker.window("mousepad", "Mousepad", 0);
    const xcb_window_t other = maker.window("featherpad", "FeatherPad", 0);
    for (const xcb_window_t window : {editor, other}) {
        SCOPED_TRACE(window == editor ? "to the first editor" : "to the second");
        // Synced: the server has sent the change before the workspace's next request.
        maker.setRoot("_NET_ACTIVE_WINDOW", {window});
        ASSERT_TRUE(workspace.frontmostApplication());
        const QString expected = window == editor ? "mousepad" : "featherpad";
        // The last entry is compared, not just the presence of one, because in the second pass the
        // list already holds the first editor.
        EXPECT_TRUE(waitUntil([&] {
            QCoreApplication::processEvents();
            return !activated.isEmpty() && activated.last() && activated.last()->identifier == expected;
        })) << "the change was never read";
    }
}

// A window dragged by its title bar: the window manager moves its frame and tells the window
// itself only once it is let go. The frame's moves are heard, as moves to a place the window does
// not know until it is told; a restack that moves nothing is not heard.
TEST_F(Applications, TheFocusedWindowsFrameMovingIsHeard) {
    quillmore::testing::VirtualDisplay display{"640x480x24"};
    QUILLMORE_REQUIRE(!display.name().isEmpty(), "Xvfb");
    X11Workspace workspace(DesktopEntries(folders), display.name());
    ASSERT_TRUE(workspace.isConnected());
    QList<bool> moves;  // whether the window knew its place
    workspace.onFrontWindowMoved = [&](bool placeKnown) { moves << placeKnown; };
    WindowMaker maker(display.name());
    const xcb_window_t editor = maker.window("mousepad", "Mousepad", 0);
    const xcb_window_t frame = maker.frame(editor);
    // Every event the server sent before this round trip has been read once the loop ran.
    const auto settled = [&] {
        workspace.frontmostApplication();
        // Several turns of the loop, so that work posted while one event is handled also gets its
        // turn before the moves are counted.
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        return moves.size();
    };
    bool activated = false;
    workspace.onActivate = [&](const std::optional<RunningApplication>&) { activated = true; };
    maker.setRoot("_NET_ACTIVE_WINDOW", {editor});
    ASSERT_TRUE(waitUntil([&] { return activated; })) << "the window never came to the front";
    // Coming to the front may already have reported moves, so later checks count from here and not
    // from zero.
    const int before = settled();

    maker.configure(frame, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, {40, 50});
    ASSERT_TRUE(waitUntil([&] { return settled() > before; })) << "the frame's move was never heard";
    EXPECT_FALSE(moves.last()) << "the window has not been told where it stands";
    // The place matches the move above: the frame went to 40,50 and the window sits 20 pixels down
    // inside it, which is 40,70 on the root.
    maker.tell(editor, 40, 70, 10, 10);
    ASSERT_TRUE(waitUntil([&] { return settled() > before + 1; })) << "the window told its place was not heard";
    EXPECT_TRUE(moves.last());
    const int moved = settled();
    maker.configure(frame, XCB_CONFIG_WINDOW_STACK_MODE, {XCB_STACK_MODE_ABOVE});
    // settled() makes a round trip and runs the loop before it counts, so an unwanted report of
    // the restack would have arrived by now. Comparing the count at once would pass without
    // testing anything.
    EXPECT_EQ(settled(), moved) << "a restack moves nothing";
    // Resizes the window itself, not its frame, so here the server sends the window's own
    // ConfigureNotify rather than the maker a synthetic one.
    maker.configure(editor, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, {300, 200});
    ASSERT_TRUE(waitUntil([&] { return settled() > moved; })) << "the window's resize was never heard";
    EXPECT_TRUE(moves.last()) << "a window the server told of its new size asks it where it stands";
}

// A window that comes, goes or is restacked changes the window manager's lists of windows and is
// heard, from either list; a change of focus alone is not.
TEST_F(Applications, AWindowThatComesOrGoesIsHeard) {
    quillmore::testing::VirtualDisplay display{"640x480x24"};
    QUILLMORE_REQUIRE(!display.name().isEmpty(), "Xvfb");
    X11Workspace workspace(DesktopEntries(folders), display.name());
    ASSERT_TRUE(workspace.isConnected());
    int changes = 0;
    workspace.onWindowsChanged = [&] { ++changes; };
    bool activated = false;
    workspace.onActivate = [&](const std::optional<RunningApplication>&) { activated = true; };
    WindowMaker maker(display.name());
    const xcb_window_t editor = maker.window("mousepad", "Mousepad", 0);
    const xcb_window_t writer = maker.window("libreoffice", "libreoffice-writer", 0);

    maker.setRoot("_NET_CLIENT_LIST", {editor, writer});
    // Waits for an exact count, so each write of a list has to be reported once: a double report
    // would make one of the later checks fail.
    ASSERT_TRUE(waitUntil([&] { return changes == 1; })) << "the new windows were never heard";
    maker.setRoot("_NET_CLIENT_LIST_STACKING", {editor, writer});
    ASSERT_TRUE(waitUntil([&] { return changes == 2; })) << "the list in stacking order was never heard";
    maker.setRoot("_NET_ACTIVE_WINDOW", {writer});
    ASSERT_TRUE(waitUntil([&] { return activated; })) << "the focus change was never heard";
    EXPECT_EQ(changes, 2) << "a change of focus alone came or went";
    // Only the list changes. The writer's window still exists on the server, so what is heard is
    // the window manager's list and not the destruction of a window.
    maker.setRoot("_NET_CLIENT_LIST_STACKING", {editor});
    EXPECT_TRUE(waitUntil([&] { return changes == 3; })) << "the closed window was never heard";
}

TEST(X11Workspace, WithoutADisplayEverythingIsEmpty) {
    // No server is expected at this display number. The constructor has to return all the same,
    // and the queries have to give empty answers without a connection.
    X11Workspace workspace(DesktopEntries({}), ":9999");
    EXPECT_FALSE(workspace.isConnected());
    EXPECT_FALSE(workspace.frontmostApplication());
    EXPECT_TRUE(workspace.runningApplications().isEmpty());
}
