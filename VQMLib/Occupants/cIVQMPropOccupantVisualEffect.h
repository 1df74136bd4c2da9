#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIVQMOccupant;
class cIVQMPropOccupant;

// A prop that runs a visual effect at its place; its exemplar may name one
// effect per prop state, so that state changes switch effects.
class cIVQMPropOccupantVisualEffect : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x09820792;
    static constexpr uint32 kClassID = 0x2977AA49;

    virtual cIVQMOccupant* AsOccupant() = 0;
    virtual cIVQMPropOccupant* AsPropOccupant() = 0;
    // Either form drops the exemplar's per-state effects.
    virtual void SetEffectType(const char* name) = 0;
    virtual void SetEffectType(uint32 id) = 0;
    // Soft transitions fade, hard ones cut. False without an effect.
    virtual bool StartEffect(bool soft) = 0;
    virtual bool StopEffect(bool soft) = 0;

protected:
    ~cIVQMPropOccupantVisualEffect() override = default;
};
