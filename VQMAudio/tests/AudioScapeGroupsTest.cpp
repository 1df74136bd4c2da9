/*
 * Follows the life of sound groups in a layer: instances join, move and leave, the group's centre
 * is the average of their positions, and its sounds start and stop with its instance count. The
 * tests drive the manager through the fixture and check both the centres and the recorded start,
 * stop and position events. A last test covers the rounding of positions to whole metres.
 */
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMAudio/VQMSoundEvents.h"
#include "VQMAudio/cVQMAudioScapeOutbox.h"
#include "VQMAudio/tests/AudioScapeFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using nVQMSoundEvent::kSetSoundPosition;
using nVQMSoundEvent::kStartSound;
using nVQMSoundEvent::kStopSound;

class AudioScapeGroups : public AudioScapeFixture
{
};

// A group takes what lies up to its radius away, in x, y and z; of two as
// near, the earlier one.
TEST_F(AudioScapeGroups, AnInstanceJoinsTheNearestGroupWithinItsRadiusAndTheEarlierOnATie)
{
    ASSERT_TRUE(Layer(kLayer, 0, 10.0f));
    ASSERT_TRUE(Insert(1, 0.0f));
    ASSERT_TRUE(Insert(2, 20.0f));
    // Joins the first group, whose centre moves from 0 to 5.
    ASSERT_TRUE(Insert(3, 10.0f));       // 10 m from both
    // Six metres in x and eight in y make exactly 10, which still counts as within the radius. The
    // centre becomes {23, 4, 0}.
    ASSERT_TRUE(Insert(4, 26.0f, 8.0f)); // 10 m from the second
    // Out of reach of both groups in z alone, so it starts a third.
    ASSERT_TRUE(Insert(5, 0.0f, 0.0f, -10.5f));
    const std::vector<cQ3DVector3> centres = Centres();
    ASSERT_EQ(centres.size(), 3u);
    EXPECT_EQ(centres[0], (cQ3DVector3{5.0f, 0.0f, 0.0f}));
    EXPECT_EQ(centres[1], (cQ3DVector3{23.0f, 4.0f, 0.0f}));
    EXPECT_EQ(centres[2], (cQ3DVector3{0.0f, 0.0f, -10.5f}));
}

// A sound of 10 to 49 instances plays from the 10th to the 49th.
TEST_F(AudioScapeGroups, ASoundPlaysWhileTheGroupsCountLiesInItsRange)
{
    // The radius is wide enough to hold every instance of this test in a single group.
    ASSERT_TRUE(Layer(kLayer, 0, 1000.0f));
    ASSERT_TRUE(mScape->RegisterLayerSound(kLayer, kSound, true, 0, 10, 49));
    // A sound can be registered once in a layer; another range does not make it a new one.
    EXPECT_FALSE(mScape->RegisterLayerSound(kLayer, kSound, true, 0, 1, 5));
    struct tStep
    {
        bool insert;
        uint32 instances; // afterwards
        size_t starts;
        size_t stops;
    };
    // Passing 49 stops the sound and falling back to 49 starts it again, so it has two starts by
    // the end. The second stop comes on dropping to 9.
    const tStep steps[] = {{true, 9, 0, 0},   {true, 10, 1, 0},  {true, 49, 1, 0}, {true, 50, 1, 1},
                           {false, 49, 2, 1}, {false, 10, 2, 1}, {false, 9, 2, 2}};
    uint32 held = 0;
    for (const tStep& step : steps)
    {
        // Only one of the two loops runs in a step. IDs are handed out as held + 1, so the newest
        // instance has the ID held and is removed first.
        for (; step.insert && held < step.instances; ++held)
            ASSERT_TRUE(Insert(held + 1, float(held % 7)));
        for (; !step.insert && held > step.instances; --held)
            ASSERT_TRUE(mScape->RemoveInstance(kLayer, held));
        EXPECT_EQ(StartsOf(kSound), step.starts) << step.instances;
        EXPECT_EQ(Posted(kStopSound).size(), step.stops) << step.instances;
    }
}

TEST_F(AudioScapeGroups, AnInstanceIDIsOnceALayerUnlessItKeepsPositionsOnly)
{
    ASSERT_TRUE(Layer(kLayer, 0, 10.0f));
    ASSERT_TRUE(Insert(7, 0.0f));
    // Refused for its ID alone: 500 m away it would otherwise have started a second group.
    EXPECT_FALSE(Insert(7, 500.0f));
    EXPECT_EQ(Centres().size(), 1u);

    // Without records nothing plays the own sound of one instance or more.
    constexpr uint32 kPositions = 0x1001;
    ASSERT_TRUE(Layer(kPositions,
                      cIVQMAudioScapeManager::kFlagPositionsOnly | cIVQMAudioScapeManager::kFlagOwnSound,
                      10.0f));
    // Both insertions under the same ID count, as the centre of 1 shows. The price is that neither
    // can be removed later, since no record says where it went.
    EXPECT_TRUE(Insert(7, 0.0f, 0.0f, 0.0f, kPositions));
    EXPECT_TRUE(Insert(7, 2.0f, 0.0f, 0.0f, kPositions));
    EXPECT_FALSE(mScape->RemoveInstance(kPositions, 7));
    EXPECT_EQ(Centres(kPositions), (std::vector<cQ3DVector3>{{1.0f, 0.0f, 0.0f}}));
    EXPECT_EQ(StartsOf(kPositions), 0u);
    EXPECT_FALSE(mScape->CreateLayer(cJXString("again"), kPositions, 0, 1.0f));
}

// The group's last instance takes the group and every sound it plays, the
// one given at insertion included.
TEST_F(AudioScapeGroups, TheLastInstanceLeavingDeletesTheGroupAndStopsItsSounds)
{
    ASSERT_TRUE(Layer(kLayer, cIVQMAudioScapeManager::kFlagOwnSound, 10.0f));
    // Starts two sounds for the new group: the layer's own and the one given here.
    ASSERT_TRUE(mScape->InsertInstance(kLayer, kSound, false, 1, cQ3DVector3{4.0f, 0.0f, 0.0f}, 3.0f));
    ASSERT_TRUE(Insert(2, 6.0f));
    const uint32 own = CopyOf(kLayer);
    const uint32 given = CopyOf(kSound);
    ASSERT_NE(own, 0u);
    ASSERT_NE(given, 0u);
    EXPECT_NE(own, given);
    // One position at the start and one when the second instance moved the centre.
    EXPECT_EQ(Count(kSetSoundPosition, own), 2u);
    // The x coordinate of the latest position: the average of 4 and 6.
    EXPECT_EQ(Posted(kSetSoundPosition).back().data[1], 5u);

    ASSERT_TRUE(mScape->RemoveInstance(kLayer, 2));
    EXPECT_TRUE(Posted(kStopSound).empty());
    ASSERT_TRUE(mScape->RemoveInstance(kLayer, 1));
    EXPECT_EQ(Count(kStopSound, own), 1u);
    EXPECT_EQ(Count(kStopSound, given), 1u);
    EXPECT_TRUE(Centres().empty());
    EXPECT_FALSE(mScape->RemoveInstance(kLayer, 1));
    EXPECT_FALSE(mScape->RemoveInstance(0x999, 1));
}

TEST_F(AudioScapeGroups, AnUnknownLayerBecomesANamelessOneThatPlaysItsOwnID)
{
    constexpr uint32 kUnknown = 0x4321;
    // The manager creates the layer on this first insertion. The instance at 50 joins the first
    // group and moves its centre to 25; the one at 100.5 is then 75.5 m away and starts a second
    // group.
    ASSERT_TRUE(Insert(1, 0.0f, 0.0f, 0.0f, kUnknown));
    ASSERT_TRUE(Insert(2, 50.0f, 0.0f, 0.0f, kUnknown));
    ASSERT_TRUE(Insert(3, 100.5f, 0.0f, 0.0f, kUnknown));
    EXPECT_EQ(Centres(kUnknown).size(), 2u);
    EXPECT_EQ(StartsOf(kUnknown), 2u);
    EXPECT_EQ(mScape->GetLayerFlags(kUnknown), cIVQMAudioScapeManager::kFlagOwnSound);
    for (const auto& start : Posted(kStartSound))
        EXPECT_EQ(start.data[2], 0u) << "pauses with the simulation";
}

// A move within the radii keeps the group; one beyond them starts a new one.
TEST_F(AudioScapeGroups, AnInstanceMovingBeyondItsGroupsReachJoinsAnotherGroup)
{
    ASSERT_TRUE(Layer(kLayer, cIVQMAudioScapeManager::kFlagOwnSound, 10.0f));
    ASSERT_TRUE(Insert(1, 0.0f));
    ASSERT_TRUE(Insert(2, 4.0f));
    // The centre follows the instance, to the average of 0 and 16.
    EXPECT_TRUE(mScape->UpdateInstance(kLayer, 2, cQ3DVector3{16.0f, 0.0f, 0.0f}, 2.0f));
    EXPECT_EQ(Centres(), (std::vector<cQ3DVector3>{{8.0f, 0.0f, 0.0f}}));
    // Now the instance leaves: the old group's centre returns to 0, and a new group at 30 starts
    // its own copy of the sound.
    EXPECT_TRUE(mScape->UpdateInstance(kLayer, 2, cQ3DVector3{30.0f, 0.0f, 0.0f}, 2.0f));
    EXPECT_EQ(Centres(), (std::vector<cQ3DVector3>{{0.0f, 0.0f, 0.0f}, {30.0f, 0.0f, 0.0f}}));
    EXPECT_EQ(StartsOf(kLayer), 2u);
    // An unknown instance or layer is answered with true, though there is nothing to move, and the
    // layer's groups stay as they were.
    EXPECT_TRUE(mScape->UpdateInstance(kLayer, 99, cQ3DVector3{}, 0.0f));
    EXPECT_TRUE(mScape->UpdateInstance(0x999, 1, cQ3DVector3{}, 0.0f));
    EXPECT_EQ(Centres().size(), 2u);
}

TEST_F(AudioScapeGroups, ClearingKeepsTheGroupsOnlyWhereAskedAndDestroyingTouchesNoOtherLayer)
{
    constexpr uint32 kKeeping = 0x1001;
    ASSERT_TRUE(Layer(kLayer, cIVQMAudioScapeManager::kFlagOwnSound, 10.0f));
    ASSERT_TRUE(Layer(kKeeping,
                      cIVQMAudioScapeManager::kFlagOwnSound | cIVQMAudioScapeManager::kFlagKeepGroupsOnClear,
                      10.0f));
    // The same IDs serve in both layers, since an ID has to be unique only within its layer.
    for (uint32 layer : {kLayer, kKeeping})
    {
        ASSERT_TRUE(Insert(1, 0.0f, 0.0f, 0.0f, layer));
        ASSERT_TRUE(Insert(2, 100.0f, 0.0f, 0.0f, layer));
    }

    // Called this way, it forgets the instances but leaves the groups and their sounds, even in
    // kLayer, which has no flag to keep them. The failed removal below shows that the records are
    // gone.
    EXPECT_TRUE(mScape->ClearAllLayers(0, true));
    EXPECT_TRUE(Posted(kStopSound).empty());
    EXPECT_EQ(Centres(kLayer).size(), 2u);
    EXPECT_FALSE(mScape->RemoveInstance(kLayer, 1));

    // Fills one of the two emptied groups again. The clear that follows keeps that group and
    // deletes the one still empty, hence a single stop.
    ASSERT_TRUE(Insert(3, 0.0f, 0.0f, 0.0f, kKeeping));
    EXPECT_TRUE(mScape->ClearLayer(kKeeping));
    EXPECT_EQ(Centres(kKeeping), (std::vector<cQ3DVector3>{{0.0f, 0.0f, 0.0f}}));
    EXPECT_EQ(Posted(kStopSound).size(), 1u);
    // Without the flag both groups go, adding two stops to the one before.
    EXPECT_TRUE(mScape->ClearLayer(kLayer));
    EXPECT_TRUE(Centres(kLayer).empty());
    EXPECT_EQ(Posted(kStopSound).size(), 3u);
    EXPECT_FALSE(mScape->ClearLayer(0x999));

    EXPECT_TRUE(mScape->DestroyLayer(kLayer));
    EXPECT_FALSE(mScape->DestroyLayer(kLayer));
    EXPECT_EQ(mScape->GetLayerFlags(kKeeping),
              cIVQMAudioScapeManager::kFlagOwnSound | cIVQMAudioScapeManager::kFlagKeepGroupsOnClear);
    EXPECT_TRUE(mScape->DestroyLayer(kKeeping));
    // The fourth stop is for the group kKeeping still had; kLayer had none left to stop.
    EXPECT_EQ(Posted(kStopSound).size(), 4u);
    EXPECT_EQ(mScape->GetLayerCount(), 0);
}

// The sound manager takes whole metres: a coordinate it cannot hold is
// kept at the nearest it can.
TEST(AudioScapeOutbox, PositionsGoOutAsWholeMetresWithinInt32)
{
    // Fractions are cut off towards zero, so -1.9 gives -1 and not -2. NaN becomes 0, and
    // infinities end at the limits. The last case is the largest float below 2^31 and must pass
    // unchanged.
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const struct
    {
        float metres;
        int32 whole;
    } cases[] = {{1.9f, 1},
                 {-1.9f, -1},
                 {std::nanf(""), 0},
                 {3.0e9f, std::numeric_limits<int32>::max()},
                 {-3.0e9f, std::numeric_limits<int32>::min()},
                 {kInf, std::numeric_limits<int32>::max()},
                 {-kInf, std::numeric_limits<int32>::min()},
                 {2147483520.0f, 2147483520}};
    for (const auto& c : cases)
        EXPECT_EQ(cVQMAudioScapeOutbox::WholeMetres(c.metres), c.whole) << c.metres;
}
} // namespace
