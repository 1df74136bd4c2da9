/*
 * Places textures flat on the terrain as decals, each drawn through one or more overlay slots. The
 * AddDecal variants resolve a texture, fill a decal record and an overlay, let UpdateDecal derive
 * the mapping matrix and cell rectangle, then register the overlay and return a handle. A ring
 * decal spreads one picture over several overlays so that its hollow middle is not drawn. Later
 * moves run through the same UpdateDecal, which for static overlays also keeps the cell index and
 * the cached image in step.
 */
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "Q3DLib/cIQ3DTextureBindingFactory.h"
#include "Q3DLib/cQ3DTextureBindingInfo.h"
#include "VQM000App/TerrainView/TRNOverlayGeometry.h"
#include "VQM000App/TerrainView/cTRNOverlayManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// The factory's binding by instance or by key, held once.
template <class tKey>
cJXAutoRefCount<cQ3DTextureBinding> OverlayBinding(cIQ3DTextureBindingFactory* factory, const tKey& key)
{
    // GetBinding hands back a reference, so the smart pointer takes its own and the raw one is
    // released. Any failure yields an empty binding.
    cQ3DTextureBinding* raw = nullptr;
    if (!factory || !factory->GetBinding(key, &raw) || !raw)
        return {};
    cJXAutoRefCount<cQ3DTextureBinding> binding = raw;
    raw->Release();
    return binding;
}

// The half width of a circle of the radius at distance d from its centre.
float OverlayRingHalfWidth(float radius, float d)
{
    // Capping d * d at the squared radius keeps the root from going negative: radius 10 gives 8 at
    // d = 6 and 0 at d = 12, where a NaN would otherwise reach the cell rounding.
    return std::sqrt(radius * radius - std::min(d * d, radius * radius));
}
} // namespace

cTRNOverlayManager::tBinding cTRNOverlayManager::BindingFor(uint32 textureInstance) const
{
    return OverlayBinding(mpBindings, textureInstance);
}

cTRNOverlayManager::tBinding cTRNOverlayManager::BindingFor(const cHBPersistResourceKey& key) const
{
    return OverlayBinding(mpBindings, key);
}

float cTRNOverlayManager::AspectOf(const cQ3DTextureBinding* binding) const
{
    cQ3DTextureBindingInfo info;
    if (mpBindings && binding)
        mpBindings->GetBindingInfo(binding, &info);
    // A texture without a known size is taken as square.
    return info.mWidth && info.mHeight ? float(info.mHeight) / float(info.mWidth) : 1.0f;
}

cTRNOverlayManager::cDecal cTRNOverlayManager::MakeDecal(const cQ3DVector2& pos, float size, float rotation,
                                                         float aspect)
{
    cDecal decal;
    decal.mX = pos.x;
    decal.mZ = pos.y;
    decal.mSize = size;
    decal.mRotation = rotation;
    decal.mAspect = aspect;
    return decal;
}

cTRNOverlayManager::cOverlay cTRNOverlayManager::MakeOverlay(const cQ3DTextureBinding* binding, uint8 flags)
{
    cOverlay overlay;
    // The overlay holds its own reference.
    overlay.mpTexture = const_cast<cQ3DTextureBinding*>(binding);
    overlay.mFlags |= flags;
    return overlay;
}

uint32 cTRNOverlayManager::AddDecalRecord(const cDecal& decal)
{
    // kDecalBit tells decal handles from those of plain overlays, which are made with 0.
    return HandleOf(mDecalGenerations, mDecals.AddSlot(decal), kDecalBit);
}

uint32 cTRNOverlayManager::AddDecal(uint32 textureInstance, const cQ3DVector2& pos, float size,
                                    float rotation)
{
    // The cast picks the binding overload over the text one. The temporary binding lives until the
    // call returns, by which time the overlay has taken its own reference.
    return AddDecal(static_cast<const cQ3DTextureBinding*>(BindingFor(textureInstance)), pos, size, rotation);
}

uint32 cTRNOverlayManager::AddDecal(const cHBPersistResourceKey& key, const cQ3DVector2& pos, float size,
                                    float rotation)
{
    return AddDecal(static_cast<const cQ3DTextureBinding*>(BindingFor(key)), pos, size, rotation);
}

uint32 cTRNOverlayManager::AddDecal(const cQ3DTextureBinding* binding, const cQ3DVector2& pos, float size,
                                    float rotation)
{
    return AddDecalWith(binding, nullptr, pos, size, rotation);
}

uint32 cTRNOverlayManager::AddDecal(const cIVQMCachedStringTexture* text, const cQ3DVector2& pos, float size,
                                    float rotation)
{
    return AddDecalWith(nullptr, text, pos, size, rotation);
}

uint32 cTRNOverlayManager::AddDecalWith(const cQ3DTextureBinding* binding,
                                        const cIVQMCachedStringTexture* text, const cQ3DVector2& pos,
                                        float size, float rotation)
{
    if (!binding && !text)
        return kInvalidHandle;
    float aspect = AspectOf(binding);
    if (!binding)
    {
        const cJXSize texels = text->GetTextureSize();
        aspect = texels.width > 0 && texels.height > 0 ? float(texels.height) / float(texels.width) : 1.0f;
    }
    cDecal decal = MakeDecal(pos, size, rotation, aspect);
    cOverlay overlay = MakeOverlay(binding, kDecalPass | kInSnapshots);
    overlay.mpTextTexture = const_cast<cIVQMCachedStringTexture*>(text);
    decal.mOverlay = mOverlays.AddSlot(overlay);
    // The rectangle is written before RegisterOverlay, because registration files the overlay
    // under the cells it covers at that moment. Passing false keeps UpdateDecal from touching the
    // index for an overlay not yet in it.
    UpdateDecal(decal, false);
    RegisterOverlay(decal.mOverlay);
    return AddDecalRecord(decal);
}

uint32 cTRNOverlayManager::AddRingDecal(uint32 textureInstance, const cQ3DVector2& pos, float size,
                                        float rotation)
{
    const tBinding binding = BindingFor(textureInstance);
    if (!binding)
        return kInvalidHandle;
    cDecal decal = MakeDecal(pos, size, rotation, AspectOf(binding));
    // Rings are left out of snapshots.
    const cOverlay piece = MakeOverlay(binding, kDecalPass);
    cRingDecal ring;
    for (uint32& index : ring.mOverlays)
        index = mOverlays.AddSlot(piece);
    // In a decal record kDecalBit marks mOverlay as a slot in mRings and not in mOverlays;
    // UpdateDecal masks it off again.
    decal.mOverlay = mRings.AddSlot(ring) | kDecalBit;
    UpdateDecal(decal, false);
    for (uint32 index : ring.mOverlays)
        RegisterOverlay(index);
    return AddDecalRecord(decal);
}

void cTRNOverlayManager::UpdateDecal(cDecal& decal, bool staticUpdate)
{
    const float w = decal.mSize;
    const float aspect = decal.mAspect * decal.mAspectScale;
    const float h = w * aspect;
    float hx = w / 2;
    float hz = h / 2;
    cQ3DMatrix4 matrix = TRNDecalMappingMatrix(decal.mX, decal.mZ, w, h, decal.mURepeat, decal.mVRepeat,
                                               decal.mUOffset, decal.mVOffset);
    const bool tiled = decal.mURepeat != 1.0f || decal.mVRepeat != 1.0f;
    if (decal.mRotation != 0.0f)
    {
        // Rotation is in full turns, so 0.25 is a quarter turn.
        const float angle = decal.mRotation * 2 * std::numbers::pi_v<float>;
        // The turn is applied to the world position first and the mapping to texture coordinates
        // second; swapping the factors would turn the picture about the wrong point.
        matrix = TRNRotationAboutMatrix(decal.mX, decal.mZ, angle) * matrix;
        if (!tiled)
        {
            // The turned rectangle's bounds.
            const float c = std::fabs(std::cos(angle));
            const float s = std::fabs(std::sin(angle));
            // hz still needs the old hx, hence the temporary. A square of half size 5 turned by
            // 0.125 grows to about 7.07 each way.
            const float turnedX = hx * c + hz * s;
            hz = hz * c + hx * s;
            hx = turnedX;
        }
    }
    const float cells[4] = {(decal.mX - hx) * mInverseCellWidth, (decal.mZ - hz) * mInverseCellWidth,
                            (decal.mX + hx) * mInverseCellWidth, (decal.mZ + hz) * mInverseCellWidth};
    auto setMapping = [&](uint32 index)
    {
        cOverlay& overlay = mOverlays[index];
        overlay.mTextureMatrix = matrix;
        // kTiled is cleared as well as set, since UpdateDecalInfo can turn a repeating decal back
        // into a single one.
        overlay.mFlags = tiled ? overlay.mFlags | kTiled : overlay.mFlags & ~kTiled;
    };
    if (!(decal.mOverlay & kDecalBit))
    {
        if (!mOverlays.IsInUse(decal.mOverlay))
            return;
        setMapping(decal.mOverlay);
        PlaceOverlay(decal.mOverlay, TRNCellsCovering(cells[0], cells[1], cells[2], cells[3]), staticUpdate);
        return;
    }
    const uint32 ring = decal.mOverlay & ~kDecalBit;
    if (!mRings.IsInUse(ring))
        return;
    for (uint32 index : mRings[ring].mOverlays)
        setMapping(index);
    UpdateRingDecalOverlays(mRings[ring], cells, staticUpdate);
}

// Covers the band between the outer circle and one of 0.9 times its radius with eight rectangles:
// two caps, two sides and four corner pieces. Bounds 0 to 20 on both axes give outer 10, inner 9
// and rows zA 2, zC 4, zB 16, zD 18. The first cap is then x 4 to 16, the sides are x 0 to 4 and
// 16 to 20, and the first corner is x 2 to 6 in rows 2 to 4.
void cTRNOverlayManager::UpdateRingDecalOverlays(const cRingDecal& ring, const float (&cells)[4],
                                                 bool staticUpdate)
{
    const auto [fx1, fz1, fx2, fz2] = cells;
    const int32 x1 = TRNCellEdge(std::floor(fx1));
    const int32 z1 = TRNCellEdge(std::floor(fz1));
    const int32 x2 = TRNCellEdge(std::ceil(fx2));
    const int32 z2 = TRNCellEdge(std::ceil(fz2));
    const float cx = (fx1 + fx2) / 2;
    const float cz = (fz1 + fz2) / 2;
    const float outer = (fx2 - fx1) / 2;
    const float inner = 0.9f * outer;
    const float height = fz2 - fz1;
    // Rounding the band heights up gives even a tiny ring caps of a full row. With bounds 0 to 2
    // all four rows are 1, so the caps cover everything and the other pieces come out empty, which
    // IsDrawable skips.
    const int32 zA = z1 + TRNCellEdge(std::ceil(0.1f * height));
    const int32 zC = z1 + TRNCellEdge(std::ceil(0.2f * height));
    const int32 zB = z2 - TRNCellEdge(std::ceil(0.2f * height));
    const int32 zD = z2 - TRNCellEdge(std::ceil(0.1f * height));
    auto wo = [&](int32 z) { return OverlayRingHalfWidth(outer, cz - float(z)); };
    auto wi = [&](int32 z) { return OverlayRingHalfWidth(inner, cz - float(z)); };
    auto down = [](float value) { return TRNCellEdge(std::floor(value)); };
    auto up = [](float value) { return TRNCellEdge(std::ceil(value)); };
    // The right side starts at m and the left side is capped there, so the two cannot overlap on a
    // small ring and blend the same cells twice.
    const int32 m = std::min(down(cx + wi(zB)), down(cx + wi(zC)));
    const cJXRect pieces[kRingPieces] = {
        {down(cx - wo(zA)), z1, up(cx + wo(zA)), zA},
        {down(cx - wo(zD)), zD, up(cx + wo(zD)), z2},
        {x1, zC, std::min(std::max(up(cx - wi(zC)), up(cx - wi(zB))), m), zB},
        {m, zC, x2, zB},
        {down(cx - wo(zC)), zA, up(cx - wi(zA)), zC},
        {down(cx - wo(zB)), zB, up(cx - wi(zD)), zD},
        {down(cx + wi(zA)), zA, up(cx + wo(zC)), zC},
        {down(cx + wi(zD)), zB, up(cx + wo(zB)), zD},
    };
    for (int i = 0; i < kRingPieces; ++i)
        if (mOverlays.IsInUse(ring.mOverlays[i]))
            PlaceOverlay(ring.mOverlays[i], pieces[i], staticUpdate);
}

// First placement just stores the clipped rectangle. Overlays already indexed must go the static
// way, which needs the old rectangle to take them out of their former cells.
void cTRNOverlayManager::PlaceOverlay(uint32 index, const cJXRect& rect, bool staticUpdate)
{
    if (staticUpdate)
        UpdateStaticOverlayRect(index, rect);
    else
        mOverlays[index].mRect = ClipToTerrain(rect);
}

void cTRNOverlayManager::MoveDecal(uint32 handle, const cQ3DVector2& pos)
{
    const int64 index = DecalIndex(handle);
    if (index < 0)
        return;
    cDecal& decal = mDecals[uint32(index)];
    if (std::fabs(pos.x - decal.mX) < 0.0001f && std::fabs(pos.y - decal.mZ) < 0.0001f)
        return;
    decal.mX = pos.x;
    decal.mZ = pos.y;
    UpdateDecal(decal, StaticUpdates());
}

void cTRNOverlayManager::UpdateDecalInfo(uint32 handle, const cDecalInfo& info)
{
    const int64 index = DecalIndex(handle);
    if (index < 0)
        return;
    cDecal& decal = mDecals[uint32(index)];
    decal.mX = info.x;
    decal.mZ = info.z;
    decal.mSize = info.size;
    decal.mRotation = info.rotation;
    // This multiplies the texture's own aspect, which stays as it was when the decal was added.
    decal.mAspectScale = info.aspectScale;
    decal.mURepeat = info.uRepeat;
    decal.mVRepeat = info.vRepeat;
    decal.mUOffset = info.uOffset;
    decal.mVOffset = info.vOffset;
    UpdateDecal(decal, StaticUpdates());
}

void cTRNOverlayManager::DecalInfo(uint32 handle, cDecalInfo* info) const
{
    const int64 index = DecalIndex(handle);
    // A handle that no longer resolves leaves the caller's struct untouched.
    if (index < 0 || !info)
        return;
    const cDecal& decal = mDecals[uint32(index)];
    *info = {decal.mX,       decal.mZ,       decal.mSize,    decal.mRotation, decal.mAspectScale,
             decal.mURepeat, decal.mVRepeat, decal.mUOffset, decal.mVOffset};
}
