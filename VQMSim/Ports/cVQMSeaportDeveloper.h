#pragma once
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "VQMSim/Ports/cIVQMSeaportDeveloper.h"
#include "VQMSim/Ports/cVQMFundedPortDeveloper.h"

#include <vector>

// The city's seaports: freight arriving at them is their trips and their
// funded capacity is what the traffic may bring. The developer keeps a map
// of the water that reaches the city's edges, tells the advisors when a
// seaport cannot reach the sea and shapes the ground under a new one.
class cVQMSeaportDeveloper
    : public cJXAddedFaces<cVQMSeaportDeveloper, cVQMFundedPortDeveloper, cIVQMSeaportDeveloper>
{
public:
    static constexpr uint32 kCLSID = 0xEA230A28;
    static constexpr uint32 kSimulatorType = 0xEA3957AD;
    static constexpr uint32 kTuningInstance = 0xEA29AD92;
    static constexpr uint16 kZoneType = 12;
    static constexpr uint32 kHistoryID = 0xEA3E904A;
    static constexpr uint32 kDepartmentID = 0x4A4155AB;
    static constexpr uint32 kOccupantGroup = 0x1509;
    static constexpr uint32 kDepartmentName = 0xCA493AF3;
    static constexpr uint32 kUpgradeEvent = 0x8A394DC4;
    static constexpr uint32 kNoSeaAccessEvent = 0x4A490D33;
    static constexpr uint32 kMsgTerrainOperationEnded = 0x6A3B0AFD;
    // Props that show a seaport cut off from the sea.
    static constexpr uint32 kPropSeaAccessProp = 0xC98204B8;
    static constexpr uint32 kSeaAccessPropCutOff = 1;
    static constexpr uint32 kFreightDestination = 3;

    cVQMSeaportDeveloper();

    // cIVQMSeaportDeveloper
    bool Init() override;
    bool Shutdown() override { return cVQMFundedPortDeveloper::Shutdown(); }
    cIVQMPortDeveloper* AsIVQMPortDeveloper() override
    {
        return cVQMFundedPortDeveloper::AsIVQMPortDeveloper();
    }
    uint32 GetNumSeaports() override { return uint32(GetPortLots().size()); }
    bool GetSeaportUsageValues(cIVQMLot* lot, uint32& used, uint32& capacity) override
    {
        return GetFundedUsageValues(lot, used, capacity);
    }
    uint32 GetNumSeaportTrips() override { return GetTotalTrips(); }
    int64 GetMaintenanceCost(cIVQMLot* lot) override { return GetFundedMaintenanceCost(lot); }
    bool CityHasSea() override { return mbSeaPresent; }
    uint8 GetCellSeaAccess(int x, int z) override;

    // Rebuilt at Init and after long terrain operations.
    void BuildWaterAccessMap();
    bool CalculateWaterAccessible(cIVQMLot* lot) const;
    bool IsAccessCheckPending() const { return mbAccessCheckPending; }

protected:
    uint32 GetTripsForPort(cPortLot& portLot) override;
    void OnStageChange(cPortLot& portLot) override { UpdateTripCapacity(portLot); }
    void OnNewLotCreated(cPortLot& portLot) override;
    void SendAdvisorUpgradeMessage(cPortLot&) override { SendAdvisorMessage(kUpgradeEvent); }
    void DoMonthlyTick() override;
    void DoOwnMessage(cIHBMessage2* message) override;

private:
    void UpdateTripCapacity(cPortLot& portLot);
    void CheckSeaAccess();
    void FillFromEdge(int x, int z, uint8 edge);
    void SetLotPropsState(cIVQMLot* lot, uint32 property, uint32 state);
    // Writes the port type's altitude table into the ground under the lot.
    void ShapeGround(const cPortLot& portLot, cIVQMLot& lot);

    bool mbAccessCheckPending = false;
    bool mbSeaPresent = false;
    int mWidth = 0;
    int mHeight = 0;
    std::vector<uint8> mSeaAccess;
};
