/*
 * Checks the scrubber effect at three levels: its stored record, the filter that chooses what it
 * may demolish, and the running effect in a fake city. The effect tests set up the description
 * first, then make, place, start and tick an effect, and read what reached the city from the fakes
 * of cWorld. An effect acts when a tick finds it in a cell it has not just acted on, so tests move
 * it or make a new one to see it act again. Stopping, whether asked for or by itself, must give
 * back pauses and map shapes exactly once.
 */
#include "Q3DLib/cQ3DTransform.h"
#include "VQMEffects/Components/cScrubberFilter.h"
#include "VQMEffects/Components/cVQMScrubberEffect.h"
#include "VQMEffects/Records/cVQMScrubberDescription.h"
#include "VQMEffects/tests/RecordStreams.h"
#include "VQMEffects/tests/ScrubberSamples.h"
#include "VQMEffects/tests/ScrubberWorld.h"
#include "VQMLib/Occupants/cIVQMSignpostOccupant.h"
#include "VQMLib/Occupants/cIVQMTextDecalOccupant.h"
#include "VQMLib/tests/Occupants/FilterTestOccupant.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace nRecordStreams;
using namespace nScrubberSamples;
using namespace nScrubberWorld;
using tScrubber = cVQMScrubberDescription;

namespace
{
// Compares the written bytes, so every stored field takes part without being named here, while a
// field that is not written would go unnoticed.
void ExpectSameScrubber(const tScrubber& a, const tScrubber& b)
{
    EXPECT_EQ(Written(a), Written(b));
}

// Marks the translation as the one part in use. A test that needs a turn as well adds it to the
// result with Rotate.
cQ3DTransform At(float x, float z)
{
    cQ3DTransform transform;
    transform.translation = {x, 0.0f, z};
    transform.partMask = cQ3DTransform::kTranslation;
    return transform;
}

// The middle of a city cell, in metres.
float Middle(int cell)
{
    // Cell 3 spans 48 to 64 m, and its middle is 16 * 3 + 8 = 56.
    return 16.0f * float(cell) + 8.0f;
}
} // namespace

TEST(ScrubberRecord, DefaultsAndBothFormsRoundTrip)
{
    const tScrubber defaults;
    EXPECT_EQ(defaults.Type(), kVQMComponentScrubber);
    EXPECT_EQ(defaults.mMapValue, 16.0f);
    EXPECT_EQ(defaults.mDemolishFlags, 1u);

    const tScrubber full = FullScrubber();
    const tBytes bytes = Written(full);
    ASSERT_EQ(bytes.size(), 70u);
    // The record opens with its version as two bytes, low byte first.
    EXPECT_EQ(bytes[0] | bytes[1] << 8, 1);
    tScrubber read;
    ASSERT_TRUE(ReadFrom(bytes, read));
    ExpectSameScrubber(read, full);

    // The first form ends before the spill and the extinguish amount, and
    // takes away those of the record it is read into.
    const tBytes first = FirstForm(bytes);
    ASSERT_EQ(first.size(), 62u);
    // Read on purpose into the object that still holds the full record. Its spill of 1 and amount
    // of 50 would survive if the reader merely skipped the two absent fields.
    ASSERT_TRUE(ReadFrom(first, read));
    EXPECT_EQ(read.mToxic, 0);
    EXPECT_EQ(read.mExtinguishAmount, 0u);
    EXPECT_EQ(read.mPauseDuration, 4.0f);
    EXPECT_EQ(read.mMapSize[1], 3.0f);
}

TEST(ScrubberRecord, TruncatedRecordsFailAndChangeNothing)
{
    // Cutting the current form to 62 bytes gives the length of a complete first form. It must
    // still fail, because the version in its header promises 70.
    const tBytes whole = Written(FullScrubber());
    for (const tBytes& record : {whole, FirstForm(whole)})
        for (size_t length = 0; length < record.size(); ++length)
        {
            tScrubber read;
            // Marker values that differ from those in the record. They show that a failed read
            // leaves the target alone, even when the cut comes after these fields have been
            // parsed.
            read.mDemolishRadius = 5;
            read.mToxic = 6;
            EXPECT_FALSE(ReadFrom(tBytes(record.begin(), record.begin() + length), read)) << length;
            EXPECT_EQ(read.mDemolishRadius, 5) << length;
            EXPECT_EQ(read.mToxic, 6) << length;
        }
}

// Gives each test its own city and description. Effects are local to the test bodies, so they are
// gone before the fixture's members are destroyed.
class Scrubber : public ::testing::Test
{
protected:
    // The test owns the description; its effects only hold it.
    Scrubber() { mDescription.AddRef(); }
    // Lets go of the kept messages while the city and the description still exist.
    void TearDown() override { mWorld.mServer.mPosted.clear(); }

    // A new effect of the description, placed at cell (x, z).
    cJXAutoRefCount<cIVQMComponentEffect> Make(int x = 10, int z = 10)
    {
        // Instantiate hands over a reference of its own. The smart pointer takes a second one
        // first, and then the original is released; in the opposite order the effect could be
        // destroyed before anything held it.
        cIVQMComponentEffect* made = mDescription.Instantiate();
        cJXAutoRefCount<cIVQMComponentEffect> effect(made);
        made->Release();
        PlaceAt(*effect, Middle(x), Middle(z));
        return effect;
    }
    // With an untouched source transform, the effect's own transform is its place in the city.
    void PlaceAt(cIVQMComponentEffect& effect, float x, float z)
    {
        effect.SetTransforms(cQ3DTransform(), At(x, z));
    }
    size_t Posted() const { return mWorld.mServer.Posted(kCellMessage).size(); }

    // Members are destroyed in reverse order, so the world outlives the description declared after
    // it.
    cWorld mWorld;
    tScrubber mDescription;
};

// The effect stands at the effect transform's place within its source.
TEST_F(Scrubber, ActsOncePerCellEnteredAndOnceStandingStill)
{
    mDescription.mMessageType = kCellMessage;
    auto effect = Make(3, 4);
    effect->Start(cIVQMVisualEffect::kTransitionSoft);
    // The first tick acts; the other two find the same cell and do nothing.
    for (int tick = 0; tick < 3; ++tick)
        effect->ApplyEffect(0.1f);
    EXPECT_EQ(Posted(), 1u);

    // Moving 4 m a tick along x from the middle of cell 3 crosses into
    // cells 4 and 5 on ticks 2 and 6.
    for (int tick = 1; tick <= 8; ++tick)
    {
        PlaceAt(*effect, Middle(3) + 4.0f * float(tick), Middle(4));
        effect->ApplyEffect(0.1f);
    }
    ASSERT_EQ(Posted(), 3u);
    const auto posted = mWorld.mServer.Posted(kCellMessage);
    // The second and third data values carry the cell's x and z. The first stays 0 because no
    // owner was set.
    EXPECT_EQ(posted[1]->GetData2(), 4u);
    EXPECT_EQ(posted[2]->GetData2(), 5u);
    EXPECT_EQ(posted[2]->GetData3(), 4u);
    EXPECT_EQ(posted[2]->GetData1(), 0u);

    // A move within a source counts as well.
    effect->SetTransforms(At(16.0f, 0.0f), At(Middle(5), Middle(4)));
    // The source adds 16 m to 88 m, giving x = 104, which is in cell 6. The effect's own transform
    // alone would still mean cell 5.
    effect->ApplyEffect(0.1f);
    EXPECT_EQ(mWorld.mServer.Posted(kCellMessage).back()->GetData2(), 6u);
}

TEST_F(Scrubber, DemolishesTheSquareAroundItsCellClippedToTheCity)
{
    struct tCase
    {
        int x, z;
        int32 radius;
        // Corners in the order x1, z1, x2, z2, both ends included. Radius 1 around (0, 5) would
        // start at x = -1 and is cut to 0.
        VQMRect<int> cells;
    };
    const int last = kCityCells - 1;
    const tCase cases[] = {
        {10, 10, 1, {9, 9, 11, 11}},
        {0, 5, 1, {0, 4, 1, 6}},
        {last, last, 2, {last - 2, last - 2, last, last}},
        // A stored radius this wide once overflowed the square.
        {10, 10, INT32_MAX, {0, 0, last, last}},
    };
    mDescription.mDemolishFlags = 0x1302;
    mDescription.mFlags = tScrubber::kDezone;
    for (const tCase& each : cases)
    {
        mWorld.mDemolition.mCalls.clear();
        mDescription.mDemolishRadius = each.radius;
        // A new effect for each case remembers no cell, so its first tick must act.
        auto effect = Make(each.x, each.z);
        effect->Start(cIVQMVisualEffect::kTransitionSoft);
        effect->ApplyEffect(0.1f);
        ASSERT_EQ(mWorld.mDemolition.mCalls.size(), 1u) << each.radius;
        const cDemolition::cCall& call = mWorld.mDemolition.mCalls[0];
        EXPECT_EQ(call.region.Bounds(), each.cells) << each.x;
        // The bounds alone would also fit a region with holes, so every cell within them is
        // checked.
        for (int x = each.cells.x1; x <= each.cells.x2; ++x)
            for (int z = each.cells.z1; z <= each.cells.z2; ++z)
                EXPECT_TRUE(call.region.IsCellIncluded(x, z));
        EXPECT_TRUE(call.commit);
        EXPECT_EQ(call.privilege, cIVQMDemolition::kPrivilegeSystem);
        EXPECT_EQ(call.flags, 0x1302u);
        EXPECT_TRUE(call.dezone);
        // No cost, list of demolished occupants or source occupant is asked for.
        EXPECT_FALSE(call.extras);
        EXPECT_TRUE(mWorld.mDemolition.mpFilter);
    }

    // Nothing outside the city, and nothing for a radius of 0 or below.
    const tCase nothing[] = {{-5, 10, 1, {}}, {10, 10, 0, {}}, {10, 10, -3, {}}};
    mWorld.mDemolition.mCalls.clear();
    for (const tCase& each : nothing)
    {
        mDescription.mDemolishRadius = each.radius;
        auto effect = Make(each.x, each.z);
        effect->Start(cIVQMVisualEffect::kTransitionSoft);
        effect->ApplyEffect(0.1f);
    }
    EXPECT_TRUE(mWorld.mDemolition.mCalls.empty());
}

TEST(ScrubberFilterTest, SparesSignsAndWhatItsOptionsAndSizesName)
{
    struct tCase
    {
        const char* what;
        uint32 flags;
        // Interface the occupant answers for, or 0 for none. Signposts and text decals are
        // recognised this way and not by their type, which is why they are listed as buildings
        // here.
        uint32 answers;
        uint32 type;
        float size[3];
        // The smallest side must be strictly above the minimum and the largest strictly below the
        // maximum. A maximum of 0 sets no limit, as the plain box of 5 shows.
        float minSize, maxSize;
        bool demolished;
    };
    const uint32 flora = cIVQMOccupant::kTypeFlora;
    const uint32 building = cIVQMOccupant::kTypeBuilding;
    const tCase cases[] = {
        {"plain", 0, 0, building, {5, 5, 5}, 0, 0, true},
        {"signpost", 0, cIVQMSignpostOccupant::kIID, building, {1, 1, 1}, 0, 0, false},
        {"text decal", 0, cIVQMTextDecalOccupant::kIID, building, {1, 1, 1}, 0, 0, false},
        {"road", 0, cIVQMNetworkOccupant::kIID, building, {16, 1, 16}, 0, 0, true},
        {"road, noNetworks",
         tScrubber::kNoNetworks,
         cIVQMNetworkOccupant::kIID,
         building,
         {16, 1, 16},
         0,
         0,
         false},
        {"tree", 0, 0, flora, {2, 6, 2}, 0, 0, true},
        {"tree, noFlora", tScrubber::kNoFlora, 0, flora, {2, 6, 2}, 0, 0, false},
        {"smallest exactly the minimum", 0, 0, building, {10, 30, 20}, 10, 0, false},
        {"smallest above the minimum", 0, 0, building, {10.5f, 30, 20}, 10, 0, true},
        {"largest exactly the maximum", 0, 0, building, {10, 40, 20}, 0, 40, false},
        {"largest below the maximum", 0, 0, building, {10, 39.5f, 20}, 0, 40, true},
    };
    for (const tCase& each : cases)
    {
        tScrubber description;
        description.mFlags = each.flags;
        description.mMinDemolishSize = each.minSize;
        description.mMaxDemolishSize = each.maxSize;
        cJXAutoRefCount<cScrubberFilter> filter(new cScrubberFilter(description));
        cFilterTestOccupant occupant(each.type);
        if (each.answers)
            occupant.mInterfaces.insert(each.answers);
        for (int axis = 0; axis < 3; ++axis)
            occupant.mMax[axis] = each.size[axis];
        EXPECT_EQ(filter->IsOccupantIncluded(&occupant), each.demolished) << each.what;
        // Any reference taken while asking the occupant for an interface must have been returned.
        EXPECT_EQ(occupant.mRefCount, 1u) << each.what;
    }
}

TEST_F(Scrubber, ActsInItsOrderAndNamesItsOwnerInTheMessage)
{
    mDescription.mBurnRadius = 2;
    mDescription.mToxic = 1;
    mDescription.mDemolishRadius = 1;
    mDescription.mExtinguishAmount = 30;
    mDescription.mMessageType = kCellMessage;
    mDescription.mMessageData = 5;
    mDescription.mMapIndex = 1;
    auto effect = Make(7, 9);
    // A pointer wider than 32 bits, so that the message can be seen to carry just its low half,
    // 0x90ABCDEF.
    void* owner = reinterpret_cast<void*>(uintptr_t(0x1234567890ABCDEFull));
    EXPECT_TRUE(effect->SetVoidParams(cVQMScrubberEffect::kOwnerParam, &owner, 1));
    // Parameters the effect does not know are refused, so the caller can tell that they had no
    // effect.
    EXPECT_FALSE(effect->SetVoidParams(12, &owner, 1));
    const float scale = 1.0f;
    EXPECT_FALSE(effect->SetFloatParams(258, &scale, 1));

    effect->Start(cIVQMVisualEffect::kTransitionSoft);
    effect->ApplyEffect(0.1f);
    // The order is part of the behaviour: fire is set before its cause is named, and demolition
    // comes before fires are put out. The 0 in the ignite line is the inner radius.
    EXPECT_EQ(mWorld.mLog, (tLog{"ignite 7 9 0 2", "cause 4", "spill 7 9", "demolish", "extinguish 7 9 30",
                                 "message", "map"}));
    EXPECT_EQ(mWorld.mServer.Posted(kCellMessage).at(0)->GetData1(), 0x90ABCDEFu);
}

// Until the disaster layer and its managers exist, burning, spilling and
// putting out fires do nothing; so without a message server or maps.
TEST_F(Scrubber, MissingServicesAreSkipped)
{
    mDescription.mBurnRadius = 2;
    mDescription.mToxic = 1;
    mDescription.mExtinguishAmount = 30;
    mDescription.mMessageType = kCellMessage;
    mDescription.mMapIndex = 1;
    mDescription.mDemolishRadius = 1;
    // First the layer exists but knows no managers, and the effects manager exists but has no
    // maps. Further down both pointers themselves are null, so each level of the lookup is tried.
    mWorld.mDisasters.mManagers.clear();
    mWorld.mEffects.mpEffectMaps = nullptr;
    WL::spMS2 = nullptr;
    auto effect = Make();
    effect->Start(cIVQMVisualEffect::kTransitionSoft);
    effect->ApplyEffect(0.1f);
    WL::spDisasterLayer = nullptr;
    WL::spEffectsManager = nullptr;
    // A new cell is needed, or the second tick would do nothing and prove nothing.
    PlaceAt(*effect, Middle(11), Middle(10));
    effect->ApplyEffect(0.1f);
    // Stopping has a map shape to deal with as well, and here it must cope without an effects
    // manager.
    effect->Stop(cIVQMVisualEffect::kTransitionHard);
    EXPECT_EQ(mWorld.mLog, (tLog{"demolish", "demolish"}));

    // Without a simulation clock it never starts.
    WL::spSimulator = nullptr;
    auto idle = Make();
    idle->Start(cIVQMVisualEffect::kTransitionSoft);
    EXPECT_FALSE(idle->IsStarted());
}

TEST_F(Scrubber, CarriesItsMapShapeAlongAndTakesItAwayAtStop)
{
    mDescription.mMapIndex = 1;
    mDescription.mMapValue = 9.0f;
    mDescription.mMapSize[0] = mDescription.mMapSize[1] = 1.0f;
    mDescription.mMapFalloff = 1.2f;
    auto effect = Make(10, 10);
    effect->Start(cIVQMVisualEffect::kTransitionSoft);
    effect->ApplyEffect(0.1f);
    // A half-size of 1 cell around (10, 10) covers cells 9 to 11 on both axes.
    EXPECT_EQ(mWorld.mMaps.Raised(), (VQMRect<int>{9, 9, 11, 11}));
    EXPECT_EQ(mWorld.mMaps.At(10, 10), 9.0f);

    PlaceAt(*effect, Middle(11), Middle(10));
    effect->ApplyEffect(0.1f);
    EXPECT_EQ(mWorld.mMaps.Raised(), (VQMRect<int>{10, 9, 12, 11}));
    // This cell lay under both shapes. It reads 9 and not 18 because the old shape is taken away
    // before or as the new one is added.
    EXPECT_EQ(mWorld.mMaps.At(11, 10), 9.0f);

    effect->Stop(cIVQMVisualEffect::kTransitionSoft);
    EXPECT_EQ(mWorld.mMaps.Raised(), (VQMRect<int>{-1, -1, -1, -1}));
    // Four calls in all: add, take away, add, take away. Each must ask for the same rings, here 2
    // for a falloff of 1.2, or the removal would not match what was added.
    EXPECT_EQ(mWorld.mMaps.mRings, (std::vector<uint32>{2, 2, 2, 2}));

    // The shape turns with the effect: a quarter turn swaps its half-sizes.
    mDescription.mMapSize[1] = 2.0f;
    cQ3DTransform turned = At(Middle(20), Middle(20));
    turned.Rotate({0.0f, 1.0f, 0.0f}, 1.5707964f);
    auto rotated = Make(0, 0);
    // Replaces the place given by Make before the effect starts, so nothing happens at cell (0,
    // 0).
    rotated->SetTransforms(cQ3DTransform(), turned);
    rotated->Start(cIVQMVisualEffect::kTransitionSoft);
    rotated->ApplyEffect(0.1f);
    // The half-sizes are 1 by 2 in the description, but the raised area reaches 2 cells along x
    // and 1 along z.
    EXPECT_EQ(mWorld.mMaps.Raised(), (VQMRect<int>{18, 19, 22, 21}));
    rotated->Stop(cIVQMVisualEffect::kTransitionHard);
}

TEST_F(Scrubber, PausesWhileRunningAndStopsItselfAfterItsDuration)
{
    mDescription.mFlags = tScrubber::kPauseSim | tScrubber::kPauseSimHidden | tScrubber::kPauseClock;
    mDescription.mPauseDuration = 3.0f;
    auto effect = Make();
    effect->Start(cIVQMVisualEffect::kTransitionSoft);
    // A second start of a running effect must not pause again, since a single stop gives back one
    // pause of each kind.
    effect->Start(cIVQMVisualEffect::kTransitionSoft);
    EXPECT_EQ(mWorld.mSimulator.mShownPauses, 1);
    EXPECT_EQ(mWorld.mSimulator.mPauses, 1);
    EXPECT_EQ(mWorld.mClock.mHiddenPauses, 1);
    for (int tick = 0; tick < 3; ++tick)
        effect->ApplyEffect(1.0f);
    // Three ticks of 1 s reach the duration of 3 s exactly, which does not end the run; the next
    // 0.01 s goes past it.
    EXPECT_TRUE(effect->IsStarted());
    EXPECT_EQ(mWorld.mSimulator.mShownPauses, 1);

    effect->ApplyEffect(0.01f);
    EXPECT_FALSE(effect->IsStarted());
    EXPECT_EQ(mWorld.mSimulator.mShownPauses, 0);
    EXPECT_EQ(mWorld.mSimulator.mPauses, 0);
    EXPECT_EQ(mWorld.mClock.mHiddenPauses, 0);
    // The effect has already stopped itself. Another resume here would take the count to -1.
    effect->Stop(cIVQMVisualEffect::kTransitionHard);
    EXPECT_EQ(mWorld.mSimulator.mShownPauses, 0);
}

// A single shot ends as a run does: what it took at its start and its
// shape in the map are given back.
TEST_F(Scrubber, SingleShotActsOnceThenEndsGivingBackItsPauseAndShape)
{
    mDescription.mFlags = tScrubber::kSingle | tScrubber::kPauseSim;
    mDescription.mMessageType = kCellMessage;
    mDescription.mMapIndex = 1;
    mDescription.mMapSize[0] = mDescription.mMapSize[1] = 1.0f;
    auto effect = Make();
    effect->Start(cIVQMVisualEffect::kTransitionSoft);
    effect->ApplyEffect(0.1f);
    PlaceAt(*effect, Middle(10), Middle(10));
    EXPECT_EQ(Posted(), 1u);
    EXPECT_FALSE(effect->IsStarted());
    EXPECT_EQ(mWorld.mSimulator.mShownPauses, 0);
    EXPECT_EQ(mWorld.mMaps.Raised(), (VQMRect<int>{-1, -1, -1, -1}));
    effect->Stop(cIVQMVisualEffect::kTransitionHard);
    EXPECT_EQ(mWorld.mSimulator.mShownPauses, 0);

    // Started again at the same cell it acts again on its first tick.
    effect->Start(cIVQMVisualEffect::kTransitionSoft);
    // The cell remembered from the first run must be forgotten at the restart, or this tick would
    // count as standing still.
    effect->ApplyEffect(0.1f);
    EXPECT_EQ(Posted(), 2u);
}
