#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Q3DLib/cIQ3DModelInstance.h"

// One repair of the city renderer's stored static image.
struct VQMDirtyRectangleQueueItem
{
    uint32 mViewChangeCount = 0;
    int32 mType = 0;
    cJXRect mRect;
    // Held only for a model added to the static image (type 0).
    cJXAutoRefCount<cIQ3DModelInstance> mpModel;
    int32 mUrgency = 0;
};
