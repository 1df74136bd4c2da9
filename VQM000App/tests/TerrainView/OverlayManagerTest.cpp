/*
 * Checks the bookkeeping of overlay managers without drawing: adding, changing and removing
 * overlays, the texture matrices and cell rectangles worked out for them, and the handles that
 * name them. The tests read the stored overlay through FindOverlay, which takes either a handle or
 * a plain overlay index. Changes to static overlays show up as rectangles in the recording
 * terrain, so tests empty that list before the step they measure. The last tests cover the list of
 * overlays under the window, text textures, property messages and the terrain view that owns four
 * managers.
 */
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Q3DLib/cQ3DBoundingBox.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQM000App/Terrain/cTRNSelectedTerrainArea.h"
#include "VQM000App/Water/cTRNWaterRipple.h"
#include "VQM000App/tests/Renderer/ViewObjectRegistry.h"
#include "VQM000App/tests/TerrainView/OverlayManagerFixture.h"

#include <algorithm>
#include <cmath>

namespace
{
using tManager = cTRNOverlayManager;

class OverlayManager : public OverlayManagerFixture
{
protected:
    // Builds the rectangle type that the recording terrain stores, so that expected lists compare
    // directly. Right and bottom are exclusive.
    static VQMRect<int> Cells(int x1, int z1, int x2, int z2) { return {x1, z1, x2, z2}; }
    static VQMRect<int> Cells(const cJXRect& r) { return {r.left, r.top, r.right, r.bottom}; }
};

// Tolerance for texture coordinates, which come out of float matrix products and need not be
// exact.
constexpr float kNear = 1e-4f;
} // namespace

TEST_F(OverlayManager, DecalTexturesSpanTheirRepeatsFromTheirOffsets)
{
    // A 32 m decal at (200, 300) runs from (184, 284) to (216, 316). Coordinates start at the
    // offsets in the first corner and grow by the repeats up to the far one, so offsets of 0.5 and
    // 0.25 end at 1.5 and 1.25. The wide texture is 128 by 64, which halves the depth to 16 m and
    // puts its far edge at 300 + 8 = 308; an aspect scale of 2 brings it back to 316. Rotation is
    // counted in whole turns, so 0.25 is a quarter. The height of 7 m must make no difference.
    const struct
    {
        const char* name;
        uint32 texture;
        cITRNOverlayManager::cDecalInfo info;
        cQ3DVector3 at;
        cQ3DVector2 uv;
    } cases[] = {
        {"offsets, first corner",
         kDecalTexture,
         {200, 300, 32, 0, 1, 1, 1, 0.5f, 0.25f},
         {184, 7, 284},
         {0.5f, 0.25f}},
        {"offsets, far corner",
         kDecalTexture,
         {200, 300, 32, 0, 1, 1, 1, 0.5f, 0.25f},
         {216, 7, 316},
         {1.5f, 1.25f}},
        {"repeats", kDecalTexture, {200, 300, 32, 0, 1, 2, 3, 0, 0}, {216, 0, 316}, {2.0f, 3.0f}},
        {"half as deep as wide", kWideTexture, {200, 300, 32, 0, 1, 1, 1, 0, 0}, {216, 0, 308}, {1.0f, 1.0f}},
        {"aspect scale", kWideTexture, {200, 300, 32, 0, 2, 1, 1, 0, 0}, {216, 0, 316}, {1.0f, 1.0f}},
        // A quarter turn brings the right edge's middle to the far edge.
        {"quarter turn", kDecalTexture, {200, 300, 32, 0.25f, 1, 1, 1, 0, 0}, {216, 0, 300}, {0.5f, 1.0f}},
    };
    tManager& manager = Manager();
    for (const auto& c : cases)
    {
        // Added elsewhere and at another size, so the matrix can match only if UpdateDecalInfo
        // works it out afresh.
        const uint32 handle = manager.AddDecal(c.texture, {0, 0}, 8, 0);
        manager.UpdateDecalInfo(handle, c.info);
        const cQ3DVector2 uv = UV(manager.FindOverlay(handle)->mTextureMatrix, c.at.x, c.at.y, c.at.z);
        EXPECT_NEAR(uv.x, c.uv.x, kNear) << c.name;
        EXPECT_NEAR(uv.y, c.uv.y, kNear) << c.name;
        // What was set must also be read back unchanged, not as values recovered from the matrix.
        cITRNOverlayManager::cDecalInfo back;
        manager.DecalInfo(handle, &back);
        EXPECT_EQ(back.uRepeat, c.info.uRepeat) << c.name;
        EXPECT_EQ(back.rotation, c.info.rotation) << c.name;
    }
}

TEST_F(OverlayManager, CellRectanglesGrowForTurnedUntiledDecalsAndStopAtTheTerrain)
{
    // Cells are 16 m, with the low edge rounded down and the high edge rounded up: 192 - 16 = 176
    // gives 11 and 192 + 16 = 208 gives 13. Turned by an eighth, the half width grows to 16 *
    // 1.414 = 22.6 m, so 169.4 to 214.6 m gives 10 to 14. At the corner, -8 m is cut to 0 and 1036
    // m to cell 64. A decal that merely touches the edge keeps its rows but has no width, and one
    // further out gets a rectangle of zeros.
    const struct
    {
        const char* name;
        cITRNOverlayManager::cDecalInfo info;
        cJXRect rect;
        bool tiled;
    } cases[] = {
        {"unturned", {192, 320, 32, 0, 1, 1, 1, 0, 0}, {11, 19, 13, 21}, false},
        {"an eighth turn covers the turned square",
         {192, 320, 32, 0.125f, 1, 1, 1, 0, 0},
         {10, 18, 14, 22},
         false},
        {"tiled decals keep their rectangle", {192, 320, 32, 0.125f, 1, 2, 1, 0, 0}, {11, 19, 13, 21}, true},
        {"clipped at the terrain", {8, 1020, 32, 0, 1, 1, 1, 0, 0}, {0, 62, 2, 64}, false},
        {"touching the terrain from outside", {1040, 320, 32, 0, 1, 1, 1, 0, 0}, {64, 19, 64, 21}, false},
        {"wholly outside", {2000, 320, 32, 0, 1, 1, 1, 0, 0}, {0, 0, 0, 0}, false},
    };
    tManager& manager = Manager();
    for (const auto& c : cases)
    {
        const uint32 handle = manager.AddDecal(kDecalTexture, {0, 0}, 8, 0);
        manager.UpdateDecalInfo(handle, c.info);
        const tManager::cOverlay* overlay = manager.FindOverlay(handle);
        EXPECT_EQ(overlay->mRect, c.rect) << c.name;
        EXPECT_EQ(bool(overlay->mFlags & tManager::kTiled), c.tiled) << c.name;
        // Plain decals carry both flags whatever their rectangle, so an empty rectangle is what
        // keeps a decal from being drawn, not a missing flag.
        EXPECT_EQ(overlay->mFlags & (tManager::kDecalPass | tManager::kInSnapshots),
                  tManager::kDecalPass | tManager::kInSnapshots)
            << c.name;
    }
}

TEST_F(OverlayManager, StaticChangesRedisplayTheCellsTheyTouch)
{
    // Static overlays are not redrawn by themselves, so a change has to ask the terrain to
    // redisplay the cells concerned.
    tManager& manager = Manager();
    const uint32 decal = manager.AddDecal(kDecalTexture, {192, 320}, 32, 0);
    EXPECT_EQ(Redisplayed(), (std::vector{Cells(11, 19, 13, 21)}));

    Redisplayed().clear();
    manager.MoveDecal(decal, {192.00005f, 320});
    EXPECT_TRUE(Redisplayed().empty()) << "moves below 0.0001 m are ignored";
    // The cells left behind need redisplaying too, or the decal would stay visible there. From 192
    // to 256 m the columns go from 11 to 13 over to 15 to 17.
    manager.MoveDecal(decal, {256, 320});
    EXPECT_EQ(Redisplayed(), (std::vector{Cells(11, 19, 13, 21), Cells(15, 19, 17, 21)})) << "old, then new";

    Redisplayed().clear();
    manager.SetOverlayColor(decal, {1, 0, 0});
    manager.SetOverlayEnabled(decal, false);
    manager.SetOverlayDrawMode(decal, cITRNOverlayManager::kDrawMode2);
    manager.SetOverlayFlags(decal, 1);
    EXPECT_EQ(Redisplayed().size(), 3u) << "colour, switch and mode redisplay; flags do not";
    EXPECT_FALSE(manager.OverlayIsEnabled(decal));
    EXPECT_EQ(manager.OverlayDrawMode(decal), cITRNOverlayManager::kDrawMode2);

    Redisplayed().clear();
    // The decal is switched off by now, yet removing it still redisplays its last rectangle.
    manager.RemoveOverlay(decal);
    EXPECT_EQ(Redisplayed(), (std::vector{Cells(15, 19, 17, 21)}));
    Redisplayed().clear();
    manager.AddDecal(kDecalTexture, {1040, 320}, 32, 0);
    EXPECT_TRUE(Redisplayed().empty()) << "an empty rectangle is never redisplayed";

    // The same kinds of change on a dynamic manager must leave the list empty.
    tManager& dynamic = Manager(true);
    const uint32 moving = dynamic.AddDecal(kDecalTexture, {192, 320}, 32, 0);
    dynamic.MoveDecal(moving, {256, 320});
    dynamic.SetOverlayColor(moving, {1, 0, 0});
    dynamic.RemoveOverlay(moving);
    EXPECT_TRUE(Redisplayed().empty()) << "dynamic overlays are drawn every frame";
}

TEST_F(OverlayManager, SmallAlphaStepsOnStaticOverlaysAreDropped)
{
    // A static overlay ignores a step of 0.02 and keeps its old alpha, but takes one of 0.06. The
    // end values 0 and 1 are taken however small the step, so a fade can finish: 0.99 to 1 is
    // stored. Setting the same value again redisplays nothing. A dynamic overlay stores small
    // steps as well and asks for no redisplay.
    const struct
    {
        bool dynamic;
        float from, to, stored;
        bool redisplayed;
    } cases[] = {
        {false, 0.5f, 0.52f, 0.5f, false}, {false, 0.5f, 0.56f, 0.56f, true},
        {false, 0.99f, 1.0f, 1.0f, true},  {false, 0.04f, 0.0f, 0.0f, true},
        {false, 0.5f, 0.5f, 0.5f, false},  {true, 0.5f, 0.52f, 0.52f, false},
    };
    for (const auto& c : cases)
    {
        tManager& manager = Manager(c.dynamic);
        const uint32 decal = manager.AddDecal(kDecalTexture, {192, 320}, 32, 0);
        // From 1 in steps large enough to be kept.
        manager.SetOverlayAlpha(decal, 0.5f);
        manager.SetOverlayAlpha(decal, c.from);
        // Stops the test if the starting value was itself dropped, since the step measured below
        // would then be a different one.
        ASSERT_EQ(manager.OverlayAlpha(decal), c.from);
        Redisplayed().clear();
        manager.SetOverlayAlpha(decal, c.to);
        EXPECT_EQ(manager.OverlayAlpha(decal), c.stored) << c.from << " to " << c.to;
        EXPECT_EQ(Redisplayed().size(), c.redisplayed ? 1u : 0u) << c.from << " to " << c.to;
    }
}

TEST_F(OverlayManager, RingsAreEightPiecesAroundAnEmptyMiddleAndGoTogether)
{
    tManager& manager = Manager();
    // The returned handle names the ring as a whole; RingOverlays gives the overlay indexes of its
    // pieces.
    const uint32 ring = manager.AddRingDecal(kDecalTexture, {512, 512}, 320, 0);
    uint32 pieces[tManager::kRingPieces];
    ASSERT_TRUE(manager.RingOverlays(ring, pieces));
    // The ring's box is cells 22 to 42 both ways.
    const cJXRect box{22, 22, 42, 42};
    size_t shown = 0;
    for (uint32 index : pieces)
    {
        const tManager::cOverlay* piece = manager.FindOverlay(index);
        const cJXRect& r = piece->mRect;
        EXPECT_FALSE(r.IsEmpty());
        shown += r.IsEmpty() ? 0 : 1;
        EXPECT_TRUE(r.left >= box.left && r.right <= box.right && r.top >= box.top && r.bottom <= box.bottom);
        // The centre at 512 m lies between cells 31 and 32. A piece may reach into the four cells
        // around it but must not cover them all.
        EXPECT_FALSE(r.left <= 31 && r.right > 32 && r.top <= 31 && r.bottom > 32)
            << "the middle stays clear";
        EXPECT_EQ(piece->mFlags & (tManager::kDecalPass | tManager::kInSnapshots), tManager::kDecalPass)
            << "rings stay out of snapshots";
    }

    manager.SetOverlayAlpha(ring, 0.25f);
    for (uint32 index : pieces)
        EXPECT_EQ(manager.OverlayAlpha(index), 0.25f) << "a ring's setters reach every piece";

    Redisplayed().clear();
    manager.RemoveOverlay(ring);
    // One redisplay per piece that covers cells, rather than one for the whole box.
    EXPECT_EQ(Redisplayed().size(), shown);
    EXPECT_EQ(manager.FindOverlay(ring), nullptr);
    for (uint32 index : pieces)
        EXPECT_EQ(manager.FindOverlay(index), nullptr);

    // Every slot was freed: a new ring takes the same ones in the same order.
    const uint32 again = manager.AddRingDecal(kDecalTexture, {512, 512}, 320, 0);
    uint32 reused[tManager::kRingPieces];
    ASSERT_TRUE(manager.RingOverlays(again, reused));
    // The slot bits repeat while the rest of the handle differs between the two uses of the slot.
    // The indexes of the pieces carry no such difference, so they come out equal.
    EXPECT_EQ(again & tManager::kSlotMask, ring & tManager::kSlotMask);
    EXPECT_NE(again, ring) << "the old handle must not name the new ring";
    EXPECT_TRUE(std::equal(std::begin(pieces), std::end(pieces), std::begin(reused)));
    // The fake factory was never told of texture 0x999, so it has no binding to give.
    EXPECT_EQ(manager.AddRingDecal(0x999, {512, 512}, 320, 0), kInvalid) << "no texture, no ring";
}

TEST_F(OverlayManager, HandlesThatNameNothingInUseDoNothing)
{
    tManager& manager = Manager();
    const uint32 removed = manager.AddDecal(kDecalTexture, {192, 320}, 32, 0);
    const uint32 kept = manager.AddDecal(kDecalTexture, {512, 512}, 32, 0);
    // The removed decal was the first one added, so its overlay had index 0. Passing the index
    // tests a freed overlay apart from a freed handle.
    const uint32 removedOverlay = 0;
    // Leaves a value in the overlay that differs from the 0 expected of the getter below, so
    // reading the freed overlay would show.
    manager.SetOverlayAlpha(removed, 0.5f);
    manager.RemoveOverlay(removed);
    Redisplayed().clear();

    // Five ways to name nothing: the invalid handle, a handle after removal, the index of a freed
    // overlay, an index far out of range and a decal slot out of range. Setters must change
    // nothing and getters must answer with zeros, false or the first draw mode.
    for (uint32 handle : {kInvalid, removed, removedOverlay, 0x7FFFFFF0u, tManager::kDecalBit | 999u})
    {
        manager.SetOverlayAlpha(handle, 0.3f);
        manager.SetOverlayColor(handle, {1, 0, 0});
        manager.SetOverlayEnabled(handle, false);
        manager.SetOverlayDrawMode(handle, cITRNOverlayManager::kDrawMode3);
        manager.SetOverlayFlags(handle, 1);
        manager.SetHeightMapParams(handle, 10, 0);
        manager.MoveDecal(handle, {0, 0});
        manager.UpdateDecalInfo(handle, {});
        manager.RemoveOverlay(handle);
        EXPECT_FALSE(manager.OverlayIsEnabled(handle)) << handle;
        EXPECT_EQ(manager.OverlayAlpha(handle), 0.0f) << handle;
        EXPECT_EQ(manager.OverlayColor(handle), (cQ3DVector3{0, 0, 0})) << handle;
        EXPECT_EQ(manager.OverlayDrawMode(handle), cITRNOverlayManager::kDrawMode0) << handle;
        EXPECT_EQ(manager.OverlayFlags(handle), 0u) << handle;
        // Filled with values so that a write would show: for a handle that names nothing,
        // DecalInfo leaves the caller's structure as it was.
        cITRNOverlayManager::cDecalInfo info{1, 2, 3, 4, 5, 6, 7, 8, 9};
        manager.DecalInfo(handle, &info);
        EXPECT_EQ(info.x, 1.0f) << handle;
    }
    EXPECT_TRUE(Redisplayed().empty());
    // The second decal still has its initial state, so none of the calls fell through to a
    // neighbour.
    EXPECT_TRUE(manager.OverlayIsEnabled(kept));
    EXPECT_EQ(manager.OverlayAlpha(kept), 1.0f);
    // A draw mode outside the known ones is ignored and the current mode stays.
    manager.SetOverlayDrawMode(kept, cITRNOverlayManager::tDrawMode(5));
    EXPECT_EQ(manager.OverlayDrawMode(kept), cITRNOverlayManager::kDrawMode0) << "no such render state";
}

TEST_F(OverlayManager, HandlesKeptPastTheirRemovalLeaveTheSlotsNextOccupantAlone)
{
    tManager& manager = Manager();
    using tAdd = uint32 (*)(tManager&);
    const struct
    {
        const char* name;
        tAdd add;
    } cases[] = {
        {"decal",
         [](tManager& m) {
             return m.AddDecal(kDecalTexture, {192, 320}, 32, 0);
         }},
        {"ring",
         [](tManager& m) {
             return m.AddRingDecal(kDecalTexture, {512, 512}, 320, 0);
         }},
        {"shadow decal",
         [](tManager& m) {
             return m.AddShadowDecal(kDecalTexture, {200, 300}, 32, 0, false);
         }},
        {"height map", [](tManager& m) { return m.AddHeightMap(kDecalTexture); }},
    };
    std::vector<uint32> kept;
    for (const auto& c : cases)
    {
        const uint32 stale = c.add(manager);
        manager.RemoveOverlay(stale);
        const uint32 fresh = c.add(manager);
        ASSERT_NE(fresh, kInvalid) << c.name;
        // Same slot and same decal bit, yet a different handle: the remaining bits are what tell
        // the old occupant from the new one. Without that difference the stale calls below would
        // act on the new overlay.
        EXPECT_EQ(fresh & tManager::kSlotMask, stale & tManager::kSlotMask)
            << c.name << ": the slot is reused";
        EXPECT_EQ(fresh & tManager::kDecalBit, stale & tManager::kDecalBit) << c.name;
        EXPECT_NE(fresh, stale) << c.name;
        // Both structures start zeroed, so they compare equal even if DecalInfo writes nothing for
        // a handle.
        cITRNOverlayManager::cDecalInfo before{};
        manager.DecalInfo(fresh, &before);

        EXPECT_EQ(manager.FindOverlay(stale), nullptr) << c.name;
        manager.SetOverlayAlpha(stale, 0.0f);
        manager.SetOverlayEnabled(stale, false);
        manager.MoveDecal(stale, {700, 700});
        // Removal through the stale handle is the most harmful of these calls, since it would free
        // a slot that is in use.
        manager.RemoveOverlay(stale);

        ASSERT_NE(manager.FindOverlay(fresh), nullptr) << c.name << ": still there";
        EXPECT_TRUE(manager.OverlayIsEnabled(fresh)) << c.name;
        EXPECT_EQ(manager.OverlayAlpha(fresh), 1.0f) << c.name;
        cITRNOverlayManager::cDecalInfo after{};
        manager.DecalInfo(fresh, &after);
        EXPECT_EQ(after.x, before.x) << c.name << ": not moved";
        // Kept, so that the next case starts with no free slot.
        kept.push_back(fresh);
    }
    // Having refused the stale handles, the manager must still accept the current ones for
    // removal.
    for (uint32 handle : kept)
    {
        manager.RemoveOverlay(handle);
        EXPECT_EQ(manager.FindOverlay(handle), nullptr);
    }
}

TEST_F(OverlayManager, SelfLitIsSetByFlagsAndNeverCleared)
{
    tManager& manager = Manager();
    const uint32 decal = manager.AddDecal(kDecalTexture, {192, 320}, 32, 0);
    EXPECT_EQ(manager.OverlayFlags(decal), 0u);
    // Bit 1 is the one flag the manager keeps here. A value of 2 is dropped, and passing 0 later
    // does not take the stored bit away.
    manager.SetOverlayFlags(decal, 2);
    EXPECT_EQ(manager.OverlayFlags(decal), 0u);
    manager.SetOverlayFlags(decal, 1);
    EXPECT_EQ(manager.OverlayFlags(decal), 1u);
    manager.SetOverlayFlags(decal, 0);
    EXPECT_EQ(manager.OverlayFlags(decal), 1u);
}

TEST_F(OverlayManager, AddingWithoutATextureFails)
{
    tManager& manager = Manager();
    EXPECT_EQ(manager.AddDecal(0x999u, {0, 0}, 32, 0), kInvalid);
    EXPECT_EQ(manager.AddDecal(cHBPersistResourceKey{1, 2, 3}, {0, 0}, 32, 0), kInvalid);
    // The casts choose between the AddDecal overloads; a bare null pointer would not say which one
    // is meant.
    EXPECT_EQ(manager.AddDecal(static_cast<const cQ3DTextureBinding*>(nullptr), {0, 0}, 32, 0), kInvalid);
    EXPECT_EQ(manager.AddDecal(static_cast<const cIVQMCachedStringTexture*>(nullptr), {0, 0}, 32, 0),
              kInvalid);
    EXPECT_EQ(manager.AddHeightMap(0x999), kInvalid);
    EXPECT_EQ(manager.AddShadowDecal(0x999, {0, 0}, 32, 0, false), kInvalid);
    // A failed addition must leave no trace on the terrain either.
    EXPECT_TRUE(Redisplayed().empty());
}

TEST_F(OverlayManager, ShadowDecalsMapIntoTheMiddleOfTheGenericShadow)
{
    tManager& manager = Manager();
    for (bool flipV : {false, true})
    {
        const uint32 shadow = manager.AddShadowDecal(kDecalTexture, {200, 300}, 32, 0, flipV);
        // The request is logged in decimal: 1280 is the shadow group 0x500 and 256 the texture
        // 0x100.
        EXPECT_EQ(mBindings.mRequests.back(), "key 1280 256") << "the factory's group, by instance";
        const tManager::cOverlay* overlay = manager.FindOverlay(shadow);
        // Compared as a whole, not by mask, so this also shows that a shadow is kept out of the
        // decal pass.
        EXPECT_EQ(overlay->mFlags, tManager::kEnabled | tManager::kShadow);
        const cQ3DVector2 first = UV(overlay->mTextureMatrix, 184, 0, 284);
        EXPECT_NEAR(first.x, 0.0f, kNear);
        EXPECT_NEAR(first.y, flipV ? 1.0f : 0.0f, kNear);
        // The shadow matrix squeezes the range 0 to 1 into 0.25 to 0.75, as 0.25 + 0.5 * u. The
        // first corner therefore gives 0.25, and with v flipped from 0 to 1 it gives 0.25 + 0.5 =
        // 0.75.
        const cQ3DVector2 middle = UV(overlay->mShadowMatrix, 184, 0, 284);
        EXPECT_NEAR(middle.x, 0.25f, kNear);
        EXPECT_NEAR(middle.y, flipV ? 0.75f : 0.25f, kNear);
    }
}

TEST_F(OverlayManager, ModelShadowsCoverTheCellsTheyFallOn)
{
    // u = x / 100, v = z / 100.
    mLighting.mProjection.m[0][0] = 0.01f;
    mLighting.mProjection.m[2][1] = 0.01f;
    mLighting.mProjection.m[3][3] = 1.0f;
    mLighting.mShadowCells = {3, 4, 5, 6};
    const cQ3DVector3 vertices[3] = {};
    // These span 0.2 to 0.6 in u and 0.1 to 0.3 in v. Under the projection above, that box has its
    // corners at (20, 10) and (60, 30) m, the two points looked up below.
    const cQ3DVector2 uvs[3] = {{0.2f, 0.3f}, {0.6f, 0.1f}, {0.4f, 0.2f}};
    // In x, 100 to 150 m is cells 6 to 9; in z, 200 to 260 m is cells 12 to 16. With exclusive
    // ends that is 6, 12, 10, 17 before the light's direction stretches it: to 12 and 19 on the
    // high side, or to 4 and 10 on the low side.
    const cQ3DBoundingBox bounds{{100, 0, 200}, {150, 32, 260}};
    const struct
    {
        int quality;
        cQ3DVector3 direction;
        cJXRect rect;
    } cases[] = {
        // Cells 6 to 9 by 12 to 16, two more where the light falls.
        {2, {1, -1, 1}, {6, 12, 12, 19}},
        {2, {-1, -1, -1}, {4, 10, 10, 17}},
        // The lighting manager's own, whose bounds are inclusive.
        {5, {1, -1, 1}, {3, 4, 6, 7}},
    };
    for (const auto& c : cases)
    {
        // Set before the manager is made, because the quality decides which of the two sources the
        // rectangle comes from.
        mProperties.SetIntValue(cIVQMRenderProperties::kShadowQuality, c.quality);
        mLighting.mDirection = c.direction;
        tManager& manager = Manager();
        const uint32 shadow =
            manager.AddShadow(Binding(kDecalTexture), 3, vertices, uvs, bounds, cQ3DTransform{});
        ASSERT_NE(shadow, kInvalid);
        EXPECT_EQ(shadow & tManager::kDecalBit, 0u) << "an overlay index";
        const tManager::cOverlay* overlay = manager.FindOverlay(shadow);
        EXPECT_EQ(overlay->mRect, c.rect) << c.quality;
        const cQ3DVector2 low = UV(overlay->mShadowMatrix, 20, 0, 10);
        const cQ3DVector2 high = UV(overlay->mShadowMatrix, 60, 0, 30);
        // The box of the shadow's own coordinates lands on the middle half of the generic shadow,
        // from 0.25 to 0.75 both ways.
        EXPECT_NEAR(low.x, 0.25f, kNear);
        EXPECT_NEAR(low.y, 0.25f, kNear);
        EXPECT_NEAR(high.x, 0.75f, kNear);
        EXPECT_NEAR(high.y, 0.75f, kNear);
    }
    // With no projection to be had from the lighting manager, no shadow is added.
    mLighting.mbProjects = false;
    EXPECT_EQ(Manager().AddShadow(Binding(kDecalTexture), 3, vertices, uvs, bounds, cQ3DTransform{}),
              kInvalid);
}

TEST_F(OverlayManager, ShadowQualityZeroAddsNoShadows)
{
    mProperties.SetIntValue(cIVQMRenderProperties::kShadowQuality, 0);
    tManager& manager = Manager();
    const cQ3DVector3 vertices[3] = {};
    const cQ3DVector2 uvs[3] = {{0, 0}, {1, 0}, {0, 1}};
    EXPECT_EQ(manager.AddShadowDecal(kDecalTexture, {200, 300}, 32, 0, false), kInvalid);
    EXPECT_EQ(manager.AddShadow(Binding(kDecalTexture), 3, vertices, uvs, {}, cQ3DTransform{}), kInvalid);
    // The zero quality concerns shadows alone; an ordinary decal is still accepted.
    EXPECT_NE(manager.AddDecal(kDecalTexture, {200, 300}, 32, 0), kInvalid);
}

TEST_F(OverlayManager, HeightMapsFollowTheGroundsHeight)
{
    tManager& manager = Manager();
    const uint32 map = manager.AddHeightMap(kDecalTexture);
    ASSERT_NE(map, kInvalid);
    const tManager::cOverlay* overlay = manager.FindOverlay(map);
    // A height map covers the whole terrain, so the later change of its parameters redisplays all
    // 64 by 64 cells. It has no snapshot flag.
    EXPECT_EQ(overlay->mRect, (cJXRect{0, 0, 64, 64}));
    EXPECT_EQ(overlay->mFlags, tManager::kEnabled | tManager::kTiled | tManager::kDecalPass);
    EXPECT_NEAR(UV(overlay->mTextureMatrix, 500, 32, 700).y, 1.0f, kNear) << "a period per 32 m of height";

    Redisplayed().clear();
    manager.SetHeightMapParams(map, 100, 50);
    // The pointer taken before the change is read again: the parameters are applied to the overlay
    // in place, and nothing has been added or removed in between.
    const cQ3DVector2 uv = UV(overlay->mTextureMatrix, 10, 60, 20);
    EXPECT_NEAR(uv.x, 0.3f, kNear);
    EXPECT_NEAR(uv.y, 0.9f, kNear);
    EXPECT_TRUE(overlay->mFlags & tManager::kHeightMapMapping);
    EXPECT_EQ(Redisplayed(), (std::vector{Cells(0, 0, 64, 64)}));
}

TEST_F(OverlayManager, TheCellIndexListsOverlaysUnderTheWindowOnceNewestFirst)
{
    tManager& manager = Manager();
    const uint32 older = manager.AddDecal(kDecalTexture, {192, 320}, 32, 0);
    const uint32 outside = manager.AddDecal(kDecalTexture, {900, 900}, 32, 0);
    const uint32 newer = manager.AddDecal(kDecalTexture, {192, 320}, 32, 0);
    const uint32 olderIndex = 0, outsideIndex = 1, newerIndex = 2;
    // The first decal's handle and index 0 name the same overlay. The lists below hold indexes,
    // not handles, and rely on numbering in order of addition.
    ASSERT_EQ(manager.FindOverlay(older), manager.FindOverlay(olderIndex));
    // Rows 10 to 20 and x from 100 to 300 m.
    SetWindows(Frustum(160, 320, 100, 300));
    std::vector<uint32> list;
    // The second pass must give the same list, so the call replaces what the vector held and an
    // overlay met in one search is found again in the next.
    for (int pass = 0; pass < 2; ++pass)
    {
        manager.SDSFindOverlaysToDraw(list);
        EXPECT_EQ(list, (std::vector{newerIndex, olderIndex})) << "each once, though over four cells";
    }
    // The moved decal now spans 284 to 316 m in z and starts in row 17, while the older one starts
    // in row 19. Rows are searched upwards, so the moved one comes first.
    manager.MoveDecal(outside, {200, 300});
    manager.RemoveOverlay(newer);
    manager.SDSFindOverlaysToDraw(list);
    EXPECT_EQ(list, (std::vector{outsideIndex, olderIndex}))
        << "rows in order, the moved one reaching higher";
}

TEST_F(OverlayManager, TextDecalsTakeTheirAspectFromTheTextTexture)
{
    // Lives in the test body, so it is gone before the fixture's TearDown shuts the managers down.
    struct cTextTexture : cUncounted<cIVQMCachedStringTexture>
    {
        cJXSize GetTextureSize() const override { return {64, 16}; }
        uint32 GetTextureId() override { return 77; }
    } text;
    tManager& manager = Manager();
    const uint32 decal = manager.AddDecal(&text, {200, 300}, 32, 0);
    // 32 m wide, 8 m deep.
    EXPECT_EQ(manager.FindOverlay(decal)->mRect, (cJXRect{11, 18, 14, 19}));
    EXPECT_EQ(manager.FindOverlay(decal)->mpTextTexture, &text);
    // Lets go of the text before it goes.
    manager.Shutdown();
}

TEST_F(OverlayManager, RenderPropertyChangesReachTheManager)
{
    tManager& manager = Manager();
    // Changed after the manager was set up, so the message is what tells it of the new quality.
    // The refused shadow below proves that it took notice.
    mProperties.SetIntValue(cIVQMRenderProperties::kShadowQuality, 0);
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(tManager::kMsgRenderPropertiesChanged);
    EXPECT_TRUE(manager.DoMessage(message));
    EXPECT_EQ(manager.AddShadowDecal(kDecalTexture, {200, 300}, 32, 0, false), kInvalid);
    cJXString stats;
    manager.GetStatsString(stats);
    EXPECT_STREQ(stats.ToChar(), "0 decals, 0 shadows");
}

TEST_F(OverlayManager, TheTerrainViewOwnsAndRegistersFourManagersAndItsSelection)
{
    cViewObjectRegistry renderer;
    // The fixture's view is already running. It is shut down and started again with the registry
    // in place, so that its registrations are recorded from the first one.
    mView->Shutdown();
    WL::spRenderer = &renderer;
    ASSERT_TRUE(mView->Init(mTerrain));

    tManager* managers[4] = {};
    for (int type = 0; type < 4; ++type)
    {
        managers[type] =
            static_cast<tManager*>(mView->GetOverlayManager(cITRNTerrainView::tOverlayManagerType(type)));
        ASSERT_NE(managers[type], nullptr);
        EXPECT_TRUE(managers[type]->IsInitialized());
        // The type number encodes both traits: 0 and 1 are static, 2 and 3 dynamic, and the odd
        // ones lie on water. A type of 4 gives null.
        EXPECT_EQ(managers[type]->IsDynamic(), type >= 2) << type;
        EXPECT_EQ(managers[type]->IsOnWater(), type % 2 == 1) << type;
    }
    EXPECT_EQ(mView->GetOverlayManager(cITRNTerrainView::tOverlayManagerType(4)), nullptr);
    // The registry compares base pointers, so the view is converted to the same base that it is
    // registered under.
    cIVQMViewObject3D* view = static_cast<cIVQMViewObject3D*>(static_cast<cTRNTerrainView3D*>(mView));
    cIVQMViewObject3D* selection = mView->SelectionArea();
    ASSERT_NE(selection, nullptr);
    cIVQMViewObject3D* ripples = mView->WaterRipple();
    ASSERT_NE(ripples, nullptr);
    // The order of registration counts as well as the numbers. The view itself appears twice, the
    // second time between the two static managers.
    const std::vector<decltype(renderer)::cEntry> expected = {
        {view, 0, 0},           {managers[0], 2, 0},    {view, 2, 1000},      {managers[1], 2, 1100},
        {managers[2], 5, 1000}, {managers[3], 5, 1100}, {selection, 5, 1000}, {ripples, 5, 1100},
    };
    EXPECT_EQ(renderer.mAdded, expected);

    // Holds a reference of its own, so that the manager can still be asked about its state after
    // the view has let go of it.
    cJXAutoRefCount<tManager> kept(managers[0]);
    mView->Shutdown();
    // The registry is a local of this test, so the global pointer must not outlive it.
    WL::spRenderer = nullptr;
    for (cIVQMViewObject3D* object : {static_cast<cIVQMViewObject3D*>(managers[0]),
                                      static_cast<cIVQMViewObject3D*>(managers[3]), view, selection, ripples})
        EXPECT_EQ(std::count(renderer.mRemoved.begin(), renderer.mRemoved.end(), object), 1);
    EXPECT_FALSE(kept->IsInitialized()) << "shut down with the view";
    EXPECT_EQ(mView->GetOverlayManager(cITRNTerrainView::kStaticLand), nullptr);
    // Leaves the view running again, as the test found it, and shows that it can start with no
    // renderer set.
    ASSERT_TRUE(mView->Init(mTerrain));
}
