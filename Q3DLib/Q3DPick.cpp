/*
 * Finds what the context's ray hits, from instance to meshes to triangles. ModelPick fetches the
 * transform once, MeshPick moves each triangle into world space with it, and TrianglePick tests
 * that against the ray. The context's nearest distance is the shared state: it carries the best
 * hit from one call to the next.
 */
#include "Q3DLib/Q3DPick.h"

#include "Q3DLib/Q3DGeometry.h"
#include "Q3DLib/cIQ3DMeshAndMaterial.h"
#include "Q3DLib/cIQ3DModelInstance.h"
#include "Q3DLib/cQ3DMesh.h"
#include "Q3DLib/cQ3DTransform.h"
#include "Q3DLib/cQ3DTriangleIterator.h"

namespace
{
// Copies a vector into three adjacent floats, the form TrianglePick takes, without relying on the
// vector's own layout.
struct cPoint
{
    explicit cPoint(const cQ3DVector3& v) : mXYZ{v.x, v.y, v.z} {}
    float mXYZ[3];
};

bool TransformedTrianglePick(cVQMPickContext* context, const cQ3DVector3 corners[3],
                             const cQ3DTransform* transform)
{
    cQ3DVector3 moved[3];
    transform->TransformPoints(corners, moved, 3);
    const cPoint a(moved[0]), b(moved[1]), c(moved[2]);
    return nQ3D::TrianglePick(context, a.mXYZ, b.mXYZ, c.mXYZ);
}
} // namespace

namespace nQ3D
{
bool TrianglePick(cVQMPickContext* context, const float* a, const float* b, const float* c)
{
    float hit[3];
    if (!RayIntersectsTriangle(context->mOrigin, context->mDirection, a, b, c, hit))
        return false;
    const float distance = (cQ3DVector3{hit[0], hit[1], hit[2]} -
                            cQ3DVector3{context->mOrigin[0], context->mOrigin[1], context->mOrigin[2]})
                               .GetLength();
    // A tie keeps the earlier hit, and the negated test also refuses a NaN distance.
    if (!(distance < context->mNearestDistance))
        return false;
    context->mNearestDistance = distance;
    return true;
}

bool MeshPick(cVQMPickContext* context, const cQ3DMesh* mesh, const cQ3DTransform* transform)
{
    if (!mesh->mpVertexArray || mesh->mpVertexArray->GetCount() == 0 || !mesh->mpPrimitiveArray)
        return false;
    const uint32 groups = uint32(mesh->mpPrimitiveArray->mGroups.size());
    for (uint32 group = 0; group < groups; ++group)
    {
        cQ3DTriangleIterator triangles;
        triangles.Init(*mesh, group);
        cQ3DVector3 corners[3];
        while (triangles.GetNextTrianglePoints(corners))
            if (TransformedTrianglePick(context, corners, transform))
                return true;
    }
    return false;
}

bool ModelPick(cVQMPickContext* context, const cIQ3DModelInstance* instance,
               const cIQ3DMeshAndMaterial* meshes)
{
    cQ3DTransform transform;
    instance->GetTransform(transform);
    bool picked = false;
    // The |= does not short-circuit, so later meshes are still tried after a hit. Hits at 5, 3 and
    // 4 leave the distance at 3, and the last mesh's false does not undo picked.
    for (uint32 i = 0; i < meshes->MeshCount(); ++i)
        picked |= MeshPick(context, &meshes->Mesh(i), &transform);
    return picked;
}
} // namespace nQ3D
