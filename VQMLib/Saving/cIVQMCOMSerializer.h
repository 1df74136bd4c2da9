#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

class cIHBIStream;
class cIHBOStream;
class cIHBSerializable;
class cIVQMDBSegment;

// Turns the web of saved objects into one record per class and back, for
// the game save segment that owns it.
class cIVQMCOMSerializer : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x699899EA;

    enum Mode : int32
    {
        kModeClosed = 0,
        kModeLoad = 1,
        kModeSave = 2,
    };

    virtual bool Open(cIVQMDBSegment* segment, int32 mode) = 0;
    virtual bool Close() = 0;
    virtual int32 GetMode() = 0;
    virtual bool LoadClassObjects(uint32 version) = 0;
    virtual bool SaveClassObjects() = 0;
    // Writes a reference (no object: an ID of 0) and registers the object
    // so that its body is saved with its class.
    virtual bool WriteHBSerializable(cIHBOStream& stream, const cIHBSerializable* object) = 0;
    // Reads a reference and finds or creates the object; out receives it
    // with a reference, or null for no object.
    virtual bool ReadHBSerializable(cIHBIStream& stream, cIHBSerializable** out, bool loadNow) = 0;
};
