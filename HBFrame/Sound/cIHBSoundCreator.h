#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBVariant;

// Builds playable sounds for the IDs it knows; the sound manager asks its
// creators in turn, the one registered last first.
class cIHBSoundCreator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x3AF9866F;

    // False when the ID is not one of its own.
    virtual bool Create(uint32 soundId, uint32 reserved, cIHBVariant* params, uint32 iid, void** out) = 0;
};
