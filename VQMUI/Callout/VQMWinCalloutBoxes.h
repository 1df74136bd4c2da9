#pragma once

class cIVQMWinCalloutBox;

// Where call-out boxes come from. Until the game puts in a maker, none is
// made and callers fall back to cursor text; tests put in a maker of boxes
// they record. Null puts the default back.
namespace VQMWinCalloutBoxes
{
using tMake = cIVQMWinCalloutBox* (*)();

// A new box with one reference for the caller, or null.
cIVQMWinCalloutBox* Make();
void Set(tMake make);
// Whether a maker other than the default is in place.
bool IsSet();

// Shows or hides the box's window; nothing without a box or a window.
void Show(cIVQMWinCalloutBox* box, bool show);
bool IsShowing(cIVQMWinCalloutBox* box);
} // namespace VQMWinCalloutBoxes
