#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/Renderer/cIVQMViewObject3D.h"

// One registration of a view object at a stage of the city renderer.
struct VQMViewObjectInfo
{
    cJXAutoRefCount<cIVQMViewObject3D> mpObject;
    uint32 mPriority = 0;
};
