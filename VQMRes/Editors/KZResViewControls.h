#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIHBFont;
class cIHBWin;
class cJXString;

// The controls and window chores the resource views share: labels in the
// system font, image buttons with a tip, closing a view that may run
// modally, and passing keys on to the view's notification target.
namespace KZResViewControls
{
inline constexpr uint32 kButtonImageGroup = 0x22DEC92D;
inline constexpr uint32 kSystemFont = 0xC8963C5C;
inline constexpr uint32 kHeadingFont = 0x68963C4C;

// A static text at (x, y) fitted to the text, in black, in the font or the
// system font when none, added to the parent. The parent owns it.
cIHBWin* AddLabel(cIHBWin& parent, int32 x, int32 y, const cJXString& text, cIHBFont* font = nullptr);
// A button showing the image of the button image group, 26 by 16 pixels
// when the image is missing, with the tip text, added to the parent at
// (0, 0); fixed buttons do not change their look when pressed. The parent
// owns it; null when the control manager cannot make it.
cIHBWin* AddImageButton(cIHBWin& parent, uint32 imageInstance, uint32 id, const cJXString& tip,
                        bool fixed = false);
// A button showing its caption, fitted to it, added to the parent at (x, y)
// (the property view's maker); null when it cannot be made.
cIHBWin* AddCaptionButton(cIHBWin& parent, int32 x, int32 y, uint32 id, const cJXString& caption);
// A label in the native colour added at (x, y) (the property view's maker).
cIHBWin* AddColouredLabel(cIHBWin& parent, int32 x, int32 y, const cJXString& text, uint32 colour);
// The text of the parent's text-editor child, empty when it has none.
cJXString TextOfChild(cIHBWin& parent, uint32 id);
// Sets the text of the parent's text-editor child.
void SetTextOfChild(cIHBWin& parent, uint32 id, const cJXString& text);
// Marks a developer window, which keeps it out of the window spy's tree.
void MarkAsDeveloperWindow(cIHBWin& window);
// Ends the window's modal run with the result, or asks its parent to
// delete it when it does not run modally.
void KillSelf(cIHBWin& window, uint32 result);
// Window message 5 or 6 with the key to the window's notification target.
bool ForwardKey(cIHBWin& window, uint32 type, uint32 key, uint32 modifiers);
// Gives the window the size and centres it in the main window.
void CentreInMainWindow(cIHBWin& window, int32 width, int32 height);
// Runs the window modally under the main window and takes it off again;
// the window manager's result, or 1 (cancelled) without a window manager.
uint64 RunModal(cIHBWin& window);
// A modal message box; -1 without a window manager.
int64 MessageBox(const char* text, const char* caption, uint32 style);
} // namespace KZResViewControls
