#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

namespace nKGLDX7
{
// The driver's copy of one texture stage: the one piece of device state it
// caches, handed to the device only before a draw and only when dirty.
struct cTextureStageData
{
    bool dirty = false;
    bool enabled = false;
    bool hasAlpha = true;
    uint32 texture = 0;
    int32 magFilter = 0;
    int32 minFilter = 0;
    int32 wrapS = 3;
    int32 wrapT = 3;
    int32 envMode = 0;
    // The mode last handed to the device; -1 forces the next apply.
    int32 appliedEnvMode = -1;
    int32 colourMode = 0;
    int32 alphaMode = 0;
    int32 colourSource[3] = {3, 3, 3};
    int32 alphaSource[3] = {3, 3, 3};
    int32 colourOperand[3] = {2, 2, 2};
    int32 alphaOperand[3] = {4, 4, 4};
    int32 colourScale = 0;
    int32 alphaScale = 0;
};
} // namespace nKGLDX7
