/*
 * Keeps the records of the textures laid over the terrain and turns the handles callers hold into
 * those records. A handle is resolved through its generation count to an overlay, or through a
 * decal record to an overlay or a ring of pieces, and the setters then apply their change to what
 * was found. On a static manager most changes also redisplay the cells under the overlay, while a
 * dynamic one just stores the value for the next draw. Init must run before Update draws, and it
 * subscribes to render property changes that Shutdown unsubscribes from again.
 */
#include "VQM000App/TerrainView/cTRNOverlayManager.h"

#include "HBFrame/Halberd/HBMessageSubscriptions.h"
#include "HBFrame/Halberd/cIHBMessage2.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Q3DLib/cIQ3DTextureBindingFactory.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQM000App/TerrainView/TRNOverlayGeometry.h"
#include "VQM000App/TerrainView/cTRNTerrainView3D.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <cmath>

cTRNOverlayManager::cOverlay::cOverlay() : mTextureMatrix(TRNIdentityMatrix()) {}

cTRNOverlayManager::cTRNOverlayManager() = default;

// Shutdown runs here only if the owner has not called it, since it clears mbInitialized itself.
cTRNOverlayManager::~cTRNOverlayManager()
{
    if (mbInitialized)
        Shutdown();
}

bool cTRNOverlayManager::QueryInterface(uint32 iid, void** out)
{
    if (!out)
        return false;
    // Interfaces other than the overlay manager's own are left to the view object base, which then
    // does its own reference counting.
    if (iid != cITRNOverlayManager::kIID)
        return cVQMViewObject3D::QueryInterface(iid, out);
    *out = static_cast<cITRNOverlayManager*>(this);
    AddRef();
    return true;
}

// AddRef and Release both forward to the view object base, so references taken through different
// interface pointers share one count.
uint32 cTRNOverlayManager::AddRef()
{
    return cVQMViewObject3D::AddRef();
}

uint32 cTRNOverlayManager::Release()
{
    return cVQMViewObject3D::Release();
}

// Works without a terrain too: a new manager then keeps 0 cells, an empty terrain rectangle and
// the default cell width of 16.
bool cTRNOverlayManager::Init(cTRNTerrainView3D* view, bool dynamic, bool onWater)
{
    mpView = view;
    mbDynamic = dynamic;
    mbOnWater = onWater;
    mbInitialized = true;
    mpBindings = WL::spTextureBindingFactory;
    mpTerrain = WL::spTerrain;
    if (mpTerrain)
    {
        mCellsX = mpTerrain->CellCountX();
        mCellsZ = mpTerrain->CellCountZ();
        mCellWidth = mpTerrain->CellWidth();
    }
    // The inverse is stored so that positions can be turned into cells by multiplying: a width of
    // 16 gives 0.0625. A width of 0 gives 0 instead of a division by zero.
    mInverseCellWidth = mCellWidth != 0.0f ? 1.0f / mCellWidth : 0.0f;
    mTerrainRect = {0, 0, int32(mCellsX), int32(mCellsZ)};
    mpGenericShadowTexture = BindingFor(kGenericShadowTextureID);
    InitDrawStates();
    if (!mbDynamic)
    {
        // One bucket per cell, so the cell counts must have been read by now. The cast widens the
        // product before it is formed, which keeps large counts from overflowing 32 bits. A
        // dynamic manager leaves the index empty.
        mCellIndex.assign(size_t(mCellsX) * mCellsZ, {});
        mPassNumber = 0;
    }
    if (cIHBMessageServer2* server = WL::spMS2)
        HBSetNotifications(*server, static_cast<cIHBMessageTarget2*>(this), {kMsgRenderPropertiesChanged},
                           true);
    // Reads the shadow settings only; mbUseCulling keeps its value until the first property change
    // message arrives.
    ReadRenderProperties(false);
    return true;
}

// Unsubscribes first, while the object is still whole, so that the server no longer holds it as a
// target for this message.
bool cTRNOverlayManager::Shutdown()
{
    if (cIHBMessageServer2* server = WL::spMS2)
        HBSetNotifications(*server, static_cast<cIHBMessageTarget2*>(this), {kMsgRenderPropertiesChanged},
                           false);
    mpView = nullptr;
    mpTerrain = nullptr;
    mpBindings = nullptr;
    mOverlays.Clear();
    mDecals.Clear();
    mOverlayGenerations.clear();
    mDecalGenerations.clear();
    mbInitialized = false;
    return true;
}

void cTRNOverlayManager::ReadRenderProperties(bool withCulling)
{
    const cIVQMRenderProperties* properties = WL::spRenderProperties;
    if (!properties)
        return;
    mShadowQuality = properties->IntValue(cIVQMRenderProperties::kShadowQuality);
    mShadowDebug = properties->IntValue(cIVQMRenderProperties::kShadowDebug);
    if (withCulling)
        mbUseCulling = properties->BoolValue(cIVQMRenderProperties::kUseOverlayCulling);
}

bool cTRNOverlayManager::DoMessage(cIHBMessage2* message)
{
    if (message && message->GetType() == kMsgRenderPropertiesChanged)
        ReadRenderProperties(true);
    return true;
}

bool cTRNOverlayManager::Update(VQMDrawContext* context)
{
    if (mbInitialized && context)
        DrawOverlays(context);
    return true;
}

bool cTRNOverlayManager::Pick(const cQ3DVector3&, const cQ3DVector3&, VQMDrawContext*, float*)
{
    return false;
}

void cTRNOverlayManager::GetStatsString(cJXString& text)
{
    text.Sprintf("%d decals, %d shadows", mDecalsDrawn, mShadowsDrawn);
}

// Slot 5 at generation 3 with kDecalBit gives 0x83000005. A slot beyond the end of the generation
// list has never been freed and counts as generation 0.
uint32 cTRNOverlayManager::HandleOf(const std::vector<uint8>& generations, uint32 index, uint32 bits)
{
    const uint32 generation = index < generations.size() ? generations[index] : 0;
    return (index & kSlotMask) | (generation << kGenerationShift) | bits;
}

bool cTRNOverlayManager::IsCurrent(const std::vector<uint8>& generations, uint32 handle)
{
    const uint32 index = handle & kSlotMask;
    const uint32 generation = index < generations.size() ? generations[index] : 0;
    return ((handle >> kGenerationShift) & kGenerationMask) == generation;
}

// The list grows only when a slot is first freed. Masking to seven bits keeps the count clear of
// kDecalBit, so 127 is followed by 0.
void cTRNOverlayManager::Retire(std::vector<uint8>& generations, uint32 index)
{
    if (index >= generations.size())
        generations.resize(size_t(index) + 1, 0);
    generations[index] = uint8((generations[index] + 1) & kGenerationMask);
}

// The signed 64-bit result leaves -1 free as a failure value beside every 32-bit index. The in-use
// check is needed as well as the generation: a slot never handed out also has generation 0 and
// would match a handle of that generation.
int64 cTRNOverlayManager::DecalIndex(uint32 handle) const
{
    if (handle == kInvalidHandle || !(handle & kDecalBit) || !IsCurrent(mDecalGenerations, handle))
        return -1;
    const uint32 index = handle & kSlotMask;
    return mDecals.IsInUse(index) ? int64(index) : -1;
}

// The decal bit has to be tested here because the slot mask drops it: 0x80000005 would otherwise
// pass for overlay 5.
int64 cTRNOverlayManager::OverlayIndex(uint32 handle) const
{
    if (handle == kInvalidHandle || (handle & kDecalBit) || !IsCurrent(mOverlayGenerations, handle))
        return -1;
    const uint32 index = handle & kSlotMask;
    return mOverlays.IsInUse(index) ? int64(index) : -1;
}

// Overlay handles resolve in one step, decal handles in two: first the decal record, then the
// overlay or ring its field names. Anything stale or unused along the way yields kNothing, which
// callers treat as no target.
cTRNOverlayManager::cTarget cTRNOverlayManager::Resolve(uint32 handle) const
{
    if (handle == kInvalidHandle)
        return {};
    if (!(handle & kDecalBit))
    {
        const int64 overlay = OverlayIndex(handle);
        return overlay < 0 ? cTarget{} : cTarget{cTarget::kOverlay, uint32(overlay)};
    }
    const int64 decal = DecalIndex(handle);
    if (decal < 0)
        return {};
    // A decal's own overlay field is an index, never a handle.
    const uint32 overlay = mDecals[uint32(decal)].mOverlay;
    if (overlay & kDecalBit)
    {
        const uint32 ring = overlay & ~kDecalBit;
        return mRings.IsInUse(ring) ? cTarget{cTarget::kRing, ring} : cTarget{};
    }
    return mOverlays.IsInUse(overlay) ? cTarget{cTarget::kOverlay, overlay} : cTarget{};
}

// Apply runs once for a plain overlay or decal, up to eight times for a ring, and not at all for a
// handle that names nothing, so the setters built on this ignore stale handles silently.
template <class tApply> void cTRNOverlayManager::ForEachOverlay(uint32 handle, tApply&& apply)
{
    const cTarget target = Resolve(handle);
    if (target.mKind == cTarget::kOverlay)
        apply(target.mIndex);
    else if (target.mKind == cTarget::kRing)
        for (uint32 piece : mRings[target.mIndex].mOverlays)
            if (mOverlays.IsInUse(piece))
                apply(piece);
}

const cTRNOverlayManager::cOverlay* cTRNOverlayManager::FindOverlay(uint32 handle) const
{
    const cTarget target = Resolve(handle);
    uint32 index = target.mIndex;
    if (target.mKind == cTarget::kNothing)
        return nullptr;
    // Piece 0 speaks for the ring. The index now comes from the ring record, not from Resolve, so
    // its slot is checked again below.
    if (target.mKind == cTarget::kRing)
        index = mRings[target.mIndex].mOverlays[0];
    return mOverlays.IsInUse(index) ? &mOverlays[index] : nullptr;
}

// On false the output array is left untouched.
bool cTRNOverlayManager::RingOverlays(uint32 handle, uint32 (&out)[kRingPieces]) const
{
    const cTarget target = Resolve(handle);
    if (target.mKind != cTarget::kRing)
        return false;
    std::copy(std::begin(mRings[target.mIndex].mOverlays), std::end(mRings[target.mIndex].mOverlays), out);
    return true;
}

void cTRNOverlayManager::RedisplayIfStatic(uint32 index)
{
    if (StaticUpdates())
        RedisplayStaticOverlay(index);
}

void cTRNOverlayManager::SetOverlayEnabled(uint32 handle, bool enabled)
{
    ForEachOverlay(handle,
                   [&](uint32 index)
                   {
                       uint8& flags = mOverlays[index].mFlags;
                       flags = enabled ? flags | kEnabled : flags & ~kEnabled;
                       RedisplayIfStatic(index);
                   });
}

// On a static manager the comparison is with the last value stored, so dropped steps add up: from
// 0.50, a change to 0.53 is ignored, but a following 0.56 is 0.06 away and is drawn.
void cTRNOverlayManager::SetOverlayAlpha(uint32 handle, float alpha)
{
    ForEachOverlay(handle,
                   [&](uint32 index)
                   {
                       float& stored = mOverlays[index].mAlpha;
                       if (!StaticUpdates())
                       {
                           stored = alpha;
                           // Leaves only this piece's callback; the other pieces of a ring still
                           // get their turn.
                           return;
                       }
                       // Each change costs a redisplay: small steps are
                       // dropped unless they reach either end.
                       if (alpha == stored ||
                           !(alpha == 0.0f || alpha == 1.0f || std::fabs(alpha - stored) > 0.05f))
                           return;
                       stored = alpha;
                       RedisplayStaticOverlay(index);
                   });
}

void cTRNOverlayManager::SetOverlayColor(uint32 handle, const cQ3DVector3& colour)
{
    ForEachOverlay(handle,
                   [&](uint32 index)
                   {
                       mOverlays[index].mColor = colour;
                       RedisplayIfStatic(index);
                   });
}

// The cast to unsigned turns a negative mode into a huge one, so a single comparison rejects both
// ends.
void cTRNOverlayManager::SetOverlayDrawMode(uint32 handle, tDrawMode mode)
{
    // A mode past the table would index beyond the render states.
    if (uint32(mode) >= uint32(kDrawModeCount))
        return;
    ForEachOverlay(handle,
                   [&](uint32 index)
                   {
                       mOverlays[index].mDrawMode = uint8(mode);
                       RedisplayIfStatic(index);
                   });
}

// Only bit 0 of the caller's flags is looked at, and it is stored as kSelfLit; OverlayFlags
// translates it back to 1.
void cTRNOverlayManager::SetOverlayFlags(uint32 handle, uint32 flags)
{
    if (!(flags & 1))
        return;
    ForEachOverlay(handle, [&](uint32 index) { mOverlays[index].mFlags |= kSelfLit; });
}

// Applies to a single overlay, named directly or through a decal; a ring is ignored.
void cTRNOverlayManager::SetHeightMapParams(uint32 handle, float range, float base)
{
    const cTarget target = Resolve(handle);
    // A range of 0 has no mapping.
    if (target.mKind != cTarget::kOverlay || range == 0.0f)
        return;
    cOverlay& overlay = mOverlays[target.mIndex];
    cQ3DMatrix4 matrix;
    // With the fourth row as the translation, u is (x + z) / range and v is 1 - (y - base) /
    // range. For a range of 200 and a base of 50, height 50 gives v = 1 and height 250 gives v =
    // 0.
    matrix.m[0][0] = 1.0f / range;
    matrix.m[2][0] = 1.0f / range;
    matrix.m[1][1] = -1.0f / range;
    matrix.m[3][1] = 1.0f + base / range;
    matrix.m[3][3] = 1.0f;
    overlay.mTextureMatrix = matrix;
    overlay.mFlags |= kHeightMapMapping;
    RedisplayIfStatic(target.mIndex);
}

// This and the getters below read through FindOverlay, so a ring answers with its first piece
// although the setters write to all of them. A stale handle reads as disabled, with alpha 0,
// kDrawMode0 and flags 0.
bool cTRNOverlayManager::OverlayIsEnabled(uint32 handle) const
{
    const cOverlay* overlay = FindOverlay(handle);
    return overlay && (overlay->mFlags & kEnabled);
}

float cTRNOverlayManager::OverlayAlpha(uint32 handle) const
{
    const cOverlay* overlay = FindOverlay(handle);
    return overlay ? overlay->mAlpha : 0.0f;
}

cQ3DVector3 cTRNOverlayManager::OverlayColor(uint32 handle) const
{
    const cOverlay* overlay = FindOverlay(handle);
    return overlay ? overlay->mColor : cQ3DVector3{};
}

cITRNOverlayManager::tDrawMode cTRNOverlayManager::OverlayDrawMode(uint32 handle) const
{
    const cOverlay* overlay = FindOverlay(handle);
    return overlay ? tDrawMode(overlay->mDrawMode) : kDrawMode0;
}

uint32 cTRNOverlayManager::OverlayFlags(uint32 handle) const
{
    const cOverlay* overlay = FindOverlay(handle);
    return overlay && (overlay->mFlags & kSelfLit) ? 1 : 0;
}

// Removing a decal also removes the overlay or the ring pieces it stands for. A stale handle does
// nothing.
void cTRNOverlayManager::RemoveOverlay(uint32 handle)
{
    const int64 decal = DecalIndex(handle);
    if (handle & kDecalBit)
    {
        // A freed decal's overlay field may name a slot in use by another.
        if (decal < 0)
            return;
        mDecals.FreeSlot(uint32(decal));
        // From here on, copies of this decal handle held elsewhere no longer resolve.
        Retire(mDecalGenerations, uint32(decal));
        const uint32 overlay = mDecals[uint32(decal)].mOverlay;
        if (!(overlay & kDecalBit))
        {
            RemoveOneOverlay(overlay);
            return;
        }
        const uint32 ring = overlay & ~kDecalBit;
        if (!mRings.IsInUse(ring))
            return;
        for (uint32 piece : mRings[ring].mOverlays)
            RemoveOneOverlay(piece);
        // Freed after its pieces, since the loop reads them from this record. Rings have no
        // generation to advance: Resolve reaches them only through a decal, whose handle is
        // already retired.
        mRings.FreeSlot(ring);
        return;
    }
    const int64 overlay = OverlayIndex(handle);
    if (overlay >= 0)
        RemoveOneOverlay(uint32(overlay));
}

void cTRNOverlayManager::RemoveOneOverlay(uint32 index)
{
    if (!mOverlays.IsInUse(index))
        return;
    if (StaticUpdates())
    {
        // The overlay leaves the cell index before its cells are redisplayed, so that the new
        // image is built without it. Both calls need its record, so the slot is freed only
        // afterwards.
        SDSRemove(index, mOverlays[index].mRect);
        RedisplayStaticOverlay(index);
    }
    mOverlays.FreeSlot(index);
    Retire(mOverlayGenerations, index);
}
