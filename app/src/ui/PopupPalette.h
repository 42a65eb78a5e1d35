// Standard popups (menus, message boxes) draw with the palette they hold, not with the app's
// colours: this gives them the app's, in the appearance of the moment they open.
#pragma once

class QPalette;
class QWidget;

namespace quillmore::PopupPalette {

QPalette current();
// Sets `popup`'s palette to the current one; called just before it opens.
void apply(QWidget& popup);

}  // namespace quillmore::PopupPalette
