#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cIQ3DModelInstance.h"
#include "Q3DLib/cQ3DBoundingBox.h"

// A change to a model of the stored static image, deferred until the image
// can be repaired.
struct VQMModelChangeQueueItem
{
    enum Kind : uint8
    {
        kInsertStatic = 0,
        kRemoveStatic = 1,
        kMove = 2,
        kRedrawModel = 3,
        kRedrawArea = 4,
        kReevaluate = 5,
    };

    cJXAutoRefCount<cIQ3DModelInstance> mpModel;
    uint8 mKind = kInsertStatic;
    // The model's box before the change; empty when none is needed.
    cQ3DBoundingBox mOldBox = cQ3DBoundingBox::Empty();
};
