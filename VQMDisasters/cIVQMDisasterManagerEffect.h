#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIVQMDisasterInstanceEffect;
class cIVQMVisualEffect;
struct cQ3DVector3;

// The manager of disasters defined by a visual effect: the disaster layer's
// manager of kDisasterID, asked for this interface.
class cIVQMDisasterManagerEffect : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xCA7B3F3C;
    static constexpr uint32 kDisasterID = 0x6A7B4397;

    // Runs the effect as a disaster of the ID at the world position; the
    // instance comes without a reference for the caller, null when none
    // was made.
    virtual cIVQMDisasterInstanceEffect* StartDisasterEffect(cIVQMVisualEffect* effect, cQ3DVector3& position,
                                                             uint32 id) = 0;
    // Draws the running effect disasters towards the world position.
    virtual bool AttractDisasterEffect(float* position) = 0;
    virtual bool CancelAttract() = 0;
};
