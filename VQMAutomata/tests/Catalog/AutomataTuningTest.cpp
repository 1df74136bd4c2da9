/*
 * Checks how the automata tuning is filled from exemplar properties and then used for the clock
 * multiplier. Some tests go through the manager, which looks up the tuning exemplar among the
 * resources and fills its shared parameters; others put properties in a holder and read them
 * straight into a private copy. A read does not start from a fresh object, so what an earlier read
 * left behind can matter. The fixture's cAutomatonWorld puts the shared parameters back after each
 * test.
 */
#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMAutomata/tests/Fixtures/AutomatonWorld.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/NullVQM24HourClock.h"
#include "VQMRes/tests/RecordForms.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Tuning = cVQMAutomataTuningParams;

class AutomataTuningTest : public ::testing::Test
{
protected:
    // cAutomatonWorld leaves the city pointer alone, so a test that installs a city relies on this
    // to clear it.
    ~AutomataTuningTest() override { WL::spCity = nullptr; }

    template <class T> void Set(uint32 id, const T& value)
    {
        cKZPropertyHelp::SetPropertyValue(&mHolder, id, value);
    }
    // Reads into the same mTuning each time, with whatever properties have been set so far.
    const Tuning& Read()
    {
        mTuning.ReadFrom(mHolder);
        return mTuning;
    }

    cAutomatonWorld mWorld;
    cKZPropertyHolder mHolder;
    Tuning mTuning;
};

TEST_F(AutomataTuningTest, WithoutTheExemplarEveryFieldKeepsItsDefault)
{
    // No tuning exemplar is stored, so the constructor's defaults stay. Some of them differ from
    // the values that a read falls back to for a missing property: the spawn limit is 40 here but
    // 20 after a read.
    cVQMAutomataManager::ReadTuningParameters();
    const Tuning& tuning = cVQMAutomataManager::sTuningParams;
    EXPECT_FLOAT_EQ(tuning.mfSlopeAngle, 0.7853982f);
    EXPECT_FLOAT_EQ(tuning.mfDefaultSpeed, 150.0f);
    EXPECT_EQ(tuning.mSpawnLimit, 40u);
    EXPECT_FLOAT_EQ(tuning.mfPopulationRate, 0.0f);
    EXPECT_EQ(tuning.mMaxVehicles, 300u);
    EXPECT_EQ(tuning.mCellOccupancyMask1, Tuning::kAllOnes);
    EXPECT_FLOAT_EQ(tuning.GetFadeDuration(), 1.0f);
    EXPECT_FLOAT_EQ(tuning.mDensityCurveA.GetOutputValue(7.0f), 0.5f);
    EXPECT_TRUE(tuning.mClockCurves.empty());
    EXPECT_TRUE(tuning.mSpawnRecall.empty());
}

TEST_F(AutomataTuningTest, TheTuningExemplarIsReadFromTheResources)
{
    cRecordForms forms;
    // The mask list {1, 8} sets bits 0 and 7, 0x1 + 0x80 = 0x81. The spawn limit is not in the
    // exemplar and still moves from 40 to 20, because finding the exemplar is enough to replace
    // it.
    forms.Put({cVQMAutomataManager::kTuningExemplarType, cVQMAutomataManager::kTuningExemplarGroup,
               cVQMAutomataManager::kTuningExemplarInstance},
              "EQZT1###\r\n"
              "ParentCohort=Key:{0x00000000,0x00000000,0x00000000}\r\n"
              "PropCount=0x00000002\r\n"
              "0x4998C89F:{\"max\"}=Uint32:0:{0x00000007}\r\n"
              "0xA9AF1E54:{\"mask\"}=Uint8:2:{0x01,0x08}\r\n");
    cVQMAutomataManager::ReadTuningParameters();
    const Tuning& tuning = cVQMAutomataManager::sTuningParams;
    EXPECT_EQ(tuning.mMaxVehicles, 7u);
    EXPECT_EQ(tuning.mCellOccupancyMask1, 0x81u);
    EXPECT_EQ(tuning.mSpawnLimit, 20u);
}

TEST_F(AutomataTuningTest, AFoundExemplarReplacesSomeDefaultsEvenWithoutProperties)
{
    // Filled beforehand to show that a read without the property empties the list instead of
    // keeping it.
    mTuning.mSpeedFactors = {1.0f, 2.0f};
    const Tuning& tuning = Read();
    EXPECT_FLOAT_EQ(tuning.mfSlopeAngle, 0.0f);
    EXPECT_FLOAT_EQ(tuning.mfSlopeFactor, 0.0f);
    EXPECT_FLOAT_EQ(tuning.mfCrimeLayerDensity, 0.0f);
    EXPECT_EQ(tuning.mSpawnLimit, 20u);
    EXPECT_FLOAT_EQ(tuning.mfDefaultSpeed, 100.0f / 3600.0f);
    EXPECT_FLOAT_EQ(tuning.mfPopulationRate, 0.02f);
    EXPECT_TRUE(tuning.mSpeedFactors.empty());
    // The entries exist even with no curve property, so code that indexes them after a read finds
    // them there.
    EXPECT_EQ(tuning.mClockCurves.size(), 8u);
    EXPECT_EQ(tuning.mSpawnRecall.size(), 5u);
    EXPECT_EQ(tuning.mMaxPedestrians, 300u);
}

TEST_F(AutomataTuningTest, MaskListsSetOneBasedBitsAndZeroMeansAll)
{
    // The same list is read under two numberings. The cell mask counts from 1, so {1, 8} gives
    // bits 0 and 7, 0x81; the visible mask counts from 0 and gives bits 1 and 8, 0x102. A 0 means
    // all in the cell mask but is plain bit 0 in the visible one: {2, 0, 7} gives 0x4 + 0x1 + 0x80
    // = 0x85. The value 32 is the cell mask's top bit and already past the visible mask.
    struct Case
    {
        std::vector<uint8> values;
        uint32 cellMask;
        uint32 visibleMask;
    };
    const Case cases[] = {
        {{1, 8}, 0x81, 0x102},
        {{3, 5}, 0x14, 0x28},
        {{2, 0, 7}, Tuning::kAllOnes, 0x85},
        {{33, 1, 200}, 0x1, 0x2}, // values past the mask are ignored
        {{32, 31}, 0xC0000000, 0x80000000},
    };
    for (const Case& c : cases)
    {
        Set(0xA9AF1E54, c.values);
        Set(0x4998C89D, c.values);
        // mTuning is shared by the cases, so each read must build its masks anew; bits left from
        // {1, 8} would spoil the 0x14 of the next case.
        Read();
        EXPECT_EQ(mTuning.mCellOccupancyMask1, c.cellMask);
        EXPECT_EQ(mTuning.mCellOccupancyMask2, Tuning::kAllOnes);
        EXPECT_EQ(mTuning.mVisibleAreaNetworkMask, c.visibleMask);
    }
}

TEST_F(AutomataTuningTest, ValuesTakeTheirStoredForms)
{
    Set(0x4998C918, uint8(3));
    // Stored in degrees and kept in radians: 90 becomes pi / 2.
    Set(0xC9EE640A, 90.0f);
    // Divided by 3600 when read, so 36 becomes 0.01.
    Set(0xCA5545EA, uint32(36));
    Set(0x4998C900, std::vector<uint32>{7}); // a pair of one value changes nothing
    Set(0x4998C905, std::vector<uint32>{20, 40});
    // Unlike the pairs above, these lists may be short: the values given replace the first
    // elements and the rest keep their defaults, as elements [2] here and [1] of the path offset
    // below show.
    Set(0x6B42922C, std::vector<float>{0.5f, 3.0f});
    Set(0x8C3E8185, uint32(0));
    Set(0x29DD40C1, std::vector<float>{-2.0f});
    const Tuning& tuning = Read();
    EXPECT_EQ(tuning.mVehicleMinZoom, 2);
    EXPECT_EQ(tuning.mPedestrianMinZoom, 3);
    EXPECT_NEAR(tuning.mfSlopeAngle, 1.5707964f, 1e-6f);
    EXPECT_FLOAT_EQ(tuning.mfDefaultSpeed, 0.01f);
    EXPECT_EQ(tuning.mVehicleSpeedLow, 100u);
    EXPECT_EQ(tuning.mVehicleSpeedHigh, 120u);
    EXPECT_EQ(tuning.mPedestrianSpeedLow, 20u);
    EXPECT_EQ(tuning.mPedestrianSpeedHigh, 40u);
    EXPECT_FLOAT_EQ(tuning.mfSpeedModifiers[1], 3.0f);
    EXPECT_FLOAT_EQ(tuning.mfSpeedModifiers[2], 2.0f);
    EXPECT_FLOAT_EQ(tuning.mfPopulationRate, 0.02f); // 0 counts as absent
    EXPECT_FLOAT_EQ(tuning.mfPedestrianPathOffset[0], -2.0f);
    EXPECT_FLOAT_EQ(tuning.mfPedestrianPathOffset[1], 1.0f);
}

TEST_F(AutomataTuningTest, SpawnRecallEntriesKeepDefaultsForMissingValues)
{
    Set(0xCBA5895C, std::vector<float>{0.9f, 0.8f});
    // A network's curve is stored 0x100 above its values, as input and output pairs. The points
    // (0, 1) and (1, 3) give 2 halfway between them; rail has no such property and keeps its
    // default curve.
    Set(0xCBA5895C + 0x100, std::vector<float>{0.0f, 1.0f, 1.0f, 3.0f});
    const Tuning& tuning = Read();
    const Tuning::SpawnRecallParams& road = tuning.mSpawnRecall.at(Tuning::kNetworkRoad);
    EXPECT_FLOAT_EQ(road.mValues[0], 0.9f);
    EXPECT_FLOAT_EQ(road.mValues[1], 0.8f);
    EXPECT_FLOAT_EQ(road.mValues[2], 0.2f);
    EXPECT_FLOAT_EQ(road.mValues[3], 0.5f);
    EXPECT_FLOAT_EQ(road.mCurve.GetOutputValue(0.5f), 2.0f);
    EXPECT_FLOAT_EQ(tuning.mSpawnRecall.at(Tuning::kNetworkRail).mCurve.GetOutputValue(0.5f), 0.5f);
}

TEST_F(AutomataTuningTest, ASecondReadKeepsCurvesWhosePropertiesWentAway)
{
    // The points (0, 2) and (24, 2) make a flat curve, so any hour gives 2. After the empty read
    // the curve is still there, while the spawn limit has its fallback of 20: plain values are set
    // on each read, curves only when their property is present.
    Set(0x4998C90F, std::vector<float>{0.0f, 2.0f, 24.0f, 2.0f});
    Set(0x0A53FD32, uint32(70));
    Read();
    cKZPropertyHolder empty;
    mTuning.ReadFrom(empty);
    EXPECT_FLOAT_EQ(mTuning.GetClockMultiplierAt(4, 3.0f), 2.0f);
    EXPECT_EQ(mTuning.mSpawnLimit, 20u);
}

class cFixedClock : public cUncounted<cNullVQM24HourClock>
{
public:
    uint32 GetHour() const override { return 12; }
    uint32 GetMinute() const override { return 30; }
};

TEST_F(AutomataTuningTest, ClockMultiplierFollowsTheLayerCurveAtTheHour)
{
    cFakeCity city;
    cFixedClock clock;
    city.mpClock = nullptr;
    WL::spCity = &city;
    // GetClockMultiplier uses the shared parameters, so this test fills those and not mTuning.
    Tuning& tuning = cVQMAutomataManager::sTuningParams;
    Set(0x4998C90F, std::vector<float>{0.0f, 0.0f, 24.0f, 2.0f});
    tuning.ReadFrom(mHolder);
    EXPECT_FLOAT_EQ(cVQMAutomataManager::GetClockMultiplier(4), 1.0f); // no clock

    city.mpClock = &clock;
    // The curve rises from 0 to 2 over 24 hours, 1/12 an hour. At 12:30 the input is 12.5, giving
    // about 1.04; a result of exactly 1 would mean the minutes were ignored. The four layers share
    // this one curve.
    for (uint32 layer : {4u, 6u, 9u, 10u})
        EXPECT_FLOAT_EQ(cVQMAutomataManager::GetClockMultiplier(layer), 12.5f / 12.0f) << layer;
    // Layers without a curve, or with an entry the exemplar left empty.
    for (uint32 layer : {1u, 2u, 3u, 5u, 7u, 8u, 11u, 12u})
        EXPECT_FLOAT_EQ(cVQMAutomataManager::GetClockMultiplier(layer), 1.0f) << layer;

    // With the switch off the multiplier is 1 even though a clock and a curve are present.
    tuning.mbUseClockCurves = false;
    EXPECT_FLOAT_EQ(cVQMAutomataManager::GetClockMultiplier(4), 1.0f);
}
} // namespace
