#pragma once
#include "HBFrame/Jaxell/cIHBFile.h"
#include "HBFrame/Jaxell/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/cJXString.h"

class cIHBPersistDBSerialRecord;

// The file a reader or writer works on: kept only when it is open with the
// given access bit (1 read, 2 write).
cJXAutoRefCount<cIHBFile> PictavoAcceptStream(cIHBFile* file, int accessBit);
// A serial record seen as a file, or null when it cannot be wrapped.
cJXAutoRefCount<cIHBFile> PictavoRecordAsFile(cIHBPersistDBSerialRecord* record);
// The extension of the stream's path, empty without one.
cJXString PictavoStreamExtension(cIHBFile* file);
