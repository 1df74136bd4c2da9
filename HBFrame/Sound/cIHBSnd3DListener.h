#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBSnd3DListenerEx;

// The one who hears positional sounds: where it stands and which way it
// faces.
class cIHBSnd3DListener : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x406077D2;

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    virtual void CommitDeferredSettings() = 0;
    virtual void GetPosition(float* x, float* y, float* z) = 0;
    virtual bool SetPosition(float x, float y, float z) = 0;
    virtual void GetOrientation(float* frontX, float* frontY, float* frontZ, float* topX, float* topY,
                                float* topZ) = 0;
    virtual bool SetOrientation(float frontX, float frontY, float frontZ, float topX, float topY,
                                float topZ) = 0;
    // The extended face, no reference added.
    virtual cIHBSnd3DListenerEx* AsIHBSnd3DListenerEx() = 0;
};
