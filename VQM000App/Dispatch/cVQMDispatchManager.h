#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/City/cIVQMDispatchManager.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cIVQMPylonOccupant.h"
#include "VQMSim/Protection/cIVQMDispatchSource.h"

#include <list>
#include <vector>

class cIHBMessageServer2;
class cIVQMAutomataManager;
class cIVQMCity;
class cVQMDispatchVehicleView;

// Sends the city's emergency units to points the player picks, one at a
// time, and keeps each unit that is out until it reports itself home. The
// services own the units and stations: each registers a dispatch source.
// Main thread only.
class cVQMDispatchManager : public cIVQMDispatchManager, public cIHBMessageTarget2, public cIHBSerializable
{
public:
    static constexpr uint32 kCLSID = 0x4990BD93;
    static constexpr uint16 kRecordVersion = 2;

    static constexpr uint32 kMsgViewChanged = 0xA6B79602;
    static constexpr uint32 kMsgDisasterEnded = 0xAA1B2002;
    // The automaton's reports: its dispatch state changed, or it is gone.
    static constexpr uint32 kEventStateChanged = cIVQMAutomaton::kEventDispatchStateChanged;
    static constexpr uint32 kEventRemovedAtOnce = cIVQMAutomaton::kEventRemovedAtOnce;
    // Pylons the player can see and pick up, and the one being carried.
    static constexpr cIVQMPylonOccupant::tUIState kPylonShown = 1;
    static constexpr cIVQMPylonOccupant::tUIState kPylonCarried = 2;
    // The indicator view draws over the city's models.
    static constexpr int kVehicleViewStage = 5;
    static constexpr unsigned kVehicleViewPriority = 1000;

    // A dispatch under way, holding one reference to each of its objects.
    struct Record
    {
        tDispatchType type = 0;
        uint32 id = 0;
        uint32 callNumber = 0;
        uint32 indicatorHandle = 0;
        bool working = false;
        float x = 0.0f, y = 0.0f, z = 0.0f;
        cJXAutoRefCount<cIVQMOccupant> station;
        cJXAutoRefCount<cIVQMAutomaton> automaton;
        cJXAutoRefCount<cIVQMPylonOccupant> pylon;
    };
    using Pylons = std::vector<cJXAutoRefCount<cIVQMPylonOccupant>>;

    cVQMDispatchManager();
    cVQMDispatchManager(const cVQMDispatchManager&) = delete;
    cVQMDispatchManager& operator=(const cVQMDispatchManager&) = delete;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    // The last release shuts the manager down and deletes it.
    uint32 Release() override;

    bool Init() override;
    bool Shutdown() override;
    bool CanDispatch(tDispatchType type, float x, float z) override;
    uint32 Dispatch(tDispatchType type, float x, float z) override;
    bool RevokeDispatchByID(uint32 id) override;
    bool RevokeDispatchByPylon(cIVQMPylonOccupant* pylon) override;
    bool RevokeAllDispatches(tDispatchType type) override;
    bool GetDispatchInfo(uint32 id, DispatchInfo& info) override;
    uint32 GetDispatchCount(tDispatchType type) override;
    uint32 GetDispatchIDArray(tDispatchType type, uint32* ids, uint32& max) override;
    bool RegisterDispatchSource(cIVQMDispatchSource* source) override;
    bool UnregisterDispatchSource(cIVQMDispatchSource* source) override;
    cIVQMDispatchSource* GetDispatchSource(uint32 type) const override;
    bool BeginDispatchTool(tDispatchType type) override;
    bool EndDispatchTool(tDispatchType type) override;
    cIVQMPylonOccupant* GetActivePylon() const override { return mpActivePylon; }
    void SetActivePylon(cIVQMPylonOccupant* pylon) override;
    cIVQMAutomaton* GetAutomatonFromPylon(cIVQMPylonOccupant* pylon) const override;
    uint32 GetAvailablePylonCount(tDispatchType type) const override;
    cIVQMDispatchVehicleView* GetDispatchVehicleView() const override;
    // The view itself, for what only the city view uses.
    cVQMDispatchVehicleView* GetVehicleView() const { return mpDispatchVehicleView; }

    bool DoMessage(cIHBMessage2* message) override;

    // Version 2 only. A record whose station did not load is dropped; a
    // refused record leaves the manager as it was.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }

    // The tool's pylons for units at home, for tests.
    const Pylons& GetAvailablePylons() const { return mAvailablePylons; }
    tDispatchType GetToolDispatchType() const { return mnToolDispatchType; }

protected:
    ~cVQMDispatchManager() override;

private:
    struct Saved;
    template <class tManager, class tFields>
    static void ForEachRecordField(tManager& manager, tFields& fields);

    Record* FindRecord(uint32 id);
    Record* FindRecordOfPylon(const cIVQMPylonOccupant* pylon);
    const Record* FindRecordOfPylon(const cIVQMPylonOccupant* pylon) const;
    Record* FindRecordOfAutomaton(const cIVQMAutomaton* automaton);
    cIHBMessageTarget2* AsTarget() { return static_cast<cIHBMessageTarget2*>(this); }
    void Post(uint32 type, const Record& record);

    // Sending (in cVQMDispatchManagerDispatch.cpp).
    uint32 NextDispatchID();
    bool InitDispatch(Record& record);
    bool BeginDispatch(Record& record);
    bool SendNewAutomaton(Record& record, cIVQMAutomataManager& automata, uint32 group, uint32 flags,
                          const cHBPersistResourceKey& key, const cQ3DVector3& destination);
    void TakeAvailablePylonFor(Record& record);
    void GivePylonTo(Record& record, cIVQMOccupant* station);
    bool HandleAutomatonReport(cIHBMessage2* message);
    void UpdateDispatchState(Record& record, tDispatchState state);
    bool EndDispatch(Record& record);

    // Pylons (in cVQMDispatchManagerPylons.cpp).
    void ReturnPylonToStation(cIVQMDispatchSource* source, cIVQMPylonOccupant* pylon);
    void LayOutStationPylons(cIVQMOccupant* station, uint32 flags, uint32 base, uint32 count);
    void ClearAvailablePylons();
    bool IsAvailable(const cIVQMPylonOccupant* pylon) const;
    void TakeOutOfAvailable(const cIVQMPylonOccupant* pylon);
    void HandleStationRemoved(cIVQMOccupant* station);
    void ReturnAllToStations();
    // Cleared as carried pylon first, then shut down.
    void DiscardPylon(cIVQMPylonOccupant* pylon);

    // After a load: no tool, no pylons laid out or carried; the units out
    // get their indicators again.
    void RepairAfterLoad();

    // Indicators of the units out.
    void StartVehicleView();
    void StopVehicleView();
    void Track(Record& record, uint32 tracker, uint32 callNumber);
    void Untrack(Record& record);
    static uint32 TrackerFor(cIVQMAutomaton& automaton);
    static bool IsTrackedAfterLoad(tDispatchType type);
    static uint32 TrackerAfterLoad(tDispatchType type);

    uint32 mRefCount = 0;
    bool mbInitialized = false;
    bool mbLoaded = false;
    cJXAutoRefCount<cIHBMessageServer2> mpMessageServer;
    cJXAutoRefCount<cIVQMCity> mpCity;
    std::list<Record> mDispatches;
    uint32 mnLastDispatchID = 0;
    // Made in Init, with the manager's reference.
    cVQMDispatchVehicleView* mpDispatchVehicleView = nullptr;
    cJXAutoRefCount<cIVQMPylonOccupant> mpActivePylon;
    Pylons mAvailablePylons;
    tDispatchType mnToolDispatchType = kNoDispatchTool;
    std::vector<cJXAutoRefCount<cIVQMDispatchSource>> mSources;
};
