// Which text deserves the model's work and the user's underlines: whether a chunk is worth a
// deep check, the findings to drop when the user wants English only, and the order of issues.
#pragma once

#include "checking/CheckingParts.h"
#include "engine/Models.h"

#include <QList>
#include <QString>

namespace quillmore::CheckScope {

// At least 8 letters, more than 2 words between spaces, and (with English only) not judged to
// be another language.
bool worthChecking(const QString& text, bool englishOnly, LanguageGate& gate);
// Without the issues that start in a chunk of another language, and the spelling issues on
// words of another script; unchanged when English only is off.
QList<Issue> englishOnly(const QList<Issue>& issues, const QString& text, bool englishOnly, LanguageGate& gate);
// By start, then end; equal ones keep their order.
void sortIssues(QList<Issue>& issues);
// Letters of the text, counted by Unicode scalar.
qint64 letterCount(const QString& text);

}  // namespace quillmore::CheckScope
