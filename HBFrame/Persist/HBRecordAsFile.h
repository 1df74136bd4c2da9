#pragma once
#include "HBFrame/Jaxell/cIHBFile.h"
#include "HBFrame/Jaxell/cJXAutoRefCount.h"

class cIHBPersistDBSerialRecord;

// A serial record seen as a file through a record-as-file object of the
// class registry, or null when it cannot be wrapped.
cJXAutoRefCount<cIHBFile> HBRecordAsFile(cIHBPersistDBSerialRecord* record);
