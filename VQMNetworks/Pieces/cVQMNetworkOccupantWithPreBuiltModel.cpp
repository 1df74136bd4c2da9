/*
 * Gives a network piece a prebuilt model that follows sloping ground. RecomputeShearTransform
 * turns the four corner heights into two planes, one for each half of the cell, and altitude,
 * normals and path nodes are all read from them through PlaneAt. Init computes the planes once the
 * base class is ready, so those queries depend on it. The record written here wraps the base
 * class's record and adds the model offset, shadow override and optional support model.
 */
#include "VQMNetworks/Pieces/cVQMNetworkOccupantWithPreBuiltModel.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQM000App/Renderer/cIVQMLightingManager.h"
#include "VQMLib/Occupants/VQMOccupantAllocation.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

namespace
{
const VQMOccupantAllocation sPrebuiltPieceAllocation{sizeof(cVQMNetworkOccupantWithPreBuiltModel)};

constexpr float kPrebuiltCellSize = 16.0f;
// Words of version-3 records that later versions dropped.
constexpr int kOldRecordWordsAfterOffset = 6;
// The model-instance properties bits a prebuilt piece trades.
constexpr int kPlainPieceModelBit = 0x10;
constexpr int kPrebuiltModelBit = 0x40;

// Reads and drops 32-bit words, so that the fields after them are read from the right place.
void SkipWords(cIHBIStream& stream, int count)
{
    uint32 dropped = 0;
    for (int k = 0; k < count; ++k)
        stream.GetUint32(dropped);
}

void WriteVector(cIHBOStream& stream, const cQ3DVector3& vector)
{
    stream.SetFloat32(vector.x);
    stream.SetFloat32(vector.y);
    stream.SetFloat32(vector.z);
}

void ReadVector(cIHBIStream& stream, cQ3DVector3& vector)
{
    stream.GetFloat32(vector.x);
    stream.GetFloat32(vector.y);
    stream.GetFloat32(vector.z);
}
} // namespace

cVQMNetworkOccupantWithPreBuiltModel::tModelInstanceIDFunction
    cVQMNetworkOccupantWithPreBuiltModel::spModelInstanceIDFunction = nullptr;

void cVQMNetworkOccupantWithPreBuiltModel::SetModelInstanceIDFunction(tModelInstanceIDFunction function)
{
    spModelInstanceIDFunction = function;
}

cVQMNetworkOccupantWithPreBuiltModel::tModelInstanceIDFunction
cVQMNetworkOccupantWithPreBuiltModel::GetModelInstanceIDFunction()
{
    return spModelInstanceIDFunction;
}

cVQMNetworkOccupantWithPreBuiltModel::cVQMNetworkOccupantWithPreBuiltModel()
{
    SetNetworkFlag(kNetworkFlagImmovable);
}

cVQMNetworkOccupantWithPreBuiltModel::~cVQMNetworkOccupantWithPreBuiltModel()
{
    mpSupportModelInstance = nullptr;
    mpModelInstance = nullptr;
}

void* cVQMNetworkOccupantWithPreBuiltModel::operator new(std::size_t size)
{
    return sPrebuiltPieceAllocation.Allocate(size);
}

void cVQMNetworkOccupantWithPreBuiltModel::operator delete(void* memory)
{
    VQMOccupantAllocation::Free(memory);
}

void cVQMNetworkOccupantWithPreBuiltModel::AddModel(cIKZResExemplar* exemplar, const float* offset,
                                                    uint8 rotationFlip)
{
    // The exemplar is set first because ExemplarHas, used below, looks at the default exemplar.
    SetDefaultExemplar(exemplar);
    SetRotationAndFlip(rotationFlip);
    mModelOffset.SetValues(offset[0], offset[1], offset[2]);
    UpdateBoundingBox();
    // Only a model whose exemplar lacks the prelit property is marked as view dependent.
    if (exemplar && !ExemplarHas(kPrelitModelProperty))
        cKZPropertyHelp::SetPropertyValue(AsPropertyHolder(), kViewDependentModelProperty, true);
}

void cVQMNetworkOccupantWithPreBuiltModel::AddSupportModel(uint32 modelId, float angle, cQ3DVector3 offset)
{
    // An id of zero means no support model; Write then leaves out the angle and offset.
    mSupportModelId = modelId;
    mSupportAngle = angle;
    mSupportOffset = offset;
}

bool cVQMNetworkOccupantWithPreBuiltModel::ExemplarHas(uint32 property) const
{
    const cIKZResExemplar* exemplar = GetDefaultExemplar();
    return exemplar && exemplar->AsIKZPropertyHolder()->HasProperty(property);
}

void cVQMNetworkOccupantWithPreBuiltModel::RecomputeShearTransform()
{
    float position[3];
    GetPosition(position);
    float h[4];
    GetVertexHeights(h);
    // Corners 0 to 3 run round the cell from low x, low z through low x, high z. A flipped quad is
    // split from corner 1 to 3, otherwise from 0 to 2. Each plane holds its slope along x, its
    // slope along z and the height of the diagonal's middle above the piece's position.
    if (HasNetworkFlag(kNetworkFlagQuadFlipped))
    {
        const float c = (h[1] + h[3]) / 2 - position[1];
        mShearPlaneA.SetValues((h[3] - h[0]) / kPrebuiltCellSize, (h[1] - h[0]) / kPrebuiltCellSize, c);
        mShearPlaneB.SetValues((h[2] - h[1]) / kPrebuiltCellSize, (h[2] - h[3]) / kPrebuiltCellSize, c);
        return;
    }
    // With heights 0, 0, 8, 0 and the position at 4, c is 0, plane A gets slopes 0.5 and 0, and
    // plane B gets 0 and 0.5. At corner 2, where u and v are 8, both give 4 + 4 = 8, so the halves
    // meet without a step.
    const float c = (h[0] + h[2]) / 2 - position[1];
    mShearPlaneA.SetValues((h[2] - h[1]) / kPrebuiltCellSize, (h[1] - h[0]) / kPrebuiltCellSize, c);
    mShearPlaneB.SetValues((h[3] - h[0]) / kPrebuiltCellSize, (h[2] - h[3]) / kPrebuiltCellSize, c);
}

const cQ3DVector3& cVQMNetworkOccupantWithPreBuiltModel::PlaneAt(float u, float v)
{
    // The split must match cVQMNetworkOccupantModelInstance::Deform, or paths would leave the bent
    // model's surface. On the diagonal itself plane B is taken, and both planes agree there.
    const float side = HasNetworkFlag(kNetworkFlagQuadFlipped) ? u + v : u - v;
    return side < 0 ? mShearPlaneA : mShearPlaneB;
}

float cVQMNetworkOccupantWithPreBuiltModel::GetAltitude(float x, float z)
{
    float position[3];
    GetPosition(position);
    // The planes are relative to the piece's position, so map coordinates are shifted before the
    // half is chosen.
    const float u = x - position[0], v = z - position[2];
    const cQ3DVector3& plane = PlaneAt(u, v);
    return position[1] + plane.x * u + plane.y * v + plane.z;
}

cQ3DVector3 cVQMNetworkOccupantWithPreBuiltModel::GetNormal(float x, float z)
{
    float position[3];
    GetPosition(position);
    const cQ3DVector3& plane = PlaneAt(x - position[0], z - position[2]);
    // Not of unit length: slopes of 0.5 and 0 give (-0.5, 1, 0). Callers that need a unit normal
    // must scale it.
    return {-plane.x, 1, -plane.y};
}

void cVQMNetworkOccupantWithPreBuiltModel::TransformNode(cQ3DVector3& node)
{
    // The turned coordinates serve only to find the height; the node's own x and z are not
    // changed.
    float u = node.x, v = node.z;
    switch (GetRotation())
    {
    case 1:
        u = -node.z;
        v = node.x;
        break;
    case 2:
        u = -node.x;
        v = -node.z;
        break;
    case 3:
        u = node.z;
        v = -node.x;
        break;
    default:
        break;
    }
    if (GetFlip())
        u = -u;
    // An overridden path may span several cells, so its offset is added after turn and mirror to
    // reach this cell's part of the planes.
    if (GetPathIDOverride())
    {
        float offsetX = 0, offsetZ = 0;
        GetPathOffset(offsetX, offsetZ);
        u += offsetX;
        v += offsetZ;
    }
    const cQ3DVector3& plane = PlaneAt(u, v);
    node.y += plane.x * u + plane.y * v + plane.z;
}

bool cVQMNetworkOccupantWithPreBuiltModel::IsSupportPylonPresent()
{
    // Either source is enough: a support model of its own or a pylon known to the base class.
    return mSupportModelId != 0 || cVQMNetworkOccupant::IsSupportPylonPresent();
}

bool cVQMNetworkOccupantWithPreBuiltModel::Init()
{
    // A second call succeeds without repeating the work, so the planes are not refreshed by it.
    if (IsInitialized())
        return true;
    if (!cVQMNetworkOccupant::Init())
        return false;
    SetProperties((GetProperties() & ~kPlainPieceModelBit) | kPrebuiltModelBit);
    // Without a lighting manager the piece starts unlit.
    SetLit(WL::spLightingManager && WL::spLightingManager->IsNight());
    RecomputeShearTransform();
    return true;
}

bool cVQMNetworkOccupantWithPreBuiltModel::Shutdown()
{
    if (!IsInitialized())
        return true;
    // The model instances are let go before the base class shuts down.
    mpModelInstance = nullptr;
    mpSupportModelInstance = nullptr;
    return cVQMNetworkOccupant::Shutdown();
}

bool cVQMNetworkOccupantWithPreBuiltModel::IsManagedGlobally()
{
    return true;
}

bool cVQMNetworkOccupantWithPreBuiltModel::HasViewDependentModel()
{
    return true;
}

cIVQMPathInfo* cVQMNetworkOccupantWithPreBuiltModel::GetPathInfo()
{
    cIKZResExemplar* exemplar = GetDefaultExemplar();
    // Without an exemplar there is no path, and the cached one is not consulted.
    if (!exemplar)
        return nullptr;
    if (cIVQMPathInfo* built = CachedPathInfo())
        return built;
    // A model's paths are found by the model's own exemplar and always
    // keep their heights; intersection cells keep every direction.
    cHBPersistResourceKey exemplarKey;
    exemplar->GetKey(exemplarKey);
    const uint32 overrideId = GetPathIDOverride();
    tPathTemplate source;
    source.mGroup = kPathOverrideGroup;
    // An override id takes the place of the exemplar's instance; zero means no override.
    source.mInstance = overrideId != 0 ? overrideId : exemplarKey.instance;
    source.mbOverridden = overrideId != 0;
    source.mbAlwaysElevated = true;
    source.mbOneWayChecked = !HasNetworkFlag(kNetworkFlagIntersectionPart);
    return BuildPathInfo(source);
}

// Does nothing, so the instance passed in stays unchanged.
void cVQMNetworkOccupantWithPreBuiltModel::UpdateBaseModel(cIQ3DModelInstance*) {}

bool cVQMNetworkOccupantWithPreBuiltModel::Write(cIHBOStream& stream) const
{
    // This class's version comes ahead of the base record, which carries a version of its own; the
    // two are counted separately.
    stream.SetUint16(kPrebuiltRecordVersion);
    if (!cVQMNetworkOccupant::Write(stream))
        return false;
    WriteVector(stream, mModelOffset);
    stream.SetUint32(mShadowIdOverride);
    stream.SetUint8(mShadowRotationFlipOverride);
    stream.SetUint32(mSupportModelId);
    // Angle and offset are stored only with a support model, and Read uses the same test to know
    // whether they follow.
    if (mSupportModelId)
    {
        stream.SetFloat32(mSupportAngle);
        WriteVector(stream, mSupportOffset);
    }
    return !stream.GetError();
}

bool cVQMNetworkOccupantWithPreBuiltModel::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version < kOldestPrebuiltRecordVersion ||
        version > kPrebuiltRecordVersion || !cVQMNetworkOccupant::Read(stream))
        return false;
    // The oldest accepted layout has extra words in two places: six after the model offset and one
    // at the very end. Both must be skipped, the last so that whatever follows in the stream
    // starts in the right place.
    const bool oldRecord = version == kOldestPrebuiltRecordVersion;
    ReadVector(stream, mModelOffset);
    if (oldRecord)
        SkipWords(stream, kOldRecordWordsAfterOffset);
    stream.GetUint32(mShadowIdOverride);
    stream.GetUint8(mShadowRotationFlipOverride);
    stream.GetUint32(mSupportModelId);
    // With no support model, the angle and offset keep the values they had.
    if (mSupportModelId)
    {
        stream.GetFloat32(mSupportAngle);
        ReadVector(stream, mSupportOffset);
    }
    if (oldRecord)
        SkipWords(stream, 1);
    return !stream.GetError();
}

uint32 cVQMNetworkOccupantWithPreBuiltModel::GetHBCLSID() const
{
    return kCLSID;
}

cIHBUnknown* ZADID_CreatecVQMNetworkOccupantWithPreBuiltModel()
{
    // The cast fixes the interface through which the new piece is converted to cIHBUnknown.
    return static_cast<cIVQMNetworkOccupant*>(new cVQMNetworkOccupantWithPreBuiltModel());
}
