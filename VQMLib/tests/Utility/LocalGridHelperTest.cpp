/*
 * Checks a grid helper against a fake effects manager and a terrain whose cell width a test can
 * change. The fixture puts both into the WL globals before a test body runs and clears them
 * afterwards, so the helper finds them there and not through its arguments. Tests drive the
 * helper, then read what the fake effect recorded: its name, its starts and stops, its reference
 * count and its transform.
 */
#include "Q3DLib/cQ3DVector3.h"
#include "VQMLib/Utility/cVQMLocalGridHelper.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FakeVisualEffects.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"

#include <gtest/gtest.h>

namespace
{
class cCellWidthTerrain : public cNullTRNTerrain
{
public:
    // A plain member of the fixture stands behind this object, so the count is a constant and
    // Release must not delete it.
    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    float CellWidth() override { return mCellWidth; }

    float mCellWidth = 16.0f;
};

class LocalGridHelper : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WL::spEffectsManager = &mEffects;
        WL::spTerrainMap = &mTerrain;
    }
    void TearDown() override
    {
        // Cleared because the fakes die with the fixture; a pointer left here would dangle, and
        // the test without a manager relies on finding none.
        WL::spEffectsManager = nullptr;
        WL::spTerrainMap = nullptr;
    }

    // Relies on Init having made an effect: at(0) throws when the list is empty, where operator[]
    // would be undefined.
    cFakeVisualEffect& Effect() { return *mEffects.mMade.at(0); }

    cFakeEffectsManager mEffects;
    cCellWidthTerrain mTerrain;
};
} // namespace

TEST(LocalGridHelperAlone, WithoutAnEffectsManagerHasNoEffectAndDoesNothing)
{
    cVQMLocalGridHelper helper;
    helper.Init();
    helper.ShowEffect(true);
    helper.SetPosition({1, 2, 3});
    EXPECT_EQ(helper.GetEffect(), nullptr);
    helper.Shutdown();
}

TEST_F(LocalGridHelper, MakesItsEffectOnceAndShowsAndHidesIt)
{
    cVQMLocalGridHelper helper;
    helper.Init();
    helper.Init();
    ASSERT_EQ(mEffects.mMade.size(), 1u);
    EXPECT_EQ(Effect().mName, "local_grid");
    helper.ShowEffect(true);
    helper.ShowEffect(true);
    EXPECT_TRUE(Effect().mStarted);
    helper.ShowEffect(false);
    helper.ShowEffect(false);
    EXPECT_EQ(Effect().mTransitions.size(), 2u) << "one start, one stop";
    helper.ShowEffect(true);
    helper.Shutdown();
    EXPECT_FALSE(Effect().mStarted) << "stopped before it is let go";
    EXPECT_EQ(Effect().mRefCount, 0u);
    EXPECT_EQ(helper.GetEffect(), nullptr);
}

// Each horizontal coordinate drops to its cell's lower corner and gains a sixteenth of a cell; y
// passes through. With cells of 16, 37.5 lies in cell 2, so 32 + 1 = 33. The division must round
// down, not toward zero: -0.5 lies in cell -1, giving -16 + 1 = -15. The expected scale is sixteen
// times the cell width.
TEST_F(LocalGridHelper, SnapsToTheCellCornerPlusASixteenthOfACell)
{
    const struct
    {
        float cellWidth;
        cQ3DVector3 position;
        cQ3DVector3 snapped;
        float scale;
        uint8 parts;
    } cases[] = {
        {16.0f, {37.5f, 4.0f, 70.0f}, {33.0f, 4.0f, 65.0f}, 256.0f, 0x3},
        {16.0f, {32.0f, 0.0f, 0.0f}, {33.0f, 0.0f, 1.0f}, 256.0f, 0x3},
        {16.0f, {-0.5f, 1.0f, 15.99f}, {-15.0f, 1.0f, 1.0f}, 256.0f, 0x3},
        {0.0625f, {0.1f, 2.0f, 0.2f}, {0.0625f + 0.00390625f, 2.0f, 0.1875f + 0.00390625f}, 1.0f, 0x1},
    };
    cVQMLocalGridHelper helper;
    helper.Init();
    for (const auto& each : cases)
    {
        mTerrain.mCellWidth = each.cellWidth;
        helper.SetPosition(each.position);
        const cQ3DTransform& placed = Effect().mSourceTransform;
        EXPECT_FLOAT_EQ(placed.translation.x, each.snapped.x) << each.position.x;
        EXPECT_FLOAT_EQ(placed.translation.y, each.snapped.y);
        EXPECT_FLOAT_EQ(placed.translation.z, each.snapped.z) << each.position.z;
        EXPECT_EQ(placed.scale, each.scale);
        EXPECT_EQ(placed.partMask, each.parts);
        EXPECT_EQ(placed.rotation, cQ3DMatrix3::Identity());
    }
    helper.Shutdown();
}
