#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBCursor;
class cIHBPersistDBSerialRecord;

// Cursors from records, which this platform cannot read.
class cIHBCursorResourceFactory : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x08696779;

    // Always false; out is left alone.
    virtual bool LoadFromSerialRecord(cIHBCursor** out, cIHBPersistDBSerialRecord* record) = 0;
};
