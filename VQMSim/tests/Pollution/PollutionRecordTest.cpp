/*
 * Saves one pollution simulator, reads the record into another and checks what becomes of listed
 * buildings that cannot be found again. Both simulators are made without grids and without Init.
 */
#include "VQMLib/tests/Saving/SaveTest.h"
#include "VQMSim/tests/Pollution/GarbageFixture.h"

namespace
{
constexpr Key kPollutionRecordKey{0x7E0D3101, 0, 0};

// The pollution simulator saved through a save segment and read back.
class PollutionRecord : public SaveTest
{
protected:
    void TearDown() override
    {
        // Each was given one reference by NewSimulator, released here before the save fixture is
        // taken down.
        for (cTestPollutionSimulator* simulator : {mSaved, mLoaded})
            simulator->Release();
        SaveTest::TearDown();
    }
    static cTestPollutionSimulator* NewSimulator()
    {
        auto* simulator = new cTestPollutionSimulator();
        simulator->AddRef();
        return simulator;
    }

    cTestPollutionSimulator* mSaved = NewSimulator();
    cTestPollutionSimulator* mLoaded = NewSimulator();
    // A deque keeps its elements in place as it grows, so the addresses given to mSaved stay
    // valid.
    std::deque<cFacility> mFacilities;
};
} // namespace

TEST_F(PollutionRecord, ListedBuildingsTheSaveCannotFindAreLeftOutOfTheLoadedLists)
{
    for (uint32 id :
         {cVQMPollutionSimulator::kPropIncineratorCapacity, cVQMPollutionSimulator::kPropRecyclingCapacity,
          cVQMPollutionSimulator::kPropWasteToEnergyCapacity})
    {
        cFacility& facility = mFacilities.emplace_back();
        facility.Put(id, uint32(100));
        mSaved->DoOccupantChanged(&facility, true);
    }
    // The stand-in buildings are not saved objects: the lists keep a count of
    // references that lead nowhere.
    SaveRecord("pollution.vqm", kPollutionRecordKey, *mSaved);
    ASSERT_TRUE(ReadPlainRecord("pollution.vqm", kPollutionRecordKey, *mLoaded));
    EXPECT_EQ(mLoaded->GetIncineratorCount() + mLoaded->GetRecyclingCenterCount() +
                  mLoaded->GetWasteToEnergyBuildingCount(),
              0u);
    ilist<cIVQMOccupant*> buildings;
    mLoaded->GetGarbageBuildings(buildings);
    EXPECT_TRUE(buildings.empty());
    // Nothing is compared from here on: the runs have to get through with the lists that came back
    // empty.
    mLoaded->DoDailySimulation();
    mLoaded->DoMonthlySimulation();
    mLoaded->CalculateRecyclingCenterEffect();
}
