#pragma once
#include "HBFrame/Jaxell/Files/cIHBFile.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

// The file a reader or writer works on: kept only when it is open with the
// given access bit (1 read, 2 write).
cJXAutoRefCount<cIHBFile> PictavoAcceptStream(cIHBFile* file, int accessBit);
// The extension of the stream's path, empty without one.
cJXString PictavoStreamExtension(cIHBFile* file);
