#pragma once
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMLib/Utility/cVQMDemand.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FakeOccupant.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Saving/SaveTest.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "VQMLib/tests/Utility/NullVQMBuildingDevelopmentSimulator.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"
#include "VQMSim/Budget/cVQMBudgetSimulator.h"
#include "VQMSim/Residents/cVQMResidentialSimulator.h"
#include "VQMSim/Simulator/cVQMSimulator.h"
#include "VQMSim/tests/Growth/GrowthClasses.h"
#include "VQMSim/tests/Demand/NullVQMDemandSimulator.h"
#include "VQMSim/tests/Growth/NullVQMGrowthDeveloper.h"
#include "VQMSim/tests/Pollution/PollutionFixture.h"
#include "VQMSim/tests/Simulator/FakeOrdinances.h"
#include "VQMSim/tests/Simulator/NullVQMPollutionSimulator.h"
#include "VQMSim/tests/Simulator/OwnedSimulator.h"
#include "VQMSim/tests/Simulator/RecordingHistory.h"
#include "VQMSim/tests/Simulator/SavedTestGrid.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

using cResidential = cVQMResidentialSimulator;

// The clock, with a day number a test sets.
class cResidentsClock : public cPollutionClock
{
public:
    uint32 GetSimDateNumber() override { return mDay; }
    void GetSimDate(int*, int* month, int*, int*, int*) override
    {
        if (month)
            *month = mMonth;
    }
    uint32 mDay = 1000;
    int mMonth = 6;
};

// A city of 16 m cells with its clock.
class cResidentsCity : public cFakeCity
{
public:
    float CellWidthX() const override { return 16.0f; }
    float CellWidthZ() const override { return 16.0f; }
    int32 CellCountX() const override { return mCells; }
    int32 CellCountZ() const override { return mCells; }
    cIVQMSimulator* GetSimulator() const override { return mpClock; }

    int32 mCells = 32;
    mutable cResidentsClock mClock;
    cIVQMSimulator* mpClock = &mClock;
};

// Message server 2 keeping what it is sent and posted and who listens.
class cResidentsServer : public cFakeMessageServer2
{
public:
    bool AddNotification(cIHBMessageTarget2*, uint32 type) override
    {
        mSubscribed.insert(type);
        return true;
    }
    bool RemoveNotification(cIHBMessageTarget2*, uint32 type) override
    {
        mSubscribed.erase(type);
        return true;
    }
    // The data words of the messages of a type that were sent at once.
    std::vector<std::pair<uint64, uint64>> Sent(uint32 type) const
    {
        std::vector<std::pair<uint64, uint64>> found;
        for (const auto& message : mSent)
            if (message->GetType() == type)
                found.emplace_back(message->GetData1(), message->GetData2());
        return found;
    }
    std::set<uint32> mSubscribed;
};

// A residential developer whose population map has tract size 4.
class cResidentsDeveloper : public cUncounted<cNullVQMGrowthDeveloper>
{
public:
    cResidentsDeveloper() { mpMap->SetTractSize(4); }
    cIVQMSimGrid<int16>* GetPopulationMap() override { return mpMap; }
    cJXAutoRefCount<cSavedTestGrid<int16>> mpMap{new cSavedTestGrid<int16>};
};

// The developers and a building map of single cells, keyed 10 + wealth for
// residential buildings.
class cResidentsGrowth : public cUncounted<cNullVQMBuildingDevelopmentSimulator>
{
public:
    using cNullVQMBuildingDevelopmentSimulator::GetBuildingMapKey;
    using cNullVQMBuildingDevelopmentSimulator::GetDeveloper;
    cIVQMSimGrid<uint8>* GetBuildingMap() override { return mbHasBuildingMap ? mpBuildingMap : nullptr; }
    uint8 GetBuildingMapKey(PurposeType purpose, WealthType wealth) override
    {
        return purpose == 1 ? uint8(10 + wealth) : 0;
    }
    cJXAutoRefCount<cSavedTestGrid<uint8>> mpBuildingMap{new cSavedTestGrid<uint8>};
    bool mbHasBuildingMap = true;
    cIVQMGrowthDeveloper* GetDeveloper(DeveloperType type) override
    {
        const auto found = mDevelopers.find(type);
        return found == mDevelopers.end() ? nullptr : found->second.get();
    }
    std::map<DeveloperType, std::unique_ptr<cResidentsDeveloper>> mDevelopers;
};

// The residential demand and nothing else.
class cResidentsDemands : public cUncounted<cNullVQMDemandSimulator>
{
public:
    cIVQMDemand* GetDemand(uint32 id, uint32 offset) override
    {
        return id == cVQMResidentialSimulator::kResidentialDemandID && offset == 0 ? mpDemand : nullptr;
    }
    cJXAutoRefCount<cIVQMDemand> mpDemand{new cVQMDemand};
};

// The same pollution of each type on every cell.
class cResidentsPollution : public cUncounted<cNullVQMPollutionSimulator>
{
public:
    uint16 GetPollutionValue(uint32 type, int, int) override { return type < 3 ? mValues[type] : 0; }
    std::array<uint16, 3> mValues{};
};

// A school or hospital: its groups and its own properties.
class cResidentsBuilding : public cUncounted<cFakeOccupant>
{
public:
    explicit cResidentsBuilding(std::initializer_list<uint32> groups)
    {
        mGroups.insert(groups.begin(), groups.end());
        // The building's own reference: departments keep and drop theirs.
        mProperties.AddRef();
    }
    cIKZPropertyHolder* AsPropertyHolder() override { return &mProperties; }
    template <class T> void Set(uint32 id, T value)
    {
        cKZPropertyHelp::SetPropertyValue(&mProperties, id, value);
    }
    uint32 StrikeDay() const
    {
        uint32 day = 0;
        cKZPropertyHelp::GetPropertyValue(&mProperties, cVQMResidentialSimulator::kPropStrikeDay, day);
        return day;
    }
    cKZPropertyHolder mProperties;
};

// The building face of a school or hospital, as the occupant messages
// hand it over.
class cResidentsBuildingOccupant : public cStandingBuilding
{
public:
    cResidentsBuildingOccupant(cResidentsBuilding& place, uint32 type) : mpPlace(&place), mType(type) {}
    cIVQMOccupant* AsOccupant() override { return mpPlace; }
    uint32 GetBuildingType() const override { return mType; }

    cResidentsBuilding* mpPlace;
    uint32 mType;
};

// The simulator with its state open to the tests.
class cTestResidentialSimulator : public cVQMResidentialSimulator
{
public:
    using cVQMResidentialSimulator::BeginCycle;
    using cVQMResidentialSimulator::CapacityDivisor;
    using cVQMResidentialSimulator::DoBuildingChanged;
    using cVQMResidentialSimulator::DoPopulationChange;
    using cVQMResidentialSimulator::GetOccupantEfficiencyRatings;
    using cVQMResidentialSimulator::GradeBuildings;
    using cVQMResidentialSimulator::kDefaultPopulationTractSize;
    using cVQMResidentialSimulator::mAgeBucketEQSum;
    using cVQMResidentialSimulator::mAgeBucketPopulation;
    using cVQMResidentialSimulator::mbCycleDirty;
    using cVQMResidentialSimulator::mbGlobalAutoBudgetHospitals;
    using cVQMResidentialSimulator::mbGlobalAutoBudgetSchools;
    using cVQMResidentialSimulator::mbPopulationTunablesRead;
    using cVQMResidentialSimulator::mbTractSizesSet;
    using cVQMResidentialSimulator::meDailyState;
    using cVQMResidentialSimulator::mEducationOrdinanceEffects;
    using cVQMResidentialSimulator::mfReserved1;
    using cVQMResidentialSimulator::mHealthDepartment;
    using cVQMResidentialSimulator::mHealthOrdinanceEffects;
    using cVQMResidentialSimulator::mHospitalCoverageMaps;
    using cVQMResidentialSimulator::mHospitalLists;
    using cVQMResidentialSimulator::mNewHealthAffectingBuildings;
    using cVQMResidentialSimulator::mNewHospitals;
    using cVQMResidentialSimulator::mNewSchools;
    using cVQMResidentialSimulator::mnHospitalCoveredPopulation;
    using cVQMResidentialSimulator::mnLifeExpectancySum;
    using cVQMResidentialSimulator::mnPopulation;
    using cVQMResidentialSimulator::mnPopulationAccumulator;
    using cVQMResidentialSimulator::mnPopulationTractSize;
    using cVQMResidentialSimulator::mnSchoolCoveredPopulation;
    using cVQMResidentialSimulator::mpAverageAgeMap;
    using cVQMResidentialSimulator::mpEQGrids;
    using cVQMResidentialSimulator::mpHQGrids;
    using cVQMResidentialSimulator::mPopulationTunables;
    using cVQMResidentialSimulator::mpPopulationGrids;
    using cVQMResidentialSimulator::mpSchoolGradeMap;
    using cVQMResidentialSimulator::mRandom;
    using cVQMResidentialSimulator::mScanIterator;
    using cVQMResidentialSimulator::mSchoolCoverageMaps;
    using cVQMResidentialSimulator::mSchoolDepartment;
    using cVQMResidentialSimulator::mSchoolLists;
    using cVQMResidentialSimulator::PostPopulationChange;
    using cVQMResidentialSimulator::ProductOfEffects;
    using cVQMResidentialSimulator::tOrdinanceEffects;
    using cVQMResidentialSimulator::UpdateCoverageMap;
    using cVQMResidentialSimulator::UpdateCoverageMaps;

    void SetCovered(int32 schools, int32 hospitals)
    {
        mnSchoolCoveredPopulation = schools;
        mnHospitalCoveredPopulation = hospitals;
    }
    // Files the building in a list, with the reference the list keeps.
    static void File(OccupantList& list, cIVQMOccupant* building)
    {
        building->AddRef();
        list.push_back(building);
    }
};

// A city of 32 cells a side with the services the residential simulator
// reaches, published through the global accessors; a class registry makes
// grids that save themselves.
class ResidentsTest : public SaveTest, public cOwnedSimulator<cTestResidentialSimulator>
{
protected:
    void SetUp() override
    {
        SaveTest::SetUp();
        Enter();
        mSimulator = NewSimulator();
    }
    void TearDown() override
    {
        Drop(mSimulator);
        // Kept messages hold their objects, departments among them.
        mServer.mPosted.clear();
        mServer.mSent.clear();
        Leave();
        SaveTest::TearDown();
    }
    void Enter()
    {
        WL::OnCityCreate(&mCity);
        WL::spMS2 = &mServer;
        WL::spHistoryWarehouse = &mHistory;
        WL::spDemandSim = &mDemands;
        WL::spBuildingDevelopmentSim = &mGrowth;
        WL::spBudgetSim = nullptr;
        WL::spOccupantManager = nullptr;
        WL::spOrdinanceSim = &mOrdinances;
        WL::spPollutionSim = &mPollution;
        mResources.AddRef();
        mResources.mObjects[{cVQMResidentialSimulator::kTuningType, cVQMResidentialSimulator::kTuningGroup,
                             cVQMResidentialSimulator::kTuningInstance}] = &mTuning;
        WL::spRM = &mResources;
        mGrowth.mpBuildingMap->SetTractSize(1);
        for (uint32 type : cVQMResidentialSimulator::kResidentialDeveloperTypes)
            if (!mGrowth.mDevelopers[type])
                mGrowth.mDevelopers[type] = std::make_unique<cResidentsDeveloper>();
    }
    void Leave()
    {
        WL::spRM = nullptr;
        WL::spOrdinanceSim = nullptr;
        WL::spPollutionSim = nullptr;
        WL::spBuildingDevelopmentSim = nullptr;
        WL::spDemandSim = nullptr;
        WL::spHistoryWarehouse = nullptr;
        WL::spMS2 = nullptr;
        WL::OnCityDestroy(&mCity);
    }
    void Start() { ASSERT_TRUE(mSimulator->Init()); }
    // A building of the groups that outlives the simulator's lists.
    cResidentsBuilding& Building(std::initializer_list<uint32> groups)
    {
        return *mBuildings.emplace_back(std::make_unique<cResidentsBuilding>(groups));
    }
    void Send(uint32 type, uint32 data3 = 0)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
        message->SetType(type);
        message->SetData3(data3);
        mSimulator->DoMessage(message);
    }
    void NewDay() { Send(cVQMSimulator::kMsgNewDay); }
    void MonthEnds() { Send(cVQMSimulator::kMsgNewMonth); }
    // Days until the cycle waits for the month; how many it took.
    // The steps the cycle takes to the waiting state. A time-sliced step that
    // runs out of its wall-clock slice on a busy machine takes another day,
    // but counts once.
    int RunToWaiting()
    {
        int steps = 0;
        for (int day = 0; day < 100 && mSimulator->meDailyState != cVQMResidentialSimulator::kStateWaiting;
             ++day)
        {
            const uint32 before = mSimulator->meDailyState;
            NewDay();
            steps += mSimulator->meDailyState != before ? 1 : 0;
        }
        return steps;
    }

    cScopedSavedTestGrids mGrids;
    cResidentsCity mCity;
    cResidentsServer mServer;
    cRecordingHistory mHistory;
    cResidentsDemands mDemands;
    cResidentsGrowth mGrowth;
    cFakeOrdinances mOrdinances;
    cResidentsPollution mPollution;
    cRecordingResourceManager mResources;
    cFakeExemplar mTuning;
    std::vector<std::unique_ptr<cResidentsBuilding>> mBuildings;
    cTestResidentialSimulator* mSimulator = nullptr;
};

// The same city with the real treasury, so that buildings' budget items
// reach real departments and line items.
class ResidentsBudgetTest : public ResidentsTest
{
protected:
    void SetUp() override
    {
        ResidentsTest::SetUp();
        mBudget = new cVQMBudgetSimulator();
        mBudget->AddRef();
        WL::spBudgetSim = mBudget;
        Start();
        // The strike draws repeat from run to run.
        mSimulator->mRandom.Seed(1);
    }
    void TearDown() override
    {
        Drop(mSimulator);
        WL::spBudgetSim = nullptr;
        static_cast<cIVQMBudgetSimulator*>(mBudget)->Release();
        ResidentsTest::TearDown();
    }
    cIVQMDepartmentBudget* Department(uint32 id) { return mBudget->GetDepartmentBudget(id); }
    // Gives the building a budget item of the purpose in the department.
    void Fund(cResidentsBuilding& building, uint32 department, uint32 purpose, uint32 line = 0x1234)
    {
        building.Set(cVQMBudgetSimulator::kPropItemDepartment, std::vector<uint32>{department});
        building.Set(cVQMBudgetSimulator::kPropItemPurpose, std::vector<uint32>{purpose});
        building.Set(cVQMBudgetSimulator::kPropItemLine, std::vector<uint32>{line});
        building.Set(cVQMBudgetSimulator::kPropItemCost, std::vector<int64>{100});
    }

    cVQMBudgetSimulator* mBudget = nullptr;
};
