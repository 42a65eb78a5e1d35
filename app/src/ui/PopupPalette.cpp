/*
 * Builds a QPalette from the theme's colours as they stand at the moment of the call and sets it
 * on a popup. The palette holds resolved colours, so a popup that outlives a change of appearance
 * needs `apply` again.
 */
#include "ui/PopupPalette.h"

#include "preferences/Theme.h"

#include <QPalette>
#include <QWidget>

namespace quillmore::PopupPalette {

QPalette current() {
    const QColor face = Theme::card.current();
    const QColor ink = Theme::ink.current();
    const QColor soft = Theme::inkSoft.current();
    const QColor rule = Theme::hairline.current();
    QPalette palette;
    for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::AlternateBase})
        palette.setColor(role, face);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::BrightText})
        palette.setColor(role, ink);
    // Must follow the loop above: setColor without a group writes every group, Disabled included,
    // and would overwrite `soft`.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, soft);
    palette.setColor(QPalette::PlaceholderText, soft);
    for (const auto role : {QPalette::Light, QPalette::Midlight, QPalette::Mid, QPalette::Dark, QPalette::Shadow})
        palette.setColor(role, rule);
    palette.setColor(QPalette::Highlight, Theme::lilac.pastel.current());
    palette.setColor(QPalette::HighlightedText, ink);
    return palette;
}

void apply(QWidget& popup) { popup.setPalette(current()); }

}  // namespace quillmore::PopupPalette
