#pragma once
#include "HBFrame/Jaxell/cIHBFile.h"
#include "HBFrame/Jaxell/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/cJXString.h"

// The file a reader or writer works on: kept only when it is open with the
// given access bit (1 read, 2 write).
cJXAutoRefCount<cIHBFile> PictavoAcceptStream(cIHBFile* file, int accessBit);
// The extension of the stream's path, empty without one.
cJXString PictavoStreamExtension(cIHBFile* file);
