#pragma once
#include "VQM000App/VQMPickTypes.h"

// Picking along the context's ray. A pick succeeds only with a hit nearer to
// the ray's origin than the context's nearest distance, which it then
// shortens, so that a pick over many objects ends with the nearest one.
namespace nQ3D
{
// Corners are 3 floats each.
bool TrianglePick(cVQMPickContext* context, const float* a, const float* b, const float* c);
} // namespace nQ3D
