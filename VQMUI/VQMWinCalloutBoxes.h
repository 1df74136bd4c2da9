#pragma once

class cIVQMWinCalloutBox;

// Where call-out boxes come from. Until the game panels put in a maker,
// none is made and callers fall back to cursor text; tests put in a maker
// of boxes they record. Null puts the default back.
namespace VQMWinCalloutBoxes
{
using tMake = cIVQMWinCalloutBox* (*)();

// A new box with one reference for the caller, or null.
cIVQMWinCalloutBox* Make();
void Set(tMake make);
} // namespace VQMWinCalloutBoxes
