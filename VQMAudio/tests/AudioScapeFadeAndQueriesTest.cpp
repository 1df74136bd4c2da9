/*
 * Tests two sides of the audio-scape manager: the volume fade of a new group, and the queries that
 * report where a layer's groups are. The fade tests read the volume events the sound system
 * recorded, tick by tick. The query tests set up groups at known centres and compare the positions
 * written to a caller's buffer, whose count goes in as room and comes back as the number written.
 */
#include "Q3DLib/cQ3DVector3.h"
#include "VQMAudio/VQMSoundEvents.h"
#include "VQMAudio/tests/AudioScapeFixture.h"
#include "VQMLib/Utility/VQMRect.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace
{
using nVQMSoundEvent::kSetSoundVolume;

class AudioScapeFade : public AudioScapeFixture
{
protected:
    // The volumes posted for the copy since the last call.
    std::vector<uint32> VolumesOf(uint32 copy)
    {
        std::vector<uint32> volumes;
        for (const auto& event : Posted(kSetSoundVolume))
            if (event.data[0] == copy)
                volumes.push_back(event.data[1]);
        // Posted returns the whole history at each call, so the volumes handed out before are
        // skipped. For a copy not asked about yet, the map supplies 0 and nothing is skipped.
        std::vector<uint32> fresh(volumes.begin() + long(mSeen[copy]), volumes.end());
        mSeen[copy] = volumes.size();
        return fresh;
    }
    std::map<uint32, size_t> mSeen;
};

// Both parts of the volume step on every tick; a sound starting once the
// group is up starts at full volume.
TEST_F(AudioScapeFade, ANewGroupFadesInOverThirtySevenTicks)
{
    ASSERT_TRUE(Layer(kLayer, cIVQMAudioScapeManager::kFlagOwnSound, 10.0f));
    // With a range of 2 to 2, this sound stays silent until the second instance is inserted at the
    // end of the test.
    ASSERT_TRUE(mScape->RegisterLayerSound(kLayer, kSound, false, 0, 2, 2));
    ASSERT_TRUE(Insert(1, 0.0f));
    const uint32 copy = CopyOf(kLayer);
    EXPECT_EQ(VolumesOf(copy), (std::vector<uint32>{0}));

    // The expected steps fit adding a seventh of what is missing, in whole numbers: 0 + 1024 / 7 =
    // 146, then 146 + 878 / 7 = 271. At 1018 the missing 6 divide to 0, so the 37th tick goes
    // straight to 1024 instead of stalling.
    std::vector<uint32> steps;
    for (int tick = 0; tick < 37; ++tick)
    {
        EXPECT_TRUE(mScape->OnTick(0));
        const std::vector<uint32> posted = VolumesOf(copy);
        // Two equal volumes are posted in a tick, one for each part.
        ASSERT_EQ(posted.size(), 2u) << tick;
        EXPECT_EQ(posted[0], posted[1]);
        steps.push_back(posted[0]);
    }
    EXPECT_EQ(std::vector<uint32>(steps.begin(), steps.begin() + 5),
              (std::vector<uint32>{146, 271, 378, 470, 549}));
    EXPECT_EQ(std::vector<uint32>(steps.end() - 3, steps.end()), (std::vector<uint32>{1017, 1018, 1024}));
    // Once full volume is reached, a further tick posts nothing.
    mScape->OnTick(0);
    EXPECT_TRUE(VolumesOf(copy).empty());

    // One metre away, the instance joins the group and brings its count to 2, which starts kSound.
    // Its first volume is 1024, not the 0 that the layer's own sound began with.
    ASSERT_TRUE(Insert(2, 1.0f));
    EXPECT_EQ(VolumesOf(CopyOf(kSound)), (std::vector<uint32>{1024}));
}

class AudioScapeQueries : public AudioScapeFixture
{
protected:
    void SetUp() override
    {
        AudioScapeFixture::SetUp();
        // The small radius lets centres more than half a metre apart form groups of their own.
        ASSERT_TRUE(Layer(kLayer, 0, 0.5f));
    }
    void Groups(const std::vector<cQ3DVector3>& centres)
    {
        // IDs start at 1 on every call, and a layer refuses an ID it already holds, so a test can
        // call this once only.
        uint32 instance = 1;
        for (const cQ3DVector3& centre : centres)
            ASSERT_TRUE(mScape->InsertInstance(kLayer, instance++, centre, 0.0f));
    }
    std::vector<cQ3DVector3> Distributed(const VQMRect<float>& area, int32 capacity, bool clip = false,
                                         bool* answer = nullptr)
    {
        std::vector<cQ3DVector3> out(64, cQ3DVector3{-1.0f, -1.0f, -1.0f});
        int32 count = capacity;
        // The count is the capacity on the way in and the number of positions on the way out. It
        // must not come back negative, since the resize below casts it to size_t.
        const bool found =
            mScape->GetDistributedGroupPositionsAvg(kLayer, area, out.data(), count, mInstances, clip);
        if (answer)
            *answer = found;
        out.resize(size_t(count));
        return out;
    }
    int32 mInstances = -1;
};

// Over capacity, the centres average per cell of a 3 x 3 grid in bin order.
TEST_F(AudioScapeQueries, TwelveGroupsAtCapacityTenAverageIntoThreeByThreeCells)
{
    // Nine centres, one to each 10 m cell, and three extra ones that test how cells are chosen.
    std::vector<cQ3DVector3> centres;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            centres.push_back({5.0f + 10.0f * column, 0.0f, 5.0f + 10.0f * row});
    centres.push_back({7.0f, 0.0f, 7.0f});
    centres.push_back({35.0f, 0.0f, 5.0f}); // past the right edge: the next row
    centres.push_back({5.0f, 0.0f, 45.0f}); // past the bottom: dropped
    Groups(centres);

    const std::vector<cQ3DVector3> expected = {
        {6.0f, 0.0f, 6.0f},   {15.0f, 0.0f, 5.0f},  {25.0f, 0.0f, 5.0f},
        {20.0f, 0.0f, 10.0f}, {15.0f, 0.0f, 15.0f}, {25.0f, 0.0f, 15.0f},
        {5.0f, 0.0f, 25.0f},  {15.0f, 0.0f, 25.0f}, {25.0f, 0.0f, 25.0f}};
    // Room for ten gives 3 x 3 cells, numbered column + 3 * row. The centre at x = 35 has column 3
    // in row 0, so it lands in cell 3 with {5, 0, 15} and the average is {20, 0, 10}. The one at z
    // = 45 would be cell 12, beyond the last cell, 8.
    EXPECT_EQ(Distributed({0.0f, 0.0f, 30.0f, 30.0f}, 10), expected);
    // The instance count still includes the group whose centre was dropped.
    EXPECT_EQ(mInstances, 12);
    // Clipped, only the centres inside the area count.
    EXPECT_EQ(Distributed({0.0f, 0.0f, 30.0f, 30.0f}, 10, true).size(), 9u);
    // With room for all twelve groups the centres come back as they are. The clipped call above
    // still averages, though only ten centres lie inside, so the room is measured against the
    // layer's groups, not those in the area.
    EXPECT_EQ(Distributed({0.0f, 0.0f, 30.0f, 30.0f}, 12).size(), 12u);
    EXPECT_EQ(Distributed({0.0f, 0.0f, 8.0f, 8.0f}, 12, true),
              (std::vector<cQ3DVector3>{{5.0f, 0.0f, 5.0f}, {7.0f, 0.0f, 7.0f}}));
}

// Cells are at least a metre wide and deep, and no capacity holds none.
TEST_F(AudioScapeQueries, NarrowOrInvertedAreasAndNoCapacityWriteSafely)
{
    Groups(
        {{0.5f, 0.0f, 0.5f}, {1.5f, 0.0f, 0.5f}, {2.5f, 0.0f, 0.5f}, {0.5f, 0.0f, 1.5f}, {9.0f, 0.0f, 9.0f}});
    // Room for four gives 2 x 2 cells, one metre wide instead of half a metre. {2.5, 0, 0.5} has
    // column 2 and so shares cell 2 with {0.5, 0, 1.5}, averaging to {1.5, 0, 1}; {9, 0, 9} falls
    // past the last cell.
    EXPECT_EQ(Distributed({0.0f, 0.0f, 1.0f, 1.0f}, 4),
              (std::vector<cQ3DVector3>{{0.5f, 0.0f, 0.5f}, {1.5f, 0.0f, 0.5f}, {1.5f, 0.0f, 1.0f}}));
    EXPECT_LE(Distributed({30.0f, 30.0f, 0.0f, 0.0f}, 4).size(), 4u);
    EXPECT_TRUE(Distributed({30.0f, 30.0f, 0.0f, 0.0f}, 9, true).empty());
    for (int32 capacity : {0, -5})
    {
        // Starts as true, so that the false checked below can only come from the query.
        bool answer = true;
        EXPECT_TRUE(Distributed({0.0f, 0.0f, 2.0f, 2.0f}, capacity, false, &answer).empty());
        EXPECT_FALSE(answer);
    }
}

TEST_F(AudioScapeQueries, GroupPositionsNeedRoomForEveryGroup)
{
    Groups({{1.0f, 2.0f, 3.0f}, {4.0f, 5.0f, 6.0f}, {7.0f, 8.0f, 9.0f}});
    const cQ3DVector3 untouched{-1.0f, -1.0f, -1.0f};
    std::vector<cQ3DVector3> out(3, untouched);
    // Room for two of three groups: the query fails as a whole and writes no partial result.
    int32 count = 2;
    int32 instances = 0;
    EXPECT_FALSE(mScape->GetGroupPositions(kLayer, out.data(), count, instances));
    EXPECT_EQ(out, std::vector<cQ3DVector3>(3, untouched));
    count = 3;
    EXPECT_TRUE(mScape->GetGroupPositions(kLayer, out.data(), count, instances));
    EXPECT_EQ(out[2], (cQ3DVector3{7.0f, 8.0f, 9.0f}));
    EXPECT_EQ(instances, 3);
    EXPECT_FALSE(mScape->GetGroupPositions(0x999, out.data(), count, instances));
    EXPECT_EQ(count, 0);

    // A layer without groups has nothing to distribute.
    ASSERT_TRUE(Layer(0x1001, 0, 1.0f));
    // The failed call above left 0 here, so the room has to be set again.
    count = 3;
    EXPECT_FALSE(mScape->GetDistributedGroupPositionsAvg(0x1001, {0.0f, 0.0f, 9.0f, 9.0f}, out.data(), count,
                                                         instances, false));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(instances, 0);
}

// Groups near each other when their centres lie closer than the two
// layers' radii together.
TEST_F(AudioScapeQueries, TheIntersectedQueryTakesGroupsNearerThanTheSumOfTheRadii)
{
    constexpr uint32 kOther = 0x1001;
    // 4.5 plus kLayer's 0.5 makes a reach of 5 m. The pair at 100 and 105 is exactly 5 m apart and
    // stays out, while 200 and 204.9 are within reach, as are the origin and z = 4.
    ASSERT_TRUE(Layer(kOther, 0, 4.5f));
    Groups({{0.0f, 0.0f, 0.0f}, {100.0f, 0.0f, 0.0f}, {200.0f, 0.0f, 0.0f}});
    ASSERT_TRUE(mScape->InsertInstance(kOther, 1, cQ3DVector3{105.0f, 0.0f, 0.0f}, 0.0f));
    ASSERT_TRUE(mScape->InsertInstance(kOther, 2, cQ3DVector3{204.9f, 0.0f, 0.0f}, 0.0f));
    ASSERT_TRUE(mScape->InsertInstance(kOther, 3, cQ3DVector3{0.0f, 0.0f, 4.0f}, 0.0f));

    std::vector<cQ3DVector3> out(4);
    int32 count = 4;
    int32 instances = 0;
    const VQMRect<float> area{-10.0f, -10.0f, 210.0f, 10.0f};
    EXPECT_TRUE(mScape->GetDistributedGroupPositionsAvgIntersected(kLayer, kOther, area, out.data(), count,
                                                                   instances, false));
    ASSERT_EQ(count, 2);
    EXPECT_EQ(instances, 2);
    // The positions are those of kLayer's groups, but their order follows the insertion order of
    // the kOther groups they lie near.
    EXPECT_EQ(out[0], (cQ3DVector3{200.0f, 0.0f, 0.0f}));
    EXPECT_EQ(out[1], (cQ3DVector3{0.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(mScape->GetDistributedGroupPositionsAvgIntersected(kLayer, 0x999, area, out.data(), count,
                                                                    instances, false));
    EXPECT_EQ(count, 0);
}
} // namespace
