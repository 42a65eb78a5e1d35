// The small texts made from a text and its issues: the keys that silence an issue, the issues
// that fit the text, the text with fixes applied, the words around a range within its sentence
// and the context recorded with a fix (read from the sentence with its other mistakes corrected).
#pragma once

#include "engine/EngineClient.h"
#include "engine/Models.h"
#include "platform/Accessibility.h"

#include <QList>
#include <QString>

namespace quillmore::IssueText {

// original|category|first suggestion: what a dismissal hides for the rest of the run.
QString sessionKey(const Issue& issue);
// category|original in lower case: what "never" hides for good.
QString ignoreKey(const Issue& issue);
// The issues whose range lies within `text` and does not cut a surrogate pair.
QList<Issue> soundIssues(const QList<Issue>& issues, const QString& text);
// The text with the first suggestion of each issue written in, from the last backwards; an
// issue without a suggestion, out of the text or overlapping one written is skipped.
// `written`, when given, gets one flag per issue: whether its suggestion went in.
QString apply(const QList<Issue>& issues, const QString& text, QList<bool>* written = nullptr);
// The words before and after `range` within its sentence (with the sentence before it when
// `previous`), cut at line breaks.
FeedbackContext sentenceContext(const QString& text, TextRange range, bool previous);
// The context of a fix, read from the sentence with the other fixable issues corrected.
FeedbackContext practiceContext(const Issue& issue, const QString& text, const QList<Issue>& others);

}  // namespace quillmore::IssueText
