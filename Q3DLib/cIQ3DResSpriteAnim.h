#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIQ3DModelInstanceAnimated;
struct cQ3DSpriteAnimData;

// A sprite animation: a sheet texture cut by one table per zoom.
class cIQ3DResSpriteAnim : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x29A5D1EC;
    static constexpr uint32 kType = 0x29A5D1EC;

    virtual const cQ3DSpriteAnimData& Data() const = 0;
    // A new sprite instance playing this animation, with one reference.
    virtual bool GetModelInstance(cIQ3DModelInstanceAnimated** out) = 0;
};
