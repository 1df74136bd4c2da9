/*
 * Declares the interface through which the rest of the game reaches the open city: its identity,
 * its grid, its counted locks and the components that make it up. It holds no state of its own, so
 * an implementation answers every call. A caller gives the size first, then calls Init, works with
 * the components through their accessors, and ends with Shutdown. The order in which the
 * operations are declared matters too, because the city's component table refers to accessors by
 * their position here.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// Names alone are enough for the pointers and references used below, which keeps the components'
// headers out of everything that includes this one. Code that calls a component has to include
// that component's header itself; without it the compiler cannot see the base class either and
// will not convert the pointer to cIHBUnknown.
class cIHBPersistDBSegment;
class cIHBString;
class cITRNSurfaceWater;
class cITRNTerrain;
class cIVQM24HourClock;
class cIVQMAdvisorSystem;
class cIVQMAirportDeveloper;
class cIVQMAuraSimulator;
class cIVQMAutomataControllerManager;
class cIVQMAutomataManager;
class cIVQMAutomataScriptSystem;
class cIVQMBudgetSimulator;
class cIVQMBuildingDevelopmentSimulator;
class cIVQMCitySituationManager;
class cIVQMCivicBuildingSimulator;
class cIVQMCommercialSimulator;
class cIVQMCrimeSimulator;
class cIVQMDemandSimulator;
class cIVQMDemolition;
class cIVQMDisasterLayer;
class cIVQMDispatchManager;
class cIVQMEffectsManager;
class cIVQMFireProtectionSimulator;
class cIVQMFlammabilitySimulator;
class cIVQMFloraSimulator;
class cIVQMHistoryWarehouse;
class cIVQMIndustrialSimulator;
class cIVQMLandValueSimulator;
class cIVQMLandfillDeveloper;
class cIVQMLotConfigurationManager;
class cIVQMLotDeveloper;
class cIVQMLotManager;
class cIVQMMyZellAgentSimulator;
class cIVQMNeighborsSimulator;
class cIVQMNetworkLotManager;
class cIVQMNetworkManager;
class cIVQMOccupantManager;
class cIVQMOrdinanceSimulator;
class cIVQMParkManager;
class cIVQMPlumbingSimulator;
class cIVQMPoliceSimulator;
class cIVQMPollutionSimulator;
class cIVQMPowerSimulator;
class cIVQMPropDeveloper;
class cIVQMPropManager;
class cIVQMResidentialSimulator;
class cIVQMSeaportDeveloper;
class cIVQMSimulator;
class cIVQMTractDeveloper;
class cIVQMTrafficNetworkMap;
class cIVQMTrafficSimulator;
class cIVQMTutorialSystem;
class cIVQMWeatherSimulator;
class cIVQMZoneDeveloper;
class cIVQMZoneManager;

// The city root object: the identity, size and geometry of the open city and
// its components, each answered without an added reference (null while it
// does not exist).
class cIVQMCity : public cIHBUnknown
{
public:
    // Has to differ from the kIID of other interfaces: an interface asked for by number arrives as
    // an untyped pointer, so a shared number would lead to a cast to the wrong class.
    static constexpr uint32 kIID = 0x66BA4DB5;

    // Stored as 0 to 2.
    enum DifficultyLevel : uint32
    {
    };

    // SetSize has to come before this. Components have Init places separate from the order they
    // are created in, so one that already exists may still be waiting for its own Init.
    virtual bool Init() = 0;
    // Components have shutdown places of their own, so the order here need not be the Init order
    // reversed.
    virtual bool Shutdown() = 0;

    virtual uint32 GetCitySerialNumber() const = 0;
    virtual void SetCitySerialNumber(uint32 serial) = 0;
    // The first occupant gets 1.
    virtual uint32 GetNewOccupantSerialNumber() = 0;
    virtual bool GetOriginalLanguageAndCountry(int& language, int& country) const = 0;
    virtual bool GetLastLanguageAndCountry(int& language, int& country) const = 0;
    virtual bool GetCitySaveFilePath(cIHBString& path) const = 0;
    virtual bool SetCitySaveFilePath(const cIHBString& path) = 0;
    virtual bool GetCityName(cIHBString& name) const = 0;
    virtual bool SetCityName(const cIHBString& name) = 0;
    // Has its own setter, so the flag can be raised or cleared without touching the name.
    virtual bool GetCityNameChanged() const = 0;
    virtual void SetCityNameChanged(bool changed) = 0;
    virtual bool GetMayorName(cIHBString& name) const = 0;
    virtual bool SetMayorName(const cIHBString& name) = 0;
    virtual bool GetCityDescription(cIHBString& text) const = 0;
    virtual bool SetCityDescription(const cIHBString& text) = 0;
    // A day number.
    virtual uint32 GetBirthDate() const = 0;
    virtual void SetBirthDate(uint32 dayNumber) = 0;
    virtual bool GetEstablished() const = 0;
    virtual void SetEstablished(bool established) = 0;
    virtual DifficultyLevel GetDifficultyLevel() const = 0;
    // The enumeration names no values, so a plain number needs a cast, and the compiler accepts
    // numbers above the stored range of 0 to 2.
    virtual void SetDifficultyLevel(DifficultyLevel level) = 0;
    // Degrees of longitude and latitude.
    virtual void GetWorldPosition(float& x, float& y) const = 0;
    // Longitude comes first and latitude second. The latitude decides the hemisphere: a y of 40
    // gives 1, while -40 and exactly 0 both give 2.
    virtual void SetWorldPosition(float x, float y) = 0;
    virtual float GetWorldBaseElevation() const = 0;
    virtual void SetWorldBaseElevation(float elevation) = 0;
    // 1 north of the equator, else 2.
    virtual uint32 GetWorldHemisphere() const = 0;

    // From here to Get24HourClock the position of each line counts. Counting Init as 1, this is
    // operation 29 and the clock is 84. Adding, removing or moving an operation above or among the
    // accessors shifts those after it, and the accessor places in the component table must then
    // change with them. The city detail manager is a component without an accessor here.
    virtual cIVQMDemolition* GetDemolitionUtility() const = 0;
    virtual cIVQMHistoryWarehouse* GetHistoryWarehouse() const = 0;
    // The lot manager has no class ID of its own and is obtained from the zone developer, so the
    // zone developer has to be created first.
    virtual cIVQMLotManager* GetLotManager() const = 0;
    virtual cIVQMOccupantManager* GetOccupantManager() const = 0;
    virtual cIVQMPropManager* GetPropManager() const = 0;
    virtual cIVQMZoneManager* GetZoneManager() const = 0;
    virtual cIVQMLotConfigurationManager* GetLotConfigurationManager() const = 0;
    virtual cIVQMNetworkManager* GetNetworkManager() const = 0;
    virtual cIVQMDispatchManager* GetDispatchManager() const = 0;
    virtual cIVQMTrafficNetworkMap* GetTrafficNetwork() const = 0;
    virtual cIVQMPropDeveloper* GetPropDeveloper() const = 0;
    virtual cIVQMNetworkLotManager* GetNetworkLotManager() const = 0;
    // Vehicles, pedestrians, aircraft and watercraft share one interface type, so the compiler
    // will not notice if two of these four are mixed up.
    virtual cIVQMAutomataManager* GetVehicleManager() const = 0;
    virtual cIVQMAutomataManager* GetPedestrianManager() const = 0;
    virtual cIVQMAutomataManager* GetAircraftManager() const = 0;
    virtual cIVQMAutomataManager* GetWatercraftManager() const = 0;
    virtual cIVQMAutomataControllerManager* GetAutomataControllerManager() const = 0;
    virtual cIVQMAutomataScriptSystem* GetAutomataScriptSystem() const = 0;
    virtual cIVQMCitySituationManager* GetCitySituationManager() const = 0;
    // The accessors are const yet hand out pointers to non-const components, so holding a const
    // city does not stop a caller from changing its simulators.
    virtual cIVQMSimulator* GetSimulator() const = 0;
    virtual cIVQMAuraSimulator* GetAuraSimulator() const = 0;
    virtual cIVQMBudgetSimulator* GetBudgetSimulator() const = 0;
    virtual cIVQMBuildingDevelopmentSimulator* GetBuildingDevelopmentSimulator() const = 0;
    virtual cIVQMCommercialSimulator* GetCommercialSimulator() const = 0;
    virtual cIVQMCrimeSimulator* GetCrimeSimulator() const = 0;
    virtual cIVQMDemandSimulator* GetDemandSimulator() const = 0;
    virtual cIVQMFireProtectionSimulator* GetFireProtectionSimulator() const = 0;
    virtual cIVQMFlammabilitySimulator* GetFlammabilitySimulator() const = 0;
    virtual cIVQMFloraSimulator* GetFloraSimulator() const = 0;
    virtual cIVQMIndustrialSimulator* GetIndustrialSimulator() const = 0;
    virtual cIVQMLandValueSimulator* GetLandValueSimulator() const = 0;
    virtual cIVQMNeighborsSimulator* GetNeighborsSimulator() const = 0;
    virtual cIVQMOrdinanceSimulator* GetOrdinanceSimulator() const = 0;
    virtual cIVQMPlumbingSimulator* GetPlumbingSimulator() const = 0;
    virtual cIVQMPoliceSimulator* GetPoliceSimulator() const = 0;
    virtual cIVQMPollutionSimulator* GetPollutionSimulator() const = 0;
    virtual cIVQMPowerSimulator* GetPowerSimulator() const = 0;
    virtual cIVQMResidentialSimulator* GetResidentialSimulator() const = 0;
    virtual cIVQMTrafficSimulator* GetTrafficSimulator() const = 0;
    virtual cIVQMWeatherSimulator* GetWeatherSimulator() const = 0;
    virtual cIVQMMyZellAgentSimulator* GetMyZellAgentSimulator() const = 0;
    virtual cIVQMDisasterLayer* GetDisasterLayer() const = 0;
    virtual cIVQMCivicBuildingSimulator* GetCivicBuildingSimulator() const = 0;
    virtual cIVQMParkManager* GetParkManager() const = 0;
    virtual cIVQMZoneDeveloper* GetZoneDeveloper() const = 0;
    virtual cIVQMSeaportDeveloper* GetSeaportDeveloper() const = 0;
    virtual cIVQMAirportDeveloper* GetAirportDeveloper() const = 0;
    virtual cIVQMLandfillDeveloper* GetLandfillDeveloper() const = 0;
    virtual cIVQMLotDeveloper* GetLotDeveloper() const = 0;
    virtual cIVQMTractDeveloper* GetTractDeveloper() const = 0;
    virtual cIVQMAdvisorSystem* GetAdvisorSystem() const = 0;
    virtual cIVQMTutorialSystem* GetTutorialSystem() const = 0;
    virtual cITRNSurfaceWater* GetSurfaceWater() const = 0;
    virtual cITRNTerrain* GetTerrain() const = 0;
    virtual cIVQMEffectsManager* GetEffectsManager() const = 0;
    // Gives the time of day only, which is kept apart from the simulation calendar; it is no
    // source for day numbers such as the birth date.
    virtual cIVQM24HourClock* Get24HourClock() const = 0;

    // 0 for 64 cells a side, 1 for 128, 2 otherwise.
    virtual uint32 GetCitySizeType() const = 0;
    // Metres; refused once the city is initialised.
    virtual bool SetSize(float x, float z) = 0;
    virtual float SizeX() const = 0;
    virtual float SizeZ() const = 0;
    virtual float CellWidthX() const = 0;
    virtual float CellWidthZ() const = 0;
    virtual int32 CellCountX() const = 0;
    virtual int32 CellCountZ() const = 0;
    // Returns nothing, so it cannot report a position outside the city; test the position with
    // LocationIsInBounds, or the resulting cell with CellIsInBounds, before using it as an index.
    virtual void PositionToCell(float x, float z, int& cellX, int& cellZ) const = 0;
    virtual void CellCornerToPosition(int cellX, int cellZ, float& x, float& z) const = 0;
    // The centre lies half a cell from the corner on both axes: with cells 16 metres wide, 8
    // metres further along x and z.
    virtual void CellCenterToPosition(int cellX, int cellZ, float& x, float& z) const = 0;
    virtual bool LocationIsInBounds(float x, float z) const = 0;
    virtual bool CellIsInBounds(int cellX, int cellZ) const = 0;
    // Corners need a test of their own because a row of 64 cells has 65 corners, so the last
    // corner index is one past the last cell index.
    virtual bool CellCornerIsInBounds(int cellX, int cellZ) const = 0;

    // Flips the mode instead of setting it, so a caller that wants a particular mode reads
    // IsInCityTimeSimulationMode first.
    virtual void ToggleSimulationMode() = 0;
    virtual bool IsInCityTimeSimulationMode() const = 0;

    // Saving is refused while the count is above 0.
    virtual uint32 EnableSave() = 0;
    // Counted, so callers can overlap: after two calls a single EnableSave still leaves saving
    // refused. Pair each call with one EnableSave.
    virtual uint32 DisableSave() = 0;
    virtual bool IsSaveDisabled() const = 0;
    // A count separate from the save count; pair each increase with one decrease, on early exits
    // as well.
    virtual uint32 UIIncreaseLockCount() = 0;
    virtual uint32 UIDecreaseLockCount() = 0;
    virtual uint32 UIGetLockCount() const = 0;

    // Writes what survives an obliteration: terrain, then flora.
    virtual bool SaveObliterated(cIHBPersistDBSegment* segment) = 0;
};
