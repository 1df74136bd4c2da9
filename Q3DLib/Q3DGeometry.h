#pragma once
#include "Q3DLib/cQ3DBoundingBox.h"
#include "Q3DLib/cQ3DMatrix3.h"
#include "Q3DLib/cQ3DVector2.h"
#include "Q3DLib/cQ3DVector3.h"

class cJXRandom;
struct cQ3DTransform;

// Geometric helpers of the model library.
namespace nQ3D
{
// The normal of triangle a, b, c by the right-hand rule on the vertex order,
// twice as long as the triangle's area; not normalised.
void TriangleDoubleAreaNormal(const cQ3DVector3& a, const cQ3DVector3& b, const cQ3DVector3& c,
                              cQ3DVector3& out);

// Unit vectors in a uniformly random direction: components drawn in x, y (z)
// order, uniform in [-1, 1], redrawn until they lie in the unit disc or ball
// outside a tiny core.
cQ3DVector2 RandomDirection2(cJXRandom& random);
cQ3DVector3 RandomDirection3(cJXRandom& random);

// Orthonormal bases around a direction d, which is stored as given. The Z and
// X forms keep y up; a vertical d has a fixed fallback basis.
void AlignZToDirWithYUp(const cQ3DVector3& d, cQ3DMatrix3& out);
void AlignXToDirWithYUp(const cQ3DVector3& d, cQ3DMatrix3& out);
void AlignYToDir(const cQ3DVector3& d, cQ3DMatrix3& out);
// The inverses (transposes) of the two forms above.
void AlignDirToZWithYUp(const cQ3DVector3& d, cQ3DMatrix3& out);
void AlignDirToXWithYUp(const cQ3DVector3& d, cQ3DMatrix3& out);

// Corner k takes the maximum x for bit 0 of k, y for bit 1 and z for bit 2.
void MakeBoxCorners(const cQ3DBoundingBox& box, cQ3DVector3 out[8]);

// The axis-aligned box around the box's corners under the transform. An empty
// box (a minimum above its maximum) is left empty rather than turned into a
// box that encloses nothing real.
void TransformBoundingBox(const cQ3DTransform* transform, cQ3DBoundingBox& box);

// Points and vectors are 3 floats. The whole line through the origin counts,
// in both directions; a ray nearly parallel to the triangle misses. out, when
// given, receives the hit point.
bool RayIntersectsTriangle(const float* origin, const float* direction, const float* v0, const float* v1,
                           const float* v2, float* out);
} // namespace nQ3D
