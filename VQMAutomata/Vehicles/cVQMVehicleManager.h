#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/Overlays/cIVQMAutomataFrequencyView.h"
#include "VQMAutomata/Managers/cVQMTrafficAutomataManager.h"

class cIVQMOccupant;

// The city's road and rail traffic: a traffic automata manager with the
// vehicle kind's class, group and layers, its own count and zoom limits
// from the tuning and the render properties, headlights at dusk and dawn,
// ambulances and school buses that follow the health and education
// budgets, and vehicles sent out when a new building opens.
class cVQMVehicleManager : public cVQMTrafficAutomataManager
{
public:
    static constexpr uint32 kCLSID = 0xA98F9D3B;
    static constexpr uint32 kVehicleExemplarType = 0x16;
    static constexpr uint32 kVehicleGroup = 0x4002;
    static constexpr uint32 kVehiclePathType = 1;
    static constexpr uint8 kVehicleTravelType = 1;
    static constexpr float kVehicleCrimeFactor = 0.2f;

    // Message server 2 types the vehicle manager hears besides the base's.
    static constexpr uint32 kMsgExemplarChanged = 0xC53D10AA;
    static constexpr uint32 kMsgViewRotatedOrZoomed = 0xA6B79601;
    static constexpr uint32 kMsgViewScrolled = 0xA6B79611;
    static constexpr uint32 kMsgLightsOff = 0xC9DA96E8;
    static constexpr uint32 kMsgLightsOn = 0xC9DA96E9;
    static constexpr uint32 kMsgDayNightBegan = 0x44778234;
    static constexpr uint32 kMsgFundsChanged = 0x0772FAD4;
    static constexpr uint32 kVehicleMessages[7] = {
        kMsgExemplarChanged, kMsgViewRotatedOrZoomed, kMsgViewScrolled, kMsgLightsOff,
        kMsgLightsOn,        kMsgDayNightBegan,       kMsgFundsChanged};

    // Budget departments and line items of the vehicles the budget drives.
    static constexpr uint32 kHealthDepartment = 0xAA538CB3;
    static constexpr uint32 kHospitalItem = 0xEA56549E;
    static constexpr uint32 kEducationDepartment = 0x4A538CC6;
    static constexpr uint32 kSchoolItem = 0x4A5654BA;

    // A new building's automata groups (uint32 array) and their counts
    // (uint8 array, optional).
    static constexpr uint32 kPropResponseGroups = 0xE9AEE3DA;
    static constexpr uint32 kPropResponseCounts = 0xE9AEE3DB;
    // What a new building with a profile of purpose 1 may send instead.
    static constexpr uint32 kNewHomeGroup = 0x4206;
    static constexpr int32 kNewHomePurpose = 1;
    static constexpr uint8 kResponsePriority = 5;
    static constexpr uint8 kNewHomePriority = 8;
    static constexpr uint32 kResponseFlags = 2;

    cVQMVehicleManager();

    // Counts by hand: its identity and count build on its base cVQMTrafficAutomataManager.
    bool QueryInterface(uint32 iid, void** out) override;
    bool Init() override;
    bool Shutdown() override;
    // Null makes a plain vehicle while below the maximum count.
    bool AddAutomaton(cIVQMAutomaton* automaton) override;
    bool HandleTuningParametersChanged() override;
    ~cVQMVehicleManager() override;
    uint32 GetHBCLSID() const override { return kCLSID; }
    bool DoMessage(cIHBMessage2* message) override;
    void HandleNewBuilding(cIVQMOccupant* building) override;
    void HandleRenderPropertiesChanged() override;
    bool DoAnimationTick(uint32 tick, float milliseconds) override;
    cVQMResponseCurve* GetEdgeDensityCurve(uint32 layer) override;
    float GetMaxAutosPerSecond(uint32 layer) override;

    // Ambulance and school-bus controllers on or off with their buildings'
    // local funding.
    void HandleFundsChanged();

    // The frequency overlay the manager owns, if any; the manager's shutdown
    // shuts it down and lets it go.
    void SetFrequencyOverlay(cIVQMAutomataFrequencyView* overlay) { mpFrequencyOverlay = overlay; }
    cIVQMAutomataFrequencyView* GetFrequencyOverlay() const { return mpFrequencyOverlay; }

protected:
    // The spawned train grows to the count car by car.
    void SetDesiredCarCount(cVQMTrafficAutomaton* train, uint32 cars) override;

private:
    // Layers whose density the vehicle tuning gives.
    static bool IsVehicleTuningLayer(uint32 layer);
    void SubscribeVehicleMessages(bool on);
    void ShowAllHeadlights(bool on, bool fade);
    void HandleDayNightBegan(uint32 dayBegins);
    void HandleViewMoved();
    void HandleExemplarChanged(uint32 group);
    void ActivateAmbulances();
    void ActivateSchoolBuses();
    // Walks the building's groups while below the maximum; false when none
    // was sent.
    bool DispatchBuildingGroups(cIVQMOccupant* building);
    void MaybeDispatchNewHome(cIVQMOccupant* building);

    bool mbVehicleInitialized = false;
    cJXAutoRefCount<cIVQMAutomataFrequencyView> mpFrequencyOverlay;
};
