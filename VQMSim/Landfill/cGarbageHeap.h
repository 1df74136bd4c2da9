#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The garbage on one inner corner of a landfill zone, shared by the four
// cells around it.
class cGarbageHeap
{
public:
    static constexpr uint16 kRecordVersion = 2;
    // Version, position, flags, amount and capacity.
    static constexpr uint64 kRecordBytes = 2 + 4 + 4 + 2 + 2 + 4 + 4;

    virtual ~cGarbageHeap() = default;

    uint32 FreeSpace() const { return amount < capacity ? capacity - amount : 0; }

    int32 x = 0;
    int32 z = 0;
    // False once a cell around the corner left the zone.
    bool valid = true;
    // Whether the tiles show garbage here.
    bool filled = false;
    uint32 capacity = 0;
    uint32 amount = 0;
};
