#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBString;

// A cue file loaded whole: its bytes and the entry points of the track
// code in it, as offsets from the first byte.
class cICueTrackDataBlock : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x9B82EAE7;

    virtual const uint8* DataStartAddress() const = 0;
    virtual uint32 DataSize() const = 0;
    virtual bool GetEntryPointOffset(uint32 entry, uint32& offset) = 0;
    virtual bool GetFilename(cIHBString& out) = 0;
    // The bytes stay the caller's.
    virtual bool SetDataBlock(const uint8* data, uint32 size) = 0;
    // Replaces an earlier offset of the same entry.
    virtual bool AddEntryPoint(uint32 entry, uint32 offset) = 0;
};
