#pragma once
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "VQMSim/Ports/cIVQMAirportDeveloper.h"
#include "VQMSim/Ports/cVQMFundedPortDeveloper.h"

#include <array>

// The city's airports: each month the office workers of every subnetwork
// are shared among the airports serving it by their funded capacity, and
// an airport near capacity brings the offer of its size and stage.
class cVQMAirportDeveloper
    : public cJXAddedFaces<cVQMAirportDeveloper, cVQMFundedPortDeveloper, cIVQMAirportDeveloper>
{
public:
    static constexpr uint32 kCLSID = 0xAA2049A1;
    static constexpr uint32 kSimulatorType = 0xEA3955C4;
    static constexpr uint32 kTuningInstance = 0xCA270E9D;
    static constexpr uint16 kZoneType = 11;
    static constexpr uint32 kHistoryID = 0x6A3E9032;
    static constexpr uint32 kDepartmentID = 0x6A4119F0;
    static constexpr uint32 kOccupantGroup = 0x1508;
    static constexpr uint32 kDepartmentName = 0xEA493564;
    // The offices of wealth 2 and 3, whose workers fly.
    static constexpr uint32 kOfficeWealth2 = 0x3320;
    static constexpr uint32 kOfficeWealth3 = 0x3330;
    // Offers by size 1 to 3: at stage 0, then at a later stage.
    static constexpr std::array<std::array<uint32, 2>, 3> kUpgradeEvents = {
        {{0xEA394B74, 0xCB3BE815}, {0xEB3BE415, 0x2B3BE44A}, {0x6B3BE6D8, 0x0B3BE81A}}};

    cVQMAirportDeveloper();

    // cIVQMAirportDeveloper
    bool Init() override { return cVQMFundedPortDeveloper::Init(); }
    bool Shutdown() override { return cVQMFundedPortDeveloper::Shutdown(); }
    cIVQMPortDeveloper* AsIVQMPortDeveloper() override
    {
        return cVQMFundedPortDeveloper::AsIVQMPortDeveloper();
    }
    uint32 GetNumAirports(ePortSize size) override;
    bool GetAirportUsageValues(cIVQMLot* lot, uint32& used, uint32& capacity) override
    {
        return GetFundedUsageValues(lot, used, capacity);
    }
    uint32 GetNumAirportTrips() override { return GetTotalTrips(); }
    int64 GetMaintenanceCost(cIVQMLot* lot) override { return GetFundedMaintenanceCost(lot); }

    // The offer for a port of the size at the stage; 0 for other sizes.
    static uint32 UpgradeEvent(int32 size, uint32 stage);

protected:
    uint32 GetTripsForPort(cPortLot& portLot) override { return portLot.mTrips; }
    void OnStageChange(cPortLot&) override {}
    void OnNewLotCreated(cPortLot&) override {}
    void SendAdvisorUpgradeMessage(cPortLot& portLot) override;
    void DoMonthlyTick() override;
    void DoOwnMessage(cIHBMessage2* message) override;
};
