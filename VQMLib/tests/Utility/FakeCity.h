/*
 * Stands in for a city so that code which only passes its components around can run in a test.
 * Most component getters turn a fixed index into an address inside one array, so asking twice
 * gives the same pointer and different indices give different ones. The other getters return
 * public members, which a test can point at objects of its own before the tested code asks for
 * them. Apart from the established flag, the setters keep nothing and the plain queries give fixed
 * answers.
 */
#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"

#include <cstddef>

// A terrain that answers the view it is given.
class cFakeTerrain : public cUncounted<cNullTRNTerrain>
{
public:
    // Null until a test sets mpView, so code that uses the view needs one supplied first.
    cITRNTerrainView* GetView() override { return mpView; }

    // Not owned: the test keeps the view alive for as long as the terrain may hand it out.
    cITRNTerrainView* mpView = nullptr;
};

// A city whose components are distinct stand-in addresses that are only
// compared, never used, except the terrain, the network manager, the
// simulator, the automata controller manager and the 24-hour clock, which a
// test may replace with real objects. Everything else answers a neutral value.
class cFakeCity : public cUncounted<cIVQMCity>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    uint32 GetCitySerialNumber() const override { return 0; }
    void SetCitySerialNumber(uint32) override {}
    // Each call gives the same 0, so occupants numbered through this city cannot be told apart by
    // number.
    uint32 GetNewOccupantSerialNumber() override { return 0; }
    // The language, path and name getters report failure and leave the caller's arguments as they
    // were.
    bool GetOriginalLanguageAndCountry(int&, int&) const override { return false; }
    bool GetLastLanguageAndCountry(int&, int&) const override { return false; }
    bool GetCitySaveFilePath(cIHBString&) const override { return false; }
    bool SetCitySaveFilePath(const cIHBString&) override { return false; }
    bool GetCityName(cIHBString&) const override { return false; }
    // The set fails too, and a later GetCityName still finds no name.
    bool SetCityName(const cIHBString&) override { return false; }
    bool GetCityNameChanged() const override { return false; }
    void SetCityNameChanged(bool) override {}
    bool GetMayorName(cIHBString&) const override { return false; }
    bool SetMayorName(const cIHBString&) override { return false; }
    bool GetCityDescription(cIHBString&) const override { return false; }
    bool SetCityDescription(const cIHBString&) override { return false; }
    uint32 GetBirthDate() const override { return 0; }
    void SetBirthDate(uint32) override {}
    // This flag does survive a set, so code that marks the city as established and asks again gets
    // the answer it expects.
    bool GetEstablished() const override { return mbEstablished; }
    void SetEstablished(bool established) override { mbEstablished = established; }
    // Casts 0 to the enumeration, so the level with that value is reported whatever was set.
    DifficultyLevel GetDifficultyLevel() const override { return DifficultyLevel(0); }
    void SetDifficultyLevel(DifficultyLevel) override {}
    // Writes neither argument. The caller sees what its variables held before the call, so they
    // must be initialised.
    void GetWorldPosition(float&, float&) const override {}
    void SetWorldPosition(float, float) override {}
    float GetWorldBaseElevation() const override { return 0.0f; }
    void SetWorldBaseElevation(float) override {}
    uint32 GetWorldHemisphere() const override { return 0; }
    // The index is what tells one component from another. A new getter needs an index that no
    // other uses, and mStandIns must be long enough for it; with a shared index, a mix-up of the
    // two components would go unseen in a comparison of addresses.
    cIVQMDemolition* GetDemolitionUtility() const override { return Component<cIVQMDemolition>(0); }
    cIVQMHistoryWarehouse* GetHistoryWarehouse() const override
    {
        return Component<cIVQMHistoryWarehouse>(1);
    }
    cIVQMLotManager* GetLotManager() const override { return Component<cIVQMLotManager>(2); }
    cIVQMOccupantManager* GetOccupantManager() const override { return Component<cIVQMOccupantManager>(3); }
    cIVQMPropManager* GetPropManager() const override { return Component<cIVQMPropManager>(4); }
    cIVQMZoneManager* GetZoneManager() const override { return Component<cIVQMZoneManager>(5); }
    cIVQMLotConfigurationManager* GetLotConfigurationManager() const override
    {
        return Component<cIVQMLotConfigurationManager>(6);
    }
    cIVQMNetworkManager* GetNetworkManager() const override { return mpNetworkManager; }
    cIVQMDispatchManager* GetDispatchManager() const override { return Component<cIVQMDispatchManager>(7); }
    cIVQMTrafficNetworkMap* GetTrafficNetwork() const override
    {
        return Component<cIVQMTrafficNetworkMap>(8);
    }
    cIVQMPropDeveloper* GetPropDeveloper() const override { return Component<cIVQMPropDeveloper>(9); }
    cIVQMNetworkLotManager* GetNetworkLotManager() const override
    {
        return Component<cIVQMNetworkLotManager>(10);
    }
    // Vehicles, pedestrians, aircraft and watercraft share one interface type, so the compiler
    // cannot notice when they are mixed up. Their separate indices, 11 to 14, let a comparison
    // show it.
    cIVQMAutomataManager* GetVehicleManager() const override { return Component<cIVQMAutomataManager>(11); }
    cIVQMAutomataManager* GetPedestrianManager() const override
    {
        return Component<cIVQMAutomataManager>(12);
    }
    cIVQMAutomataManager* GetAircraftManager() const override { return Component<cIVQMAutomataManager>(13); }
    cIVQMAutomataManager* GetWatercraftManager() const override
    {
        return Component<cIVQMAutomataManager>(14);
    }
    cIVQMAutomataControllerManager* GetAutomataControllerManager() const override
    {
        return mpAutomataControllerManager;
    }
    cIVQMAutomataScriptSystem* GetAutomataScriptSystem() const override { return mpAutomataScriptSystem; }
    // The indices go from 14 to 17 here, as the two getters in between return members that start
    // as null. 20 and 39 are passed over in the same way, at the budget simulator and at
    // GetMyZellAgentSimulator.
    cIVQMCitySituationManager* GetCitySituationManager() const override
    {
        return Component<cIVQMCitySituationManager>(17);
    }
    cIVQMSimulator* GetSimulator() const override { return mpSimulator; }
    cIVQMAuraSimulator* GetAuraSimulator() const override { return Component<cIVQMAuraSimulator>(19); }
    cIVQMBudgetSimulator* GetBudgetSimulator() const override { return mpBudgetSimulator; }
    cIVQMBuildingDevelopmentSimulator* GetBuildingDevelopmentSimulator() const override
    {
        return Component<cIVQMBuildingDevelopmentSimulator>(21);
    }
    cIVQMCommercialSimulator* GetCommercialSimulator() const override
    {
        return Component<cIVQMCommercialSimulator>(22);
    }
    cIVQMCrimeSimulator* GetCrimeSimulator() const override { return Component<cIVQMCrimeSimulator>(23); }
    cIVQMDemandSimulator* GetDemandSimulator() const override { return Component<cIVQMDemandSimulator>(24); }
    cIVQMFireProtectionSimulator* GetFireProtectionSimulator() const override
    {
        return Component<cIVQMFireProtectionSimulator>(25);
    }
    cIVQMFlammabilitySimulator* GetFlammabilitySimulator() const override
    {
        return Component<cIVQMFlammabilitySimulator>(26);
    }
    cIVQMFloraSimulator* GetFloraSimulator() const override { return Component<cIVQMFloraSimulator>(27); }
    cIVQMIndustrialSimulator* GetIndustrialSimulator() const override
    {
        return Component<cIVQMIndustrialSimulator>(28);
    }
    cIVQMLandValueSimulator* GetLandValueSimulator() const override
    {
        return Component<cIVQMLandValueSimulator>(29);
    }
    cIVQMNeighborsSimulator* GetNeighborsSimulator() const override
    {
        return Component<cIVQMNeighborsSimulator>(30);
    }
    cIVQMOrdinanceSimulator* GetOrdinanceSimulator() const override
    {
        return Component<cIVQMOrdinanceSimulator>(31);
    }
    cIVQMPlumbingSimulator* GetPlumbingSimulator() const override
    {
        return Component<cIVQMPlumbingSimulator>(32);
    }
    cIVQMPoliceSimulator* GetPoliceSimulator() const override { return Component<cIVQMPoliceSimulator>(33); }
    cIVQMPollutionSimulator* GetPollutionSimulator() const override
    {
        return Component<cIVQMPollutionSimulator>(34);
    }
    cIVQMPowerSimulator* GetPowerSimulator() const override { return Component<cIVQMPowerSimulator>(35); }
    cIVQMResidentialSimulator* GetResidentialSimulator() const override
    {
        return Component<cIVQMResidentialSimulator>(36);
    }
    cIVQMTrafficSimulator* GetTrafficSimulator() const override
    {
        return Component<cIVQMTrafficSimulator>(37);
    }
    cIVQMWeatherSimulator* GetWeatherSimulator() const override
    {
        return Component<cIVQMWeatherSimulator>(38);
    }
    cIVQMMyZellAgentSimulator* GetMyZellAgentSimulator() const override { return mpMyZellAgentSimulator; }
    cIVQMDisasterLayer* GetDisasterLayer() const override { return Component<cIVQMDisasterLayer>(40); }
    cIVQMCivicBuildingSimulator* GetCivicBuildingSimulator() const override
    {
        return Component<cIVQMCivicBuildingSimulator>(41);
    }
    cIVQMParkManager* GetParkManager() const override { return Component<cIVQMParkManager>(42); }
    cIVQMZoneDeveloper* GetZoneDeveloper() const override { return Component<cIVQMZoneDeveloper>(43); }
    cIVQMSeaportDeveloper* GetSeaportDeveloper() const override
    {
        return Component<cIVQMSeaportDeveloper>(44);
    }
    cIVQMAirportDeveloper* GetAirportDeveloper() const override
    {
        return Component<cIVQMAirportDeveloper>(45);
    }
    cIVQMLandfillDeveloper* GetLandfillDeveloper() const override
    {
        return Component<cIVQMLandfillDeveloper>(46);
    }
    cIVQMLotDeveloper* GetLotDeveloper() const override { return Component<cIVQMLotDeveloper>(47); }
    cIVQMTractDeveloper* GetTractDeveloper() const override { return Component<cIVQMTractDeveloper>(48); }
    cIVQMAdvisorSystem* GetAdvisorSystem() const override { return Component<cIVQMAdvisorSystem>(49); }
    cIVQMTutorialSystem* GetTutorialSystem() const override { return Component<cIVQMTutorialSystem>(50); }
    cITRNSurfaceWater* GetSurfaceWater() const override { return Component<cITRNSurfaceWater>(51); }
    // The terrain is a real object inside the city and not a bare address, so calls on it work.
    // The pointer is good for as long as the city lives.
    cITRNTerrain* GetTerrain() const override { return &mTerrain; }
    cIVQMEffectsManager* GetEffectsManager() const override { return Component<cIVQMEffectsManager>(52); }
    // A clock that a test puts in mpClock is not owned here and must outlive its use through the
    // city.
    cIVQM24HourClock* Get24HourClock() const override { return mpClock; }
    uint32 GetCitySizeType() const override { return 0; }
    // The size cannot be changed: the call fails, and SizeX and SizeZ stay 0.
    bool SetSize(float, float) override { return false; }
    float SizeX() const override { return 0.0f; }
    float SizeZ() const override { return 0.0f; }
    // The width is 0, so code that divides a position by it gets an infinity or NaN and no usable
    // cell.
    float CellWidthX() const override { return 0.0f; }
    float CellWidthZ() const override { return 0.0f; }
    int32 CellCountX() const override { return 0; }
    int32 CellCountZ() const override { return 0; }
    // The conversions leave their output arguments untouched, so a cell or position read after the
    // call is the caller's own earlier value.
    void PositionToCell(float, float, int&, int&) const override {}
    void CellCornerToPosition(int, int, float&, float&) const override {}
    void CellCenterToPosition(int, int, float&, float&) const override {}
    bool LocationIsInBounds(float, float) const override { return false; }
    // In keeping with the cell counts of 0, even cell (0, 0) is out of bounds. Code that checks
    // bounds first will turn back at once in this city.
    bool CellIsInBounds(int, int) const override { return false; }
    bool CellCornerIsInBounds(int, int) const override { return false; }
    // Toggling has no effect, and the query after it stays false.
    void ToggleSimulationMode() override {}
    bool IsInCityTimeSimulationMode() const override { return false; }
    // Enabling and disabling are not counted: both give 0, and saving does not read as disabled
    // afterwards.
    uint32 EnableSave() override { return 0; }
    uint32 DisableSave() override { return 0; }
    bool IsSaveDisabled() const override { return false; }
    // After an increase the count still reads 0, so an unbalanced lock cannot be found with this
    // city.
    uint32 UIIncreaseLockCount() override { return 0; }
    uint32 UIDecreaseLockCount() override { return 0; }
    uint32 UIGetLockCount() const override { return 0; }
    bool SaveObliterated(cIHBPersistDBSegment*) override { return false; }

    // Mutable because GetTerrain is const yet hands out a non-const pointer to it.
    mutable cFakeTerrain mTerrain;
    // The initialisers here take addresses within mStandIns, which is declared further down. That
    // works because they need just the address and do not read the array.
    cIVQM24HourClock* mpClock = Component<cIVQM24HourClock>(53);
    cIVQMNetworkManager* mpNetworkManager = Component<cIVQMNetworkManager>(54);
    cIVQMSimulator* mpSimulator = Component<cIVQMSimulator>(18);
    // Simulators start and stop controllers through it: none unless a test
    // gives one.
    cIVQMAutomataControllerManager* mpAutomataControllerManager = nullptr;
    // Automata look groups up in it: none unless a test gives one.
    cIVQMAutomataScriptSystem* mpAutomataScriptSystem = nullptr;
    // The budget panel reads its figures from it: none unless a test gives one.
    cIVQMBudgetSimulator* mpBudgetSimulator = nullptr;
    // The query dialogs ask it who lives in a building: none unless a test
    // gives one.
    cIVQMMyZellAgentSimulator* mpMyZellAgentSimulator = nullptr;
    bool mbEstablished = false;

private:
    // Gives the address of one element typed as T. No T lives there, so the result may be
    // compared, stored and passed on, but calling a method or reading a field through it is
    // undefined. The index is not checked and must be below 55.
    template <class T> T* Component(std::size_t index) const
    {
        // In a const method the element is const as well, and that has to be cast away before it
        // can go out as a plain T*.
        return reinterpret_cast<T*>(const_cast<std::max_align_t*>(&mStandIns[index]));
    }

    // The element type has the strictest basic alignment, which suits a pointer to an ordinary
    // class. The highest index in use is 54, the network manager's.
    std::max_align_t mStandIns[55] = {};
};
