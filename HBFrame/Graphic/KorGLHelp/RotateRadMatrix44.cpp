/*
 * Builds a 4 x 4 rotation from one cosine and one sine, with the signs placed for row vectors: a
 * quarter turn about 'z' takes (1, 0, 0) to (0, 1, 0).
 */
#include "HBFrame/Graphic/KorGLHelp/RotateRadMatrix44.h"

#include <cmath>

matrix44 RotateRadMatrix44(char axis, float radians)
{
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    switch (axis)
    {
    case 'x':
    case 'X':
        return {{{1, 0, 0, 0}, {0, c, s, 0}, {0, -s, c, 0}, {0, 0, 0, 1}}};
    case 'y':
    case 'Y':
        return {{{c, 0, -s, 0}, {0, 1, 0, 0}, {s, 0, c, 0}, {0, 0, 0, 1}}};
    case 'z':
    case 'Z':
        return {{{c, s, 0, 0}, {-s, c, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    default:
        return {{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 1}}};
    }
}
