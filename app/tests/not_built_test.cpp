// The README's "Not built yet" list against the app's one table of missing parts: each entry of
// the list is a part of the table, in the table's order, and no part is left out.
#include "shell/NotBuilt.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTextStream>

namespace quillmore {
namespace {

// The names of the list's entries: "- Name: what is missing", up to the next section.
QStringList readmeNotBuilt() {
    QFile file(QUILLMORE_README);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {"cannot read " QUILLMORE_README};
    QTextStream in(&file);
    QStringList names;
    bool inList = false;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith("## ")) {
            inList = line == "## Not built yet";
        } else if (inList && line.startsWith("- ")) {
            names << line.mid(2, line.indexOf(':') - 2);
        }
    }
    return names;
}

TEST(NotBuilt, TheReadmeListsExactlyThePartsOfTheTable) {
    QStringList parts;
    for (const char* name : kNotBuiltParts) parts << name;
    EXPECT_EQ(readmeNotBuilt(), parts);
}

}  // namespace
}  // namespace quillmore
