#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

class cIHBBuffer;
class cJXString;

// A picture from the plug-in folder for the renderer's background: square,
// a power of two on a side and at most kLargestBackgroundSide, loaded in
// colour type 8. A larger picture is refused from its header, before its
// pixels are decoded. Null when the file is missing or fails any test.
constexpr int32 kLargestBackgroundSide = 4096;
cJXAutoRefCount<cIHBBuffer> VQMLoadBackgroundPicture(const cJXString& path);

// The first of "<folder><stem>" with ".bmp", ".jpg", ".png", ".gif" and
// ".tga" that loads as a background picture, or null.
cJXAutoRefCount<cIHBBuffer> VQMFindBackgroundPicture(const cJXString& folder, const char* stem);
