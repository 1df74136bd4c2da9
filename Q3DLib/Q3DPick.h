#pragma once
#include "Q3DLib/VQMPickTypes.h"

class cIQ3DMeshAndMaterial;
class cIQ3DModelInstance;
struct cQ3DMesh;
struct cQ3DTransform;

// Picking along the context's ray. A pick succeeds only with a hit nearer to
// the ray's origin than the context's nearest distance, which it then
// shortens, so that a pick over many objects ends with the nearest one.
namespace nQ3D
{
// Corners are 3 floats each.
bool TrianglePick(cVQMPickContext* context, const float* a, const float* b, const float* c);
// The mesh's triangles under the transform, group by group; the first one
// hit nearer than the best so far ends the search.
bool MeshPick(cVQMPickContext* context, const cQ3DMesh* mesh, const cQ3DTransform* transform);
// Every mesh under the instance's transform, so that the nearest hit of all
// of them is found.
bool ModelPick(cVQMPickContext* context, const cIQ3DModelInstance* instance,
               const cIQ3DMeshAndMaterial* meshes);
} // namespace nQ3D
