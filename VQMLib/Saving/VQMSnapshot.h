#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIHBBuffer;
class cIHBString;

// The screen rectangle as a new pixel buffer (one reference for the caller),
// or null without a driver that takes snapshots.
cIHBBuffer* VQMTakeSnapshot(int x, int y, uint32 width, uint32 height);
// The same saved as an image file; false when nothing was captured or no
// image codec factory exists.
bool VQMTakeSnapshot(const cIHBString& path, int x, int y, uint32 width, uint32 height);
