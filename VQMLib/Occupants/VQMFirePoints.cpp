/*
 * Picks flame positions on the triangles of a set of model instances. CollectTriangles lists the
 * usable triangles with a running total of their areas, and each point then comes from a random
 * draw against that total and a random place on the triangle found. Triangles stay in model space
 * and carry the number of their instance, whose transform is applied only to the chosen point.
 * GetPointsOnModel gathers an occupant's instances and leaves the rest to GetPointsOnModels.
 */
#include "VQMLib/Occupants/VQMFirePoints.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "Q3DLib/cIQ3DMeshAndMaterial.h"
#include "Q3DLib/cIQ3DModelInstance.h"
#include "Q3DLib/cQ3DIndexArray.h"
#include "Q3DLib/cQ3DMesh.h"
#include "Q3DLib/cQ3DTransform.h"
#include "Q3DLib/cQ3DVector3.h"
#include "Q3DLib/cQ3DVertexArray.h"
#include "VQMLib/Occupants/cIVQM3DPlaceableObject.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Utility/VQMGeometryUtilities.h"

#include <algorithm>
#include <cmath>

namespace
{
const cQ3DVector3 kUpVector{0.0f, 0.0f, 1.0f};

// One model triangle and the running total of doubled areas up to it.
struct TriangleRec
{
    bool facing = false;
    // Never falls from one triangle to the next, which the binary search relies on. The scale of
    // the areas does not matter, because the draws run up to the same total.
    float cumulativeArea = 0.0f;
    uint32 model = 0;
    cQ3DVector3 corners[3];
    cQ3DVector3 normal;
    uint32 orientation = 0;
};

uint32 OrientationOf(const cQ3DVector3& normal)
{
    // Bit 0 tells whether z outweighs x, bit 1 which sign the stronger one has: 0 is +x, 1 is -z,
    // 2 is -x and 3 is +z. The y part is ignored, so a normal straight along y gives 0.
    return (std::fabs(normal.z) > std::fabs(normal.x) ? 1u : 0u) + (normal.z > normal.x ? 2u : 0u);
}

// The triangle of the three vertex numbers, added when its vertices exist
// and it has an area and a normal.
void AddTriangle(const cQ3DVertexArray& vertices, const uint16* indices, uint32 model, float& total,
                 std::vector<TriangleRec>& triangles)
{
    const uint32 count = vertices.GetCount();
    if (indices[0] >= count || indices[1] >= count || indices[2] >= count)
        return;
    TriangleRec triangle;
    for (int corner = 0; corner < 3; ++corner)
        triangle.corners[corner] = vertices.GetPosition(indices[corner]);
    const cQ3DVector3& a = triangle.corners[0];
    const float area =
        VQMGeometryUtilities::GetAreaOfTriangle(&a.x, &triangle.corners[1].x, &triangle.corners[2].x);
    const cQ3DVector3 cross = (triangle.corners[1] - a).cross(triangle.corners[2] - a);
    const float length = cross.GetLength();
    // Written as negated comparisons so that NaN fails too. One such area added to the total would
    // spoil the running totals of the triangles after it, and a zero length would be divided by
    // below.
    if (!(area > 0.0f) || !std::isfinite(area) || !(length > 0.0f) || !std::isfinite(length))
        return;
    total += area;
    triangle.cumulativeArea = total;
    triangle.model = model;
    triangle.normal = cross * (1.0f / length);
    triangle.facing = triangle.normal.dot(kUpVector) > VQMFirePoints::kFacingUpDot;
    triangle.orientation = OrientationOf(triangle.normal);
    triangles.push_back(triangle);
}

void AddMeshTriangles(const cQ3DMesh& mesh, uint32 model, float& total, std::vector<TriangleRec>& triangles)
{
    if (!mesh.mpVertexArray || !mesh.mpIndexArray)
        return;
    const std::vector<uint16>& indices = mesh.mpIndexArray->mIndices;
    // Three indices make one triangle, and one or two left over at the end are ignored: 8 indices
    // give 2 triangles.
    for (size_t first = 0; first + 3 <= indices.size(); first += 3)
        AddTriangle(*mesh.mpVertexArray, &indices[first], model, total, triangles);
}

// The instances' triangles and each instance's transform.
void CollectTriangles(cIQ3DModelInstance* const* models, uint32 count, std::vector<cQ3DTransform>& transforms,
                      std::vector<TriangleRec>& triangles, float& total)
{
    // Sized for all instances, null ones included, so that a triangle's model number also finds
    // its transform.
    transforms.resize(count);
    for (uint32 model = 0; model < count; ++model)
    {
        if (!models[model])
            continue;
        models[model]->GetTransform(transforms[model]);
        cJXAutoRefCount<cIQ3DMeshAndMaterial> meshes;
        if (!models[model]->QueryInterface(cIQ3DMeshAndMaterial::kIID, meshes.AsPPVoidParam()) || !meshes)
            continue;
        for (uint32 mesh = 0; mesh < meshes->MeshCount(); ++mesh)
            AddMeshTriangles(static_cast<const cIQ3DMeshAndMaterial&>(*meshes).Mesh(mesh), model, total,
                             triangles);
    }
}

FirePoint PointOn(const TriangleRec& triangle, const cQ3DTransform& transform, cJXRandom& random)
{
    // The three weights are never negative and add up to 1, which keeps the point on the triangle:
    // a of 0.5 and b of 0.2 leave 0.3 for c.
    const float a = float(random.RandomDoubleUniform());
    const float b = float(random.RandomDoubleRangeUniform(0.0, 1.0 - a));
    const float c = 1.0f - a - b;
    // The unit normal is added before the transform, so the step out of the face is one unit in
    // model space and follows the instance's rotation and scale.
    const cQ3DVector3 local =
        triangle.corners[0] * a + triangle.corners[1] * b + triangle.corners[2] * c + triangle.normal;
    cQ3DVector3 world;
    transform.TransformPoints(&local, &world, 1);
    return {world.x, world.y, world.z, triangle.facing, triangle.orientation};
}
} // namespace

namespace VQMFirePoints
{
bool GetPointsOnModels(uint32 n, cIQ3DModelInstance* const* models, uint32 count, cJXRandom& random,
                       std::vector<FirePoint>& points)
{
    points.clear();
    std::vector<cQ3DTransform> transforms;
    std::vector<TriangleRec> triangles;
    float total = 0.0f;
    CollectTriangles(models, count, transforms, triangles, total);
    if (triangles.empty())
        return false;
    points.reserve(n);
    for (uint32 i = 0; i < n; ++i)
    {
        const float r = float(random.RandomDoubleRangeUniform(0.0, total));
        // Finds the first triangle whose running total reaches the draw. With totals 2, 5 and 6 a
        // draw of 3 takes the second triangle, which has half the chances.
        auto found =
            std::lower_bound(triangles.begin(), triangles.end(), r,
                             [](const TriangleRec& t, float area) { return t.cumulativeArea < area; });
        // Falls back to the last triangle if a draw lies past the final total.
        if (found == triangles.end())
            --found;
        points.push_back(PointOn(*found, transforms[found->model], random));
    }
    return true;
}

bool GetPointsOnModel(uint32 n, cIVQMOccupant* occupant, std::vector<FirePoint>& points)
{
    points.clear();
    cIVQM3DPlaceableObject* placeable = occupant ? occupant->GetPlaceableObject() : nullptr;
    if (!placeable)
        return false;
    uint32 count = placeable->GetModelCount();
    if (count == 0)
        return false;
    // Filled with null, so that CollectTriangles skips the entries GetModels leaves unset.
    std::vector<cIQ3DModelInstance*> models(count, nullptr);
    placeable->GetModels(models.data(), count);
    cJXRandom random(cJXRandom::kSeedFromClock);
    return GetPointsOnModels(n, models.data(), std::min<uint32>(count, uint32(models.size())), random,
                             points);
}
} // namespace VQMFirePoints
