/*
 * Multiplies a row vector by a matrix and turns a direction into a heading, ignoring its height.
 */
#include "Platform/Emulation/DS3DMath.h"

#include <cmath>

namespace
{
constexpr double kPi = 3.141592654;
constexpr double kTwoPi = 6.283185308;
} // namespace

vector4 operator*(const matrix44& matrix, const vector4& vector)
{
    const float in[4] = {vector.x, vector.y, vector.z, vector.w};
    float out[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            out[column] += in[row] * matrix.m[row][column];
    return vector4{out[0], out[1], out[2], out[3]};
}

// atan covers only half a turn, so the signs of x and z choose the offset: (1, 0, 1) gives pi/4 +
// pi, about 3.93.
float GetXZAngle(D3DVECTOR vector)
{
    const float length = std::sqrt(vector.x * vector.x + vector.y * vector.y + vector.z * vector.z);
    const float inverse = length > 0.0f ? 1.0f / length : 0.0f;
    const float nx = vector.x * inverse;
    const float nz = vector.z * inverse;
    // Also catches the zero vector and keeps the division below from dividing by zero.
    if (nx == 0.0f || nz == 0.0f)
        return 0.0f;
    double angle = std::atan(nz / nx);
    if (vector.x > 0.0f)
        angle += kPi;
    else if (vector.z > 0.0f)
        angle += kTwoPi;
    return static_cast<float>(angle);
}
