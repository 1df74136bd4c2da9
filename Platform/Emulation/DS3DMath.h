#pragma once
#include "HBFrame/Graphic/KorGLHelp/matrix44.h"
#include "Platform/Emulation/DirectSoundTypes.h"

// The small maths of the emulated 3D sound: a row vector with w, the product
// with a matrix, and the heading of a direction in the horizontal plane.
struct vector4
{
    float x;
    float y;
    float z;
    float w;
};

// x times row 0 plus y times row 1 plus z times row 2 plus w times row 3.
vector4 operator*(const matrix44& matrix, const vector4& vector);
// atan2(z, x) + pi, in (0, 2 pi); 0 when the direction has no x or no z.
float GetXZAngle(D3DVECTOR vector);
