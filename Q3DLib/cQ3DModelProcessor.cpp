/*
 * Swaps the vertex arrays of an instance's meshes for converted copies that can carry lighting
 * colours, and puts the originals back on Undo. SetModel checks the instance and converts it;
 * LightModel then computes normals from the originals when needed and has a callback light the
 * copies. The saved arrays, converted arrays and normals are parallel lists indexed by mesh, so
 * they must be filled in mesh order and cleared together. SortMeshes separately ranks the meshes
 * along a direction.
 */
#include "Q3DLib/cQ3DModelProcessor.h"

#include "HBFrame/Graphic/KorGLHelp/VertexFormat.h"
#include "Q3DLib/Q3DGeometry.h"
#include "Q3DLib/cIQ3DModelInstanceAnimated.h"
#include "Q3DLib/cQ3DColorARGB8.h"
#include "Q3DLib/cQ3DMaterial.h"
#include "Q3DLib/cQ3DMesh.h"
#include "Q3DLib/cQ3DTransform.h"
#include "Q3DLib/cQ3DTriangleIterator.h"

#include <cstring>

namespace
{
// All four bytes are equal, so the value is the same in whatever order the channels are stored.
constexpr uint32 kOpaqueWhite = 0xFFFFFFFF;

// Where an element lies in a vertex of a format, if it has one.
struct cElement
{
    bool present;
    // Meaningful only when present is true; test that before using it.
    uint32 offset;
};

cElement ElementOf(eGDVertexFormat format, eGDElementType kind)
{
    return {nJXKorGL::StandardVFNumElements(format, kind) > 0,
            nJXKorGL::StandardVFElementOffset(format, kind, 0)};
}

// Calls body(mesh index, mesh) for each mesh of meshes.
template <class tBody> void ForEachMesh(cIQ3DMeshAndMaterial& meshes, tBody body)
{
    // Indices rise from 0, which lets callers build lists by push_back that match the mesh
    // indices.
    for (uint32 index = 0; index < meshes.MeshCount(); ++index)
        body(index, meshes.Mesh(index));
}
} // namespace

cQ3DModelProcessor& cQ3DModelProcessor::operator=(const cQ3DModelProcessor& other)
{
    // Undo would otherwise empty the very lists about to be copied.
    if (this == &other)
        return *this;
    // Gives the meshes held so far their own arrays back before they are forgotten.
    Undo();
    mpModel = other.mpModel;
    mpMeshes = other.mpMeshes;
    mDestFormat = other.mDestFormat;
    mSourceArrays = other.mSourceArrays;
    mDestArrays = other.mDestArrays;
    mNormals = other.mNormals;
    mMeshOrder = other.mMeshOrder;
    return *this;
}

cQ3DModelProcessor::~cQ3DModelProcessor()
{
    // Without this the meshes would keep the converted arrays after the processor is gone; after
    // ReleaseModel they do keep them.
    Undo();
}

void cQ3DModelProcessor::Undo()
{
    if (mpMeshes)
    {
        ForEachMesh(*mpMeshes,
                    [this](uint32 index, cQ3DMesh& mesh)
                    {
                        // Restoring needs both mpMeshes and the saved arrays, so it comes before
                        // the clearing below. A mesh with no saved array is left as it is.
                        if (index < mSourceArrays.size())
                            mesh.mpVertexArray = mSourceArrays[index];
                    });
    }
    mpMeshes = nullptr;
    mSourceArrays.clear();
    mDestArrays.clear();
    mNormals.clear();
    mMeshOrder.clear();
    mpModel = nullptr;
}

// Unlike Undo, leaves the converted arrays in the meshes. The lists stay filled until the next
// Undo, but LightModel does nothing without a model.
void cQ3DModelProcessor::ReleaseModel()
{
    // The meshes are not held past this point, so they are not touched again.
    mpModel = nullptr;
    mpMeshes = nullptr;
}

bool cQ3DModelProcessor::SetModel(cIQ3DModelInstance* instance)
{
    // Runs before the tests, so a refused instance leaves the processor empty rather than on its
    // former model. If the same instance is given again, the format test sees its original arrays.
    Undo();
    if (!instance || IsMultiFrame(*instance))
        return false;
    cJXAutoRefCount<cIQ3DMeshAndMaterial> meshes;
    // All meshes are tested before Convert changes the first, so a refusal leaves the instance
    // unaltered.
    if (!instance->QueryInterface(cIQ3DMeshAndMaterial::kIID, meshes.AsPPVoidParam()) ||
        !CanTakeOver(*meshes))
        return false;
    mpModel = instance;
    mpMeshes = meshes;
    Convert();
    return true;
}

bool cQ3DModelProcessor::IsMultiFrame(cIQ3DModelInstance& instance)
{
    cJXAutoRefCount<cIQ3DModelInstanceAnimated> animated;
    if (!instance.QueryInterface(cIQ3DModelInstanceAnimated::kIID, animated.AsPPVoidParam()))
        return false;
    // An animated instance with one frame is accepted; two or more are refused.
    return animated->GetFrameCount() > 1;
}

bool cQ3DModelProcessor::CanTakeOver(const cIQ3DMeshAndMaterial& meshes) const
{
    if (meshes.MeshCount() == 0)
        return false;
    for (uint32 index = 0; index < meshes.MeshCount(); ++index)
    {
        const cQ3DVertexArray* vertices = meshes.Mesh(index).mpVertexArray;
        // The texture pair is read at its place in the format, so the stride
        // must hold it.
        if (!vertices || vertices->GetFormat() != kSourceFormat ||
            vertices->GetStride() < nJXKorGL::StandardVFStride(vertices->GetFormat()))
            return false;
    }
    return true;
}

void cQ3DModelProcessor::Convert()
{
    ForEachMesh(*mpMeshes,
                [this](uint32, cQ3DMesh& mesh)
                {
                    // Saved before the swap two lines down, as Undo restores from this list.
                    mSourceArrays.push_back(mesh.mpVertexArray);
                    mDestArrays.push_back(Converted(*mesh.mpVertexArray));
                    mesh.mpVertexArray = mDestArrays.back();
                });
}

cJXAutoRefCount<cQ3DVertexArray> cQ3DModelProcessor::Converted(const cQ3DVertexArray& source) const
{
    cJXAutoRefCount<cQ3DVertexArray> dest(new cQ3DVertexArray);
    dest->SetFormat(mDestFormat);
    dest->SetCount(source.GetCount());
    dest->SetBounds(source.GetBounds());
    // Each element goes where the destination format keeps it; the usual
    // destination, format 10, has them all.
    const cElement color = ElementOf(mDestFormat, kGDElementColor);
    const cElement pair = ElementOf(mDestFormat, kGDElementTexCoord2);
    // Read from the fixed source format, which CanTakeOver has required of each mesh.
    const uint32 sourcePair = nJXKorGL::StandardVFElementOffset(kSourceFormat, kGDElementTexCoord2, 0);
    for (uint32 index = 0; index < source.GetCount(); ++index)
    {
        uint8* to = dest->GetVertex(index);
        dest->SetPosition(index, source.GetPosition(index));
        // Vertices stay white until LightModel has them coloured. A destination format without the
        // element skips the write, since its offset means nothing.
        if (color.present)
            std::memcpy(to + color.offset, &kOpaqueWhite, sizeof kOpaqueWhite);
        if (pair.present)
            std::memcpy(to + pair.offset, source.GetVertex(index) + sourcePair, 2 * sizeof(float));
    }
    return dest;
}

// Averages the normals of the triangles around each vertex, weighted by area, and divides by the
// summed lengths. Normals (0, 0, 2) and (0, 0, 4) give (0, 0, 6) / 6 = (0, 0, 1). Where faces bend
// the result is shorter than 1: (0, 2, 0) and (0, 0, 2) give (0, 0.5, 0.5).
void cQ3DModelProcessor::CreateVertexNormals()
{
    mNormals.clear();
    if (!mpMeshes)
        return;
    ForEachMesh(
        *mpMeshes,
        [this](uint32 index, const cQ3DMesh& mesh)
        {
            const cQ3DMesh source{mSourceArrays[index], mesh.mpIndexArray, mesh.mpPrimitiveArray};
            const uint32 vertexCount = source.mpVertexArray->GetCount();
            std::vector<cQ3DVector3> normals(vertexCount);
            std::vector<float> weights(vertexCount);
            // A mesh without primitives has no groups and ends with zero normals.
            const uint32 groups = source.mpPrimitiveArray ? source.mpPrimitiveArray->mGroups.size() : 0;
            for (uint32 group = 0; group < groups; ++group)
            {
                cQ3DTriangleIterator walk;
                walk.Init(source, group);
                uint32 corners[3];
                while (walk.GetNextTriangleIndices(corners))
                {
                    // One index beyond the vertices drops the whole triangle, as it would read and
                    // write past the arrays.
                    if (corners[0] >= vertexCount || corners[1] >= vertexCount || corners[2] >= vertexCount)
                        continue;
                    cQ3DVector3 normal;
                    nQ3D::TriangleDoubleAreaNormal(source.mpVertexArray->GetPosition(corners[0]),
                                                   source.mpVertexArray->GetPosition(corners[1]),
                                                   source.mpVertexArray->GetPosition(corners[2]), normal);
                    const float length = normal.GetLength();
                    for (uint32 corner : corners)
                    {
                        normals[corner] = normals[corner] + normal;
                        weights[corner] += length;
                    }
                }
            }
            for (uint32 vertex = 0; vertex < vertexCount; ++vertex)
            {
                // A vertex used by no triangle, or only by ones without area, keeps a zero normal
                // instead of dividing by zero.
                if (weights[vertex] > 0)
                    normals[vertex] *= 1.0f / weights[vertex];
            }
            mNormals.push_back(std::move(normals));
        });
}

void cQ3DModelProcessor::LightModel(const cVertexLighting& lighting, bool flip)
{
    if (!mpModel || !mpMeshes || !lighting)
        return;
    // Computed on the first lighting and kept until Undo, so later calls reuse them.
    if (mNormals.empty())
        CreateVertexNormals();
    mpMeshes->Material(0).mRenderFlags |= cQ3DMaterial::kCullBackFaces;
    cQ3DTransform transform;
    mpModel->GetTransform(transform);
    cQ3DMatrix3 rotation = transform.rotation;
    if (flip)
    {
        // Negating the whole matrix reverses each turned normal, so the stored normals need no
        // change. It is a local copy, so the instance's transform stays as it was.
        for (auto& row : rotation.m)
            for (float& element : row)
                element = -element;
    }
    const cElement color = ElementOf(mDestFormat, kGDElementColor);
    if (!color.present)
        return;
    for (uint32 index = 0; index < mDestArrays.size(); ++index)
    {
        cQ3DVertexArray& dest = *mDestArrays[index];
        if (mSourceArrays[index]->GetFormat() != kSourceFormat)
            continue;
        // The callback writes straight into the interleaved vertices, starting at the first colour
        // and stepping by the stride: with offset 12 and stride 24, at bytes 12, 36 and 60. The
        // normals are packed, so their step is one vector.
        lighting(int(dest.GetCount()), mNormals[index].data(), int(sizeof(cQ3DVector3)),
                 reinterpret_cast<cQ3DColorARGB8*>(dest.GetData() + color.offset), int(dest.GetStride()),
                 rotation);
    }
}

void cQ3DModelProcessor::SortMeshes(const cQ3DVector3& direction)
{
    mMeshOrder.clear();
    if (!mpMeshes)
        return;
    std::vector<float> values;
    ForEachMesh(*mpMeshes,
                [&](uint32 index, const cQ3DMesh& mesh)
                {
                    const cQ3DBoundingBox& box = mesh.mpVertexArray->GetBounds();
                    // The centre of the box measured along direction: z from 2 to 6 with (0, 0, 1)
                    // gives 4. A longer direction scales the values alike and keeps the order.
                    const float value = ((box.minimum + box.maximum) * 0.5f).dot(direction);
                    // Before the first that is not above it: largest first, and
                    // a later mesh before earlier ones of equal value.
                    uint32 at = 0;
                    while (at < values.size() && values[at] > value)
                        ++at;
                    values.insert(values.begin() + at, value);
                    // Inserted at the same place as the value, so both lists stay parallel. Values
                    // 3, 5, 5 for meshes 0, 1, 2 give the order 2, 1, 0.
                    mMeshOrder.insert(mMeshOrder.begin() + at, index);
                });
}
