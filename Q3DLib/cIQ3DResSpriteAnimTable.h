#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// One zoom's table of a sprite animation: a 32-byte header (directions,
// pitch and second ranges, entry count), then 8-byte entries saying where on
// the sheet each direction's frames lie.
class cIQ3DResSpriteAnimTable : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x69B6F01C;
    static constexpr uint32 kType = 0x09ADCD75;

    // The header and entries; null while the table holds none.
    virtual const uint8* Data() const = 0;
    virtual uint64 DataSize() const = 0;
};
