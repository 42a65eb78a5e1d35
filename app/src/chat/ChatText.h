// An answer on screen: its text with every usable issue span underlined with dots in the colour
// of the issue's kind, or its words against the stronger version (dropped words struck through
// in pink, new words bold in mint). Pure; the caller sets font and spacing.
#pragma once

#include "engine/Models.h"
#include "ui/TextLabels.h"

namespace quillmore::ChatText {

// Spans sorted by start (stably); one that starts inside a span already marked, is empty, reaches
// past the text or cuts a character written as two UTF-16 units is skipped whole.
StyledText beads(const QString& text, const QList<Issue>& issues);
// The pieces of the word diff joined by plain single spaces.
StyledText diff(const QString& answer, const QString& better);

}  // namespace quillmore::ChatText
