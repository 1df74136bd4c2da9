#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIHBWin;

// Writes one option button of an option group as layout attributes: its
// "option" record, then "optionmoveto" and "optionsetsize". The layout
// writer hands it to the group's EnumChildren for the button interface,
// with the layout text (a cJXString) as the user data. Always goes on.
bool optionswalk(cIHBWin* parent, uint32 childID, void* button, void* layoutText);
