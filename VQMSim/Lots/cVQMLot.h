#pragma once
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMSim/BusinessUnit/cIVQMBusinessUnit.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotConfiguration.h"
#include "VQMSim/Traffic/cIVQMTrafficSource.h"

#include <list>
#include <map>

class cJXRandomSuper;

// A lot of the open city. It holds references to its configuration, its
// business unit and its travel designate; the copies posted with its state
// and condition messages hold none of the last two. Main thread only.
class cVQMLot : public cJXCountedObject<cVQMLot, eJXLastRelease::kShutdownThenDelete, cIVQMLot,
                                        cIHBSerializable, cKZPropertyHolder, cIVQMTrafficSource>
{
public:
    // The interfaces it answers: not every base it derives from.
    using tFaces = tJXFaces<cIVQMLot, cIHBSerializable>;
    static constexpr uint32 kCLSID = 0xC9BD5D4A;
    static constexpr uint16 kRecordVersion = 8;
    static constexpr uint32 kMsgStateChanged = 0xE8BDA2E7;
    static constexpr uint32 kMsgConditionChanged = 0xE99B3D4D;
    static constexpr uint8 kRandomNumberNotDrawn = 255;

    cVQMLot();
    cVQMLot(int x, int z, int width, int depth, int facing);
    // The snapshot posted with messages: no road access, unit, designate or
    // trips.
    cVQMLot(const cVQMLot& other);
    cVQMLot& operator=(const cVQMLot&) = delete;

    // The generator every lot draws its random number from.
    static cJXRandomSuper& Random();

    cIKZPropertyHolder* AsPropertyHolder() override { return this; }
    cIVQMTrafficSource* AsTrafficSource() override { return this; }

    // False, leaving the lot uninitialised, when its cells leave the city.
    bool Init() override;
    bool IsInitialized() const override { return mbInitialized; }
    bool Shutdown() override;
    void PostCityInit() override;

    cIVQMLotConfiguration* GetLotConfiguration() const override { return mpConfiguration; }
    void SetLotConfiguration(cIVQMLotConfiguration* configuration) override
    {
        mpConfiguration = configuration;
    }
    cVQMLotConfigurationObject* GetLotConfigurationObject(cIVQMOccupant* occupant) override;

    int GetFlags() const override { return mFlags; }
    void SetFlags(int flags) override;

    void GetBoundingRect(VQMRect<int>& cells) const override;
    void GetCenter(float* center) const override;
    float GetAltitude() const override { return mfAltitude; }
    void SetAltitude(float altitude) override;
    float GetSlope() const override { return mfSlope; }
    float GetSlopeAtTimeOfConstruction() const override { return mfSlopeAtConstruction; }
    void UpdateSlope() override;
    void GetLocation(int& x, int& z) const override;
    void GetSize(uint8& width, uint8& depth) const override;
    int GetFacing() const override { return mFacing; }
    void SetFacing(int facing) override { mFacing = uint8(facing); }

    cIVQMBusinessUnit* GetUnit() const override { return mpUnit; }
    void SetUnit(cIVQMBusinessUnit* unit) override { mpUnit = unit; }

    bool HasJobAccess() override;
    bool HasRoadAccess() override { return HasOrganicRoadAccess(0); }
    bool HasOrganicRoadAccess(PurposeType purpose) override;
    void UpdateRoadAccess() override;

    int GetZoneType() const override { return mZoneType; }
    void UpdateZoneType() override;

    HabitationState GetState() const override { return HabitationState(mState); }
    void SetState(HabitationState state, WealthType wealth, VacateReason reason) override;
    BuildingCondition GetCondition() const override { return BuildingCondition(mCondition); }
    void SetCondition(BuildingCondition condition) override;
    bool IsInLivableState() const override { return mState == kOccupied; }
    bool HasCapacity() const override { return mState == kConstructing || mState == kOccupied; }
    bool IsInDemolishableState() const override;
    int GetDaysSinceLastStateChange() const override;
    WealthType GetOccupantWealth() const override { return mOccupantWealth; }
    int GetLandValue() const override;
    bool IsHistorical() const override { return (mFlags & kFlagHistorical) != 0; }
    void SetHistorical(bool historical) override { SetFlagBit(kFlagHistorical, historical); }
    VacateReason GetVacateReason() const override { return VacateReason(mVacateReason); }

    uint32 GetBuildingType(bool fallBack) const override;
    void SetBuildingType(uint32 buildingType) override;
    cIVQMBuildingOccupant* GetBuilding() const override;
    void GetLotOccupants(ilist<cIVQMOccupant*>& occupants) override;

    uint16 GetCapacity(WealthType wealth) const override;
    uint16 GetCapacity(uint32 developerType, bool regardlessOfState) const override;
    uint16 GetAvailableCapacity(uint32 developerType, bool includeVacant) const override;
    uint16 GetPopulation(uint32 developerType) const override;
    const PopulationGroups& GetPopulations() const override { return mPopulations; }
    bool SetPopulation(uint32 developerType, uint16 population) override;

    uint16 GetTravelPopulation(uint32 developerType) const override;
    void ResetTravelPopulation() override;
    void AddTravelPopulation(cIVQMLot* lot) override;
    cIVQMLot* GetTravelDesignate() const override { return mpTravelDesignate; }
    void SetTravelDesignate(cIVQMLot* lot) override { mpTravelDesignate = lot; }

    VQMPercentage GetOccupancy() override;
    void GetOccupancyByType(std::map<uint32, VQMPercentage>& occupancy) override;
    float GetTravelJobs(WealthType wealth) const override;
    void GetJobs(float* jobs) override;

    bool GetNeedsPower() const override { return (mFlags & kFlagNeedsPower) != 0; }
    bool GetHasPower() const override { return (mFlags & kFlagHasPower) != 0; }
    void SetHasPower(bool hasPower) override { SetFlagBit(kFlagHasPower, hasPower); }
    bool GetVerticesAreLocked() const override { return (mFlags & kFlagVerticesLocked) != 0; }
    void SetVerticesAreLocked(bool locked) override { SetFlagBit(kFlagVerticesLocked, locked); }

    // Fails, writing nothing, when a count does not fit its byte.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }

    std::list<cVQMTripData>& GetTripDataList() override { return mTrips; }
    void UpdateTrafficVolume() override;
    VQMRect<int> GetSourceCells() override;

    bool CalculateRoadAccess();
    bool CalculateFerryTerminalRoadAccess();
    bool CalculateOrganicRoadAccess(PurposeType purpose);
    void UpdatePrimaryOccupantWealth();
    void UpdateNeedsPower();
    // Keeps the trip capacities in step with the travel jobs.
    void UpdateJobs();

    uint8 GetRandomNumber() const { return mRandomNumber; }
    void SetRandomNumber(uint8 number) { mRandomNumber = number; }

protected:
    ~cVQMLot() override;

private:
    using Profile = cIVQMBuildingOccupant::BuildingProfile;
    using TravelPopulations = std::map<uint32, uint16>;

    void SetFlagBit(int bit, bool on);
    void LevelCells(bool level);
    bool IsInsideCity() const;
    void PostCopy(uint32 type, uint32 data1, uint32 data2, uint32 data3, uint32 data4);
    uint32 Today() const;

    // The profile of the building type (with fall back); null without one.
    const Profile* BuildingProfile() const;
    const Profile* BuildingProfileNoFallBack() const;
    uint32 DeveloperType(PurposeType purpose, WealthType wealth) const;
    // Empty groups of the profile; none for an unknown building.
    void RebuildPopulationGroups(const Profile* profile);
    void ZeroPopulations();
    WealthType WealthForStateMessage(bool wasCounted, bool isCounted, WealthType before, WealthType wealth);
    bool BuildingWaivesPower() const;
    // The first capacity group holding the type, its index in index.
    static const std::map<uint32, uint16>* CapacityGroupOf(const Profile& profile, uint32 developerType,
                                                           size_t& index);
    // The mean capacity per entry of each capacity group, creating missing
    // population entries at 0.
    std::vector<uint32> GroupShares(const Profile& profile);

    bool CalculateFacingEdgeRoadAccess(int edge) const;
    bool ComputeOrganicRoadAccess(PurposeType purpose);
    bool NeighbourGivesOrganicAccess(cIVQMLot* neighbour, PurposeType purpose);

    // The trip reconciliation's steps.
    struct WantedTrips;
    bool ChooseFreightTrips(WantedTrips& wanted);
    bool ChooseCommuterTrips(WantedTrips& wanted);
    void ReconcileTrips(const WantedTrips& wanted);
    void KeepPlaceholder(uint8 tripType);
    void TakeSurplus(uint8 strategy, uint32 surplus);

    // The record keeps its counts in bytes.
    bool CountsFitBytes() const;
    void WritePopulations(cIHBOStream& stream) const;
    bool ReadPopulations(cIHBIStream& stream);
    bool ReadTrips(cIHBIStream& stream);
    // The record after its version, into this lot; a copy reads it, and the
    // lot takes what it read only once the whole record has.
    bool ReadFields(cIHBIStream& stream, uint16 version);
    void TakeRecord(cVQMLot& read, uint16 version);
    // The record's fields from the flags to the vacate reason, in stored
    // order, for the writer and the reader alike.
    template <class tLot, class tField> static void ForEachHeadField(tLot& lot, tField& field);

    uint8 mCells[4] = {0, 0, 0, 0}; // x0, z0, x1, z1
    float mfAltitude = 0.0f;
    float mfSlope = 0.0f;
    float mfSlopeAtConstruction = 0.0f;
    uint32 mnSavedConfigurationID = 0;
    cJXAutoRefCount<cIVQMLotConfiguration> mpConfiguration;
    uint32 mnLastStateChangeDay = 0;
    uint32 mnBuildingType = 0;
    // Purpose 0 holds plain road access, the others organic access.
    std::map<PurposeType, bool> mRoadAccess;
    cJXAutoRefCount<cIVQMBusinessUnit> mpUnit;
    cJXAutoRefCount<cIVQMLot> mpTravelDesignate;
    PopulationGroups mPopulations;
    TravelPopulations mTravelPopulations;
    float mTravelJobs[3] = {0.0f, 0.0f, 0.0f};
    bool mbInitialized = false;
    // A lot made on cells outside the city never initialises.
    bool mbOutsideCity = false;
    uint8 mFlags = 0;
    uint8 mLocation[2] = {0, 0};
    uint8 mSize[2] = {0, 0};
    uint8 mFacing = 0;
    uint8 mState = kCreated;
    uint8 mCondition = kNew;
    uint8 mZoneType = 0;
    uint8 mOccupantWealth = 0;
    uint8 mVacateReason = kUnknownCause;
    std::list<cVQMTripData> mTrips;
    uint8 mRandomNumber = kRandomNumberNotDrawn;
};
