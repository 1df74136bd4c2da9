#pragma once
#include "HBFrame/Graphic/KorGLHelp/matrix44.h"
#include "Platform/Emulation/DirectSoundTypes.h"

// The left, right and distance gains a 3D buffer's position gives: the pan
// from the direction the listener's matrix turns it to, the distance gain
// from the buffer's minimum and maximum distances.
struct sDS3DPositionGains
{
    float left;
    float right;
    float distance;
};

sDS3DPositionGains DS3DPositionGains(const DS3DBUFFER& parameters, const matrix44& listener);
