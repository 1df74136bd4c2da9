#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// A sound of an audio-scape layer: it plays in every group whose instance
// count lies in minimum to maximum. Value, flag and distance travel with it
// unused.
struct tVQMAudioScapeSoundDef
{
    static constexpr uint32 kMostInstances = 0x7FFFFFFF;
    static constexpr float kRegisteredDistance = 50.0f;

    uint32 minimum = 1;
    uint32 maximum = kMostInstances;
    int32 value = 0;
    uint32 soundID = 0;
    bool flag = false;
    float distance = kRegisteredDistance;

    bool Holds(uint32 instanceCount) const { return minimum <= instanceCount && instanceCount <= maximum; }
};
