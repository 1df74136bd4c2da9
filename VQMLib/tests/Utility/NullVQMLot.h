/*
 * Answers the calls of the lot interface with fixed values, so a test class can derive from it and
 * override what it needs. Setters drop their arguments, so nothing set here can be read back and
 * the order of calls does not matter. Most calls with an output argument write zeros or an empty
 * value to it. The single data member is an empty container that backs a getter returning a
 * reference.
 */
#pragma once
#include "VQMSim/Lots/cIVQMLot.h"

// A lot with nothing on it, for stand-ins that answer a few of its calls.
class cNullVQMLot : public cIVQMLot
{
public:
    cIKZPropertyHolder* AsPropertyHolder() override { return nullptr; }
    cIVQMTrafficSource* AsTrafficSource() override { return nullptr; }
    // Init and Shutdown record nothing, so IsInitialized answers true before the first and after
    // the second.
    bool Init() override { return true; }
    bool IsInitialized() const override { return true; }
    bool Shutdown() override { return true; }
    void PostCityInit() override {}
    cIVQMLotConfiguration* GetLotConfiguration() const override { return nullptr; }
    void SetLotConfiguration(cIVQMLotConfiguration*) override {}
    cVQMLotConfigurationObject* GetLotConfigurationObject(cIVQMOccupant*) override { return nullptr; }
    int GetFlags() const override { return 0; }
    void SetFlags(int) override {}
    void GetBoundingRect(VQMRect<int>& cells) const override { cells = {}; }
    // The caller must pass room for three floats, as all three are written.
    void GetCenter(float* center) const override { center[0] = center[1] = center[2] = 0.0f; }
    float GetAltitude() const override { return 0.0f; }
    void SetAltitude(float) override {}
    float GetSlope() const override { return 0.0f; }
    float GetSlopeAtTimeOfConstruction() const override { return 0.0f; }
    void UpdateSlope() override {}
    void GetLocation(int& x, int& z) const override { x = z = 0; }
    // Both sides come back as zero, so the area is zero too; a test of code that divides by the
    // size or loops over the cells must override this.
    void GetSize(uint8& width, uint8& depth) const override { width = depth = 0; }
    int GetFacing() const override { return 0; }
    void SetFacing(int) override {}
    cIVQMBusinessUnit* GetUnit() const override { return nullptr; }
    void SetUnit(cIVQMBusinessUnit*) override {}
    bool HasJobAccess() override { return false; }
    bool HasRoadAccess() override { return false; }
    bool HasOrganicRoadAccess(PurposeType) override { return false; }
    void UpdateRoadAccess() override {}
    int GetZoneType() const override { return 0; }
    void UpdateZoneType() override {}
    // Stays kCreated whatever SetState is given, so a test that follows a change of state has to
    // override both.
    HabitationState GetState() const override { return kCreated; }
    void SetState(HabitationState, WealthType, VacateReason) override {}
    BuildingCondition GetCondition() const override { return kNew; }
    void SetCondition(BuildingCondition) override {}
    bool IsInLivableState() const override { return false; }
    bool HasCapacity() const override { return false; }
    bool IsInDemolishableState() const override { return false; }
    int GetDaysSinceLastStateChange() const override { return 0; }
    WealthType GetOccupantWealth() const override { return 0; }
    int GetLandValue() const override { return 0; }
    bool IsHistorical() const override { return false; }
    void SetHistorical(bool) override {}
    VacateReason GetVacateReason() const override { return kUnknownCause; }
    uint32 GetBuildingType(bool) const override { return 0; }
    void SetBuildingType(uint32) override {}
    cIVQMBuildingOccupant* GetBuilding() const override { return nullptr; }
    // Leaves the list as it came instead of clearing it, so entries already in it survive the
    // call.
    void GetLotOccupants(ilist<cIVQMOccupant*>&) override {}
    // Overriding one of the two GetCapacity overloads in a derived class hides the other from
    // calls made through that class.
    uint16 GetCapacity(WealthType) const override { return 0; }
    uint16 GetCapacity(uint32, bool) const override { return 0; }
    uint16 GetAvailableCapacity(uint32, bool) const override { return 0; }
    uint16 GetPopulation(uint32) const override { return 0; }
    // The result is a reference, so it needs an object that outlives the call; it stays valid as
    // long as this lot does.
    const PopulationGroups& GetPopulations() const override { return mNoPopulations; }
    // False matches GetPopulation, which goes on answering 0 after the call.
    bool SetPopulation(uint32, uint16) override { return false; }
    uint16 GetTravelPopulation(uint32) const override { return 0; }
    void ResetTravelPopulation() override {}
    void AddTravelPopulation(cIVQMLot*) override {}
    cIVQMLot* GetTravelDesignate() const override { return nullptr; }
    void SetTravelDesignate(cIVQMLot*) override {}
    VQMPercentage GetOccupancy() override { return VQMPercentage(); }
    // The map ends up empty rather than holding a zero for each type, so a lookup finds no entry.
    void GetOccupancyByType(std::map<uint32, VQMPercentage>& occupancy) override { occupancy.clear(); }
    float GetTravelJobs(WealthType) const override { return 0.0f; }
    // Writes indices 1 to 3 and leaves jobs[0] alone, so the array needs at least four floats: {5,
    // 5, 5, 5} comes back as {5, 0, 0, 0}.
    void GetJobs(float* jobs) override { jobs[1] = jobs[2] = jobs[3] = 0.0f; }
    bool GetNeedsPower() const override { return false; }
    bool GetHasPower() const override { return false; }
    void SetHasPower(bool) override {}
    bool GetVerticesAreLocked() const override { return false; }
    void SetVerticesAreLocked(bool) override {}

private:
    PopulationGroups mNoPopulations;
};
