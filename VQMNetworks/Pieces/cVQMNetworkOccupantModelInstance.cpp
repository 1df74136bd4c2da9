/*
 * Reshapes the meshes of one model frame for a single network piece while leaving the arrays of
 * the model resource unwritten. Init points the meshes at the frame's arrays and takes their
 * bounds. Clip and the winding flip build new arrays and swap them in, whereas Deform moves
 * vertices in place and so takes private copies first. Lighting goes in two steps through one
 * processor: Prelight attaches the instance, and FlipAndLight lights it and lets it go, so each
 * lighting needs its own Prelight before it.
 */
#include "VQMNetworks/Pieces/cVQMNetworkOccupantModelInstance.h"

#include "HBFrame/Graphic/KorGLHelp/VertexFormat.h"
#include "Q3DLib/cIQ3DResModel.h"
#include "Q3DLib/cQ3DMesh.h"
#include "VQM000App/Renderer/cIVQMLightingManager.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Tool/cVQMPolygonClipper.h"

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <map>

namespace
{
constexpr uint32 kPackedPositionAndTexture = 0x80004001;

// Both ends are inclusive, so a box that just touches a limit counts as inside and needs no cut.
bool LiesWithin(float low, float high, float minimum, float maximum)
{
    return low >= minimum && high <= maximum;
}

// A deep copy with the source's own stride and bounds. An empty source gives an empty array and
// skips the byte copy.
cJXAutoRefCount<cQ3DVertexArray> CopyOf(const cQ3DVertexArray& source)
{
    cJXAutoRefCount<cQ3DVertexArray> copy(new cQ3DVertexArray);
    copy->SetFormat(source.GetFormat(), source.GetStride());
    copy->SetCount(source.GetCount());
    if (source.GetCount())
        std::memcpy(copy->GetData(), source.GetData(), size_t(source.GetCount()) * source.GetStride());
    copy->SetBounds(source.GetBounds());
    return copy;
}

// The cell-plane coordinates of a model-space point under the piece's turn.
void TurnedCoordinates(int rotation, const cQ3DVector3& position, float& u, float& v)
{
    // Rotation counts quarter turns: the point x 3, z 5 gives u -5, v 3 for rotation 1 and u -3, v
    // -5 for rotation 2. A value other than 1 to 3 leaves the point unturned.
    // cVQMNetworkOccupantWithPreBuiltModel::TransformNode uses the same mapping, and the two must
    // agree for paths to follow the bent model.
    switch (rotation)
    {
    case 1:
        u = -position.z;
        v = position.x;
        break;
    case 2:
        u = -position.x;
        v = -position.z;
        break;
    case 3:
        u = position.z;
        v = -position.x;
        break;
    default:
        u = position.x;
        v = position.z;
        break;
    }
}
} // namespace

cVQMNetworkOccupantModelInstance::~cVQMNetworkOccupantModelInstance() = default;

bool cVQMNetworkOccupantModelInstance::Init(cIQ3DResModel* model, uint32 frame)
{
    mCurrentFrame = uint16(frame);
    // The frame's arrays belong to the model, so ownership is withdrawn before they are fetched;
    // otherwise a later Deform would write into them.
    mbOwnsVertexArrays = false;
    if (!model || !model->GetModelFrame(frame, &GetModelData()))
        return false;
    SetModelResource(model);
    RecalculateBounds();
    return true;
}

void cVQMNetworkOccupantModelInstance::Clip(const cQ3DVector3* minimum, const cQ3DVector3* maximum,
                                            bool yOnly)
{
    // Without a lower corner there is no box, and the meshes stay as they are.
    if (!minimum)
        return;
    const cQ3DVector3 upper = maximum ? *maximum : cQ3DVector3{FLT_MAX, FLT_MAX, FLT_MAX};
    cQ3DBoundingBox bounds;
    GetBounds(bounds);
    // Only the axes that will be cut are tested. With yOnly, a model from y 2 to 10 against a
    // minimum of 0 and no maximum is inside and keeps its arrays, whatever its x and z.
    const bool inside = yOnly ? LiesWithin(bounds.minimum.y, bounds.maximum.y, minimum->y, upper.y)
                              : LiesWithin(bounds.minimum.x, bounds.maximum.x, minimum->x, upper.x) &&
                                    LiesWithin(bounds.minimum.z, bounds.maximum.z, minimum->z, upper.z);
    if (inside)
        return;
    for (cQ3DMesh& mesh : GetModelData().mMeshes)
        ClipMesh(mesh, *minimum, upper, yOnly);
    for (int axis = 0; axis < 3; ++axis)
    {
        bounds.minimum[axis] = std::max(bounds.minimum[axis], (*minimum)[axis]);
        bounds.maximum[axis] = std::min(bounds.maximum[axis], upper[axis]);
    }
    SetBounds(bounds);
}

void cVQMNetworkOccupantModelInstance::ClipMesh(cQ3DMesh& mesh, const cQ3DVector3& minimum,
                                                const cQ3DVector3& maximum, bool yOnly)
{
    if (!mesh.mpVertexArray)
        return;
    const uint32 format = uint32(mesh.mpVertexArray->GetFormat());
    // The packed format is cut as position plus texture coordinates. Meshes in a format not listed
    // here stay uncut.
    if (format == kGDVertexFormatV3F_T2F || format == kPackedPositionAndTexture)
        ClipVertices<sVF_V3F_T2F>(mesh, minimum, maximum, yOnly);
    else if (format == kGDVertexFormatV3F_C4UB_T2F)
        ClipVertices<sVF_V3F_C4UB_T2F>(mesh, minimum, maximum, yOnly);
}

// A mesh whose cut would need more vertices than a mesh can hold keeps its
// arrays uncut.
template <class V>
bool cVQMNetworkOccupantModelInstance::ClipVertices(cQ3DMesh& mesh, const cQ3DVector3& minimum,
                                                    const cQ3DVector3& maximum, bool yOnly)
{
    const cQ3DVertexArray& source = *mesh.mpVertexArray;
    const eGDVertexFormat format = source.GetFormat();
    // The clipper treats the bytes as an array of V, so a format whose standard stride differs
    // from V's size must not reach it.
    if (nJXKorGL::StandardVFStride(format) != sizeof(V))
        return false;
    // A copy, because the mesh's own group list may still be the model's and must not be written
    // to.
    std::vector<cQ3DPrimitiveData> primitives;
    if (mesh.mpPrimitiveArray)
        primitives = mesh.mpPrimitiveArray->mGroups;
    const std::vector<uint16>* indices = mesh.mpIndexArray ? &mesh.mpIndexArray->mIndices : nullptr;

    using Clipper = cVQMPolygonClipper<V>;
    Clipper* clipper = Clipper::Allocate();
    clipper->SetClipBox(minimum, maximum, yOnly);
    clipper->SetSource(source.GetData(), size_t(source.GetCount()) * source.GetStride(), source.GetStride());
    // The return value is the number of groups left after the cut, and the list is trimmed to it.
    // A mesh without indices passes null and a size of zero.
    primitives.resize(clipper->AddPrimitives(primitives.data(), indices ? indices->data() : nullptr,
                                             indices ? indices->size() : 0, uint32(primitives.size())));
    std::vector<uint8> vertexBytes;
    cJXAutoRefCount<cQ3DIndexArray> clippedIndices(new cQ3DIndexArray);
    // Read before the clipper is emptied and freed. Freeing it ahead of the overflow test keeps
    // the early return from leaking it.
    const bool overflowed = clipper->HasOverflowed();
    const uint32 count = clipper->MoveTo(vertexBytes, clippedIndices->mIndices);
    Clipper::Free(clipper);
    if (overflowed)
        return false;

    cJXAutoRefCount<cQ3DVertexArray> clippedVertices(new cQ3DVertexArray);
    clippedVertices->SetFormat(format);
    clippedVertices->SetCount(uint16(count));
    if (!vertexBytes.empty())
        std::memcpy(clippedVertices->GetData(), vertexBytes.data(), vertexBytes.size());
    clippedVertices->ExtendBoundsByVertices();
    cJXAutoRefCount<cQ3DPrimitiveArray> clippedPrimitives(new cQ3DPrimitiveArray);
    clippedPrimitives->mGroups = std::move(primitives);
    // Replacing the pointers leaves the old arrays to whoever else holds them. mbOwnsVertexArrays
    // is not set here, since meshes that were not cut may still use the model's arrays; a later
    // Deform therefore makes its copies.
    mesh.mpVertexArray = clippedVertices;
    mesh.mpIndexArray = clippedIndices;
    mesh.mpPrimitiveArray = clippedPrimitives;
    return true;
}

bool cVQMNetworkOccupantModelInstance::Prelight()
{
    const bool attached = mProcessor.SetModel(this);
    // The processor's converted arrays belong to this instance.
    if (attached)
        mbOwnsVertexArrays = true;
    return attached;
}

void cVQMNetworkOccupantModelInstance::FlipAndLight(bool flip)
{
    // Mirroring turns the front of a triangle into its back, and reversing the index order turns
    // it round again. No vertex moves here; the flip is also passed on to LightModel.
    if (flip)
    {
        for (cQ3DMesh& mesh : GetModelData().mMeshes)
            FlipWinding(mesh);
    }
    // Stays empty when there is no lighting manager, and LightModel is then called without a
    // colour source.
    cQ3DModelProcessor::cVertexLighting lighting;
    if (cIVQMLightingManager* manager = WL::spLightingManager)
    {
        lighting = [manager](int count, const cQ3DVector3* normals, int normalStride, cQ3DColorARGB8* out,
                             int outStride, const cQ3DMatrix3& rotation)
        { manager->GetVertexColors(count, normals, normalStride, out, outStride, rotation); };
    }
    mProcessor.LightModel(lighting, flip);
    mProcessor.ReleaseModel();
}

// Reverses the index order and moves every group to its mirrored place; a
// mesh without indices gets the descending list it now needs.
void cVQMNetworkOccupantModelInstance::FlipWinding(cQ3DMesh& mesh)
{
    if (!mesh.mpVertexArray)
        return;
    const bool indexed = mesh.mpIndexArray;
    // Groups count in indices when the mesh has them and in vertices otherwise, so the mirror
    // length is taken from the same list.
    const int64 total =
        indexed ? int64(mesh.mpIndexArray->mIndices.size()) : int64(mesh.mpVertexArray->GetCount());
    cJXAutoRefCount<cQ3DIndexArray> indices(new cQ3DIndexArray);
    if (indexed)
        indices->mIndices.assign(mesh.mpIndexArray->mIndices.rbegin(), mesh.mpIndexArray->mIndices.rend());
    cJXAutoRefCount<cQ3DPrimitiveArray> primitives(new cQ3DPrimitiveArray);
    if (mesh.mpPrimitiveArray)
        primitives->mGroups = mesh.mpPrimitiveArray->mGroups;
    // Starting values that leave high below low when the mesh has no groups, in which case no
    // index list is built.
    int64 low = INT64_MAX;
    int64 high = INT64_MIN;
    for (cQ3DPrimitiveData& primitive : primitives->mGroups)
    {
        // Groups reaching past the mesh (bad model data) mirror to nothing.
        if (int64(primitive.mFirst) + primitive.mCount > total)
        {
            // Moving the start back to the end keeps the subtraction below from going negative:
            // with a total of 12, a group at 15 becomes start 12, count 0 and mirrors to 0.
            primitive.mFirst = uint32(std::min(int64(primitive.mFirst), total));
            primitive.mCount = 0;
        }
        // With 12 indices, the group at 0 of 3 moves to 12 - 0 - 3 = 9, where the reversed list
        // holds its old entries 2, 1, 0.
        const int64 first = total - primitive.mFirst - primitive.mCount;
        primitive.mFirst = uint32(first);
        low = std::min(low, first);
        high = std::max(high, first + int64(primitive.mCount));
    }
    if (!indexed && high >= low)
    {
        for (cQ3DPrimitiveData& primitive : primitives->mGroups)
            primitive.mFirst -= uint32(low);
        for (int64 index = high - 1; index >= low; --index)
            indices->mIndices.push_back(uint16(index));
    }
    mesh.mpIndexArray = indices;
    mesh.mpPrimitiveArray = primitives;
}

void cVQMNetworkOccupantModelInstance::Deform(int rotation, bool flip, const cQ3DVector3& planeA,
                                              const cQ3DVector3& planeB, const cQ3DVector3& offset,
                                              bool otherDiagonal)
{
    // Must come before any SetPosition, which writes straight into the arrays the meshes point to.
    TakePrivateVertexArrays();
    cQ3DBoundingBox bounds = cQ3DBoundingBox::Empty();
    std::vector<cQ3DVertexArray*> done;
    for (cQ3DMesh& mesh : GetModelData().mMeshes)
    {
        cQ3DVertexArray* vertices = mesh.mpVertexArray;
        if (!vertices)
            continue;
        // Meshes may share one array: move its vertices once.
        const bool moved = std::find(done.begin(), done.end(), vertices) != done.end();
        // The loop also runs for an array already moved, but then only adds its positions to the
        // bounds. Moving it again would raise it twice.
        for (uint32 index = 0; index < vertices->GetCount(); ++index)
        {
            cQ3DVector3 position = vertices->GetPosition(index);
            if (!moved)
            {
                float u = 0.0f;
                float v = 0.0f;
                TurnedCoordinates(rotation, position, u, v);
                // The mirror applies to turned coordinates, and the offset comes off after both;
                // another order would pick the wrong half of the cell.
                if (flip)
                    u = -u;
                u -= offset.x;
                v -= offset.z;
                // The sign tells the half, and a point exactly on the diagonal takes planeB.
                const float side = otherDiagonal ? u + v : u - v;
                const cQ3DVector3& plane = side < 0.0f ? planeA : planeB;
                // A plane holds the slope along u, the slope along v and a constant height. With
                // (0.5, 0, 2), a vertex at u 4 rises by 0.5 * 4 + 2 = 4. Only y changes; x and z
                // keep their unturned model values.
                position.y += plane.x * u + plane.y * v + plane.z;
                vertices->SetPosition(index, position);
            }
            bounds.Extend(position);
        }
        done.push_back(vertices);
    }
    SetBounds(bounds);
}

// Deforming must not move the vertices of the model resource, which every
// other piece of that model shares.
void cVQMNetworkOccupantModelInstance::TakePrivateVertexArrays()
{
    if (mbOwnsVertexArrays)
        return;
    // Keyed by the original array, so meshes that shared one array share one copy, and Deform's
    // check for moved arrays still works.
    std::map<const cQ3DVertexArray*, cJXAutoRefCount<cQ3DVertexArray>> copies;
    for (cQ3DMesh& mesh : GetModelData().mMeshes)
    {
        if (!mesh.mpVertexArray)
            continue;
        cJXAutoRefCount<cQ3DVertexArray>& copy = copies[mesh.mpVertexArray];
        if (!copy)
            copy = CopyOf(*mesh.mpVertexArray);
        mesh.mpVertexArray = copy;
    }
    mbOwnsVertexArrays = true;
}
