#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The city view's level: 1 is the ordinary view.
struct cVQMViewLevelInformation
{
    static constexpr uint32 kNormalViewLevel = 1;

    uint32 mViewLevel = kNormalViewLevel;
};
