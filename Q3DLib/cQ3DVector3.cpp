/*
 * Holds the two operations that need a square root; Normalize builds on GetLength and leaves a
 * zero length undivided.
 */
#include "Q3DLib/cQ3DVector3.h"

#include <cmath>

float cQ3DVector3::GetLength() const
{
    return std::sqrt(x * x + y * y + z * z);
}

void cQ3DVector3::Normalize()
{
    const float length = GetLength();
    if (length > 0.0f)
        *this *= 1.0f / length;
}
