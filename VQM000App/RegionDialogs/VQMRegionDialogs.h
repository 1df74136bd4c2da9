#pragma once
#include "HBFrame/Jaxell/JXTypes.h"

class cIHBWin;

// The region screen's questions, each run modally over the parent. A dialog
// that cannot be built answers -1 (no region) or false.

// The index of the region made, or -1.
int32 VQMDisplayNewRegionDialog(cIHBWin* parent);
// The index of the region chosen, or -1.
int32 VQMDisplayLoadRegionDialog(cIHBWin* parent);
bool VQMDisplayDeleteRegionDialog(cIHBWin* parent);
bool VQMDisplayDeleteCityDialog(cIHBWin* parent);
