/*
 * Tests ordinance kinds whose income or availability depends on more than their own exemplar:
 * department spending, landfill capacity, gas plants, recycling, police stations and, for
 * gambling, the casinos in the city. Small fakes answer from plain fields, and a test changes
 * those fields and the WL globals that point at the fakes. OrdinanceKindsTest adds a budget
 * simulator, with Kind making ordinances and Spend making expenses. GamblingTest adds lots, and
 * demolition and civic fakes that record what a repeal does. TearDown shuts the ordinances down
 * before it clears the globals and releases the budget.
 */
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Commands/cVQMViewInputControl.h"
#include "VQMLib/Utility/cVQMSafeList.h"
#include "VQMLib/tests/Utility/NullVQMDemolition.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMLib/tests/Utility/NullVQMPoliceSimulator.h"
#include "VQMLib/tests/Utility/ToolStackView.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Budget/cIVQMLineItem.h"
#include "VQMSim/Budget/cVQMBudgetSimulator.h"
#include "VQMSim/Ordinances/cVQMOrdinanceFreeClinics.h"
#include "VQMSim/Ordinances/cVQMOrdinanceJuniorSportsLeague.h"
#include "VQMSim/Ordinances/cVQMOrdinanceLandfillGasRecovery.h"
#include "VQMSim/Ordinances/cVQMOrdinanceLegalizeGambling.h"
#include "VQMSim/Ordinances/cVQMOrdinanceNeighborhoodWatch.h"
#include "VQMSim/Ordinances/cVQMOrdinanceProReadingCampaign.h"
#include "VQMSim/Ordinances/cVQMOrdinanceTouristPromotion.h"
#include "VQMSim/Ordinances/cVQMOrdinanceTrashPresort.h"
#include "VQMSim/tests/Landfill/NullVQMLandfillDeveloper.h"
#include "VQMSim/tests/Ordinances/OrdinanceFixture.h"
#include "VQMSim/tests/Simulator/NullVQMCivicBuildingSimulator.h"
#include "VQMSim/tests/Simulator/NullVQMPollutionSimulator.h"
#include "VQMSim/tests/Simulator/NullVQMPowerSimulator.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace
{
class cKindsLandfills : public cUncounted<cNullVQMLandfillDeveloper>
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    void GetLandfillUsage(uint32& used, uint32& capacity) override
    {
        used = 0;
        capacity = mnCapacity;
    }
    uint32 mnCapacity = 0;
};

class cKindsPower : public cUncounted<cNullVQMPowerSimulator>
{
public:
    // Only gas plants are counted; another source gives 0, so an ordinance that asked about the
    // wrong type would stay unavailable.
    int32 GetPowerPlantCount(PowerSourceType type) override { return type == kGas ? mnGasPlants : 0; }
    int32 mnGasPlants = 0;
};

class cKindsPollution : public cUncounted<cNullVQMPollutionSimulator>
{
public:
    const VQMPercentage& GetRecyclingCenterEffect() override { return mEffect; }
    VQMPercentage mEffect;
};

class cKindsPolice : public cUncounted<cNullVQMPoliceSimulator>
{
public:
    uint32 GetPoliceStationCount() override { return mnStations; }
    uint32 mnStations = 0;
};

class cKindsLot : public cUncounted<cNullVQMLot>
{
public:
    explicit cKindsLot(uint32 buildingType) : mnBuildingType(buildingType) {}
    uint32 GetBuildingType(bool) const override { return mnBuildingType; }
    uint32 mnBuildingType;
};

// The lots are owned by mLots, while mList holds bare pointers to them in the order they were
// added. Taking a lot off mList therefore leaves it alive.
class cKindsLots : public cUncounted<cNullVQMLotManager>
{
public:
    cVQMSafeListIterator<cIVQMLot*>* GetSafeLotIterator() override { return mList.GetIterator(); }
    void Add(uint32 buildingType)
    {
        mList.Append(mLots.emplace_back(std::make_unique<cKindsLot>(buildingType)).get());
    }
    std::vector<std::unique_ptr<cKindsLot>> mLots;
    cVQMSafeList<cIVQMLot*> mList;
};

// Each demolition call with the lots it was given.
class cKindsDemolition : public cUncounted<cNullVQMDemolition>
{
public:
    bool DemolishLots(bool commit, const tLotList& lots, PrivilegeType, uint32, bool, cIVQMOccupantFilter*,
                      int64*, tOccupantSet*) override
    {
        EXPECT_TRUE(commit);
        // One entry per call tells a single call with two lots from two calls with one lot each.
        // The lots themselves are left alone, so a test can still compare their pointers
        // afterwards.
        auto& call = mCalls.emplace_back();
        for (const auto& lot : lots)
            call.push_back(lot);
        return true;
    }
    std::vector<std::vector<cIVQMLot*>> mCalls;
};

class cKindsCivic : public cUncounted<cNullVQMCivicBuildingSimulator>
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    const ConditionalBuildingStatus* GetConditionalBuildingStatus(uint32 id) const override
    {
        const auto found = mStatuses.find(id);
        return found == mStatuses.end() ? nullptr : &found->second;
    }
    bool UpdateConditionalBuildingStatus(uint32 id, const ConditionalBuildingStatus* status) override
    {
        // A status for an unknown id becomes a new entry. Statuses a test writes straight into
        // mStatuses do not raise mnUpdates, which counts only calls to this method.
        mStatuses[id] = *status;
        ++mnUpdates;
        return true;
    }
    std::map<uint32, ConditionalBuildingStatus> mStatuses;
    int mnUpdates = 0;
};
} // namespace

// The ordinance kinds in a city with a treasury and the simulators they ask.
class OrdinanceKindsTest : public OrdinanceTest
{
public:
    using OrdinanceTest::mResidents;

protected:
    void SetUp() override
    {
        OrdinanceTest::SetUp();
        mBudget = new cVQMBudgetSimulator();
        mBudget->AddRef();
        WL::spBudgetSim = mBudget;
    }
    void TearDown() override
    {
        for (cVQMOrdinanceSimple* ordinance : mKinds)
        {
            // An ordinance the test has already shut down gets a second Shutdown here.
            ordinance->Shutdown();
            static_cast<cIVQMOrdinance*>(ordinance)->Release();
        }
        // These are cleared whether or not the test set them, which also covers the ones
        // GamblingTest sets, as it has no TearDown of its own.
        WL::spLandfillDeveloper = nullptr;
        WL::spPowerSim = nullptr;
        WL::spPollutionSim = nullptr;
        WL::spPoliceSim = nullptr;
        WL::spLotManager = nullptr;
        WL::spDemolition = nullptr;
        WL::spCivicBuildingSim = nullptr;
        WL::spView3D = nullptr;
        WL::spBudgetSim = nullptr;
        static_cast<cIVQMBudgetSimulator*>(mBudget)->Release();
        OrdinanceTest::TearDown();
    }

public:
    // An initialised ordinance of the kind over a new exemplar.
    template <class tKind> tKind* Kind(int64 constant = 0, float factor = 0.0f)
    {
        auto* kind = new tKind();
        static_cast<cIVQMOrdinance*>(kind)->AddRef();
        // The class id serves as both the exemplar's instance and the ordinance id property. A
        // second ordinance of a kind replaces the exemplar registered under that key with its own
        // before Init runs.
        kind->SetKey(Exemplar(tKind::kCLSID, 0, 0, constant, factor).mKey);
        kind->Init();
        mKinds.push_back(kind);
        return kind;
    }
    // A line of the department costing full a month at full funding.
    void Spend(uint32 departmentID, uint32 lineID, int64 full)
    {
        cIVQMDepartmentBudget* department = mBudget->GetDepartmentBudget(departmentID);
        if (!department)
            department = mBudget->CreateDepartmentBudget(departmentID, 1);
        cIVQMLineItem* line = department->GetLineItem(lineID);
        if (!line)
            line = department->CreateLineItem(lineID, false);
        line->SetFullExpenses(full);
    }

    // Ordinances hold them until TearDown.
    cKindsLandfills mLandfills;
    cKindsPower mPower;
    cKindsPollution mPollution;
    cKindsPolice mPolice;
    cVQMBudgetSimulator* mBudget = nullptr;
    std::vector<cVQMOrdinanceSimple*> mKinds;
};

// Where a kind follows a variable, the expected amount is the constant plus the factor times that
// variable, the product being cut to a whole number before the constant is added. The amount is
// checked twice: as computed on request and as read back after Simulate.
TEST_F(OrdinanceKindsTest, MonthlyAmountsFollowTheirOwnVariables)
{
    using Kinds = OrdinanceKindsTest;
    struct Case
    {
        const char* name;
        // The fixture is passed in as its base type. Code in a derived test can reach only public
        // members through that type, which is why Kind, Spend, the fakes and mResidents are public
        // in OrdinanceKindsTest.
        std::function<cIVQMOrdinance*(Kinds&)> make;
        int64 amount;
    };
    const Case cases[] = {
        {"free clinics with a clinic line",
         [](Kinds& t)
         {
             // -0.1 of 2000 is -200, and the constant of -100 brings it to -300.
             t.Spend(cVQMOrdinanceFreeClinics::kHealthDepartment, cVQMOrdinanceFreeClinics::kClinicLine,
                     2000);
             return t.Kind<cVQMOrdinanceFreeClinics>(-100, -0.1f);
         },
         -300},
        {"free clinics without the line",
         [](Kinds& t)
         {
             // The department spends 2000, but not on the clinic line, so only the constant is
             // left.
             t.Spend(cVQMOrdinanceFreeClinics::kHealthDepartment, 0x1234, 2000);
             return t.Kind<cVQMOrdinanceFreeClinics>(-100, -0.1f);
         },
         -100},
        {"tourist promotion adds its constant last",
         [](Kinds& t)
         {
             // A quarter of 3 is 0.75, which is cut to 0 before -50 is added. Cutting the sum of
             // -49.25 instead would give -49.
             t.Spend(cVQMOrdinanceTouristPromotion::kCivicDepartment, 1, 3);
             return t.Kind<cVQMOrdinanceTouristPromotion>(-50, 0.25f);
         },
         -50},
        {"tourist promotion without the civic department",
         [](Kinds& t) { return t.Kind<cVQMOrdinanceTouristPromotion>(-50, 0.25f); }, -50},
        {"trash presort adds its constant last",
         [](Kinds& t)
         {
             // -0.25 of 10 is -2.5, cut toward zero to -2, and 5 more gives 3. Cutting the sum of
             // 2.5 would give 2.
             t.Spend(cVQMOrdinanceTrashPresort::kSanitationDepartment, 1, 10);
             return t.Kind<cVQMOrdinanceTrashPresort>(5, -0.25f);
         },
         3},
        {"the reading campaign sums both lines",
         [](Kinds& t)
         {
             for (uint32 line : cVQMOrdinanceProReadingCampaign::kReadingLines)
                 t.Spend(cVQMOrdinanceProReadingCampaign::kEducationDepartment, line, 150);
             t.Spend(cVQMOrdinanceProReadingCampaign::kEducationDepartment, 0x99, 1000);
             return t.Kind<cVQMOrdinanceProReadingCampaign>(10, -0.5f);
         },
         -140},
        {"the reading campaign without the department",
         [](Kinds& t) { return t.Kind<cVQMOrdinanceProReadingCampaign>(10, -0.5f); }, 10},
        {"the sports league follows park spending",
         [](Kinds& t)
         {
             t.Spend(cVQMOrdinanceJuniorSportsLeague::kParksDepartment, 1, 100);
             return t.Kind<cVQMOrdinanceJuniorSportsLeague>(-10, -0.5f);
         },
         -60},
        {"the sports league without the parks department",
         [](Kinds& t) { return t.Kind<cVQMOrdinanceJuniorSportsLeague>(-10, -0.5f); }, -10},
        {"gas recovery follows the landfill capacity",
         [](Kinds& t)
         {
             // A tenth of the capacity is 100, and the constant adds 5.
             t.mLandfills.mnCapacity = 1000;
             WL::spLandfillDeveloper = &t.mLandfills;
             return t.Kind<cVQMOrdinanceLandfillGasRecovery>(5, 0.1f);
         },
         105},
        {"gas recovery without the landfill developer",
         [](Kinds& t) { return t.Kind<cVQMOrdinanceLandfillGasRecovery>(5, 0.1f); }, 5},
        {"gambling ignores the population",
         [](Kinds& t)
         {
             // At a factor of 1.0, counting the population would give 1700.
             t.mResidents.mnPopulation = 1000;
             return t.Kind<cVQMOrdinanceLegalizeGambling>(700, 1.0f);
         },
         700},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Cases share one fixture, so what an earlier one left is removed first. Otherwise the
        // clinic line of 2000 from the first case would turn the second case's -100 into -300. The
        // landfill capacity may stay at 1000, as the global no longer leads to it.
        WL::spLandfillDeveloper = nullptr;
        mResidents.mnPopulation = 0;
        for (uint32 id :
             {cVQMOrdinanceFreeClinics::kHealthDepartment, cVQMOrdinanceTouristPromotion::kCivicDepartment,
              cVQMOrdinanceTrashPresort::kSanitationDepartment,
              cVQMOrdinanceProReadingCampaign::kEducationDepartment,
              cVQMOrdinanceJuniorSportsLeague::kParksDepartment})
            mBudget->RemoveDepartmentBudget(id);
        cIVQMOrdinance* ordinance = c.make(*this);
        EXPECT_EQ(ordinance->GetCurrentMonthlyIncome(), c.amount);
        ordinance->Simulate();
        EXPECT_EQ(ordinance->GetMonthlyAdjustedIncome(), c.amount);
    }
}

// The cases run in order and build on the state the earlier ones left, so moving or removing one
// can change what the later ones test. The ordinances are asked directly through CheckConditions
// and are not added to the simulator.
TEST_F(OrdinanceKindsTest, ExtraConditionsComeOnTopOfTheYear)
{
    cKindsLandfills& landfills = mLandfills;
    cKindsPower& power = mPower;
    cKindsPollution& pollution = mPollution;
    cKindsPolice& police = mPolice;
    auto* gas = Kind<cVQMOrdinanceLandfillGasRecovery>();
    auto* presort = Kind<cVQMOrdinanceTrashPresort>();
    auto* watch = Kind<cVQMOrdinanceNeighborhoodWatch>();
    auto* league = Kind<cVQMOrdinanceJuniorSportsLeague>();
    struct Case
    {
        const char* name;
        std::function<void()> arrange;
        cIVQMOrdinance* ordinance;
        bool available;
    };
    const Case cases[] = {
        {"gas recovery with neither", [] {}, gas, false},
        {"gas recovery with landfill room but no gas plant",
         [&]
         {
             WL::spLandfillDeveloper = &landfills;
             WL::spPowerSim = &power;
             landfills.mnCapacity = 10;
         },
         gas, false},
        {"gas recovery with a gas plant but no landfill room",
         [&]
         {
             // Capacity goes back to 0, so the plant is the only condition met. The next case
             // restores 10 and keeps the plant.
             landfills.mnCapacity = 0;
             power.mnGasPlants = 1;
         },
         gas, false},
        {"gas recovery with both", [&] { landfills.mnCapacity = 10; }, gas, true},
        {"presort without the pollution simulator", [] {}, presort, false},
        {"presort at no recycling effect", [&] { WL::spPollutionSim = &pollution; }, presort, false},
        {"presort with recycling", [&] { pollution.mEffect = VQMPercentage(0.1f); }, presort, true},
        {"watch without the police", [] {}, watch, false},
        {"watch without a station", [&] { WL::spPoliceSim = &police; }, watch, false},
        {"watch with a station", [&] { police.mnStations = 1; }, watch, true},
        {"league without the parks department", [] {}, league, false},
        {"league while parks spend nothing",
         [&] { Spend(cVQMOrdinanceJuniorSportsLeague::kParksDepartment, 1, 0); }, league, false},
        {"league while parks spend", [&] { Spend(cVQMOrdinanceJuniorSportsLeague::kParksDepartment, 1, 40); },
         league, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.arrange();
        EXPECT_EQ(c.ordinance->CheckConditions(), c.available);
    }
    // A shut-down ordinance is offered nowhere.
    EXPECT_TRUE(gas->Shutdown());
    // Both ordinances were available at their last cases above and the values behind that have not
    // changed since, so the refusal comes from Shutdown alone.
    EXPECT_FALSE(gas->CheckConditions());
    EXPECT_TRUE(watch->Shutdown());
    EXPECT_FALSE(watch->CheckConditions());
}

// A change in the number of stations takes effect only at DoMonthlySimulation, so the first
// station leaves the watch unavailable until that step. Losing the station withdraws the watch and
// also switches it off, without a call to SetOrdinanceOn.
TEST_F(OrdinanceKindsTest, TheWatchComesAndGoesWithThePoliceAtTheMonthlyStep)
{
    cKindsPolice& police = mPolice;
    WL::spPoliceSim = &police;
    auto* watch = Kind<cVQMOrdinanceNeighborhoodWatch>();
    mSimulator->AddOrdinance(watch);
    const uint32 id = watch->GetID();
    EXPECT_FALSE(watch->IsAvailable());
    police.mnStations = 1;
    EXPECT_FALSE(watch->IsAvailable());
    mSimulator->DoMonthlySimulation();
    EXPECT_TRUE(watch->IsAvailable());
    ASSERT_TRUE(mSimulator->SetOrdinanceOn(id, true));
    police.mnStations = 0;
    mSimulator->DoMonthlySimulation();
    EXPECT_FALSE(watch->IsAvailable());
    EXPECT_FALSE(watch->IsOn());
}

// A city with two casinos among other lots and a known casino reward.
class GamblingTest : public OrdinanceKindsTest
{
protected:
    using Gambling = cVQMOrdinanceLegalizeGambling;

    void SetUp() override
    {
        OrdinanceKindsTest::SetUp();
        WL::spLotManager = &mLots;
        WL::spDemolition = &mDemolition;
        WL::spCivicBuildingSim = &mCivic;
        cIVQMCivicBuildingSimulator::ConditionalBuildingStatus reward;
        reward.state = 2;
        reward.count = 2;
        reward.text = cJXString("casino");
        // Written straight to the map, so mnUpdates starts at 0. The count and text are there to
        // show that a repeal changes the state alone.
        mCivic.mStatuses[Gambling::kCasinoBuildingType] = reward;
        mGambling = Kind<Gambling>();
        mSimulator->AddOrdinance(mGambling);
    }
    void Enact()
    {
        // Sets availability directly, without going through a monthly step.
        mSimulator->SetOrdinanceAvailable(mGambling->GetID(), true);
        // A failed ASSERT here returns only from Enact; the calling test goes on.
        ASSERT_TRUE(mSimulator->SetOrdinanceOn(mGambling->GetID(), true));
    }

    cKindsLots mLots;
    cKindsDemolition mDemolition;
    cKindsCivic mCivic;
    Gambling* mGambling = nullptr;
};

// The lot of another type stands between the casinos, so the expected call holds lots 0 and 2 in
// list order. Enacting alone must demolish nothing.
TEST_F(GamblingTest, RepealingDemolishesEveryCasinoInOneCallAndWithdrawsTheReward)
{
    mLots.Add(Gambling::kCasinoBuildingType);
    mLots.Add(0x1234);
    mLots.Add(Gambling::kCasinoBuildingType);
    Enact();
    EXPECT_TRUE(mDemolition.mCalls.empty());
    ASSERT_TRUE(mSimulator->SetOrdinanceOn(mGambling->GetID(), false));
    ASSERT_EQ(mDemolition.mCalls.size(), 1u);
    EXPECT_EQ(mDemolition.mCalls[0], (std::vector<cIVQMLot*>{mLots.mLots[0].get(), mLots.mLots[2].get()}));
    const auto& status = mCivic.mStatuses[Gambling::kCasinoBuildingType];
    EXPECT_EQ(status.state, Gambling::kCasinoWithdrawn);
    EXPECT_EQ(status.count, 2u);
    EXPECT_STREQ(status.text.Data(), "casino");
}

// Both passes enact and repeal. With tool 0x1234 the control must still be current afterwards;
// with the casino tool the view must be left without one.
TEST_F(GamblingTest, RepealingPutsAwayOnlyTheCasinoTool)
{
    cToolStackView view;
    WL::spView3D = &view;
    for (uint32 tool : {0x1234u, Gambling::kCasinoToolID})
    {
        SCOPED_TRACE(tool);
        cJXAutoRefCount<cVQMViewInputControl> control(new cVQMViewInputControl());
        control->SetID(tool);
        ASSERT_TRUE(view.SetCurrentViewInputControl(control, 0));
        Enact();
        ASSERT_TRUE(mSimulator->SetOrdinanceOn(mGambling->GetID(), false));
        EXPECT_EQ(view.GetCurrentViewInputControl() == nullptr, tool == Gambling::kCasinoToolID);
        view.Clear();
    }
}

TEST_F(GamblingTest, OnlyASwitchFromOnToOffIsARepeal)
{
    mLots.Add(Gambling::kCasinoBuildingType);
    // Switched off while off.
    mGambling->SetOn(false);
    EXPECT_TRUE(mDemolition.mCalls.empty());
    EXPECT_EQ(mCivic.mnUpdates, 0);

    // Made available again with its switch on: switched off and enacted
    // again at once.
    Enact();
    // Takes availability away but leaves the switch on, the state from which the next call starts.
    mGambling->ForceAvailable(false);
    mSimulator->SetOrdinanceAvailable(mGambling->GetID(), true);
    EXPECT_TRUE(mGambling->IsOn());
    EXPECT_TRUE(mDemolition.mCalls.empty());
    EXPECT_EQ(mCivic.mnUpdates, 0);

    // A city without casinos demolishes nothing but still withdraws the
    // reward.
    mLots.mList.Remove(mLots.mLots[0].get());
    ASSERT_TRUE(mSimulator->SetOrdinanceOn(mGambling->GetID(), false));
    // With no casino found, DemolishLots is not called at all, rather than being called with an
    // empty list. The single update is the first in this test.
    EXPECT_TRUE(mDemolition.mCalls.empty());
    EXPECT_EQ(mCivic.mnUpdates, 1);
}
