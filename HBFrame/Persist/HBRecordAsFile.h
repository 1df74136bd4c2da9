#pragma once
#include "HBFrame/Jaxell/Files/cIHBFile.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

class cIHBPersistDBSerialRecord;

// A serial record seen as a file through a record-as-file object of the
// class registry, or null when it cannot be wrapped.
cJXAutoRefCount<cIHBFile> HBRecordAsFile(cIHBPersistDBSerialRecord* record);
