#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Jaxell/Types/cJXRandomSuper.h"
#include "VQMLib/Utility/VQMPercentage.h"
#include "VQMLib/Utility/cVQMDailyReseed.h"
#include "VQMLib/Utility/cVQMResponseCurve.h"
#include "VQMSim/Parks/cIVQMParkManager.h"
#include "VQMSim/Simulator/cVQMSimulatorLinks.h"

#include <array>
#include <list>

class cIHBMessageServer2;
class cIVQMBudgetSimulator;
class cIVQMCity;
class cIVQMDepartmentBudget;
class cIVQMLotManager;
class cIVQMOccupant;

// The city's parks and zoos (see cIVQMParkManager). Every park building's
// running cost is booked on the parks department; while the department is
// funded at or below a threshold the park lots look run down, and once a
// month animals may escape from a zoo, the less funding the likelier. Main
// thread only.
class cVQMParkManager : public cJXCountedObject<cVQMParkManager, eJXLastRelease::kShutdownThenDelete,
                                                cIVQMParkManager, cIHBMessageTarget2, cIHBSerializable>
{
public:
    static constexpr uint32 kCLSID = 0xAA3FE6BC;
    static constexpr uint16 kRecordVersion = 2;
    static constexpr const char* kAgentName = "cVQMParkManager";

    static constexpr uint32 kMsgOccupantInserted = 0x99EF1142;
    static constexpr uint32 kMsgOccupantRemoved = 0x99EF1143;
    static constexpr uint32 kMsgZooEscape = 0xAA667CE2;
    static constexpr std::array<uint32, 2> kSubscribedMessages = {kMsgOccupantInserted, kMsgOccupantRemoved};
    static constexpr uint32 kParkGroup = 0x1006;
    static constexpr uint32 kZooGroup = 0x1702;
    // Buildings placed only to preview them.
    static constexpr uint32 kPropPreview = 0x029244DB;
    static constexpr const char* kEscapeControllerGroup = "zoomanji";

    // The parks department and the budget items of park buildings.
    static constexpr uint32 kDepartmentID = 0x8A4260A6;
    static constexpr uint32 kDepartmentGroup = 0x6A357B96;
    static constexpr uint32 kNameGroup = 0x6A3FF01C;
    static constexpr uint32 kDepartmentName = 0xCA49375E;
    static constexpr uint32 kParkPurpose = 0xCA639989;

    // The tuning exemplar and its values.
    static constexpr uint32 kTuningType = 0x6534284A;
    static constexpr uint32 kTuningGroup = 0x67CD5FA1;
    static constexpr uint32 kTuningInstance = 0x8A4805BC;
    static constexpr uint32 kPropFundingThreshold = 0xCA480830;
    static constexpr uint32 kPropEscapeCurve = 0x4A6676AD;

    using OccupantList = std::list<cIVQMOccupant*>;

    cVQMParkManager();

    // cIVQMParkManager
    bool Init() override;
    bool Shutdown() override;

    // cIHBMessageTarget2
    bool DoMessage(cIHBMessage2* message) override;

    // cIHBSerializable. Read refuses another version and lists that do not
    // fit the record, leaving both lists as they were.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }

    // The month's park conditions and zoo escape.
    void DoMonth();

protected:
    virtual ~cVQMParkManager();

    void ReadTuning();
    void TakeReferences();
    void ReleaseReferences();
    void TakeDepartment();

    // Occupants.
    void DoOccupantChanged(cIVQMOccupant* occupant, bool inserted);
    static bool IsBuildingOfGroup(cIVQMOccupant* occupant, uint32 group);
    static void Append(OccupantList& list, cIVQMOccupant* occupant);
    // Takes every entry of the occupant out of the list, releasing each.
    static void RemoveAll(OccupantList& list, cIVQMOccupant* occupant);
    static void ReleaseAll(OccupantList& list);
    // Appends the saved entries that are occupants, each with a reference.
    static bool ReadList(cIHBIStream& stream, OccupantList& list);
    void BookParkInserted(cIVQMOccupant* park);
    void BookParkRemoved(cIVQMOccupant* park);

    // The month.
    float DepartmentFunding() const;
    // Park lots look run down while underfunded, new once funded again.
    void SetParkConditions(bool runDown);
    void MaybeStartZooEscape(float funding);
    void StartZooEscape();

    bool mbInitialized = false;
    bool mbTuningRead = false;
    bool mbUnderfunded = false;
    OccupantList mParks;
    OccupantList mZoos;
    cJXAutoRefCount<cIVQMCity> mpCity;
    cJXAutoRefCount<cIVQMBudgetSimulator> mpBudgetSimulator;
    cJXAutoRefCount<cIHBMessageServer2> mpMessageServer;
    cJXAutoRefCount<cIVQMDepartmentBudget> mpDepartment;
    cJXAutoRefCount<cIVQMLotManager> mpLotManager;
    VQMPercentage mFundingThreshold;
    // The monthly escape chance in percent by the department's funding in
    // percent.
    cVQMResponseCurve mEscapeCurve;
    // Which month and which zoo; tests seed it.
    cJXRandomSuper mRandom;
    cVQMDailyReseed mDailyReseed{[this](uint32 day) { mRandom.Seed(cVQMDailyReseed::SeedFor(day, kCLSID)); }};
    cVQMSimulatorLinks mLinks{this};
};
