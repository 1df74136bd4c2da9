#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBCursor;
class cIHBPersistDBSerialRecord;

// A resource that owns one cursor object.
class cIHBCursorResource : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x88696706;

    // Takes a reference to the new cursor and drops the old one.
    virtual bool SetCursor(cIHBCursor* cursor) = 0;
    // One reference handed out; false without a cursor.
    virtual bool GetCursor(cIHBCursor** out) = 0;
    virtual bool GetCursorAs(uint32 iid, void** out) = 0;
    // Cursor resources have no record form: always false.
    virtual bool LoadFromSerialRecord(cIHBPersistDBSerialRecord* record) = 0;
};
