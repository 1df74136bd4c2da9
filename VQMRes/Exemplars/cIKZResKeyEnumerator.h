#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"

// Walks a snapshot of a key table's keys.
class cIKZResKeyEnumerator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xA787D86B;

    // Up to count following keys, as pointers into the enumerator's own copy
    // (valid while it lives); true when all count arrived.
    virtual bool Next(uint32 count, cHBPersistResourceKey** keys, uint32& fetched) = 0;
    // Moves on by count when at least one key remains after them; false,
    // not moving, otherwise.
    virtual bool Skip(uint32 count) = 0;
    virtual void Reset() = 0;
    // A new enumerator over the same keys, at the first.
    virtual bool Clone(cIKZResKeyEnumerator** out) = 0;
};
