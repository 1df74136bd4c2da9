/*
 * Implements the network piece that occupies one city cell: its four corners, its flags, its edge
 * connections and the paths across it. The piece is both an occupant and the model instance it is
 * drawn as, and both sides share one reference count. Geometry lives in mCorners, from which
 * position, altitude, normal, cell and bounding box are derived. Path info is built on demand from
 * the piece ID or an override and cached, so code that changes either must drop the cache and the
 * connection bitmap's valid flag. Rarer data, such as the structure's origin, is kept as occupant
 * properties.
 */
#include "VQMNetworks/Pieces/cVQMNetworkOccupant.h"

#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "Q3DLib/cIQ3DTextureBindingFactory.h"
#include "Q3DLib/cQ3DBoundingBox.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQMLib/Occupants/VQMOccupantAllocation.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace
{
const VQMOccupantAllocation sNetworkOccupantAllocation{sizeof(cVQMNetworkOccupant)};

constexpr float kOccupantCellSize = 16.0f;
// Wildcard for PathConnectionExists, and in AddPathConnection the mark for no entry edge.
constexpr uint8 kAnyEdge = 255;
constexpr uint8 kOpaque = 255;
constexpr uint8 kTranslucentAlpha = 128;
// An edge connects when its byte has bit 0 or 1.
constexpr uint32 kConnectingEdgeBits = 0x03;
} // namespace

// Set by the first piece's Init and reset at shutdown, so that a later Init runs the static setup
// again.
bool cVQMNetworkOccupant::sbInited = false;
std::set<uint32> cVQMNetworkOccupant::sAvenueIntersectionPieceIds;

cVQMNetworkOccupant::cVQMNetworkOccupant()
    : cVQMOccupant(kTypeNetwork), mNetworkFlags(kNetworkFlagsOfNewPiece)
{
}

cVQMNetworkOccupant::~cVQMNetworkOccupant() = default;

void* cVQMNetworkOccupant::operator new(std::size_t size)
{
    return sNetworkOccupantAllocation.Allocate(size);
}

void cVQMNetworkOccupant::operator delete(void* memory)
{
    VQMOccupantAllocation::Free(memory);
}

// The occupant base is asked before the model instance base, so an ID that both know is answered
// by the occupant.
bool cVQMNetworkOccupant::QueryInterface(uint32 iid, void** out)
{
    // The network manager's ID marks the piece as a part of a network.
    if (iid != cIVQMNetworkOccupant::kIID && iid != cIVQMNetworkManager::kIID)
        return cVQMOccupant::QueryInterface(iid, out) || cQ3DModelInstanceBasic::QueryInterface(iid, out);
    *out = static_cast<cIVQMNetworkOccupant*>(this);
    AddRef();
    return true;
}

// One count serves all interfaces, so a reference taken through the model instance keeps the
// occupant alive too.
uint32 cVQMNetworkOccupant::AddRef()
{
    return cVQMOccupant::AddRef();
}

uint32 cVQMNetworkOccupant::Release()
{
    return cVQMOccupant::Release();
}

void cVQMNetworkOccupant::StaticSetup()
{
    sbInited = true;
    // Running the setup again does no harm here, since a set ignores values it already holds.
    sAvenueIntersectionPieceIds.insert(kAvenueIntersections.begin(), kAvenueIntersections.end());
    if (WL::spVQM)
        WL::spVQM->RegisterShutdownCallbackFunction(&StaticShutdown, nullptr);
}

bool cVQMNetworkOccupant::StaticShutdown(void*)
{
    sbInited = false;
    ReleaseTextures();
    spDrawContext = nullptr;
    spTextureBindingFactory = nullptr;
    return true;
}

// Corner 0 has the lowest x and z, corner 1 lies along z from it, corner 2 is opposite and corner
// 3 lies along x. GetAltitude and GetOccupiedCell depend on this order. The box is computed last
// because it is derived from the corners.
bool cVQMNetworkOccupant::Init(const float (*corners)[3])
{
    if (!Init())
        return false;
    for (int k = 0; k < 4; ++k)
    {
        mCorners[k].x = corners[k][0];
        mCorners[k].y = corners[k][1];
        mCorners[k].z = corners[k][2];
    }
    ComputeBoundingBox(mBBoxMin, mBBoxMax);
    return true;
}

bool cVQMNetworkOccupant::Init()
{
    if (!sbInited)
        StaticSetup();
    if (IsInitialized())
    {
        // Applied again so that listeners hear the state once more.
        for (uint32 bit : {kNetworkFlagUsable, kNetworkFlagStructure})
            if (HasNetworkFlag(bit))
            {
                // The bit is cleared directly so that no message about becoming unusable goes out,
                // and so that SetNetworkFlag sees a change to report.
                mNetworkFlags &= ~bit;
                SetNetworkFlag(bit);
            }
        return true;
    }
    // Makes PathConnectionExists ask for path info before it trusts the connection bitmap.
    mNetworkFlags &= ~kNetworkFlagPathConnectionsValid;
    SetModelInstanceProperties();
    // Pieces that carry the mark queue themselves for cVQMNetworkManager::Retrofit, which does the
    // conversion.
    if (CheckForRetrofit())
        if (cIVQMNetworkManager* manager = WL::NetworkManager())
            manager->AddToRetrofitList(this);
    return cVQMOccupant::Init();
}

bool cVQMNetworkOccupant::Shutdown()
{
    return cVQMOccupant::Shutdown();
}

bool cVQMNetworkOccupant::IsManagedGlobally()
{
    return false;
}

bool cVQMNetworkOccupant::CheckForRetrofit()
{
    // The property's presence is the mark, whatever its value. That is why SetRetrofitFlag removes
    // it instead of storing false.
    return AsPropertyHolder()->HasProperty(kRetrofitProperty);
}

void cVQMNetworkOccupant::SetRetrofitFlag(bool retrofit)
{
    if (retrofit)
        cKZPropertyHelp::SetPropertyValue(AsPropertyHolder(), kRetrofitProperty, true);
    else
        AsPropertyHolder()->RemoveProperty(kRetrofitProperty, false);
}

bool cVQMNetworkOccupant::HasNetworkFlag(uint32 flags)
{
    // Every given bit must be set: with only bit 1 set, a query for 6 fails here but succeeds in
    // HasAnyNetworkFlag. A query for 0 is true here and false there.
    return (mNetworkFlags & flags) == flags;
}

bool cVQMNetworkOccupant::HasAnyNetworkFlag(uint32 flags)
{
    return (mNetworkFlags & flags) != 0;
}

void cVQMNetworkOccupant::SetNetworkFlag(uint32 flags)
{
    // Posted only on a real change and only for a piece in the city. It precedes the change of
    // mNetworkFlags, so the new state travels in the message itself.
    if ((flags & kNetworkFlagUsable) && !HasNetworkFlag(kNetworkFlagUsable) && IsPlaced())
        PostUsableChanged(true);
    if (flags & kNetworkFlagTranslucent)
        SetTranslucency(true, kTranslucentAlpha);
    mNetworkFlags |= flags;
}

void cVQMNetworkOccupant::ClearNetworkFlag(uint32 flags)
{
    // Unlike in SetNetworkFlag, being placed is not required for this message.
    if ((flags & kNetworkFlagUsable) && HasNetworkFlag(kNetworkFlagUsable))
        PostUsableChanged(false);
    if (flags & kNetworkFlagTranslucent)
        SetTranslucency(false, kOpaque);
    mNetworkFlags &= ~flags;
}

void cVQMNetworkOccupant::ApplyNetworkFlag(uint32 flags, bool on)
{
    if (on)
        SetNetworkFlag(flags);
    else
        ClearNetworkFlag(flags);
}

uint32 cVQMNetworkOccupant::GetNetworkFlag()
{
    return mNetworkFlags;
}

void cVQMNetworkOccupant::PostUsableChanged(bool usable)
{
    const auto message = MakeMessage(kMsgNetworkUsableChanged);
    if (!message)
        return;
    message->SetIHBUnknown(static_cast<cIVQMNetworkOccupant*>(this));
    message->SetData1(usable ? 1 : 0);
    Post(message);
}

void cVQMNetworkOccupant::PostChanged()
{
    PostOccupantMessage(kMsgChanged, 0);
}

bool cVQMNetworkOccupant::GetConnectionNodeEdgeTypes(uint32& first, uint32& second)
{
    std::vector<uint32> words;
    // Fewer than two stored words count as none, and the outputs stay untouched.
    if (!cKZPropertyHelp::GetPropertyValue(AsPropertyHolder(), kConnectionNodeEdgeTypesProperty, words) ||
        words.size() < 2)
        return false;
    first = words[0];
    second = words[1];
    return true;
}

void cVQMNetworkOccupant::SetConnectionNodeEdgeTypes(uint32 first, uint32 second)
{
    cKZPropertyHelp::SetPropertyValue(AsPropertyHolder(), kConnectionNodeEdgeTypesProperty,
                                      std::vector<uint32>{first, second});
}

uint32 cVQMNetworkOccupant::GetConnectionPathIDOverride()
{
    uint32 id = 0;
    cKZPropertyHelp::GetPropertyValue(AsPropertyHolder(), kConnectionPathIDOverrideProperty, id);
    return id;
}

void cVQMNetworkOccupant::SetConnectionPathIDOverride(uint32 id)
{
    // Zero means no override, so the property is removed; GetConnectionPathIDOverride then reports
    // 0 again.
    if (id)
        cKZPropertyHelp::SetPropertyValue(AsPropertyHolder(), kConnectionPathIDOverrideProperty, id);
    else
        AsPropertyHolder()->RemoveProperty(kConnectionPathIDOverrideProperty, false);
    // GetPathInfo reads this member and not the property. Cached paths and connections came from
    // the old ID and have to go with it.
    mPathIdOverride = id;
    ReleasePathInfo();
    mNetworkFlags &= ~kNetworkFlagPathConnectionsValid;
}

bool cVQMNetworkOccupant::IsImmovable()
{
    return HasNetworkFlag(kNetworkFlagImmovable);
}

void cVQMNetworkOccupant::SetImmovable(bool immovable)
{
    ApplyNetworkFlag(kNetworkFlagImmovable, immovable);
}

bool cVQMNetworkOccupant::IsUsable()
{
    return HasNetworkFlag(kNetworkFlagUsable);
}

void cVQMNetworkOccupant::SetUsable(bool usable)
{
    ApplyNetworkFlag(kNetworkFlagUsable, usable);
}

bool cVQMNetworkOccupant::IsPlaced()
{
    return IsFlagSet(kFlagFiled);
}

bool cVQMNetworkOccupant::IsOfType(eNetworkType type)
{
    // The range test guards the array index. The cast turns a negative type into a huge number, so
    // it fails as well.
    return uint32(type) < uint32(kNetworkTypeCount) && HasNetworkFlag(kFlagForNetworkType[type]);
}

uint32 cVQMNetworkOccupant::PieceId()
{
    return mPieceId;
}

uint8 cVQMNetworkOccupant::GetRotation()
{
    return mRotationFlip & kRotationTurnBits;
}

bool cVQMNetworkOccupant::GetFlip()
{
    return (mRotationFlip & kRotationFlipBit) != 0;
}

uint8 cVQMNetworkOccupant::GetRotationAndFlip()
{
    return mRotationFlip;
}

void cVQMNetworkOccupant::SetRotationAndFlip(uint8 rotationFlip)
{
    // Only stores the value; SetQuadDraw is the call that also renews texture positions and drops
    // the paths.
    mRotationFlip = rotationFlip;
}

void cVQMNetworkOccupant::SetVariation(uint8 variation)
{
    if (variation == mVariation)
        return;
    mVariation = variation;
    PostChanged();
}

uint8 cVQMNetworkOccupant::GetVariation()
{
    return mVariation;
}

void cVQMNetworkOccupant::SetUnderTexture(uint32 textureId)
{
    if (textureId == mUnderTextureId)
        return;
    mUnderTextureId = textureId;
    PostChanged();
}

// Gives the piece a new look and orientation. Paths are looked up by piece ID, so the cached ones
// are dropped. No change message is sent, which leaves that to callers such as RetrofitCells.
void cVQMNetworkOccupant::SetQuadDraw(uint32 pieceId, uint8 rotationFlip)
{
    // A connection node's quad stays undrawn, so its triangle flags are not raised again.
    if (!HasNetworkFlag(kNetworkFlagConnectionNode))
        mNetworkFlags |= kNetworkFlagDrawFirstTriangle | kNetworkFlagDrawSecondTriangle;
    ReleasePathInfo();
    mNetworkFlags &= ~kNetworkFlagPathConnectionsValid;
    mPieceId = pieceId;
    mRotationFlip = rotationFlip;
    SetQuadTexturePositions(rotationFlip);
    SetCornerAlphas(kOpaque);
}

void cVQMNetworkOccupant::SetCornerAlphas(uint8 alpha)
{
    for (auto& corner : mCorners)
        corner.color[3] = alpha;
}

void cVQMNetworkOccupant::SetQuadTexturePositions(uint8 rotationFlip)
{
    static constexpr float kTextureU[4] = {0, 0, 1, 1};
    static constexpr float kTextureV[4] = {0, 1, 1, 0};
    for (int k = 0; k < 4; ++k)
    {
        // Each turn moves the texture on by one corner: with rotation 1, corner 0 takes entry 1,
        // which is u 0, v 1, and corner 3 takes entry 0. The mask drops the flip bit.
        mCorners[k].u = kTextureU[(rotationFlip + k) & 3];
        mCorners[k].v = kTextureV[(rotationFlip + k) & 3];
    }
    if (!(rotationFlip & kRotationFlipBit))
        return;
    // A mirror swaps the far sides' coordinate across the piece's axis.
    float sVF_V3F_C4UB_T2F::*coordinate = (rotationFlip & 1) ? &sVF_V3F_C4UB_T2F::v : &sVF_V3F_C4UB_T2F::u;
    // Corners 0 and 3 differ in u on even turns and in v on odd ones, so only that coordinate
    // needs swapping. Unturned and mirrored, u goes from 0, 0, 1, 1 to 1, 1, 0, 0.
    std::swap(mCorners[0].*coordinate, mCorners[3].*coordinate);
    std::swap(mCorners[1].*coordinate, mCorners[2].*coordinate);
}

void cVQMNetworkOccupant::AddPart(const float (*positions)[3], const float (*uvs)[2], const uint32* indices,
                                  uint32 textureId)
{
    // Builds one triangle by copying the three indexed vertices, so the caller's arrays are not
    // needed afterwards. The same index picks the position and the texture coordinates.
    tAddOnPart part;
    part.textureId = textureId;
    for (int k = 0; k < 3; ++k)
    {
        sVF_V3F_C4UB_T2F& vertex = part.vertices[k];
        const uint32 index = indices[k];
        vertex.x = positions[index][0];
        vertex.y = positions[index][1];
        vertex.z = positions[index][2];
        vertex.u = uvs[index][0];
        vertex.v = uvs[index][1];
        std::fill(std::begin(vertex.color), std::end(vertex.color), kOpaque);
    }
    mAddOnParts.push_back(part);
    // The part may reach beyond the quad, so the box has to grow with it.
    ComputeBoundingBox(mBBoxMin, mBBoxMax);
    MarkLightingUpdateNeeded();
}

void cVQMNetworkOccupant::SetTranslucency(bool on, uint8 alpha)
{
    VQMDrawAttributes attributes = GetDrawAttributes();
    // Only the fade bit changes; the other draw flags are kept.
    attributes.mFlags = on ? uint8(attributes.mFlags | VQMDrawAttributes::kFade)
                           : uint8(attributes.mFlags & ~VQMDrawAttributes::kFade);
    SetCornerAlphas(on ? alpha : kOpaque);
    // Read back from a corner, so the alphas must be set first. An alpha of 128 gives about 0.502,
    // and opaque gives 1.
    attributes.mValue = float(mCorners[0].color[3]) / 255.0f;
    SetDrawAttributes(attributes);
    PostChanged();
}

void cVQMNetworkOccupant::ResetTranslucencyAfterLoading()
{
    VQMDrawAttributes attributes = GetDrawAttributes();
    // Corner 0 stands for all four, as SetCornerAlphas gives them one value. A piece that is
    // already opaque and not fading is left alone.
    if (mCorners[0].color[3] == kOpaque && !(attributes.mFlags & VQMDrawAttributes::kFade))
        return;
    attributes.mFlags &= uint8(~VQMDrawAttributes::kFade);
    SetCornerAlphas(kOpaque);
    attributes.mValue = 1.0f;
    SetDrawAttributes(attributes);
}

void cVQMNetworkOccupant::SetModelInstanceProperties()
{
    SetProperties(kModelInstanceProperties);
}

bool cVQMNetworkOccupant::GetModelInstances(int, int, cIQ3DModelInstance** out, int capacity, int& count)
{
    // Set before the checks, so a caller that gets false also sees a count of 0.
    count = 0;
    if (!out || capacity < 1)
        return false;
    float position[3];
    GetPosition(position);
    // The translation is refreshed on each request because the position follows from the corners,
    // which can change in between.
    mTransform.translation.SetValues(position[0], position[1], position[2]);
    mTransform.partMask |= cQ3DTransform::kTranslation;
    ++mTransform.changeCounter;
    // The piece is its own single instance. The caller receives a reference and has to release it.
    out[0] = static_cast<cIQ3DModelInstance*>(this);
    AddRef();
    count = 1;
    return true;
}

bool cVQMNetworkOccupant::HasProperty(uint32 id) const
{
    // Every network piece claims this property without storing it.
    return id == kNetworkPieceProperty || cVQMOccupant::HasProperty(id);
}

void cVQMNetworkOccupant::GetWorldBounds(cQ3DBoundingBox& out)
{
    out.minimum.SetValues(mBBoxMin[0], mBBoxMin[1], mBBoxMin[2]);
    out.maximum.SetValues(mBBoxMax[0], mBBoxMax[1], mBBoxMax[2]);
}

void cVQMNetworkOccupant::GetTransform(cQ3DTransform& out) const
{
    out = mTransform;
}

void cVQMNetworkOccupant::SetTransform(const cQ3DTransform& transform)
{
    mTransform = transform;
}

// The renderer's filtered picks and the tools reach the piece through the
// owner of the instance it draws as. Nothing sets an owner on the piece itself,
// and a held one would be a reference to itself: without one, the piece's
// own occupant answers.
cIHBUnknown* cVQMNetworkOccupant::GetOwner() const
{
    if (cIHBUnknown* owner = cQ3DModelInstanceBasic::GetOwner())
        return owner;
    return const_cast<cVQMNetworkOccupant*>(this)->AsOccupant();
}

uint32 cVQMNetworkOccupant::GetSortValue(uint32& out) const
{
    // A drawn quad sorts by its piece ID. Without one, the first added part's texture decides, and
    // a piece with neither gets the default.
    if (mNetworkFlags & (kNetworkFlagDrawFirstTriangle | kNetworkFlagDrawSecondTriangle))
        out = mPieceId;
    else
        out = mAddOnParts.empty() ? kDefaultSortValue : mAddOnParts.front().textureId;
    return out;
}

cIQ3DResModel* cVQMNetworkOccupant::GetResModel() const
{
    return nullptr;
}

bool cVQMNetworkOccupant::HasViewDependentModel()
{
    return false;
}

void cVQMNetworkOccupant::GetVertexHeights(float* heights)
{
    for (int k = 0; k < 4; ++k)
        heights[k] = mCorners[k].y;
}

float cVQMNetworkOccupant::GetVertexHeight(int corner)
{
    // The mask wraps the corner number, so 4 means corner 0.
    return mCorners[corner & 3].y;
}

void cVQMNetworkOccupant::SetVertexHeights(const float* heights)
{
    for (int k = 0; k < 4; ++k)
        mCorners[k].y = heights[k];
}

void cVQMNetworkOccupant::SetEdgeTypesFlag(eNetworkType type, uint32 edgeWord)
{
    mEdgeStore.SetEdgeTypeConfig(type, edgeWord);
}

uint32 cVQMNetworkOccupant::GetEdgeTypesFlag(eNetworkType type)
{
    return mEdgeStore.GetEdgeTypeConfig(type);
}

void cVQMNetworkOccupant::SetEdgeType(eNetworkType type, int edge, uint8 value)
{
    // Each edge owns one byte of the word. Setting edge 2 to 2 in 0x01010101 clears the third byte
    // from the right and gives 0x01020101.
    const int shift = 8 * (edge & 3);
    const uint32 word = (GetEdgeTypesFlag(type) & ~(0xFFu << shift)) | uint32(value) << shift;
    SetEdgeTypesFlag(type, word);
}

uint32 cVQMNetworkOccupant::GetActiveEdges()
{
    // Uses the edges of all networks on the piece together, whereas GetActiveEdgesForType looks at
    // one.
    return nVQMNetworks::ActiveEdges(mEdgeStore.GetCombinedEdgeTypeConfig());
}

uint32 cVQMNetworkOccupant::GetActiveEdgesForType(eNetworkType type)
{
    return nVQMNetworks::ActiveEdges(GetEdgeTypesFlag(type));
}

uint32 cVQMNetworkOccupant::GetActiveEdgesForTypeNoGroup(eNetworkType type)
{
    return nVQMNetworks::ActiveEdgesNoGroup(GetEdgeTypesFlag(type));
}

uint32 cVQMNetworkOccupant::GetGroupedEdges()
{
    return nVQMNetworks::GroupedEdges(mEdgeStore.GetCombinedEdgeTypeConfig());
}

void cVQMNetworkOccupant::SetEdgeStore(const cVQMEdgeConnectionStore& store)
{
    mEdgeStore = store;
}

const cVQMEdgeConnectionStore* cVQMNetworkOccupant::GetEdgeStore()
{
    return &mEdgeStore;
}

void cVQMNetworkOccupant::MarkLightingUpdateNeeded()
{
    mNetworkFlags &= ~kNetworkFlagLightingValid;
}

bool cVQMNetworkOccupant::ConnectsToNeighbor(int edge, eNetworkType type)
{
    // Edge 1 is the second byte, so the word 0x00000200 connects there, having bit 1 set, and on
    // no other edge.
    return IsOfType(type) && ((GetEdgeTypesFlag(type) >> (8 * (edge & 3))) & kConnectingEdgeBits) != 0;
}

cIVQMOccupant* cVQMNetworkOccupant::AsOccupant()
{
    return static_cast<cIVQMOccupant*>(this);
}

// Returns the cached paths or builds them. The pointer belongs to the piece and is only good until
// ReleasePathInfo. A failed build caches nothing, so the next call tries again.
cIVQMPathInfo* cVQMNetworkOccupant::GetPathInfo()
{
    if (mpPathInfo)
        return mpPathInfo;
    const bool overridden = mPathIdOverride != 0;
    tPathTemplate source;
    // An override is looked up in a group of its own, with its own ID in place of the piece ID.
    source.mGroup = overridden ? kPathOverrideGroup : kPathGroup;
    source.mInstance = overridden ? mPathIdOverride : mPieceId;
    source.mbOverridden = overridden;
    source.mbAlwaysElevated = false;
    source.mbOneWayChecked = true;
    return BuildPathInfo(source);
}

cIVQMPathInfo* cVQMNetworkOccupant::BuildPathInfo(const tPathTemplate& source)
{
    cIVQMNetworkManager* manager = WL::NetworkManager();
    // The manager may redirect the ID to another path; without a manager it is used as it stands.
    const uint32 instance = manager ? manager->MapPath(source.mInstance) : source.mInstance;
    const cHBPersistResourceKey key(cIVQMPathInfo::kResourceType, source.mGroup, instance);
    cJXAutoRefCount<cIVQMPathInfo> paths;
    if (!WL::spRM || !WL::spRM->GetResource(key, cIVQMPathInfo::kIID, paths.AsPPVoidParam(), 0, nullptr) ||
        !paths)
        return nullptr;
    // Structures' paths are drawn in 3D; their heights are kept.
    if ((source.mbOverridden || source.mbAlwaysElevated) && !paths->UseElevation())
    {
        // Cloned first, so that the flag is set on a private copy and not on the object the
        // resource manager handed out.
        paths = AdoptedPathInfo(paths->Clone());
        paths->SetUseElevationFlag(true);
    }
    paths = AdoptedPathInfo(paths->CreateTransformedCopy(this));
    if (paths && source.mbOverridden)
    {
        // Corners 0 and 2 are opposite, so they span the cell. Override paths are shifted by the
        // piece's offset and cut to this rectangle.
        const VQMRect<float> cell{mCorners[0].x, mCorners[0].z, mCorners[2].x, mCorners[2].z};
        paths = AdoptedPathInfo(paths->OffsetAndScissor(mPathOffsetX, 0.0f, mPathOffsetZ, cell));
    }
    if (!paths)
        return nullptr;
    if (source.mbOneWayChecked)
        paths->RemoveWrongWayPaths(this);
    return KeepPathInfo(paths);
}

cIVQMPathInfo* cVQMNetworkOccupant::KeepPathInfo(cIVQMPathInfo* paths)
{
    // Stored before the calls below, which receive the piece: if they ask for its path info, they
    // get this one and no second build starts.
    mpPathInfo = paths;
    paths->VerifyPathEdges(this);
    // AddPathConnection only adds bits, so connections of earlier paths would survive without
    // this.
    std::memset(mPathConnections, 0, sizeof(mPathConnections));
    paths->InitializeNetworkConnectionBitmap(this);
    return paths;
}

// Takes over a pointer that already carries a reference. The smart pointer adds its own, so the
// handed one is released and exactly one remains. Null passes through.
cJXAutoRefCount<cIVQMPathInfo> cVQMNetworkOccupant::AdoptedPathInfo(cIVQMPathInfo* handed)
{
    cJXAutoRefCount<cIVQMPathInfo> held(handed);
    if (handed)
        handed->Release();
    return held;
}

void cVQMNetworkOccupant::ReleasePathInfo()
{
    mpPathInfo = nullptr;
}

void cVQMNetworkOccupant::SetPathIDOverride(uint32 id)
{
    // Cached path info is not dropped here. RetrofitCells therefore calls this before SetQuadDraw,
    // which drops it.
    mPathIdOverride = id;
}

uint32 cVQMNetworkOccupant::GetPathIDOverride()
{
    return mPathIdOverride;
}

// Returns a number of connections, not just yes or no. If an entry edge has the exits 0110, asking
// from it to any edge gives 2, and to edge 1 gives 1. With any edge as entry, the four rows are
// added up.
uint8 cVQMNetworkOccupant::PathConnectionExists(int pathType, uint8 from, uint8 to)
{
    // The bitmap is filled as a by-product of building the path info.
    if (!HasNetworkFlag(kNetworkFlagPathConnectionsValid))
        GetPathInfo();
    if (pathType < 0 || pathType >= kPathTypeCount)
        return 0;
    const uint8* row = mPathConnections[pathType];
    int count = 0;
    if (from == kAnyEdge)
    {
        for (int edge = 0; edge < 4; ++edge)
            count += to == kAnyEdge ? std::popcount(row[edge]) : (row[edge] >> (to & 7)) & 1;
        return uint8(count);
    }
    const uint8 exits = row[from & 3];
    return uint8(to == kAnyEdge ? std::popcount(exits) : (exits >> (to & 7)) & 1);
}

void cVQMNetworkOccupant::AddPathConnection(int pathType, uint8 from, uint8 to)
{
    if (from != kAnyEdge)
    {
        // Path type 0 collects the connections of every type.
        if (pathType > 0 && pathType < kPathTypeCount)
            mPathConnections[pathType][from & 3] |= uint8(1u << (to & 7));
        mPathConnections[0][from & 3] |= uint8(1u << (to & 7));
    }
    // Also set when there was no entry edge to record, so a piece without connections counts as
    // worked out and is not asked again.
    SetNetworkFlag(kNetworkFlagPathConnectionsValid);
}

bool cVQMNetworkOccupant::IsIntersection()
{
    // The piece ID alone is not enough; the piece must also carry the avenue network.
    return HasNetworkFlag(kFlagForNetworkType[cIVQMNetworkManager::kAvenue]) &&
           sAvenueIntersectionPieceIds.count(mPieceId) != 0;
}

float cVQMNetworkOccupant::GetAltitude(float x, float z)
{
    const float dx = x - mCorners[0].x;
    const float dz = z - mCorners[0].z;
    const float h0 = mCorners[0].y, h1 = mCorners[1].y, h2 = mCorners[2].y, h3 = mCorners[3].y;
    // The cell is split along the diagonal from corner 0 to corner 2, and each half is a plane.
    // With heights 10, 12, 14, 10, the point dx 4, dz 8 gives 10 + (2 * 8 + 2 * 4) / 16 = 11.5,
    // while dx 8, dz 4 falls in the other half and gives 11.
    if (dz >= dx)
        return h0 + ((h1 - h0) * dz + (h2 - h1) * dx) / kOccupantCellSize;
    return h0 + ((h3 - h0) * dx + (h2 - h3) * dz) / kOccupantCellSize;
}

cQ3DVector3 cVQMNetworkOccupant::GetNormal(float x, float z)
{
    const float dx = x - mCorners[0].x;
    const float dz = z - mCorners[0].z;
    const float h0 = mCorners[0].y, h1 = mCorners[1].y, h2 = mCorners[2].y, h3 = mCorners[3].y;
    // The normal of the triangle under the point, the one GetAltitude uses.
    if (dx < dz)
        return {h1 - h2, kOccupantCellSize, h0 - h1};
    return {h0 - h3, kOccupantCellSize, h3 - h2};
}

void cVQMNetworkOccupant::GetOccupiedCell(uint32& x, uint32& z)
{
    // Rounded rather than cut off, so a corner at 47.99 still belongs to cell 3 and not to cell 2.
    x = uint32(std::lround(mCorners[0].x / kOccupantCellSize));
    z = uint32(std::lround(mCorners[0].z / kOccupantCellSize));
}

bool cVQMNetworkOccupant::IsLit()
{
    return HasNetworkFlag(kNetworkFlagLit);
}

void cVQMNetworkOccupant::SetLit(bool lit)
{
    // CanBeLit is false in this class, so the light only switches in a class that overrides it.
    if (!CanBeLit() || lit == IsLit())
        return;
    // Toggling is enough, because the test above leaves only the case where the state differs.
    mNetworkFlags ^= kNetworkFlagLit;
    Post(MakeMessage(kMsgLitChanged));
}

bool cVQMNetworkOccupant::CanBeLit()
{
    return false;
}

int64 cVQMNetworkOccupant::GetCostOfDemolition()
{
    return mCostOfDemolition;
}

void cVQMNetworkOccupant::SetCostOfDemolition(int64 cost)
{
    mCostOfDemolition = cost;
}

void cVQMNetworkOccupant::TransformNode(cQ3DVector3&) {}

bool cVQMNetworkOccupant::IsPartOfTheSameStructure(cIVQMNetworkOccupant* other)
{
    int x = 0, z = 0, otherX = 0, otherZ = 0;
    GetComplexPieceOrigin(x, z);
    if (other)
        other->GetComplexPieceOrigin(otherX, otherZ);
    // Two pieces belong together when their stored origins are equal; null gives false.
    return other && x == otherX && z == otherZ;
}

bool cVQMNetworkOccupant::GetPassageCeiling(float& ceiling)
{
    return cKZPropertyHelp::GetPropertyValue(AsPropertyHolder(), kPassageCeilingProperty, ceiling);
}

void cVQMNetworkOccupant::SetPassageCeiling(float ceiling)
{
    cKZPropertyHelp::SetPropertyValue(AsPropertyHolder(), kPassageCeilingProperty, ceiling);
}

uint8 cVQMNetworkOccupant::GetOneWayDirections()
{
    uint8 directions = 0;
    cKZPropertyHelp::GetPropertyValue(AsPropertyHolder(), kOneWayDirectionsProperty, directions);
    return directions;
}

void cVQMNetworkOccupant::SetOneWayDirections(uint8 directions)
{
    // A missing property already reads as 0, so 0 is written only to overwrite an existing value.
    if (directions || AsPropertyHolder()->HasProperty(kOneWayDirectionsProperty))
        cKZPropertyHelp::SetPropertyValue(AsPropertyHolder(), kOneWayDirectionsProperty, directions);
}

bool cVQMNetworkOccupant::GetComplexPieceOrigin(int& x, int& z)
{
    uint32 origin = 0;
    // Without a stored origin the outputs keep the caller's values.
    if (!cKZPropertyHelp::GetPropertyValue(AsPropertyHolder(), kComplexPieceOriginProperty, origin))
        return false;
    x = int(origin & 0xFFFF);
    z = int(origin >> 16);
    return true;
}

void cVQMNetworkOccupant::SetComplexPieceOrigin(int x, int z)
{
    // Packs x into the low 16 bits and z above them, as GetComplexPieceOrigin unpacks them: x 3, z
    // 2 is stored as 131075. Both must lie between 0 and 65535, or they would spill into each
    // other.
    cKZPropertyHelp::SetPropertyValue(AsPropertyHolder(), kComplexPieceOriginProperty,
                                      uint32(x) + 65536u * uint32(z));
}

bool cVQMNetworkOccupant::IsSupportPylonPresent()
{
    return HasNetworkFlag(kNetworkFlagSupportStructure);
}

void cVQMNetworkOccupant::GetPosition(float pos[3])
{
    // The position is the middle of the cell at the height of its highest corner: corner x values
    // of 0, 0, 16 and 16 give 8.
    pos[0] = pos[2] = 0;
    pos[1] = mCorners[0].y;
    for (const auto& corner : mCorners)
    {
        pos[0] += corner.x / 4;
        pos[1] = std::max(pos[1], corner.y);
        pos[2] += corner.z / 4;
    }
}

// Left empty, as the position is derived from the corners and not stored.
void cVQMNetworkOccupant::SetPosition(const float[3]) {}

void cVQMNetworkOccupant::GetBoundingBox(float min[3], float max[3])
{
    std::copy(mBBoxMin, mBBoxMin + 3, min);
    std::copy(mBBoxMax, mBBoxMax + 3, max);
}

void cVQMNetworkOccupant::ComputeBoundingBox(float min[3], float max[3])
{
    // Both ends start at the piece's own position, which lies within the corners' range and so
    // cannot stretch the box.
    GetPosition(min);
    GetPosition(max);
    const auto widen = [&](const sVF_V3F_C4UB_T2F& vertex)
    {
        const float point[3] = {vertex.x, vertex.y, vertex.z};
        for (int axis = 0; axis < 3; ++axis)
        {
            min[axis] = std::min(min[axis], point[axis]);
            max[axis] = std::max(max[axis], point[axis]);
        }
    };
    for (const auto& corner : mCorners)
        widen(corner);
    for (const auto& part : mAddOnParts)
        for (const auto& vertex : part.vertices)
            widen(vertex);
}

uint32 cVQMNetworkOccupant::GetHBCLSID() const
{
    return kCLSID;
}

// No reference is added here; the piece goes out as constructed.
cIHBUnknown* ZADID_CreatecVQMNetworkOccupant()
{
    return static_cast<cIVQMNetworkOccupant*>(new cVQMNetworkOccupant());
}
