#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQMLib/Utility/VQMPercentage.h"
#include "VQMLib/Utility/VQMRect.h"
#include "VQMLib/Utility/ilist.h"

#include <map>
#include <vector>

class cIKZPropertyHolder;
class cIVQMBusinessUnit;
class cIVQMLotConfiguration;
class cIVQMOccupant;
class cIVQMTrafficSource;
struct cVQMLotConfigurationObject;

// A lot: a rectangle of city cells that a building or a park stands on, with
// what growth, traffic and the utilities need to know about it. Pointers
// handed out carry no reference unless a comment says so.
class cIVQMLot : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xE818FCED;

    using WealthType = cIVQMBuildingOccupant::WealthType;
    using PurposeType = cIVQMBuildingOccupant::PurposeType;
    // Developer type to population; grouped as the building's capacities.
    using PopulationGroup = std::map<uint32, uint16>;
    using PopulationGroups = std::vector<PopulationGroup>;

    enum HabitationState : int32
    {
        kCreated = 0,
        kEmpty = 1,
        kConstructing = 2,
        kOccupied = 3,
        kVacant = 4,
        kDestructing = 5,
        kDestroyed = 6,
    };

    enum BuildingCondition : int32
    {
        kNew = 0,
        kUnpowered = 1,
        kDistressed1 = 2,
        kDistressed2 = 3,
        kAbandoned = 4,
        kScorched1 = 5,
        kScorched2 = 6,
    };

    enum VacateReason : int32
    {
        kUnknownCause = 0,
        kLowDesirability = 1,
        kLackOfPower = 2,
        kLackOfWater = 3,
        kTerribleCommute = 4,
        kKickedOut = 5,
        kNegativeDemand = 6,
    };

    // The flag bits.
    static constexpr int kFlagLevelled = 0x01;
    static constexpr int kFlagRetainingWall = 0x04;
    static constexpr int kFlagNeedsPower = 0x08;
    static constexpr int kFlagHasPower = 0x10;
    static constexpr int kFlagHistorical = 0x20;
    static constexpr int kFlagVerticesLocked = 0x40;

    virtual cIKZPropertyHolder* AsPropertyHolder() = 0;
    virtual cIVQMTrafficSource* AsTrafficSource() = 0;

    virtual bool Init() = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool Shutdown() = 0;
    // Applies the flags again once the city is loaded, so that the terrain
    // view levels the lot.
    virtual void PostCityInit() = 0;

    virtual cIVQMLotConfiguration* GetLotConfiguration() const = 0;
    virtual void SetLotConfiguration(cIVQMLotConfiguration* configuration) = 0;
    // The configuration object standing where the occupant stands, or null.
    virtual cVQMLotConfigurationObject* GetLotConfigurationObject(cIVQMOccupant* occupant) = 0;

    virtual int GetFlags() const = 0;
    // Levels or unlevels the lot's cells in the terrain view when bit 0x01
    // changes.
    virtual void SetFlags(int flags) = 0;

    virtual void GetBoundingRect(VQMRect<int>& cells) const = 0;
    // The middle of the lot in metres, at the lot's altitude.
    virtual void GetCenter(float* center) const = 0;
    virtual float GetAltitude() const = 0;
    // Changes of 0.001 m or less are ignored; a change takes a new slope.
    virtual void SetAltitude(float altitude) = 0;
    virtual float GetSlope() const = 0;
    virtual float GetSlopeAtTimeOfConstruction() const = 0;
    virtual void UpdateSlope() = 0;
    // The origin corner cell, which the facing chooses.
    virtual void GetLocation(int& x, int& z) const = 0;
    // Measured in the lot configuration's own orientation.
    virtual void GetSize(uint8& width, uint8& depth) const = 0;
    // 0 north, 1 east, 2 south, 3 west.
    virtual int GetFacing() const = 0;
    virtual void SetFacing(int facing) = 0;

    virtual cIVQMBusinessUnit* GetUnit() const = 0;
    virtual void SetUnit(cIVQMBusinessUnit* unit) = 0;

    virtual bool HasJobAccess() = 0;
    virtual bool HasRoadAccess() = 0;
    // Road access directly or through neighbouring lots of the purpose.
    virtual bool HasOrganicRoadAccess(PurposeType purpose) = 0;
    virtual void UpdateRoadAccess() = 0;

    virtual int GetZoneType() const = 0;
    virtual void UpdateZoneType() = 0;

    virtual HabitationState GetState() const = 0;
    // Posts the lot state message with a copy of the lot when the state
    // changes.
    virtual void SetState(HabitationState state, WealthType wealth, VacateReason reason) = 0;
    virtual BuildingCondition GetCondition() const = 0;
    virtual void SetCondition(BuildingCondition condition) = 0;
    virtual bool IsInLivableState() const = 0;
    virtual bool HasCapacity() const = 0;
    virtual bool IsInDemolishableState() const = 0;
    virtual int GetDaysSinceLastStateChange() const = 0;
    virtual WealthType GetOccupantWealth() const = 0;
    // The land values of all the lot's cells added up.
    virtual int GetLandValue() const = 0;
    virtual bool IsHistorical() const = 0;
    virtual void SetHistorical(bool historical) = 0;
    virtual VacateReason GetVacateReason() const = 0;

    // With fallBack, a lot without a building type answers its
    // configuration's ID unless it is destroyed.
    virtual uint32 GetBuildingType(bool fallBack) const = 0;
    virtual void SetBuildingType(uint32 buildingType) = 0;
    virtual cIVQMBuildingOccupant* GetBuilding() const = 0;
    // Adds the occupants standing inside the lot, each with a reference.
    virtual void GetLotOccupants(ilist<cIVQMOccupant*>& occupants) = 0;

    virtual uint16 GetCapacity(WealthType wealth) const = 0;
    virtual uint16 GetCapacity(uint32 developerType, bool regardlessOfState) const = 0;
    virtual uint16 GetAvailableCapacity(uint32 developerType, bool includeVacant) const = 0;
    virtual uint16 GetPopulation(uint32 developerType) const = 0;
    virtual const PopulationGroups& GetPopulations() const = 0;
    // Clamped to the available capacity; false when the building has no
    // room for the type at all.
    virtual bool SetPopulation(uint32 developerType, uint16 population) = 0;

    virtual uint16 GetTravelPopulation(uint32 developerType) const = 0;
    virtual void ResetTravelPopulation() = 0;
    // Gathers the populations and jobs of the lot (which may be this one).
    virtual void AddTravelPopulation(cIVQMLot* lot) = 0;
    virtual cIVQMLot* GetTravelDesignate() const = 0;
    virtual void SetTravelDesignate(cIVQMLot* lot) = 0;

    virtual VQMPercentage GetOccupancy() = 0;
    virtual void GetOccupancyByType(std::map<uint32, VQMPercentage>& occupancy) = 0;
    // 0 outside wealth 1 to 3.
    virtual float GetTravelJobs(WealthType wealth) const = 0;
    // Fills jobs[1] to jobs[3] with the jobs of wealth 1 to 3.
    virtual void GetJobs(float* jobs) = 0;

    virtual bool GetNeedsPower() const = 0;
    virtual bool GetHasPower() const = 0;
    virtual void SetHasPower(bool hasPower) = 0;
    virtual bool GetVerticesAreLocked() const = 0;
    virtual void SetVerticesAreLocked(bool locked) = 0;
};
