#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Jaxell/Types/cJXRandomSuper.h"
#include "VQMLib/Utility/cVQMDailyReseed.h"
#include "VQMSim/Civic/cIVQMCivicBuildingSimulator.h"
#include "VQMSim/Simulator/cVQMSimulatorLinks.h"

#include <array>
#include <list>
#include <map>

class cIHBCommandParameterSet;
class cIHBMessageServer2;
class cIKZPropertyHolder;
class cIVQMBudgetSimulator;
class cIVQMCity;
class cIVQMDepartmentBudget;
class cIVQMGameDataRegistry;
class cIVQMLot;
class cIVQMLotManager;
class cIVQMOccupant;

// The city's special civic buildings (see cIVQMCivicBuildingSimulator).
// Landmarks book their upkeep on their department and run down while it is
// funded below half; income buildings book their income; reward buildings
// are counted once the scripts know them; and once a month an animal may
// break out of a building of the escape group. Main thread only.
class cVQMCivicBuildingSimulator
    : public cJXCountedObject<cVQMCivicBuildingSimulator, eJXLastRelease::kShutdownThenDelete,
                              cIVQMCivicBuildingSimulator, cIHBMessageTarget2, cIHBSerializable>
{
public:
    static constexpr uint32 kCLSID = 0x0A413481;
    static constexpr uint16 kRecordVersion = 7;
    static constexpr uint16 kOldestRecordVersion = 6;
    // The first record that keeps the buildings whose income is booked.
    static constexpr uint16 kFirstIncomeBuildingsVersion = 7;
    static constexpr const char* kAgentName = "cVQMCivicBuildingSimulator";

    static constexpr uint32 kMsgOccupantInserted = 0x99EF1142;
    static constexpr uint32 kMsgOccupantRemoved = 0x99EF1143;
    static constexpr uint32 kMsgLotStateChanged = 0xE8BDA2E7;
    static constexpr std::array<uint32, 3> kSubscribedMessages = {kMsgLotStateChanged, kMsgOccupantInserted,
                                                                  kMsgOccupantRemoved};
    // The lot state at which a lot's building starts to count.
    static constexpr uint32 kLotActive = 3;

    // The departments made sure of at start: ID, budget group, name.
    static constexpr uint32 kDepartmentID = 0x8A416368;
    static constexpr uint32 kNameGroup = 0x6A3FF01C;
    struct DepartmentRow
    {
        uint32 id;
        uint32 group;
        uint32 name;
    };
    static constexpr std::array<DepartmentRow, 3> kDepartments = {
        DepartmentRow{kDepartmentID, 0x6A357B96, 0xCA491DD2},
        DepartmentRow{0xEA59717A, 0xEA597195, 0x4A59726D},
        DepartmentRow{0x2A5A723F, 0x0A5A72D1, 0x8A5A7330},
    };

    static constexpr uint32 kLandmarkPurpose = 0xAA59670C;
    static constexpr uint32 kIncomePurpose = 0x4A5A495E;
    static constexpr uint32 kPropConditional = 0xEA3209F8;
    static constexpr uint32 kPropExcludes = 0xEA2E078B;
    static constexpr uint32 kEscapeGroup = 0x1917;
    static constexpr const char* kEscapeControllerGroup = "ape_escape";
    static constexpr float kEscapeChance = 0.01f;
    // Landmarks look run down while their department is funded below this.
    static constexpr float kLandmarkFundingFloor = 0.5f;

    static constexpr const char* kRegistryNode = "civic";
    static constexpr const char* kRegistryLandmarkCount = "get_landmark_count";

    using OccupantList = std::list<cIVQMOccupant*>;

    cVQMCivicBuildingSimulator();

    // cIVQMCivicBuildingSimulator
    bool Init() override;
    bool Shutdown() override;
    bool IsBuildingExcluded(uint32 id) override;
    const ConditionalBuildingStatus* GetConditionalBuildingStatus(uint32 id) const override;
    bool UpdateConditionalBuildingStatus(uint32 id, const ConditionalBuildingStatus* status) override;
    uint32 GetLandmarkCount() const override { return uint32(mLandmarks.size()); }

    // cIHBMessageTarget2
    bool DoMessage(cIHBMessage2* message) override;

    // cIHBSerializable. Read refuses an unknown version and a record that
    // breaks off, leaving the simulator as it was.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }

    void DoMonthlySimulation();

protected:
    virtual ~cVQMCivicBuildingSimulator();

    struct tRecord;

    // Set-up.
    void TakeReferences();
    void ReleaseReferences();
    void MakeSureOfDepartments();
    void AddRegistryEntries();
    void RemoveRegistryEntries();
    static bool CallGetLandmarkCount(void* datum, cIHBCommandParameterSet* in, cIHBCommandParameterSet* out,
                                     cIVQMGameDataRegistry* registry);

    // Buildings.
    void DoOccupantChanged(cIVQMOccupant* occupant, bool inserted);
    void CountConditionalBuilding(cIVQMOccupant* building, bool inserted);
    void ChangeExclusion(uint32 excludedID, bool inserted);
    void DoLotStateChanged(cIHBUnknown* object, uint32 newState);
    void DoLotActivated(cIVQMLot* lot);
    void BookLandmark(cIVQMOccupant* building, uint32 buildingType);
    void BookIncome(cIVQMOccupant* building, uint32 buildingType);
    void DoBuildingRemoved(cIVQMOccupant* building);
    void UnbookIncome(cIVQMOccupant* building);
    void RebuildExclusionCounts();
    // A record older than the booked list: the income of each building on an
    // inhabited lot was booked when its lot first became active.
    void RebuildIncomeBuildings();

    // The month.
    void MaybeStartEscape();
    void UpdateLandmarkCondition(cIVQMOccupant* landmark);

    static void Append(OccupantList& list, cIVQMOccupant* occupant);
    // Takes the occupant's first entry out of the list, releasing it.
    static bool RemoveOne(OccupantList& list, cIVQMOccupant* occupant);
    static void ReleaseAll(OccupantList& list);
    static bool Contains(const OccupantList& list, const cIVQMOccupant* occupant);

    // The record.
    bool ReadRecord(cIHBIStream& stream, tRecord& record) const;
    static bool ReadStatuses(cIHBIStream& stream, tRecord& record);
    void AdoptRecord(tRecord& record);

    bool mbInitialized = false;
    cJXAutoRefCount<cIVQMDepartmentBudget> mpDepartment;
    // Each excluded building ID with the number of standing buildings that
    // exclude it, so that one of two excluders may go without lifting the
    // exclusion. The record keeps the IDs; the counts are taken again from
    // the city's buildings when a loaded city starts.
    std::map<uint32, uint32> mExcluded;
    // Ordered, so that a city saves the same bytes each time.
    std::map<uint32, ConditionalBuildingStatus> mStatuses;
    OccupantList mGroupBuildings;
    OccupantList mLandmarks;
    // The buildings whose income is booked: a lot becomes active again after
    // every outage, and its income is booked once.
    OccupantList mIncomeBuildings;
    bool mbRebuildIncomeBuildings = false;
    cJXAutoRefCount<cIVQMCity> mpCity;
    cJXAutoRefCount<cIVQMBudgetSimulator> mpBudgetSimulator;
    cJXAutoRefCount<cIHBMessageServer2> mpMessageServer;
    cJXAutoRefCount<cIVQMLotManager> mpLotManager;
    // Which month and which building; tests seed it.
    cJXRandomSuper mRandom;
    cVQMDailyReseed mDailyReseed{[this](uint32 day) { mRandom.Seed(cVQMDailyReseed::SeedFor(day, kCLSID)); }};
    cVQMSimulatorLinks mLinks{this};
};
