#pragma once
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Halberd/tests/JoinedDirector.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Time/cHBDate.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/City/VQMCityComponents.h"
#include "VQM000App/City/cIVQMHistoryWarehouse.h"
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQM000App/Occupants/cIVQMLotConfigurationManager.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Occupants/cIVQMPropManager.h"
#include "VQM000App/Water/cITRNSurfaceWater.h"
#include "VQM000App/tests/Occupants/NullVQMCityDetailManager.h"
#include "VQMAdvisors/System/cIVQMAdvisorSystem.h"
#include "VQMAutomata/tests/Fixtures/NullVQMAutomataScriptSystem.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMLib/tests/Occupants/NullVQMAutomataControllerManager.h"
#include "VQMLib/tests/Occupants/NullVQMOccupantManager.h"
#include "VQMLib/tests/Utility/NullTRNSurfaceWater.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"
#include "VQMLib/tests/Utility/NullVQM24HourClock.h"
#include "VQMLib/tests/Utility/NullVQMAdvisorSystem.h"
#include "VQMLib/tests/Utility/NullVQMAuraSimulator.h"
#include "VQMLib/tests/Utility/NullVQMAutomataManager.h"
#include "VQMLib/tests/Utility/NullVQMBudgetSimulator.h"
#include "VQMLib/tests/Utility/NullVQMBuildingDevelopmentSimulator.h"
#include "VQMLib/tests/Utility/NullVQMCitySituationManager.h"
#include "VQMLib/tests/Utility/NullVQMCrimeSimulator.h"
#include "VQMLib/tests/Utility/NullVQMDemolition.h"
#include "VQMLib/tests/Utility/NullVQMDisasterLayer.h"
#include "VQMLib/tests/Utility/NullVQMDispatchManager.h"
#include "VQMLib/tests/Utility/NullVQMFireProtectionSimulator.h"
#include "VQMLib/tests/Utility/NullVQMLotConfigurationManager.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMLib/tests/Utility/NullVQMMyZellAgentSimulator.h"
#include "VQMLib/tests/Utility/NullVQMNeighborsSimulator.h"
#include "VQMLib/tests/Utility/NullVQMNetworkLotManager.h"
#include "VQMLib/tests/Utility/NullVQMNetworkManager.h"
#include "VQMLib/tests/Utility/NullVQMPoliceSimulator.h"
#include "VQMLib/tests/Utility/NullVQMPropDeveloper.h"
#include "VQMLib/tests/Utility/NullVQMPropManager.h"
#include "VQMLib/tests/Utility/NullVQMResidentialSimulator.h"
#include "VQMLib/tests/Utility/NullVQMTrafficNetworkMap.h"
#include "VQMLib/tests/Utility/NullVQMTrafficSimulator.h"
#include "VQMLib/tests/Utility/NullVQMTutorialSystem.h"
#include "VQMLib/tests/Utility/NullVQMZoneManager.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Business/cIVQMCommercialSimulator.h"
#include "VQMSim/Business/cIVQMIndustrialSimulator.h"
#include "VQMSim/Civic/cIVQMCivicBuildingSimulator.h"
#include "VQMSim/Crime/cIVQMCrimeSimulator.h"
#include "VQMSim/Demand/cIVQMDemandSimulator.h"
#include "VQMSim/Flammability/cIVQMFlammabilitySimulator.h"
#include "VQMSim/Flora/cIVQMFloraSimulator.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Growth/cIVQMTractDeveloper.h"
#include "VQMSim/LandValue/cIVQMLandValueSimulator.h"
#include "VQMSim/Landfill/cIVQMLandfillDeveloper.h"
#include "VQMSim/LotDevelopment/cIVQMLotDeveloper.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Neighbors/cIVQMNeighborsSimulator.h"
#include "VQMSim/Ordinances/cIVQMOrdinanceSimulator.h"
#include "VQMSim/Parks/cIVQMParkManager.h"
#include "VQMSim/Pollution/cIVQMPollutionSimulator.h"
#include "VQMSim/Ports/cIVQMAirportDeveloper.h"
#include "VQMSim/Ports/cIVQMSeaportDeveloper.h"
#include "VQMSim/Props/cIVQMPropDeveloper.h"
#include "VQMSim/Protection/cIVQMFireProtectionSimulator.h"
#include "VQMSim/Protection/cIVQMPoliceSimulator.h"
#include "VQMSim/Residents/cIVQMResidentialSimulator.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"
#include "VQMSim/Traffic/cIVQMTrafficSimulator.h"
#include "VQMSim/Zoning/cIVQMZoneDeveloper.h"
#include "VQMSim/tests/Demand/NullVQMDemandSimulator.h"
#include "VQMSim/tests/Lots/NullVQMLotDeveloper.h"
#include "VQMSim/tests/Simulator/NullVQMCivicBuildingSimulator.h"
#include "VQMSim/tests/Simulator/NullVQMCommercialSimulator.h"
#include "VQMSim/tests/Simulator/NullVQMFlammabilitySimulator.h"
#include "VQMSim/tests/Simulator/NullVQMFloraSimulator.h"
#include "VQMSim/tests/Simulator/NullVQMLandValueSimulator.h"
#include "VQMSim/tests/Simulator/NullVQMOrdinanceSimulator.h"
#include "VQMSim/tests/Simulator/NullVQMPlumbingSimulator.h"
#include "VQMSim/tests/Simulator/NullVQMPollutionSimulator.h"
#include "VQMSim/tests/Simulator/NullVQMPowerSimulator.h"
#include "VQMSim/tests/Simulator/NullVQMTractDeveloper.h"
#include "VQMSim/tests/Simulator/NullVQMWeatherSimulator.h"

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

// One object answering every interface of the city's components, so that a
// single class can stand in for each of them under its real class ID.
template <class... tFaces> class cAnyCityFace : public tFaces...
{
protected:
    // Finds the face whose ID was asked for and writes its address. It takes no reference, so the
    // caller must do that after a true result; on false, out is left as it was.
    bool QueryFace(uint32 iid, void** out)
    {
        // The fold tries the faces in the order of the list and stops at the first match. The cast
        // matters because each base has its own address inside the object: a plain this would
        // point the caller at the wrong function table.
        return ((iid == tFaces::kIID ? (*out = static_cast<tFaces*>(this), true) : false) || ...);
    }
};

using cAllCityFaces =
    cAnyCityFace<cIVQMSimulator, cNullTRNTerrain, cNullTRNSurfaceWater, cIVQMEffectsManager,
                 cNullVQMOccupantManager, cIVQMZoneDeveloper, cNullVQMLotDeveloper, cNullVQMTractDeveloper,
                 cIVQMLandfillDeveloper, cIVQMAirportDeveloper, cIVQMSeaportDeveloper, cIVQMParkManager,
                 cNullVQMLotManager, cNullVQMZoneManager, cNullVQMLotConfigurationManager,
                 cNullVQMPropDeveloper, cNullVQMNetworkLotManager, cNullVQMCityDetailManager,
                 cNullVQM24HourClock, cNullVQMPropManager, cNullVQMNetworkManager, cNullVQMDispatchManager,
                 cNullVQMAuraSimulator, cNullVQMBudgetSimulator, cNullVQMBuildingDevelopmentSimulator,
                 cNullVQMCommercialSimulator, cNullVQMCrimeSimulator, cNullVQMDemandSimulator,
                 cNullVQMFireProtectionSimulator, cNullVQMFlammabilitySimulator, cNullVQMFloraSimulator,
                 cIVQMIndustrialSimulator, cNullVQMLandValueSimulator, cNullVQMNeighborsSimulator,
                 cNullVQMOrdinanceSimulator, cNullVQMPlumbingSimulator, cNullVQMPoliceSimulator,
                 cNullVQMPollutionSimulator, cNullVQMPowerSimulator, cNullVQMResidentialSimulator,
                 cNullVQMTrafficSimulator, cNullVQMWeatherSimulator, cNullVQMMyZellAgentSimulator,
                 cNullVQMCivicBuildingSimulator, cNullVQMDisasterLayer, cNullVQMDemolition,
                 cIVQMHistoryWarehouse, cNullVQMTrafficNetworkMap, cNullVQMAutomataManager,
                 cNullVQMAutomataScriptSystem, cNullVQMAutomataControllerManager,
                 cNullVQMCitySituationManager, cNullVQMAdvisorSystem, cNullVQMTutorialSystem>;

// A component that writes what is done to it into a shared event list, as
// "what className". Only the classes in sMissing are refused.
class cRecordingCityComponent : public cAllCityFaces
{
public:
    // The name is moved into its member before the body runs, so the create event already carries
    // it.
    explicit cRecordingCityComponent(std::string name) : mName(std::move(name)) { Record("create"); }
    // The destructor's body runs before the members are destroyed, so the name can still be used
    // for this last event.
    ~cRecordingCityComponent() { Record("destroy"); }

    const std::string& Name() const { return mName; }

    // Each component answers for every face in the list, whatever name it carries, so a test
    // cannot tell components apart by the interfaces they support.
    bool QueryInterface(uint32 iid, void** out) override
    {
        // Logged before the lookup, so the list shows when the lot manager was asked for relative
        // to the other events. Requests for other interfaces leave no trace.
        if (iid == cIVQMLotManager::kIID)
            Record("lot-manager");
        // The faces each bring their own base of this type, so the cast has to name one path. The
        // simulator's is the one that the director's maker returns too, which keeps the object's
        // identity the same on both ways.
        if (iid == cIHBUnknown::kIID)
            *out = static_cast<cIVQMSimulator*>(this);
        else if (!QueryFace(iid, out))
            return false;
        // Reached only when out has been filled, so a refused request leaves the count alone.
        AddRef();
        return true;
    }
    // Taking a reference is not recorded; only giving one back is.
    uint32 AddRef() override { return ++mRefCount; }
    uint32 Release() override
    {
        // Recorded before the count drops, because the object may be gone afterwards. With a count
        // of 2, the first call adds a release event and returns 1; the second adds a release
        // event, then a destroy event, and returns 0.
        Record("release");
        // The count is unsigned and starts at 0, so a holder must have called AddRef first: going
        // down from 0 would wrap to a huge number and the object would stay alive.
        if (--mRefCount > 0)
            return mRefCount;
        delete this;
        // A literal, because the count went away with the object.
        return 0;
    }

    bool Init() override
    {
        // The event comes before the hook, so a hook that looks at the list finds this init in it,
        // and whatever the hook causes is listed later.
        Record("init");
        // An empty std::function throws when called, hence the test. The hook is shared, so it
        // runs for each component that is started, not just for one.
        if (sOnInit)
            sOnInit();
        return true;
    }
    bool Shutdown() override
    {
        // Same order as in Init: the shutdown event is in the list by the time the hook runs.
        Record("shutdown");
        if (sOnShutdown)
            sOnShutdown();
        return true;
    }

    // From here on, most answers are neutral ones that record nothing: false, null or zero.
    bool HasVisualEffect(const char*) const override { return false; }
    bool CreateVisualEffect(const char*, cIVQMVisualEffect**) override { return false; }
    bool CreateVisualEffect(uint32, uint32, cIVQMVisualEffect**) override { return false; }
    void GetStatsString(cJXString&) override {}
    cIVQMEffectMaps* GetEffectMaps() override { return nullptr; }
    float GetTallestBuildingAltitude() const override { return 0.0f; }
    // Ends as every other component does, so that the records read alike.
    void FinalRelease() override { Release(); }
    bool AreSignsAndLabelsVisible() const override { return true; }
    void ShowSignsAndLabels(bool) override {}
    void ToggleSignsAndLabels() override {}
    void DoParcellization(const VQMCellRegion<int>&, int32, bool) override {}
    void HighlightParcels(const VQMCellRegion<int>&, int32, const VQMPoint<int>*,
                          VQMCellRegion<int>**) override
    {
    }
    void SetOptions(bool, bool, bool) override {}
    bool ExistsNetworkOfType(int, int, uint32) const override { return false; }
    bool IsCellWater(int, int) const override { return false; }
    int32 GetZoningCost(const VQMCellRegion<int>*) override { return 0; }
    // Both results are written, so the caller does not read variables that nobody set.
    void GetLandfillUsage(uint32& used, uint32& capacity) override { used = capacity = 0; }
    cIVQMPortDeveloper* AsIVQMPortDeveloper() override { return nullptr; }
    uint32 GetNumAirports(cIVQMPortDeveloper::ePortSize) override { return 0; }
    // The usage is zeroed even though the answer is false, so a caller that ignores the result
    // still gets defined numbers.
    bool GetAirportUsageValues(cIVQMLot*, uint32& used, uint32& capacity) override
    {
        used = capacity = 0;
        return false;
    }
    uint32 GetNumAirportTrips() override { return 0; }
    int64 GetMaintenanceCost(cIVQMLot*) override { return 0; }
    uint32 GetNumSeaports() override { return 0; }
    bool GetSeaportUsageValues(cIVQMLot*, uint32& used, uint32& capacity) override
    {
        used = capacity = 0;
        return false;
    }
    uint32 GetNumSeaportTrips() override { return 0; }
    bool CityHasSea() override { return false; }
    uint8 GetCellSeaAccess(int, int) override { return 0; }
    uint32 GetLandfillTileCount() override { return 0; }
    float GetEfficiency() override { return 1.0f; }
    uint32 GetSimulatorType() const override { return 0; }
    int64 GetMaintenanceCosts() override { return 0; }
    int64 GetCurrentBudget() override { return 0; }
    cVQMLandfillZone* GetLandfillZoneFromCell(int, int) override { return nullptr; }

    cIHBDate* GetSimDate() override
    {
        // Reading the date counts as an event, so a test can see when the city first asks for it.
        Record("date");
        // This is the address of the shared static date: a caller that changes it changes it for
        // the other components and for later tests.
        return &sSimDate;
    }
    void SetCityEstablished(bool established) override
    {
        Record(established ? "established" : "unestablished");
    }
    // Unlike the date, the time belongs to the single component and starts at 0 for each new one.
    int32 GetSimTime() override { return mSimTime; }
    void SetSimTime(int32 time) override { mSimTime = time; }
    // The argument keeps the value the caller gave it; the same holds for the five pointers of the
    // next method.
    void GetSimStartDate(cIHBDate&) override {}
    void GetSimDate(int*, int*, int*, int*, int*) override {}
    // Derived from the same shared date as GetSimDate, but without a date event.
    uint32 GetSimDateNumber() override { return sSimDate.DayNumber(); }
    uint32 GetPopulation() override { return 0; }
    // Pausing and resuming keep no state, so the queries below still answer false after a call to
    // Pause.
    void Pause() override {}
    void HiddenPause() override {}
    void EmergencyPause() override {}
    void Resume() override {}
    void HiddenResume() override {}
    void EmergencyResume() override {}
    bool IsPaused() override { return false; }
    bool IsHiddenPaused() override { return false; }
    bool IsEmergencyPaused() override { return false; }
    bool IsAnyPaused() override { return false; }
    // The agent is accepted but not kept, so nothing here will ever call it. That is why removing
    // a single agent reports false, while removing them all succeeds.
    bool AddAgent(cIHBMessageTarget2*, int, const cIHBString&, uint32) override { return true; }
    bool RemoveAgent(cIHBMessageTarget2*, int) override { return false; }
    bool RemoveAgent(cIHBMessageTarget2*) override { return false; }
    bool RemoveAllAgents() override { return true; }
    bool RemoveAllAgents(int) override { return true; }
    void EnumerateAgentsByName(std::vector<cJXString>&) override {}
    bool GetAgentEnabled(const cIHBString&) override { return false; }
    void SetAgentEnabled(const cIHBString&, bool) override {}
    int GetSimSpeed() override { return 0; }
    bool SetSimSpeed(int) override { return true; }
    void SetMaxMillisecondsPerTick(uint32) override {}
    float GetAnimationTimeDilation() override { return 1.0f; }
    bool IsDrivingMode() override { return false; }
    cIVQMAutomaton* CreateAutomaton(uint32, const cQ3DVector3&, uint32, const cHBPersistResourceKey&,
                                    cIHBMessageTarget2*, uint8, const cQ3DVector3*) override
    {
        return nullptr;
    }
    bool RemoveAutomaton(cIVQMAutomaton*, bool) override { return false; }
    cITRNTerrainView* GetView() override { return nullptr; }
    // Nothing is written to the segment; the call is only noted and reported as a success.
    bool SaveObliterated(cIHBPersistDBSegment*) override
    {
        Record("obliterated");
        return true;
    }
    bool SetCitySize(float x, float z) override
    {
        // The conversion to int drops the fraction: a size of 1024.5 by 512 is recorded as size
        // 1024x512, followed by the component's name.
        Record("size " + std::to_string(int(x)) + "x" + std::to_string(int(z)));
        return true;
    }
    // The history warehouse's queries find no series.
    bool GetCount(uint32, const cIHBDate&, const cIHBDate&, float&) override { return false; }
    // A false result leaves the reference arguments untouched, here and in the other history
    // queries.
    bool GetTrend(uint32, const cIHBDate&, const cIHBDate&, float&, float&) override { return false; }
    bool GetMinMaxAverage(uint32, const cIHBDate&, const cIHBDate&, float&, float&, float&) override
    {
        return false;
    }
    bool GetPoint(uint32, const cIHBDate&, float&) override { return false; }
    bool Coalesce(uint32, const cIHBDate&, const cIHBDate&, int) override { return false; }
    bool Dispose(uint32, const cIHBDate&, const cIHBDate&) override { return false; }
    bool Dispose(uint32) override { return false; }
    // Reports success but stores nothing, so a later query still finds no data for the series.
    bool RecordHistoryData(uint32, int32) override { return true; }
    // No disasters.
    cIVQMDisasterManager* GetDisasterManager(uint32) override { return nullptr; }
    bool IsADisasterOngoing() override { return false; }
    bool SetHistoryDataQueueLength(uint32, uint32) override { return true; }

    // Inline statics are one object for the whole program, however many test files include this
    // header. The list therefore holds the events of all components in the order they happened,
    // and it grows until a test clears it.
    static inline std::vector<std::string> sEvents;
    // Class IDs whose makers return null. The set is read when a component is made, so it must be
    // filled before the city creates its components, but it can change after the director has been
    // built.
    static inline std::set<uint32> sMissing;
    static inline cHBDate sSimDate{3, 14, 2004};
    // Left empty, this hook is skipped. A test that captures its own locals in it must empty it
    // before those locals go away.
    static inline std::function<void()> sOnInit;
    static inline std::function<void()> sOnShutdown;

private:
    // The component's name comes last, after a space, so events of one kind share a beginning and
    // those of one component share an ending.
    void Record(const std::string& what) { sEvents.push_back(what + " " + mName); }

    std::string mName;
    // A new component belongs to nobody until its first AddRef, which a successful QueryInterface
    // performs.
    uint32 mRefCount = 0;
    int32 mSimTime = 0;
};

// Makes a recording component for every class ID of the city's table. Tests
// join it to the class registry while they run (cJoinedDirector), as its
// stand-ins would otherwise take the place of the game's own classes in the
// program's later tests.
class cRecordingCityDirector : public cJXCOMDllDirector
{
public:
    uint32 GetDirectorID() const override { return 0x7E5C17D1; }
    // Stand-ins stay out of the program's list of classes, which other
    // tests count.
    void EnumClassObjects(void (*)(uint32, uint32, void*), void*) override {}

    static cRecordingCityDirector* Get()
    {
        // Built on the first call and kept: the lambda returns the director only after its classes
        // are added, so no caller sees it half filled. It is not deleted, so pointers to it stay
        // valid to the end of the program.
        static cRecordingCityDirector* sDirector = []
        {
            auto* director = new cRecordingCityDirector;
            director->AddAll(std::make_index_sequence<kCityComponentCount>());
            return director;
        }();
        return sDirector;
    }

private:
    // The row is a template argument because the registry gets a plain function pointer, which
    // cannot carry a captured value. Each row thus has a function of its own.
    template <size_t row> static cIHBUnknown* Make()
    {
        const VQMCityComponent& component = VQMCityComponents()[row];
        // Asked on each call rather than at registration, so one director serves tests with
        // different missing classes.
        if (cRecordingCityComponent::sMissing.contains(component.classID))
            return nullptr;
        // Without the cast the conversion would be ambiguous, as the component has this base many
        // times over. The object is returned with a count of 0.
        return static_cast<cIVQMSimulator*>(new cRecordingCityComponent(component.className));
    }
    // The rows run from 0 to the component count less one, in table order. A row whose class ID is
    // 0 is passed over; the empty void expression only gives both branches the same type.
    template <size_t... rows> void AddAll(std::index_sequence<rows...>)
    {
        ((VQMCityComponents()[rows].classID ? AddCls(VQMCityComponents()[rows].classID, &Make<rows>)
                                            : void()),
         ...);
    }
};
