#pragma once
#include "Q3DLib/cQ3DVector3.h"

// Positional sounds are panned in their own axes: a caller's (x, y, z) is
// kept as (-y, z, x).
namespace SndAxes
{
constexpr cQ3DVector3 FromCaller(float x, float y, float z)
{
    return {-y, z, x};
}
} // namespace SndAxes
