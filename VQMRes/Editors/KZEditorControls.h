#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIHBFont;
class cIHBWin;
class cIHBWinBtn;
class cIHBWinText;
class cJXString;

// The makers of the controls every editor view and dialog shares (see the
// control statics of cKZPropertyView, which answer through these).
namespace KZEditorControls
{
constexpr uint32 kSystemFontID = 0xC8963C5C;
// The heights of a line input and of a spinner.
constexpr int32 kLineHeight = 18;
constexpr int32 kSpinnerHeight = 20;
// The okay and cancel buttons' images in the button image group.
constexpr uint32 kOKImage = 0x2001;
constexpr uint32 kCancelImage = 0x2007;

bool CreateButton(cIHBWinBtn*& out, uint32 imageInstance, uint32 imageGroup, uint32 id,
                  const cJXString& caption);
bool CreateLabel(cIHBWinText*& out, const cJXString& text, uint32 colour, cIHBFont* font);
bool CreateLineInput(int x, int y, cIHBWin* parent, uint32 id, const cJXString& text, uint32 colour);
bool CreateSpinner(int x, int y, cIHBWin* parent, uint32 id, int min, int max, int value);
} // namespace KZEditorControls
