/*
 * Checks the animated sprite instance from loading to the drawn quad, and the frame stepper on its
 * own. A test first stores a table with UseTable, then makes a sprite with Loaded, which looks the
 * tables and the sheet up, and then draws it with a recording renderer. Cells, corners and bounds
 * are worked out while drawing, so the tests set frame, position, zoom or camera first and look at
 * the results after Draw. What a sprite keeps between two draws matters as well: some changes
 * recompute everything, others only part.
 */
#include "Q3DLib/VQMPickTypes.h"
#include "Q3DLib/cQ3DFrameStepper.h"
#include "Q3DLib/cQ3DResSpriteAnim.h"
#include "Q3DLib/tests/SpriteInstanceFixture.h"

#include <cmath>

namespace
{
using namespace nSpriteRecordBuilder;

constexpr float kPi = 3.1415927f;
// On a sheet of 64 texels: a cell 24 wide and 16 high anchored at (12, 10).
constexpr tEntry kCell{0, 6, 0, 0, 24, 16, 12, 10};

tEntry CellAt(int x0, int width = 24, int height = 16)
{
    // A negative width or height goes into the entry as it is; the sign marks a mirrored or
    // flipped cell. The anchor stays the same for all cells.
    return {0, 6, x0, 0, width, height, 12, 10};
}

// Four directions, each with its own first cell.
cTable FourDirections()
{
    cTable table;
    table.mDirections = 4;
    // The four starting columns differ, so the u coordinate of a drawn corner tells which
    // direction was chosen.
    table.mEntries = {CellAt(0), CellAt(24), CellAt(16), CellAt(20)};
    return table;
}
} // namespace

TEST_F(SpriteInstances, NothingIsDrawnOrRecomputedAtTheTwoFarthestZooms)
{
    UseTable(OneEntry(kCell));
    cJXAutoRefCount<cQ3DModelInstanceAnimatedSprite> sprite = Loaded();
    ASSERT_TRUE(sprite);
    // The bounds a sprite has before its first computation. Finding them again after Draw,
    // together with a zero cell width and zero texture coordinates, shows that nothing was
    // computed, although Draw reports that it is done.
    const cQ3DBoundingBox unitBox{{0, 0, 0}, {1, 1, 1}};
    for (int zoom : {0, 1})
    {
        renderer.mZoom = zoom;
        EXPECT_EQ(sprite->Draw(&renderer, false), cIQ3DModelInstance::kDrawDone);
        cQ3DBoundingBox bounds;
        sprite->GetBounds(bounds);
        EXPECT_EQ(bounds, unitBox);
        EXPECT_EQ(sprite->GetCurrentCell().mWidth, 0.0f);
        EXPECT_EQ(sprite->GetVertices()[2].u, 0.0f);
    }
    EXPECT_TRUE(renderer.mDrawn.empty());
    renderer.mZoom = 4;
    sprite->Draw(&renderer, true);
    EXPECT_TRUE(renderer.mDrawn.empty()) << "no highlight pass";
    // Zoom 2 is the farthest one at which the sprite appears.
    renderer.mZoom = 2;
    sprite->Draw(&renderer, false);
    ASSERT_EQ(renderer.mDrawn.size(), 1u);
    EXPECT_EQ(renderer.mDrawn[0].mTextureID, kSheetInstance);
}

TEST_F(SpriteInstances, FramesRunAlongTheRowsOfTheSheetAndOnToItsNextImage)
{
    // A row holds as many whole cells as fit to the right of its start. From x 16 two fit, the
    // second ending exactly at 64; from x 20 just one does, so frame 1 moves to the next row.
    // Later rows start at x 0 again and hold two. Four rows of 16 fill the sheet, so frames 0 to 7
    // from x 0 use it up and frame 8 opens the next image.
    const struct
    {
        int x0, frame;
        int x, y, image;
    } cases[] = {
        {0, 0, 0, 0, 0},   {0, 1, 24, 0, 0},  {0, 2, 0, 16, 0}, // the first row holds two cells
        {16, 1, 40, 0, 0}, {20, 1, 0, 16, 0}, {20, 2, 24, 16, 0},
        {0, 7, 24, 48, 0}, {0, 8, 0, 0, 1}, // past the last row: the sheet's next image
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.x0) + " frame " + std::to_string(c.frame));
        UseTable(OneEntry(CellAt(c.x0)));
        cJXAutoRefCount<cQ3DModelInstanceAnimatedSprite> sprite = Loaded();
        ASSERT_TRUE(sprite);
        sprite->SetFrame(c.frame);
        // The renderer collects draws over all cases, so the list is emptied for the count below.
        renderer.mDrawn.clear();
        sprite->Draw(&renderer, false);
        const cQ3DSpriteVertex* v = sprite->GetVertices();
        EXPECT_EQ(sprite->GetCurrentCell().mImage, c.image);
        EXPECT_FLOAT_EQ(v[0].u, c.x / 64.0f);
        EXPECT_FLOAT_EQ(v[0].v, c.y / 64.0f);
        EXPECT_FLOAT_EQ(v[2].u, (c.x + 24) / 64.0f);
        EXPECT_FLOAT_EQ(v[2].v, (c.y + 16) / 64.0f);
        // The sheet binding has one image: a cell on a second one is not drawn.
        EXPECT_EQ(renderer.mDrawn.size(), c.image == 0 ? 1u : 0u);
    }
}

TEST_F(SpriteInstances, ANegativeWidthMirrorsAndANegativeHeightFlips)
{
    // The sign swaps the texture coordinates and leaves the area of the sheet unchanged: both
    // widths cover u from 0 to 24 / 64, with left and right exchanged for the negative one.
    const struct
    {
        int width, height;
        float left, right, top, bottom;
    } cases[] = {
        {24, 16, 0, 24 / 64.0f, 0, 16 / 64.0f},
        {-24, 16, 24 / 64.0f, 0, 0, 16 / 64.0f},
        {24, -16, 0, 24 / 64.0f, 16 / 64.0f, 0},
    };
    for (const auto& c : cases)
    {
        UseTable(OneEntry(CellAt(0, c.width, c.height)));
        cJXAutoRefCount<cQ3DModelInstanceAnimatedSprite> sprite = Loaded();
        ASSERT_TRUE(sprite);
        sprite->Draw(&renderer, false);
        const cQ3DSpriteVertex* v = sprite->GetVertices();
        // Corners run from top left down to bottom left, across to bottom right and up to top
        // right.
        const float want[4][2] = {{c.left, c.top}, {c.left, c.bottom}, {c.right, c.bottom}, {c.right, c.top}};
        for (int corner = 0; corner < 4; ++corner)
        {
            EXPECT_FLOAT_EQ(v[corner].u, want[corner][0]) << c.width << " " << corner;
            EXPECT_FLOAT_EQ(v[corner].v, want[corner][1]) << c.height << " " << corner;
        }
        // The cell's size stays positive for a mirrored cell, so the quad itself is not turned
        // inside out.
        EXPECT_EQ(sprite->GetCurrentCell().mWidth, 24.0f);
    }
}

TEST_F(SpriteInstances, AZoomsScaleSizesTheCellUnlessItIsAlmostOne)
{
    UseTable(OneEntry(kCell));
    // A scale as close to one as 1.00005 is dropped altogether. The comparisons below are exact,
    // so a width of 24.0012 would fail.
    const struct
    {
        float scale, factor;
    } cases[] = {{1.00005f, 1}, {2, 2}, {0.5f, 0.5f}};
    for (const auto& c : cases)
    {
        anim.mData.mScales[4] = c.scale;
        cJXAutoRefCount<cQ3DModelInstanceAnimatedSprite> sprite = Loaded();
        ASSERT_TRUE(sprite);
        sprite->Draw(&renderer, false);
        const cAnimatedSpriteTextureData& cell = sprite->GetCurrentCell();
        EXPECT_EQ(cell.mWidth, 24 * c.factor) << c.scale;
        EXPECT_EQ(cell.mHeight, 16 * c.factor);
        EXPECT_EQ(cell.mAnchorX, 12 * c.factor);
        EXPECT_EQ(cell.mAnchorY, 10 * c.factor);
    }
}

TEST_F(SpriteInstances, TheQuadCoversItsCellInScreenPixelsAnchoredOnThePosition)
{
    UseTable(OneEntry(kCell));
    cJXAutoRefCount<cQ3DModelInstanceAnimatedSprite> sprite = Loaded();
    ASSERT_TRUE(sprite);
    const cQ3DVector3 position{30, 2, 40};
    sprite->SetPosition(position);
    sprite->Draw(&renderer, false);
    ASSERT_EQ(renderer.mDrawn.size(), 1u);
    // The corners seen along the camera's right and up axes, in pixels.
    const cQ3DMatrix3& view = renderer.mpCamera->LocalXform().rotation;
    // The anchor (12, 10) is measured from the cell's top left corner: left is -12, right 24 - 12,
    // top 10 and bottom 10 - 16 = -6.
    const float want[4][2] = {{-12, 10}, {-12, -6}, {12, -6}, {12, 10}};
    const cQ3DSpriteVertex* v = renderer.mDrawn[0].mVertices;
    for (int corner = 0; corner < 4; ++corner)
    {
        // The third camera axis is left out: the quad is shifted along it towards the viewer,
        // which does not change its place on the screen.
        const cQ3DVector3 offset = cQ3DVector3{v[corner].x, v[corner].y, v[corner].z} - position;
        EXPECT_NEAR(offset.dot(view.GetColumn(0)) / renderer.mPixelWorldSize, want[corner][0], 1e-4)
            << corner;
        EXPECT_NEAR(offset.dot(view.GetColumn(1)) / renderer.mPixelWorldSize, want[corner][1], 1e-4)
            << corner;
    }
    // Moved towards the viewer until the bottom edge stands on the position.
    EXPECT_NEAR(v[1].y, position.y, 1e-5);
    cQ3DBoundingBox bounds;
    sprite->GetWorldBounds(bounds);
    EXPECT_NEAR(bounds.minimum.x, position.x - 12 * renderer.mPixelWorldSize, 1e-4);
    EXPECT_NEAR(bounds.maximum.y, v[0].y, 1e-5);

    cVQMPickContext pick;
    // The ray starts 10 above and 10 in front of the quad's centre. Its direction is not of unit
    // length; with -20 on both axes it reaches the centre halfway along.
    pick.mOrigin[0] = (v[0].x + v[2].x) / 2;
    pick.mOrigin[1] = (v[0].y + v[2].y) / 2 + 10;
    pick.mOrigin[2] = (v[0].z + v[2].z) / 2 + 10;
    pick.mDirection[1] = -20;
    pick.mDirection[2] = -20;
    EXPECT_TRUE(sprite->Pick(&pick));
    pick.mOrigin[0] += 100;
    EXPECT_FALSE(sprite->Pick(&pick));
}

TEST_F(SpriteInstances, ALevelCameraLeavesTheQuadUnlifted)
{
    // With a height of 10 and the anchor at 10 the bottom edge already lies on the position. No
    // shift is needed, and z stays 0.
    UseTable(OneEntry(CellAt(0, 24, 10)));
    cJXAutoRefCount<cQ3DModelInstanceAnimatedSprite> sprite = Loaded();
    ASSERT_TRUE(sprite);
    // Under the identity the camera looks level, so moving the quad along the view axis could not
    // raise it at all.
    renderer.mpCamera->MakeIdentity();
    sprite->Draw(&renderer, false);
    const cQ3DSpriteVertex* v = sprite->GetVertices();
    const float want[4][2] = {{-12, 10}, {-12, 0}, {12, 0}, {12, 10}};
    for (int corner = 0; corner < 4; ++corner)
    {
        EXPECT_FLOAT_EQ(v[corner].x / renderer.mPixelWorldSize, want[corner][0]) << corner;
        EXPECT_FLOAT_EQ(v[corner].y / renderer.mPixelWorldSize, want[corner][1]) << corner;
        EXPECT_EQ(v[corner].z, 0.0f) << corner;
    }
}

TEST_F(SpriteInstances, AMoveAloneRecomputesOnlyTheVertices)
{
    UseTable(FourDirections());
    cJXAutoRefCount<cQ3DModelInstanceAnimatedSprite> sprite = Loaded();
    ASSERT_TRUE(sprite);
    // Unturned, the sprite faces along +z: a heading of a quarter turn.
    sprite->Draw(&renderer, false);
    EXPECT_FLOAT_EQ(sprite->GetVertices()[0].u, 24 / 64.0f);
    // Copied by value, since the next draw writes new corners into the sprite's own vertices.
    const cQ3DSpriteVertex before = sprite->GetVertices()[1];

    // Turned to face +x and moved; a changed pixel size would show new corners.
    renderer.mPixelWorldSize *= 2;
    sprite->SetOrientation(cQ3DVector3{-100, kPi / 2, -100});
    sprite->SetPosition({5, 0, 7});
    sprite->Draw(&renderer, false);
    const cQ3DSpriteVertex after = sprite->GetVertices()[1];
    EXPECT_FLOAT_EQ(after.u, before.u);
    // Exactly the movement is added. Had the doubled pixel size been used, the distance of this
    // corner from the position would have doubled as well.
    EXPECT_FLOAT_EQ(after.x, before.x + 5);
    EXPECT_FLOAT_EQ(after.z, before.z + 7);

    // A new frame looks the cell up again, for the new heading.
    sprite->SetFrame(1);
    sprite->Draw(&renderer, false);
    // Facing +x is direction 0, whose cells start at x 0, so its frame 1 lies at x 24. Under the
    // old direction 1 frame 1 would have gone on to the next row, at u 0. The equal value thus
    // does prove the new heading.
    EXPECT_FLOAT_EQ(sprite->GetVertices()[0].u, 24 / 64.0f);
    // A new frame changes the cell but not the corners' size: the doubled pixel size still has no
    // effect.
    EXPECT_FLOAT_EQ(sprite->GetVertices()[1].x, after.x);
    // A new rotation also recomputes the corners.
    renderer.mRotation = 1;
    sprite->Draw(&renderer, false);
    // Direction 3's cells start at x 20: frame 1 goes on to the next row.
    EXPECT_FLOAT_EQ(sprite->GetVertices()[0].u, 0);
    EXPECT_FLOAT_EQ(sprite->GetVertices()[0].v, 16 / 64.0f);
    EXPECT_NE(sprite->GetVertices()[1].x, after.x);
}

TEST_F(SpriteInstances, LoadingFailsWithoutEveryTableAndTheSheet)
{
    UseTable(OneEntry(kCell));
    // One zoom without its table is enough for loading to fail, even though the other four have
    // theirs.
    anim.mData.mTableInstances[3] = 999;
    EXPECT_FALSE(Loaded());
    // Names a valid table for every zoom again, so that the unknown sheet is the only thing left
    // to fail on.
    UseTable(OneEntry(kCell));
    anim.mData.mSheetInstance = 0x78;
    // Made by hand because Loaded drops a sprite that failed, while the checks below look at its
    // state afterwards.
    cJXAutoRefCount<cQ3DModelInstanceAnimatedSprite> sprite(new cQ3DModelInstanceAnimatedSprite);
    EXPECT_FALSE(sprite->LoadSpriteResource(&anim));
    EXPECT_FALSE(sprite->LoadSpriteResource(nullptr));
    // The count comes from the first, failed load; the attempt with null does not reset it.
    EXPECT_EQ(sprite->GetFrameCount(), 4) << "the frame count stays as read";
    sprite->Draw(&renderer, false);
    EXPECT_TRUE(renderer.mDrawn.empty());
    uint32 sort = 1;
    EXPECT_EQ(sprite->GetSortValue(sort), 0u);
}

TEST_F(SpriteInstances, AnimationsByKeyMakeSpritesThroughTheResourceManager)
{
    // The two farthest zooms use the table under the animation's own instance.
    segment->Put({kTableTag, kTableGroup, 100}, Build(OneEntry(kCell)));
    segment->Put({kTableTag, kTableGroup, 105}, Build(OneEntry(kCell)));
    cAnim stored;
    stored.mSheetGroup = kSheetGroup;
    stored.mSheetInstance = kSheetInstance;
    stored.mTableGroup = kTableGroup;
    // Under instance 100 the stored 5 leads to table 105, and the two zeros to table 100. Both
    // have to be in the segment, since loading needs a table for each zoom.
    stored.mTables = {0, 0, 5, 5, 5};
    stored.mFrameCount = 3;
    segment->Put({kAnimTag, 1, 100}, Build(stored));

    cIQ3DModelInstanceAnimated* made = nullptr;
    ASSERT_TRUE(GetSpriteAnimFromResourceKey({kAnimTag, 1, 100}, &made));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetFrameCount(), 3);
    made->AsModelInstance()->Draw(&renderer, false);
    EXPECT_EQ(renderer.mDrawn.size(), 1u);
    uint32 sort = 0;
    EXPECT_EQ(made->GetSortValue(sort), kSheetInstance);

    // The failing call below sets its result to null, so the pointer is kept here; otherwise the
    // first sprite could no longer be released.
    cIQ3DModelInstanceAnimated* first = made;
    EXPECT_FALSE(GetSpriteAnimFromResourceKey({kAnimTag, 1, 101}, &made));
    EXPECT_EQ(made, nullptr);
    first->Release();
}

TEST_F(SpriteInstances, OpacityAndHighlightReachTheDrawnAttributes)
{
    UseTable(OneEntry(kCell));
    cJXAutoRefCount<cQ3DModelInstanceAnimatedSprite> sprite = Loaded();
    ASSERT_TRUE(sprite);
    // The steps run in order on one sprite and build on each other. -100 keeps the opacity set
    // before, here 0.5, while -200 goes back to opaque. 0.995 already counts as opaque, so it
    // gives a value of 1 without fading. Switching off ignores the number passed along.
    const struct
    {
        bool enable;
        float opacity;
        bool fade;
        float value;
    } steps[] = {{true, 0.5f, true, 0.5f},   {true, -100, true, 0.5f}, {true, 0.995f, false, 1},
                 {true, 0.25f, true, 0.25f}, {true, -200, false, 1},   {false, 0.25f, false, 1}};
    for (const auto& s : steps)
    {
        EXPECT_TRUE(sprite->SetOpacity(s.enable, s.opacity));
        const VQMDrawAttributes attributes = sprite->GetDrawAttributes();
        EXPECT_EQ(bool(attributes.mFlags & VQMDrawAttributes::kFade), s.fade) << s.opacity;
        EXPECT_EQ(attributes.mValue, s.value) << s.opacity;
    }
    // These two setters return true only when the value changes, unlike SetOpacity, which returned
    // true in every step above, the one that kept the old value included.
    EXPECT_TRUE(sprite->SetHighlight(3));
    EXPECT_FALSE(sprite->SetHighlight(3));
    EXPECT_TRUE(sprite->SetSelfIlluminated(true));
    EXPECT_FALSE(sprite->SetSelfIlluminated(true));
    sprite->Draw(&renderer, false);
    ASSERT_EQ(renderer.mDrawn.size(), 1u);
    // An exact comparison of the flags: the last opacity step switched fading off, so its bit must
    // be missing.
    EXPECT_EQ(renderer.mDrawn[0].mAttributes.mFlags,
              VQMDrawAttributes::kHighlighted | VQMDrawAttributes::kAttributeColor);
    EXPECT_EQ(sprite->GetProperties(), cIQ3DModelInstance::kPropertyDynamic);
}

TEST_F(SpriteInstances, FramesStepByThePlayModeAndTheRateIsKeptAsGiven)
{
    UseTable(OneEntry(kCell));
    cJXAutoRefCount<cQ3DModelInstanceAnimatedSprite> sprite = Loaded();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->GetAutoFrameRate(), 0.001f);
    // The rate is stored unchecked, so a negative one comes back unchanged.
    sprite->SetAutoFrameRate(-200);
    EXPECT_EQ(sprite->GetAutoFrameRate(), -200.0f);
    EXPECT_FALSE(sprite->SetFrameset(0));
    EXPECT_EQ(sprite->GetAnimInfo(), nullptr);
    EXPECT_EQ(sprite->GetResModel(), nullptr);

    // At 0.5 the first call leaves 0.5 and steps nothing, returning 0. The second adds 1, takes
    // one frame off the 1.5 and returns 2. The third reaches 4 but still moves a single frame, and
    // what is left over is cut to 1.
    sprite->SetAutoFrameRate(0.5f);
    EXPECT_EQ(sprite->DoAutoFrameUpdate(1), 0);
    EXPECT_EQ(sprite->DoAutoFrameUpdate(2), 2);
    EXPECT_EQ(sprite->GetFrame(), 1);
    EXPECT_FLOAT_EQ(sprite->GetFrameAccumulator(), 0.5f);
    EXPECT_EQ(sprite->DoAutoFrameUpdate(7), 2);
    EXPECT_EQ(sprite->GetFrame(), 2);
    EXPECT_FLOAT_EQ(sprite->GetFrameAccumulator(), 1.0f);
    // Frames are stored as they come, beyond the frame count too.
    EXPECT_TRUE(sprite->SetFrame(9));
    EXPECT_EQ(sprite->GetFrame(), 9);
}

TEST(FrameStepper, EachPlayModeTurnsAtTheEndsItsOwnWay)
{
    using tStepper = cQ3DFrameStepper;
    // At the last of four frames a loop goes to 0 and a bounce turns round to 2. Playing once
    // gives kNoFrame and sets the direction to 0, and a direction of 0 stops a loop too. With a
    // single frame there is no next one, and the direction is left as it was.
    const struct
    {
        uint8 mode;
        int8 direction;
        int current, count;
        int next;
        int8 directionAfter;
    } cases[] = {
        {tStepper::kLoop, 1, 3, 4, 0, 1},
        {tStepper::kLoop, -1, 0, 4, 3, -1},
        {tStepper::kLoop, 1, 1, 4, 2, 1},
        {tStepper::kBounce, 1, 3, 4, 2, -1},
        {tStepper::kBounce, -1, 0, 4, 1, 1},
        {tStepper::kBounce, -1, 2, 4, 1, -1},
        {tStepper::kPlayOnce, 1, 3, 4, tStepper::kNoFrame, 0},
        {tStepper::kPlayOnce, -1, 0, 4, tStepper::kNoFrame, 0},
        {tStepper::kLoop, 0, 1, 4, tStepper::kNoFrame, 0},
        {tStepper::kLoop, 1, 0, 1, tStepper::kNoFrame, 1},
        {tStepper::kBounce, 1, 0, 1, tStepper::kNoFrame, 1},
    };
    for (const auto& c : cases)
    {
        tStepper stepper;
        stepper.mPlayMode = c.mode;
        stepper.mDirection = c.direction;
        // A value no mode produces by itself, so that the check below can tell kept from cleared:
        // playing once clears it on reaching the end, while a loop that has no next frame keeps
        // it.
        stepper.mAccumulator = 0.75f;
        EXPECT_EQ(stepper.NextFrame(c.current, c.count), c.next) << int(c.mode) << " at " << c.current;
        EXPECT_EQ(stepper.mDirection, c.directionAfter) << int(c.mode) << " at " << c.current;
        EXPECT_EQ(stepper.mAccumulator, c.mode == tStepper::kPlayOnce ? 0.0f : 0.75f);
    }
}

TEST(FrameStepper, ElapsedTimeStepsAtMostOneFrameACall)
{
    // 0.5 x 7 makes 3.5 frames, of which one is stepped. The remaining 2.5 are cut to 1, so a long
    // pause does not leave a queue of frames to catch up on. A rate of 0 does not step however
    // much time passes.
    const struct
    {
        float rate, elapsed;
        int result;
        float accumulator;
        int steps;
    } cases[] = {{0.5f, 3, 2, 0.5f, 1}, {0.5f, 7, 2, 1.0f, 1}, {0.5f, 1, 0, 0.5f, 0}, {0, 100, 0, 0, 0}};
    for (const auto& c : cases)
    {
        cQ3DFrameStepper stepper;
        stepper.mRate = c.rate;
        int steps = 0;
        // The callback stands for the frame change, so counting its calls shows that even a large
        // elapsed time triggers it once.
        EXPECT_EQ(stepper.AutoUpdate(c.elapsed, [&] { ++steps; }), c.result);
        EXPECT_FLOAT_EQ(stepper.mAccumulator, c.accumulator);
        EXPECT_EQ(steps, c.steps);
    }
}
