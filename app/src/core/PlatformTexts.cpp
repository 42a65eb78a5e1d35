// Each row: the text as written for the Mac, and as this app shows it.
#include "core/PlatformTexts.h"

#include <cstring>

namespace quillmore::PlatformTexts {
namespace {

const struct {
    const char* mac;
    const char* shown;
} kTexts[] = {
    {"The website counts update checks per day to know how many Macs run Quillmore. It doesn't keep your IP "
     "address or anything that identifies this Mac.",
     "The website counts update checks per day to know how many computers run Quillmore. It doesn't keep your IP "
     "address or anything that identifies this computer."},
    {"You started this check, so the website doesn't count this Mac twice today",
     "You started this check, so the website doesn't count this computer twice today"},
    {"Open Quillmore when I log in, so it\u2019s ready after the Mac starts",
     "Open Quillmore when I log in, so it\u2019s ready after the computer starts"},
    {"Only sent when something is due. If your Mac is asleep at that time, the reminder comes when it wakes, the "
     "same day.",
     "Only sent when something is due. If your computer is asleep at that time, the reminder comes when it wakes, "
     "the same day."},
    {"Notifications need the app bundle (they are not available when Quillmore runs outside it, as a development "
     "build does).",
     "Notifications need the desktop's notification service (none is running in this session)."},
    // Read-aloud voices: better voices on Linux are the distribution's MBROLA voices.
    {"A basic voice. A Premium one sounds more natural.", "A basic voice. An MBROLA one sounds more natural."},
    {"macOS has free Premium voices:", "Your distribution has free MBROLA voices:"},
    {"Open System Settings \u2192 Accessibility \u2192 Read & Speak (called Spoken Content before macOS 26).",
     "Open your package manager, or a terminal for apt."},
    {"Click the \u24D8 button next to System voice.", "Look for the packages named mbrola-\u2026 (they need mbrola)."},
    {"Choose English and download a voice marked Premium (%1: %2). Your Mac's own voice doesn't change.",
     "Install an English one (%1: %2). Other programs keep their own voices."},
    {"Ava or Zoe", "mbrola-us1 or mbrola-us2"},
    {"Jamie or Serena", "mbrola-en1"},
    {"Can't find it? Type \u201CSystem voice\u201D in the search field of System Settings.",
     "Can't find them? On Debian they are in the contrib and non-free sections."},
    // Meetings: the sound server asks no permission of its own; the desktop's privacy settings
    // (and a sandbox's portal) are where microphone access is turned off.
    {"Microphone access is off for Quillmore. Turn it on in System Settings \u2192 Privacy & Security \u2192 "
     "Microphone.",
     "Microphone access is off for Quillmore. Turn it on in your desktop's settings, under Privacy \u2192 "
     "Microphone."},
    {"Bluetooth headphones sound worse while their mic is on, so Automatic records with the Mac's own mic and leaves "
     "them playing in full quality.",
     "Bluetooth headphones sound worse while their mic is on, so Automatic records with the computer's own mic and "
     "leaves them playing in full quality."},
    {"meeting: the Mac is going to sleep, stopping the recording",
     "meeting: the computer is going to sleep, stopping the recording"},
    {"Recording stopped when your Mac went to sleep.", "Recording stopped when your computer went to sleep."},
    {"It stays on this Mac.", "It stays on this computer."},
    {"meeting: transcribed %1s in %2s (mic %3 words, Mac sound %4)",
     "meeting: transcribed %1s in %2s (mic %3 words, computer's sound %4)"},
    {"%1 \u2014 its report and recording will be removed from this Mac. Mistakes you added to Practice stay.",
     "%1 \u2014 its report and recording will be removed from this computer. Mistakes you added to Practice stay."},
    // Live subtitles: the speech model comes with the system, and the sound server asks no
    // permission of its own.
    {"Downloading Apple's speech model\u2026 ", "Downloading the speech model\u2026 "},
    {"No sound from %1. If something is playing, allow Quillmore in System Settings \u2192 Privacy & Security "
     "\u2192 Screen & System Audio Recording.",
     "No sound from %1. If something is playing, check that it plays through the sound server and is not muted."},
    // The AI model: its download card, the model pane and its choice menu.
    {"One-time download, then everything runs on your Mac.",
     "One-time download, then everything runs on your computer."},
    {"The largest model this Mac's %1 GB of memory runs well",
     "The largest model this computer's %1 GB of memory runs well"},
    {"This Mac has %1 GB of memory. %2 is made for %3 GB or more and may slow your Mac down.",
     "This computer has %1 GB of memory. %2 is made for %3 GB or more and may slow your computer down."},
    {"For %1 GB Macs and up", "For %1 GB PCs and up"},
    {"Any Mac", "Any computer"},
    {" (best for this Mac)", " (best for this computer)"},
    {" (may slow this Mac)", " (may slow this computer)"},
    // The settings window: its panes, the privacy pane, the startup section and the shortcut recorder.
    {"THIS MAC", "THIS COMPUTER"},
    {"The AI runs on this Mac. Larger models catch more but answer more slowly.",
     "The AI runs on this computer. Larger models catch more but answer more slowly."},
    {"What Quillmore keeps on this Mac, how to remove it, and what it sends.",
     "What Quillmore keeps on this computer, how to remove it, and what it sends."},
    {"Kept on this Mac", "Kept on this computer"},
    {"Show in Finder", "Show in File Manager"},
    {"So Quillmore is ready after your Mac starts.", "So Quillmore is ready after your computer starts."},
    {"Hold \u2303 or \u2325 (or \u2318\u21E7) with the key, so typing and \u2318C keep working. F-keys work alone.",
     "Hold Ctrl+Alt, Alt or Super+Shift with the key, so typing and Ctrl+C keep working. F-keys work alone."},
    // Network activity: the connections are read from the kernel's tables, and ss shows them too.
    {"Never leaves this Mac", "Never leaves this computer"},
    {"Checks run on the AI model on this Mac.", "Checks run on the AI model on this computer."},
    {"Couldn't read connections from macOS (nettop didn't run).",
     "Couldn't read connections from the system's connection tables."},
    {"Read every second with macOS's own nettop for ", "Read every second from the system's own connection tables for "},
    {"Kept on this Mac, the last 500", "Kept on this computer, the last 500"},
    {", kept on this Mac", ", kept on this computer"},
    {"macOS can show Quillmore's traffic without our help.", "Linux can show Quillmore's traffic without our help."},
    {"nettop -p Quillmore", "ss -tunp | grep -i quillmore"},
    {"What you type, your corrections, practice and meetings never leave this Mac.",
     "What you type, your corrections, practice and meetings never leave this computer."},
    // The first-run setup: the desktop's accessibility service stands for the Mac's permission,
    // and the tray for the menu bar. Some applications read the service's state only when they
    // start.
    {"Your Mac also uses ", "Your computer also uses "},
    {" \u00B7 your Mac", " \u00B7 your computer"},
    {"Keeps it on your Mac", "Keeps it on your computer"},
    {"Quillmore checks what you write in other apps. To do that, macOS needs you to allow Accessibility access.",
     "Quillmore checks what you write in other apps. To do that, the desktop\u2019s accessibility service must be "
     "on."},
    {"macOS asks next. Click Open System Settings, then turn on Quillmore in the Accessibility list.",
     "Continue switches it on for this session. If it stays off, click Open Accessibility Settings and turn on "
     "assistive technologies."},
    {"Still waiting with it on? Switch it off and on again.",
     "Still waiting with it on? Switch it off and on again. Some apps need a restart before their text can be "
     "read."},
    {"Open System Settings", "Open Accessibility Settings"},
    {"In System Settings, switch on Quillmore", "In the accessibility settings, switch on assistive technologies"},
    {"That\u2019s it. In Mail, Slack or Notes it works the same way.",
     "That\u2019s it. In your e-mail, chat or text editor it works the same way."},
    {"Click the Quillmore icon at the top of your screen for practice, progress, pause and settings.",
     "Click the Quillmore icon in your panel\u2019s tray for practice, progress, pause and settings."},
    {"The Quillmore icon in the menu bar", "The Quillmore icon in the panel\u2019s tray"},
    {"Shortcuts and the menu bar", "Shortcuts and the tray"},
    {"Shortcuts and menu bar", "Shortcuts and tray"},
    // The access hint's detail, between the application's name and the check instruction.
    {" doesn't share what you type with macOS, so it can't be checked as you type. ",
     " doesn't share what you type with the desktop's accessibility service, so it can't be checked as you type. "},
};

// The keys the shortcut labels name by a symbol, by the name a PC keyboard gives them.
const struct {
    const char* symbol;
    const char* shown;
} kKeys[] = {
    {"\u21A9", "Return"}, {"\u2324", "Enter"}, {"\u21E5", "Tab"},   {"\u232B", "Backspace"}, {"\u2326", "Del"},
    {"\u238B", "Esc"},    {"\u2190", "Left"},  {"\u2192", "Right"}, {"\u2191", "Up"},        {"\u2193", "Down"},
    {"\u2196", "Home"},   {"\u2198", "End"},   {"\u21DE", "PgUp"},  {"\u21DF", "PgDown"},
};

}  // namespace

QString shortcut(quint32 modifiers, const QString& keyName) {
    QString out;
    // Option is the Alt key and command the Super (Windows) key.
    if (modifiers & 0x1000) out += "Ctrl+";
    if (modifiers & 0x800) out += "Alt+";
    if (modifiers & 0x200) out += "Shift+";
    if (modifiers & 0x100) out += "Super+";
    for (const auto& key : kKeys)
        if (keyName == QString::fromUtf8(key.symbol)) return out + key.shown;
    return out + keyName;
}

QString forLinux(const char* text) {
    for (const auto& row : kTexts)
        if (std::strcmp(row.mac, text) == 0) return QString::fromUtf8(row.shown);
    return QString::fromUtf8(text);
}

}  // namespace quillmore::PlatformTexts
