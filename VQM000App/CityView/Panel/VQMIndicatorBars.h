#pragma once

class cIHBWin;

// The control panel's indicator bars, found below the main window once the
// city is set up.

// The three demand bars: each zone type's demands in its colour, reporting
// their clicks to the panel, whose filter is the view's.
void VQMConfigureDemandBars(cIHBWin* main, cIHBWin* panel);
// The six trend bars: their ramp and arrows, and the history series and
// response curve their tuning names.
void VQMConfigureTrendBars(cIHBWin* main);
