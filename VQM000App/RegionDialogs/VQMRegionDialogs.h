#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIHBWin;
class cJXString;

// The region screen's questions, each run modally over the parent. A dialog
// that cannot be built answers -1 (no region) or false.

// The index of the region made, or -1.
int32 VQMDisplayNewRegionDialog(cIHBWin* parent);
// The index of the region chosen, or -1.
int32 VQMDisplayLoadRegionDialog(cIHBWin* parent);
bool VQMDisplayDeleteRegionDialog(cIHBWin* parent);
bool VQMDisplayDeleteCityDialog(cIHBWin* parent);
// A city of exactly width x height tiles chosen to be imported: its region
// (-1 for the downloads folder), its tile there and, from the downloads
// folder, its file. The outputs change only when the answer is true.
bool VQMDisplayImportCityDialog(cIHBWin* parent, int32 width, int32 height, int32& regionIndex, int32& x,
                                int32& y, cJXString& path);
