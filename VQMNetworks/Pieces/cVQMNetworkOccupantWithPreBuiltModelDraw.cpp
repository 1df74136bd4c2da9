// The prebuilt-model piece's models, bounds, shadow decal and draw state.
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "Q3DLib/VQMDrawTypes.h"
#include "Q3DLib/cIQ3DResModel.h"
#include "Q3DLib/cQ3DBoundingBox.h"
#include "Q3DLib/cQ3DTransform.h"
#include "Q3DLib/cQ3DVector2.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/Renderer/cIVQMLightingManager.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQM000App/TerrainView/cITRNOverlayManager.h"
#include "VQM000App/TerrainView/cITRNTerrainView.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"
#include "VQMNetworks/Pieces/cVQMNetworkOccupantModelInstance.h"
#include "VQMNetworks/Pieces/cVQMNetworkOccupantWithPreBuiltModel.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>

namespace
{
// ModelYaw multiplies this by a rotation of 0 to 3 and negates it, so rotation 1 becomes about
// -1.57 radians.
constexpr float kPrebuiltModelQuarterTurn = std::numbers::pi_v<float> / 2;
constexpr uint32 kPrebuiltModelKeyType = 0x5AD0E817;
constexpr uint32 kPrebuiltModelKeyGroup = 0xBADB57F1;
constexpr uint32 kPrebuiltShadowKeyType = 0x7AB50E44;
constexpr uint32 kPrebuiltShadowKeyGroup = 0x2BC2759A;
// Room the bounds ask for; the piece and two models fill three.
constexpr int kPrebuiltBoundsInstances = 10;
// The renderer's change kind for a new draw state.
constexpr int kPrebuiltDrawStateChange = 5;
// Decals need a quality strictly above this, so 3 is the first setting that gives a shadow. The -1
// that stands for missing render properties gives none.
constexpr int kPrebuiltLowestShadowQuality = 2;
// Also serves as the width of a terrain cell in world units: GroundUnderCell multiplies vertex
// indices by it and AddShadowDecal derives the cell's centre from it.
constexpr float kPrebuiltDecalSize = 16.0f;
// A bridge deck at most this high over the ground, and this level, casts
// no shadow.
constexpr float kPrebuiltLowDeckHeight = 8.0f;
constexpr float kPrebuiltLevelDeckSpread = 5.8f;
// A bridge of any network but the raised ones.
constexpr uint32 kPrebuiltBridgeTypeMask = 0x00040304;
// The masked flags must equal this value exactly: 0x00040000 has to be set while 0x4, 0x100 and
// 0x200 are clear. A piece flagged 0x00040100 therefore fails the test and keeps its shadow.
constexpr uint32 kPrebuiltPlainBridgeBits = 0x00040000;
constexpr uint32 kPrebuiltShadowNetworkBits = 0x1FFF;
// Top bit of a rotation-and-flip byte; the low two bits hold the quarter turns. 0x81 is rotation
// 1, mirrored.
constexpr uint8 kPrebuiltMirrorBit = 0x80;

// Turns about the vertical axis, so the y row and column stay those of the identity. Mirroring
// negates the finished first row, which changes the determinant from 1 to -1 and so reverses the
// handedness of the model. For a yaw of a quarter turn the first row is (0, 0, 1), or (0, 0, -1)
// when mirrored.
cQ3DTransform YawTransform(float yaw, bool mirrored, const cQ3DVector3& translation)
{
    cQ3DTransform transform;
    const float c = std::cos(yaw), s = std::sin(yaw);
    transform.rotation = cQ3DMatrix3::Identity();
    transform.rotation[0][0] = c;
    transform.rotation[0][2] = s;
    transform.rotation[2][0] = -s;
    transform.rotation[2][2] = c;
    if (mirrored)
        for (float& value : transform.rotation.m[0])
            value = -value;
    transform.translation = translation;
    transform.partMask = cQ3DTransform::kRotation | cQ3DTransform::kTranslation;
    return transform;
}

// Returns an empty reference when there is no resource manager; NewModelInstance turns that into a
// null instance.
cJXAutoRefCount<cIQ3DResModel> FetchModel(uint32 instance)
{
    cJXAutoRefCount<cIQ3DResModel> model;
    if (WL::spRM)
        WL::spRM->GetResource({kPrebuiltModelKeyType, kPrebuiltModelKeyGroup, instance}, cIQ3DResModel::kIID,
                              model.AsPPVoidParam(), 0, nullptr);
    return model;
}

// The fallback of -1 equals the initial mCachedShadowQuality, so drawing without render properties
// does not set off a shadow update.
int ShadowQuality()
{
    return WL::spRenderProperties ? WL::spRenderProperties->IntValue(cIVQMRenderProperties::kShadowQuality)
                                  : -1;
}

void CurrentZoomAndRotation(int& zoom, int& rotation)
{
    // Both are cleared first, so without a 3D view the callers work with zoom 0 and rotation 0.
    zoom = rotation = 0;
    if (WL::spView3D)
        WL::spView3D->GetZoomAndRotation(zoom, rotation);
}
} // namespace

// A model fixed in the world turns with the piece's own rotation. A view-relative one ignores that
// and turns with the current view, which keeps its orientation on screen.
float cVQMNetworkOccupantWithPreBuiltModel::ModelYaw(bool viewRelative)
{
    if (!viewRelative)
        return float(GetRotation()) * -kPrebuiltModelQuarterTurn;
    int zoom = 0, rotation = 0;
    CurrentZoomAndRotation(zoom, rotation);
    return -float(rotation) * kPrebuiltModelQuarterTurn;
}

// Appends the main and support models to whatever the base class has put in the list. Each
// appended instance carries a reference that the caller must release, as ComputeBoundingBox does.
// A model that cannot be built is left out without making the call fail.
bool cVQMNetworkOccupantWithPreBuiltModel::GetModelInstances(int zoom, int rotation, cIQ3DModelInstance** out,
                                                             int capacity, int& count)
{
    if (!cVQMNetworkOccupant::GetModelInstances(zoom, rotation, out, capacity, count))
        return false;
    if (GetDefaultExemplar())
    {
        const bool viewRelative = ExemplarHas(kViewRelativeModelProperty);
        const uint32 id = spModelInstanceIDFunction ? spModelInstanceIDFunction(AsOccupant(), zoom, rotation,
                                                                                GetRotation(), !viewRelative)
                                                    : 0;
        // Having no model ID is not a failure: the base class's entries stand as the answer, and
        // neither the models nor the zoom check below are reached.
        if (!id)
            return true;
        const bool prelit = ExemplarHas(kPrelitModelProperty);
        const float yaw = ModelYaw(viewRelative);
        float position[3];
        GetPosition(position);
        const cQ3DVector3 translation = cQ3DVector3{position[0], position[1], position[2]} + mModelOffset;
        if (cIQ3DModelInstance* model = BuildMainModel(id, yaw, translation, prelit))
            out[count++] = model;
        if (mSupportModelId)
            if (cIQ3DModelInstance* support =
                    BuildSupportModel(yaw + mSupportAngle, translation + mSupportOffset, prelit))
                out[count++] = support;
    }
    // The shadow texture ID depends on the zoom, so a zoom change forces the decal to be replaced.
    // The cache starts at -1, so the first call that gets this far with a real zoom also places
    // the decal.
    if (zoom != mCachedZoom)
    {
        UpdateShadow(true);
        mCachedZoom = int8(zoom);
    }
    return true;
}

cJXAutoRefCount<cVQMNetworkOccupantModelInstance>
cVQMNetworkOccupantWithPreBuiltModel::NewModelInstance(uint32 modelId, float yaw,
                                                       const cQ3DVector3& translation)
{
    cJXAutoRefCount<cIQ3DResModel> model = FetchModel(modelId);
    cJXAutoRefCount<cVQMNetworkOccupantModelInstance> instance(model ? new cVQMNetworkOccupantModelInstance
                                                                     : nullptr);
    // Covers both a missing model and a failed Init; in the second case the local reference frees
    // the instance on return.
    if (!instance || !instance->Init(model, 0))
        return nullptr;
    // The placement is set here, before BuildMainModel clips or bends the instance.
    instance->SetTransform(YawTransform(yaw, GetFlip(), translation));
    return instance;
}

cIQ3DModelInstance* cVQMNetworkOccupantWithPreBuiltModel::HandOut(cVQMNetworkOccupantModelInstance* instance)
{
    // The alpha of corner 0 stands for the whole piece. 255 is opaque and needs no change to the
    // new instance; 128 gives a fade value of about 0.5.
    const uint8 alpha = GetCorner(0).color[3];
    if (alpha != 255)
        ApplyTranslucency(instance, true, float(alpha) / 255.0f);
    instance->SetOwner(AsOccupant());
    // The builders' local references end when they return, so this extra one is what the caller
    // receives and must release.
    instance->AddRef();
    return instance;
}

cIQ3DModelInstance* cVQMNetworkOccupantWithPreBuiltModel::BuildMainModel(uint32 modelId, float yaw,
                                                                         const cQ3DVector3& translation,
                                                                         bool prelit)
{
    cJXAutoRefCount<cVQMNetworkOccupantModelInstance> instance = NewModelInstance(modelId, yaw, translation);
    // Stored before the null check, so a failed build also drops the instance of the previous zoom
    // or view and SetTranslucency then skips the empty member.
    mpModelInstance = static_cast<cVQMNetworkOccupantModelInstance*>(instance);
    if (!instance)
        return nullptr;
    const bool flipped = GetFlip();
    if (HasNetworkFlag(kNetworkFlagBridge))
    {
        // The cut height is given relative to the model's position: ground at 270 under a model
        // placed at 285 gives -15. Without terrain GroundUnderCell returns -FLT_MAX, which leaves
        // nothing to cut off. The sides and the top are unbounded.
        const cQ3DVector3 minimum{-FLT_MAX, GroundUnderCell() - translation.y, -FLT_MAX};
        const cQ3DVector3 maximum{FLT_MAX, FLT_MAX, FLT_MAX};
        // A bridge is clipped even when its model is prelit; the property spares it the lighting
        // alone.
        instance->Clip(&minimum, &maximum, true);
        LightUnlessPrelit(instance, prelit);
    }
    else if (!prelit)
    {
        cQ3DVector3 offset;
        // With an overridden path ID the bend works from the path offset with its sign reversed:
        // an offset of (4, -2) is passed as (-4, 0, 2).
        if (GetPathIDOverride())
        {
            float offsetX = 0, offsetZ = 0;
            GetPathOffset(offsetX, offsetZ);
            offset.SetValues(-offsetX, 0, -offsetZ);
        }
        // The same two lighting calls as in LightUnlessPrelit, written out because the bend has to
        // come between them. That way the final lighting runs on the bent shape.
        instance->Prelight();
        instance->Deform(GetRotation(), flipped, mShearPlaneA, mShearPlaneB, offset,
                         HasNetworkFlag(kNetworkFlagQuadFlipped));
        instance->FlipAndLight(flipped);
    }
    cIQ3DModelInstance* handed = HandOut(instance);
    // Runs last, so an override of this virtual method receives an instance that is already
    // shaped, lit, owned and faded.
    UpdateBaseModel(handed);
    return handed;
}

// The caller has already added the support's own angle and offset to those of the main model. A
// support is neither clipped nor bent, even under a bridge.
cIQ3DModelInstance* cVQMNetworkOccupantWithPreBuiltModel::BuildSupportModel(float yaw,
                                                                            const cQ3DVector3& translation,
                                                                            bool prelit)
{
    cJXAutoRefCount<cVQMNetworkOccupantModelInstance> instance =
        NewModelInstance(mSupportModelId, yaw, translation);
    mpSupportModelInstance = static_cast<cVQMNetworkOccupantModelInstance*>(instance);
    if (!instance)
        return nullptr;
    LightUnlessPrelit(instance, prelit);
    return HandOut(instance);
}

void cVQMNetworkOccupantWithPreBuiltModel::LightUnlessPrelit(cVQMNetworkOccupantModelInstance* instance,
                                                             bool prelit)
{
    if (prelit)
        return;
    instance->Prelight();
    instance->FlipAndLight(GetFlip());
}

// Takes the lowest of the cell's four corners, so that no part of a bridge is cut off above
// visible ground: corners at 270, 272, 268 and 271 give 268. While the water surface is displayed,
// water levels are compared instead of ground altitudes.
float cVQMNetworkOccupantWithPreBuiltModel::GroundUnderCell()
{
    cITRNTerrain* terrain = WL::Terrain();
    if (!terrain)
        return -FLT_MAX;
    uint32 x = 0, z = 0;
    GetOccupiedCell(x, z);
    static constexpr int kCornerX[4] = {0, 1, 1, 0};
    static constexpr int kCornerZ[4] = {0, 0, 1, 1};
    const bool water = terrain->GetWaterSurfaceDisplayState();
    float ground = FLT_MAX;
    for (int k = 0; k < 4; ++k)
    {
        const int vx = int(x) + kCornerX[k], vz = int(z) + kCornerZ[k];
        // The two queries take different coordinates: GetWaterLevel wants world units,
        // GetAltitudeAtVertex wants vertex indices. Vertex (3, 5) is asked for as (48, 80) in the
        // first case.
        ground = std::min(ground, water ? terrain->GetWaterLevel(kPrebuiltDecalSize * float(vx),
                                                                 kPrebuiltDecalSize * float(vz))
                                        : terrain->GetAltitudeAtVertex(vx, vz));
    }
    return ground;
}

// Measures the models by building them for the current view and letting them go again. Because
// this runs through GetModelInstances, it also replaces the instances the piece holds and may
// refresh the shadow after a zoom change. Without an exemplar there are no models and the base
// class's bounds serve.
void cVQMNetworkOccupantWithPreBuiltModel::ComputeBoundingBox(float min[3], float max[3])
{
    if (!GetDefaultExemplar())
    {
        cVQMNetworkOccupant::ComputeBoundingBox(min, max);
        return;
    }
    int zoom = 0, rotation = 0;
    CurrentZoomAndRotation(zoom, rotation);
    cIQ3DModelInstance* instances[kPrebuiltBoundsInstances] = {};
    int count = 0;
    GetModelInstances(zoom, rotation, instances, kPrebuiltBoundsInstances, count);
    cQ3DBoundingBox box;
    // An inverted box, so the first point added sets both limits and IsEmpty can tell that no
    // model contributed.
    box.minimum.SetValues(FLT_MAX, FLT_MAX, FLT_MAX);
    box.maximum.SetValues(-FLT_MAX, -FLT_MAX, -FLT_MAX);
    for (int k = 0; k < count; ++k)
    {
        // The base class may list the piece itself. Its bounds are the very thing being computed
        // here, so its entry is released without being measured.
        if (instances[k] != static_cast<cIQ3DModelInstance*>(this))
        {
            cQ3DBoundingBox bounds;
            instances[k]->GetWorldBounds(bounds);
            // Empty bounds have minimum above maximum; adding their corners would stretch the box
            // far beyond the models.
            if (bounds.minimum.x <= bounds.maximum.x)
            {
                box.Extend(bounds.minimum);
                box.Extend(bounds.maximum);
            }
            // Undoes the ownership that HandOut gave, since these instances were built just for
            // measuring.
            instances[k]->SetOwner(nullptr);
        }
        instances[k]->Release();
    }
    const auto& first = GetCorner(0);
    const auto& third = GetCorner(2);
    // With nothing measured, two opposite corners of the cell span the piece's surface.
    if (box.IsEmpty())
    {
        box.Extend({first.x, first.y, first.z});
        box.Extend({third.x, third.y, third.z});
    }
    for (const auto& part : GetAddOnParts())
        for (const auto& vertex : part.vertices)
            box.Extend({vertex.x, vertex.y, vertex.z});
    // Sideways the box is held to the cell, while its height follows the models. In a cell from 48
    // to 64, a model reaching from 45 to 70 is recorded as 48 to 64. This relies on corner 0
    // having the lowest x and z and corner 2 the highest.
    min[0] = std::max(box.minimum.x, first.x);
    min[1] = box.minimum.y;
    min[2] = std::max(box.minimum.z, first.z);
    max[0] = std::min(box.maximum.x, third.x);
    max[1] = box.maximum.y;
    max[2] = std::min(box.maximum.z, third.z);
}

// Compares what should be on the terrain with what the two decal slots record. A slot at
// kNoDecalNeeded counts as settled, so an unforced call leaves it alone while a shadow is wanted.
// A forced call clears the slots and decides anew.
void cVQMNetworkOccupantWithPreBuiltModel::UpdateShadow(bool force)
{
    const bool wanted =
        IsFlagSet(kFlagFiled) && IsFlagSet(kFlagVisible) && ShadowQuality() > kPrebuiltLowestShadowQuality;
    const bool none = mShadowDecal[0] == kNoDecal && mShadowDecal[1] == kNoDecal;
    const bool add = wanted && (force || none);
    const bool remove = !none && (force || !wanted);
    if (!add && !remove)
        return;
    cITRNTerrain* terrain = WL::Terrain();
    cITRNTerrainView* view = terrain ? terrain->GetView() : nullptr;
    cITRNOverlayManager* land = view ? view->GetOverlayManager(cITRNTerrainView::kStaticLand) : nullptr;
    cITRNOverlayManager* water = view ? view->GetOverlayManager(cITRNTerrainView::kStaticWater) : nullptr;
    // Leaving before the slots are touched keeps their handles valid for a later call.
    if (!land || !water)
        return;
    // Removal has to come first, because AddShadowDecal overwrites both slots and the old handles
    // would be lost.
    if (remove)
        RemoveShadowDecals(land, water);
    // AddShadowDecal uses the lighting manager without checking it again.
    if (add && WL::spLightingManager)
        AddShadowDecal(land, water);
}

// Slot 0 belongs to the land manager and slot 1 to the water manager. kNoDecalNeeded has no
// overlay behind it, so it is merely reset.
void cVQMNetworkOccupantWithPreBuiltModel::RemoveShadowDecals(cITRNOverlayManager* land,
                                                              cITRNOverlayManager* water)
{
    cITRNOverlayManager* managers[2] = {land, water};
    for (int k = 0; k < 2; ++k)
    {
        if (mShadowDecal[k] != kNoDecal && mShadowDecal[k] != kNoDecalNeeded)
            managers[k]->RemoveOverlay(uint32(mShadowDecal[k]));
        mShadowDecal[k] = kNoDecal;
    }
}

void cVQMNetworkOccupantWithPreBuiltModel::AddShadowDecal(cITRNOverlayManager* land,
                                                          cITRNOverlayManager* water)
{
    // At night both slots stay at kNoDecal, not kNoDecalNeeded, so the next update that wants a
    // shadow tries again, even an unforced one.
    if (WL::spLightingManager->IsNight())
        return;
    int zoom = 0, rotation = 0;
    CurrentZoomAndRotation(zoom, rotation);
    uint32 x = 0, z = 0;
    GetOccupiedCell(x, z);
    // An override replaces the ID and the rotation together; mixing one with the piece's own other
    // value would turn the shadow wrongly.
    const uint32 shadowId = mShadowIdOverride ? mShadowIdOverride : PieceId();
    uint8 rotationFlip = mShadowIdOverride ? mShadowRotationFlipOverride : GetRotationAndFlip();
    cIVQMNetworkManager* manager = WL::NetworkManager();
    // Shadow IDs run consecutively by zoom: base ID 0x1000 at zoom 3 asks for 0x1003.
    const uint32 texture = manager ? manager->MapShadowTexture(shadowId + uint32(zoom), rotationFlip,
                                                               NetworkFlags() & kPrebuiltShadowNetworkBits,
                                                               GetEdgeStore()->GetRaisedEdgeTypeConfig())
                                   : 0;
    // Set before the early returns below, so that a missing texture or a low deck is remembered as
    // a decision and unforced updates do not repeat the lookup. A decal on water also leaves the
    // land slot in this state.
    mShadowDecal[0] = kNoDecalNeeded;
    mShadowDecal[1] = kNoDecal;
    if (!texture)
        return;
    if ((NetworkFlags() & kPrebuiltBridgeTypeMask) == kPrebuiltPlainBridgeBits && IsLowLevelDeck(x, z))
        return;
    // Unmirrored, the turn runs against the rotation: rotation 1 gives 3 and is passed on as 0.75.
    // Mirrored, two quarter turns are added instead: 0x80 gives 2 and 0x81 gives 3.
    const int turns = (rotationFlip & kPrebuiltMirrorBit) ? (rotationFlip + 2) & 3 : (-rotationFlip) & 3;
    const cQ3DVector2 centre{kPrebuiltDecalSize * float(x) + 8, kPrebuiltDecalSize * float(z) + 8};
    const cHBPersistResourceKey key{kPrebuiltShadowKeyType, kPrebuiltShadowKeyGroup, texture};
    const bool mirrored = (rotationFlip & kPrebuiltMirrorBit) != 0;
    // Not checked for null, since UpdateShadow obtained both overlay managers through this
    // terrain.
    cITRNTerrain* terrain = WL::Terrain();
    if (terrain->CellHasWater(x, z))
        mShadowDecal[1] =
            int32(water->AddShadowDecal(key, centre, kPrebuiltDecalSize, 0.25f * float(turns), mirrored));
    else
        mShadowDecal[0] =
            int32(land->AddShadowDecal(key, centre, kPrebuiltDecalSize, 0.25f * float(turns), mirrored));
}

// Measures the deck's height over the ground at each corner. Heights of 6, 7, 9 and 8 have a low
// of 6 and a spread of 3, so the deck counts as low and level; 6 to 12 spreads by 6 and does not.
// The offset tables follow the order of GetCorner, which differs from the order in
// GroundUnderCell.
bool cVQMNetworkOccupantWithPreBuiltModel::IsLowLevelDeck(uint32 x, uint32 z)
{
    static constexpr int kNextX[4] = {0, 0, 1, 1};
    static constexpr int kNextZ[4] = {0, 1, 1, 0};
    cITRNTerrain* terrain = WL::Terrain();
    float low = 100000, high = 0;
    for (int k = 0; k < 4; ++k)
    {
        const float diff =
            GetCorner(k).y - terrain->GetAltitudeAtVertex(int(x) + kNextX[k], int(z) + kNextZ[k]);
        low = std::min(low, diff);
        high = std::max(high, diff);
    }
    return low <= kPrebuiltLowDeckHeight && high - low <= kPrebuiltLevelDeckSpread;
}

int32 cVQMNetworkOccupantWithPreBuiltModel::Draw(cIQ3DModelRenderer* context, bool highlight)
{
    const int quality = ShadowQuality();
    // The setting is compared at each draw, so a changed shadow quality takes effect the next time
    // the piece is drawn.
    if (quality != mCachedShadowQuality)
    {
        UpdateShadow(true);
        mCachedShadowQuality = int8(quality);
    }
    return cVQMNetworkOccupant::Draw(context, highlight);
}

void cVQMNetworkOccupantWithPreBuiltModel::SetVisibility(bool visible, bool notify)
{
    // The base class goes first because UpdateShadow reads the visible flag. Unforced, the call
    // does nothing when the decal already matches.
    cVQMNetworkOccupant::SetVisibility(visible, notify);
    UpdateShadow(false);
}

void cVQMNetworkOccupantWithPreBuiltModel::SetAllFlags(uint32 flags)
{
    cVQMNetworkOccupant::SetAllFlags(flags);
    UpdateShadow(false);
}

void cVQMNetworkOccupantWithPreBuiltModel::SetLit(bool lit)
{
    cVQMNetworkOccupant::SetLit(lit);
    UpdateShadow(true);
}

// Relighting moves the sun, so the shadow decal is placed anew.
void cVQMNetworkOccupantWithPreBuiltModel::UpdateLighting(cIVQMLightingManager* lighting)
{
    cVQMNetworkOccupant::UpdateLighting(lighting);
    UpdateShadow(true);
}

void cVQMNetworkOccupantWithPreBuiltModel::ApplyTranslucency(cIQ3DModelInstance* instance, bool on,
                                                             float alpha)
{
    // Changes the fade bit in a copy and writes it back, so the other draw flags survive.
    // Switching off restores a value of 1 whatever alpha is passed.
    VQMDrawAttributes attributes = instance->GetDrawAttributes();
    attributes.mFlags = on ? uint8(attributes.mFlags | VQMDrawAttributes::kFade)
                           : uint8(attributes.mFlags & ~VQMDrawAttributes::kFade);
    attributes.mValue = on ? alpha : 1.0f;
    instance->SetDrawAttributes(attributes);
}

// Carries the change over to the models already built; later ones get their alpha in HandOut. An
// alpha of 51 becomes 0.2.
void cVQMNetworkOccupantWithPreBuiltModel::SetTranslucency(bool on, uint8 alpha)
{
    cVQMNetworkOccupant::SetTranslucency(on, alpha);
    for (cIQ3DModelInstance* instance : {static_cast<cIQ3DModelInstance*>(mpModelInstance),
                                         static_cast<cIQ3DModelInstance*>(mpSupportModelInstance)})
    {
        if (!instance)
            continue;
        ApplyTranslucency(instance, on, float(alpha) / 255.0f);
        // The renderer is told only about models it currently holds; one that is not inserted
        // simply keeps its new attributes.
        if (WL::spRenderer && WL::spRenderer->IsModelInserted(instance))
            WL::spRenderer->ChangeModel(instance, kPrebuiltDrawStateChange);
    }
}
