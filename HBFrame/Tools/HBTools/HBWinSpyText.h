#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIHBWin;

// How the spy names windows in its tree, its status lines and its sheets.
namespace HBWinSpyText
{
// The window parameter that keeps a developer window out of the spy's tree.
constexpr uint32 kSpyWindowParam = 0x696A3AFF;

// The short name of the first interface of the spy's list that the window
// answers, else "unknown".
const char* InterfaceNameOf(cIHBWin* window);
// At most 16 characters of the caption between double quotes.
cJXString QuotedCaption(cIHBWin* window);
// "%08lx [%s] " and the quoted caption: a row of the tree.
cJXString TreeRow(cIHBWin* window);
// "<label>: %p (ID:%08x) [%s] " and the quoted caption, or "<label>: none".
cJXString StatusLine(const char* label, cIHBWin* window);
// Whether the window carries the spy's marking parameter.
bool IsMarked(cIHBWin* window);
// Marks the window so that the spy's tree leaves it and its children out.
void Mark(cIHBWin* window);
} // namespace HBWinSpyText
