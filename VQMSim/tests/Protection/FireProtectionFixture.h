/*
 * Prepares a city in which a fire service can run: a funded department, a clock standing at a
 * known day, a history that records, and no police. SetUp creates the service but does not
 * initialise it, leaving a test free to call Init or to load a record first. Stations are built in
 * two steps, NewFireStation for the properties and budget item and InsertFireStation to announce
 * them as well.
 */
#pragma once
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "VQMSim/Protection/cVQMFireProtectionSimulator.h"
#include "VQMSim/tests/Protection/ProtectionFixture.h"
#include "VQMSim/tests/Simulator/RecordingHistory.h"

// The fire service with what a test looks into.
class cFireSimulatorUnderTest : public cVQMFireProtectionSimulator
{
public:
    using cVQMFireProtectionSimulator::mbLoaded;
    using cVQMFireProtectionSimulator::mbOnStrike;
    using cVQMFireProtectionSimulator::mfAverageCoverage;
    using cVQMFireProtectionSimulator::mnStrikeStartDay;
    using cVQMFireProtectionSimulator::mpCoverageGrid;
    using cVQMFireProtectionSimulator::mPercentCoverage;
    using cVQMFireProtectionSimulator::mpFirePlaneSource;
    using cVQMFireProtectionSimulator::mpUnadjustedGrid;
    using cVQMFireProtectionSimulator::mStations;
    using cVQMFireProtectionSimulator::mStrikeChanceCurve;
    using cVQMFireProtectionSimulator::UpdateStrikingState;
};

// The protection city with a dated clock, a history and the fire
// department, and a fire service that is not yet started.
class FireProtectionTest : public ProtectionTest
{
protected:
    using Fire = cVQMFireProtectionSimulator;
    // Day the clock shows until a test moves it. Strike days are counted back from it, so it is
    // well above the longest strike tested.
    static constexpr uint32 kToday = 1000;

    void SetUp() override
    {
        ProtectionTest::SetUp();
        mDepartment->SetDepartmentID(Fire::kDepartmentID);
        // Leaves room above full funding, which the efficiency test needs for its 120 % case.
        mDepartment->SetMaxAllowedFundingPercentage(VQMPercentage(1.2f));
        mDepartment->SetFundingPercentage(kVQMPercentageOneHundred, 0);
        mClock.mDateNumber = kToday;
        // The city and the globals point at members of this fixture, so TearDown has to clear them
        // again before those members are gone.
        mCity->mpSimulator = &mClock;
        WL::spHistoryWarehouse = &mHistory;
        WL::spPoliceSim = nullptr;
        mFire = NewFire();
    }
    void TearDown() override
    {
        // Released before the history and the clock are unhooked, so the service never outlives
        // what it may still reach.
        Drop(mFire);
        WL::spHistoryWarehouse = nullptr;
        mCity->mpSimulator = nullptr;
        ProtectionTest::TearDown();
    }
    static cFireSimulatorUnderTest* NewFire()
    {
        auto* fire = new cFireSimulatorUnderTest();
        fire->AddRef();
        return fire;
    }

    // A fire station at (x, z), its item in the budget at the funding, not
    // yet announced.
    Station& NewFireStation(float x, float z, uint32 trucks, int32 strength = 100, float funding = 1.0f)
    {
        Station& station = *mStations.emplace_back(new Station(x, z));
        station.Set(Fire::kPropTrucks, trucks);
        station.Set(Fire::kPropStrength, strength);
        // Integer half, so the coverage falls from the full strength at the centre to half at the
        // radius: 100 to 50, and 0 stays 0.
        station.Set(Fire::kPropEdgeStrength, strength / 2);
        station.Set(Fire::kPropRadius, 64.0f);
        // The item is filed under the station's property holder. That address is how
        // SetItemFunding finds it again.
        mBudget.AddItem(&station.mProperties, Fire::kDepartmentID, Fire::kLineItem, Fire::kPurpose, 100,
                        funding);
        return station;
    }
    Station& InsertFireStation(float x, float z, uint32 trucks, int32 strength = 100, float funding = 1.0f)
    {
        Station& station = NewFireStation(x, z, trucks, strength, funding);
        // The order matters: funding set before the message would be overwritten. A station asked
        // for at 0.5 would end up at the department's 1.0.
        Send(*mFire, Fire::kMsgOccupantInserted, &station);
        // The department funds an inserted station at its own level.
        SetItemFunding(station, funding);
        return station;
    }
    void SetItemFunding(Station& station, float funding)
    {
        // Writes straight into the budget item, past the department. The station must have come
        // from NewFireStation, or there is no item to write to.
        mBudget.At(&station.mProperties, 0)->localFunding = VQMPercentage(funding);
    }

    cFakeSimulator mClock;
    cRecordingHistory mHistory;
    cFireSimulatorUnderTest* mFire = nullptr;
};
