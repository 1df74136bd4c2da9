#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

struct cVQMNetworkSupportStructInfo;

// One side segment of a raised network piece while its supports are added:
// the support description, the two cell corners it joins (4 is the centre)
// and the ground under each.
struct tSupportInstance
{
    const cVQMNetworkSupportStructInfo* mpDescription = nullptr;
    int32 mCorners[2] = {};
    float mGroundAltitudes[2] = {};
};
