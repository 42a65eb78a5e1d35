// Linux identities of known applications. Each application appears under the ids its Debian
// package, Flatpak and Snap builds install, and under its WM_CLASS instance where it ships no
// desktop file of its own.
#include "preferences/KnownApps.h"

namespace quillmore::KnownApps {

// Answers three questions about an application's identity from fixed tables: whether it is never
// checked, what tone it starts with, and whether it is a Chromium browser. Each function builds
// its table on the first call and then hands out the same one by const reference. Lookups are
// exact and case-sensitive, which is why an application can appear several times, as "Alacritty"
// and "alacritty" do.
const QSet<QString>& neverChecked() {
    // A local static is set up once even when several threads make the first call together, and
    // the reference returned stays valid until the program ends.
    static const QSet<QString> ids{
        // terminals
        "org.gnome.Terminal", "gnome-terminal-server", "org.gnome.Console", "kgx", "org.gnome.Ptyxis",
        "org.kde.konsole", "konsole", "org.kde.yakuake", "xfce4-terminal", "xterm", "debian-xterm",
        "debian-uxterm", "uxterm", "Alacritty", "alacritty", "kitty", "com.mitchellh.ghostty",
        "org.wezfurlong.wezterm", "terminator", "com.gexperts.Tilix", "tilix", "lxterminal",
        "mate-terminal", "qterminal", "io.elementary.terminal", "dev.warp.Warp", "warp-terminal",
        "foot", "footclient", "rxvt-unicode", "urxvt", "guake", "tilda", "sakura", "terminology",
        "com.raggesilver.BlackBox", "cool-retro-term",
        // password managers and key stores
        "org.keepassxc.KeePassXC", "keepassxc", "keepass2", "1password", "com.1password.1password",
        "bitwarden", "com.bitwarden.desktop", "org.gnome.seahorse.Application", "seahorse",
        "org.gnome.World.Secrets", "org.kde.kwalletmanager5", "kwalletmanager5", "org.kde.keysmith",
        // this app
        appIdentifier, "Quillmore", "quillmore",
    };
    return ids;
}

// An application that is not listed has no entry at all. Ask with contains() or find(): value()
// would return a default-constructed Tone that cannot be told from a real one.
const QHash<QString, Tone>& defaultTones() {
    // Keys must be unique: if an id is listed twice, the later tone replaces the earlier one.
    // Every form of an application needs the same tone, or the tone would depend on how it was
    // installed.
    static const QHash<QString, Tone> tones{
        // chat
        {"slack", Tone::casual}, {"com.slack.Slack", Tone::casual},
        {"signal-desktop", Tone::casual}, {"org.signal.Signal", Tone::casual},
        {"org.telegram.desktop", Tone::casual}, {"telegram-desktop", Tone::casual},
        {"telegram-desktop_telegram-desktop", Tone::casual},
        {"discord", Tone::casual}, {"com.discordapp.Discord", Tone::casual},
        {"discord-ptb", Tone::casual}, {"discord-canary", Tone::casual},
        {"com.discordapp.DiscordCanary", Tone::casual},
        {"com.github.eneshecan.WhatsAppForLinux", Tone::casual}, {"whatsapp-for-linux", Tone::casual},
        {"teams-for-linux", Tone::casual}, {"com.github.IsmaelMartinez.teams_for_linux", Tone::casual},
        {"element-desktop", Tone::casual}, {"im.riot.Riot", Tone::casual},
        // mail
        {"thunderbird", Tone::neutral}, {"org.mozilla.Thunderbird", Tone::neutral},
        {"net.thunderbird.Thunderbird", Tone::neutral}, {"org.gnome.Evolution", Tone::neutral},
        {"org.gnome.Geary", Tone::neutral}, {"org.kde.kmail2", Tone::neutral},
        // word processors
        {"libreoffice-writer", Tone::neutral}, {"org.libreoffice.LibreOffice.writer", Tone::neutral},
        {"abiword", Tone::neutral}, {"org.kde.calligrawords", Tone::neutral},
    };
    return tones;
}

// Release channels have ids of their own: "google-chrome" does not cover "google-chrome-beta", so
// a new channel or package needs its own entry.
const QSet<QString>& chromiumBrowsers() {
    static const QSet<QString> ids{
        "google-chrome", "com.google.Chrome", "google-chrome-beta", "chromium", "chromium-browser",
        "org.chromium.Chromium", "brave-browser", "com.brave.Browser", "microsoft-edge",
        "com.microsoft.Edge", "vivaldi-stable", "com.vivaldi.Vivaldi", "opera", "com.opera.Opera",
    };
    return ids;
}

}  // namespace quillmore::KnownApps
