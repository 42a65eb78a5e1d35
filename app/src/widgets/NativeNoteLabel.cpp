/*
 * Sets a small globe symbol beside a wrapping text and gives the pair one accessible name, all of
 * it once, in the constructor.
 */
#include "widgets/NativeNoteLabel.h"

#include "preferences/Theme.h"

#include <QHBoxLayout>
#include <QLabel>

namespace quillmore {

NativeNoteLabel::NativeNoteLabel(const QString& text, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(5);
    auto* globe = new QLabel(this);
    globe->setPixmap(Theme::symbol("world", Theme::inkSoft.current(), 10, true));
    // Aligned to the top, the globe stays beside the first line when the note wraps.
    row->addWidget(globe, 0, Qt::AlignTop);
    auto* note = new QLabel(text, this);
    // Otherwise QLabel would guess the format and could read a note containing tags as markup.
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    note->setFont(Theme::roundedFont(11, Theme::Weight::medium));
    QPalette palette = note->palette();
    palette.setColor(QPalette::WindowText, Theme::inkSoft.current());
    note->setPalette(palette);
    row->addWidget(note, 1);
    setAccessibleName("Note for your native language: " + text);
}

}  // namespace quillmore
