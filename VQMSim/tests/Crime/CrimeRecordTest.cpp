#include "HBFrame/Halberd/cIHBCOM.h"
#include "VQMSim/Lots/cVQMLot.h"
#include "VQMSim/tests/Crime/CrimeFixture.h"
#include "VQMSim/tests/Lots/LotClasses.h"

#include <cstring>
#include <functional>

namespace
{
constexpr Key kCrimeRecordKey{0x7E0D3301, 0, 0};
constexpr uint32 kCrimeSaveVersion = 66;
// The record's tail from the event count: the count, then an event of a
// null lot, type, empty name and resource key.
constexpr size_t kCrimeEventBytes = 8 + 4 + 4 + 12;
// The monthly pass before the event count: its step, criminal base, crimes
// to commit, census of 3 x 4 and 3 economic factors.
constexpr size_t kCrimePassBytes = 1 + 4 + 4 + 12 * 4 + 3 * 4;
} // namespace

// The crime simulator saved through a save segment with its grids and the
// lots of its crimes, and read back whole or changed.
class CrimeRecord : public CrimeTest
{
protected:
    void SetUp() override
    {
        CrimeTest::SetUp();
        JXGetCOMDllDirector()->AddDirector(&mLotClasses);
        Start();
        mLoaded = NewSimulator();
    }
    void TearDown() override
    {
        Drop(mLoaded);
        JXGetCOMDllDirector()->RemoveDirector(&mLotClasses);
        CrimeTest::TearDown();
    }
    std::string Save(const cIHBSerializable& simulator)
    {
        const std::string name = "crime" + std::to_string(mSaves++) + ".vqm";
        SaveRecord(name, kCrimeRecordKey, simulator);
        return name;
    }
    std::string Bytes(const std::string& name) { return Records(name)[kCrimeRecordKey]; }
    bool Load(const std::string& name)
    {
        return LoadRecord(name, kCrimeRecordKey, kCrimeSaveVersion, *mLoaded);
    }
    bool LoadChanged(const std::function<void(std::string&)>& change)
    {
        const std::string name = Save(*mSimulator);
        EXPECT_TRUE(Patch(name, kCrimeRecordKey, change));
        return Load(name);
    }
    void Fill()
    {
        mSimulator->mpCrimeGrid->SetTractValue(3, 4, 120);
        mSimulator->mpCrimeEffectGrid->SetTractValue(5, 6, 30);
        mSimulator->mfAverageCrime = 12.5f;
        mSimulator->mfCrimeFactor = 0.5f;
        mSimulator->mnMonthlyCrimeCount = 2;
        mSimulator->mnHotspotX = 3;
        mSimulator->mnHotspotZ = 4;
        mSimulator->mnHotspotValue = 120;
        cJXAutoRefCount<cIVQMLot> lot(static_cast<cIVQMLot*>(new cVQMLot()));
        mSimulator->mCrimeEvents.push_back({lot, 7, "Theft", {1, 2, 3}, true});
        mSimulator->mCrimeEvents.push_back({nullptr, 9, "", {}, false});
    }

    cLotClassesDirector mLotClasses;
    cTestCrimeSimulator* mLoaded = nullptr;
    int mSaves = 0;
};

TEST_F(CrimeRecord, ARecordReadsBackWholeAndWritesTheSameBytesAgain)
{
    Fill();
    const std::string first = Save(*mSimulator);
    ASSERT_TRUE(Load(first));
    const std::string second = Save(*mLoaded);
    EXPECT_EQ(Bytes(second), Bytes(first));

    ASSERT_EQ(mLoaded->mCrimeEvents.size(), 2u);
    EXPECT_NE(mLoaded->mCrimeEvents[0].lot, nullptr);
    EXPECT_EQ(mLoaded->mCrimeEvents[0].crimeType, 7u);
    EXPECT_EQ(mLoaded->mCrimeEvents[0].name, "Theft");
    EXPECT_EQ(mLoaded->mCrimeEvents[0].resourceKey, (cHBPersistResourceKey{1, 2, 3}));
    // Visuals are made again after a load.
    EXPECT_FALSE(mLoaded->GetVisualsCreated(0));
    EXPECT_EQ(mLoaded->mCrimeEvents[1].lot, nullptr);
    EXPECT_EQ(mLoaded->GetMonthlyCrimeCount(), 2u);
    EXPECT_EQ(mLoaded->GetAverageCrime(), 12);

    mOrdinances.mfFactor = 0.8f;
    ASSERT_TRUE(mLoaded->Init());
    EXPECT_EQ(mLoaded->mpCrimeGrid->GetTractValue(3, 4), 120);
    EXPECT_EQ(mLoaded->mpCrimeEffectGrid->GetTractValue(5, 6), 30);
    EXPECT_EQ(mLoaded->mpCrimeGrid->GetInstanceID(), cCrime::kCrimeGridInstance);
    EXPECT_EQ(mLoaded->mpCrimeEffectGrid->GetInstanceID(), cCrime::kCrimeEffectGridInstance);
    // The ordinances still on decide the factor, not the record.
    EXPECT_FLOAT_EQ(mLoaded->mfCrimeFactor, 0.8f);
}

TEST_F(CrimeRecord, RecordsOfOtherVersionsOrWithMoreEventsThanBytesAreRefusedLeavingTheSimulatorAsItWas)
{
    mSimulator->mCrimeEvents.push_back({nullptr, 9, "", {}, false});
    mLoaded->mnMonthlyCrimeCount = 5;
    mLoaded->mCrimeEvents.push_back({nullptr, 4, "", {}, false});
    const auto count = [](int32 value)
    {
        return [value](std::string& bytes)
        { std::memcpy(bytes.data() + bytes.size() - kCrimeEventBytes - 4, &value, 4); };
    };
    const std::function<void(std::string&)> changes[] = {
        [](std::string& bytes) { bytes[0] = 5; },
        [](std::string& bytes) { bytes[0] = 8; },
        // A step past the idle one.
        [](std::string& bytes) { bytes[bytes.size() - kCrimeEventBytes - 4 - kCrimePassBytes] = 7; },
        count(2),
        count(-1),
        count(0x40000000),
        [](std::string& bytes) { bytes.resize(bytes.size() - kCrimeEventBytes - 2); },
    };
    for (size_t i = 0; i < std::size(changes); ++i)
    {
        EXPECT_FALSE(LoadChanged(changes[i])) << "change " << i;
        EXPECT_EQ(mLoaded->GetMonthlyCrimeCount(), 5u) << "change " << i;
        ASSERT_EQ(mLoaded->mCrimeEvents.size(), 1u) << "change " << i;
        EXPECT_EQ(mLoaded->mCrimeEvents[0].crimeType, 4u) << "change " << i;
    }
}

// A city saved part-way through the month's pass finishes it when reopened,
// rather than going without that month's crimes; a record from before the
// pass was kept reads as idle.
TEST_F(CrimeRecord, TheMonthlyPassComesBackWhereItStood)
{
    mSimulator->mnCensusState = cCrime::kStepCommit;
    mSimulator->mnCriminalBase = 40;
    mSimulator->mnCrimesToCommit = 12;
    mSimulator->mCensus[2][3] = 250;
    mSimulator->mEconomicFactor[1] = -0.25f;
    const std::string saved = Save(*mSimulator);
    ASSERT_TRUE(Load(saved));
    EXPECT_EQ(mLoaded->mnCensusState, cCrime::kStepCommit);
    EXPECT_EQ(mLoaded->mnCriminalBase, 40);
    EXPECT_EQ(mLoaded->mnCrimesToCommit, 12);
    EXPECT_EQ(mLoaded->mCensus[2][3], 250);
    EXPECT_FLOAT_EQ(mLoaded->mEconomicFactor[1], -0.25f);

    ASSERT_TRUE(LoadChanged(
        [](std::string& bytes)
        {
            bytes[0] = 6;
            bytes.erase(bytes.size() - 4 - kCrimePassBytes, kCrimePassBytes);
        }));
    EXPECT_EQ(mLoaded->mnCensusState, cCrime::kStepIdle);
    EXPECT_EQ(mLoaded->mnCrimesToCommit, 0);
}

TEST_F(CrimeRecord, GridsOfAnotherCityGiveWayToEmptyOnesInInit)
{
    mSimulator->mpCrimeGrid->SetTractValue(3, 4, 120);
    ASSERT_TRUE(Load(Save(*mSimulator)));
    mSimulator->Shutdown();
    mCity.reset();
    mCity = std::make_unique<cSizedCity>(64, 64);
    ASSERT_TRUE(mLoaded->Init());
    EXPECT_EQ(mLoaded->mpCrimeGrid->GetTractCountX(), 32);
    EXPECT_EQ(mLoaded->mpCrimeGrid->GetTractValue(3, 4), 0);
}
