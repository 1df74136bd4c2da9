#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "Q3DLib/cQ3DVector3.h"

class cAudioGroup;

// An identified place of a group layer, kept by its ID so that it can be
// moved or removed later. Its layer owns it.
class cInstance
{
public:
    cInstance(uint32 id, const cQ3DVector3& position, float radius)
        : mID(id), mPosition(position), mRadius(radius)
    {
    }

    uint32 mID;
    cAudioGroup* mGroup = nullptr; // none until placed
    cQ3DVector3 mPosition;
    float mRadius;
};
