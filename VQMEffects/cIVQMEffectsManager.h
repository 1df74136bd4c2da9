#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIVQMVisualEffect;

// The city's visual effects.
class cIVQMEffectsManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xC97CF5CD;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // Whether an effect of that name is known.
    virtual bool HasVisualEffect(const char* name) const = 0;
    // A new instance of the named effect, or of the effect registered under a
    // pair of IDs, with one reference for the caller; false when no such
    // effect is known.
    virtual bool CreateVisualEffect(const char* name, cIVQMVisualEffect** out) = 0;
    virtual bool CreateVisualEffect(uint32 group, uint32 instance, cIVQMVisualEffect** out) = 0;
};
