// Desktop-file lookup following the XDG desktop entry and base directory rules.
#include "platform/linux/DesktopEntries.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace quillmore {
namespace {

// The [Desktop Entry] group of one file; none for hidden entries and other types than Application.
std::optional<DesktopEntry> readEntry(const QString& path, const QString& id) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return std::nullopt;
    DesktopEntry entry{id, {}, {}, {}};
    QString type;
    bool inGroup = false;
    bool hidden = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith('[')) {
            // Another group's header ends the reading, so the Name and Exec of a "[Desktop Action
            // ...]" group cannot overwrite the application's own.
            inGroup = line == "[Desktop Entry]";
            continue;
        }
        if (!inGroup || line.startsWith('#')) continue;
        // Only the first '=' separates key and value, so an Exec value may contain more of them.
        const qsizetype eq = line.indexOf('=');
        if (eq < 0) continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        // Keys are compared whole: a translated "Name[de]" is not taken, and the name stays the
        // untranslated one.
        if (key == "Name") entry.name = value;
        else if (key == "StartupWMClass") entry.startupWMClass = value;
        else if (key == "Icon") entry.icon = value;
        else if (key == "Type") type = value;
        else if (key == "Hidden") hidden = value == "true";
        else if (key == "Exec") {
            // The program, past an "env" and its variable settings.
            QStringList words = value.split(' ', Qt::SkipEmptyParts);
            // "env LANG=C /usr/bin/foo %U" loses "env" and "LANG=C" and ends as "foo". value(0)
            // gives an empty string for an empty list, so a bare Exec is harmless here.
            if (words.value(0) == "env") {
                words.removeFirst();
                while (!words.isEmpty() && words.first().contains('=')) words.removeFirst();
            }
            entry.executable = QFileInfo(words.value(0).remove('"')).fileName();
        }
    }
    // A file without a Type line is refused too, since type is then still empty.
    if (hidden || type != "Application") return std::nullopt;
    return entry;
}

}  // namespace

// Unset or empty variables fall back to the standard's defaults, and relative paths are not used.
// The user's folder comes first because the constructor keeps the first file of an id.
QStringList DesktopEntries::applicationFolders(const QProcessEnvironment& env) {
    QString home = env.value("XDG_DATA_HOME");
    if (home.isEmpty() || !QDir::isAbsolutePath(home)) home = QDir::homePath() + "/.local/share";
    QString dirs = env.value("XDG_DATA_DIRS");
    if (dirs.isEmpty()) dirs = "/usr/local/share:/usr/share";
    QStringList folders{home + "/applications"};
    for (const QString& dir : dirs.split(':', Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(dir)) folders.append(dir + "/applications");
    return folders;
}

DesktopEntries::DesktopEntries(const QStringList& folders) {
    for (const QString& folder : folders) {
        const QDir root(folder);
        QStringList files;
        QDirIterator it(folder, {"*.desktop"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) files.append(it.next());
        // The directory iterator promises no order; sorting makes order_, and with it the winner
        // among several matches, repeatable.
        files.sort();
        for (const QString& path : files) {
            // The id comes from the path below the folder: "kde/foo.desktop" becomes "kde-foo".
            QString id = root.relativeFilePath(path);
            id.chop(QString(".desktop").size());
            id.replace('/', '-');
            if (entries_.contains(id)) continue;
            if (auto entry = readEntry(path, id)) {
                entries_.insert(id, *entry);
                order_.append(id);
            }
        }
    }
}

std::optional<DesktopEntry> DesktopEntries::byId(const QString& id) const {
    if (auto it = entries_.find(id); it != entries_.end()) return *it;
    return std::nullopt;
}

// Tries the strongest evidence first: the id the window declares, then StartupWMClass, then the id
// against the window's class, and last the executable. A declared id that is not installed falls
// through to the later steps.
std::optional<DesktopEntry> DesktopEntries::match(const WindowFacts& facts) const {
    QString declared = !facts.gtkApplicationId.isEmpty() ? facts.gtkApplicationId : facts.kdeDesktopFile;
    if (declared.endsWith(".desktop")) declared.chop(8);
    if (auto entry = byId(declared)) return entry;

    // Empty strings are left out, otherwise they would equal the empty StartupWMClass of entries
    // that set none.
    QStringList classes;
    for (const QString& cls : {facts.wmClass, facts.wmInstance})
        if (!cls.isEmpty()) classes.append(cls);
    // The exact pass covers both class and instance before case is ignored, so an exact match on
    // the instance beats a loose one on the class. Walking order_ rather than the hash lets the
    // earliest file win.
    for (Qt::CaseSensitivity cs : {Qt::CaseSensitive, Qt::CaseInsensitive})
        for (const QString& cls : classes)
            for (const QString& id : order_)
                if (entries_[id].startupWMClass.compare(cls, cs) == 0) return entries_[id];
    for (const QString& cls : classes)
        for (const QString& id : order_)
            if (id.compare(cls, Qt::CaseInsensitive) == 0) return entries_[id];
    // Entries that name a StartupWMClass are excluded: they have already failed to match by it,
    // and several applications may share one program.
    if (!facts.executable.isEmpty())
        for (const QString& id : order_)
            if (entries_[id].executable == facts.executable && entries_[id].startupWMClass.isEmpty()) return entries_[id];
    return std::nullopt;
}

Identity DesktopEntries::identify(const WindowFacts& facts) const {
    // An entry without a Name shows its id instead.
    if (auto entry = match(facts)) return {entry->id, entry->name.isEmpty() ? entry->id : entry->name, entry->icon};
    // Without a desktop file, instance "xterm" with class "XTerm" gives identifier "xterm" and
    // name "XTerm", with no icon.
    if (!facts.wmInstance.isEmpty())
        return {facts.wmInstance, facts.wmClass.isEmpty() ? facts.wmInstance : facts.wmClass};
    return {facts.executable, facts.executable};
}

}  // namespace quillmore
