#pragma once
#include "VQMAutomata/Vehicles/cVQMVehicle.h"

// A bus: standing at a station stop it takes on one queueing pedestrian
// within reach every other tick, and leaves early once nobody is left.
class cVQMBus : public cVQMVehicle
{
public:
    static constexpr uint32 kCLSID = 0xAA9F4A3D;
    static constexpr uint16 kRecordVersion = 2;
    // Pedestrians this far from the bus along x and z, at any height, board.
    static constexpr float kBoardingReach = 16.0f;
    static constexpr uint32 kPedestrianOccupantType = 0x496E5783;
    static constexpr uint32 kQueueingBehavior = 4;
    // Buildings of this occupant group are bus stops.
    static constexpr uint32 kBusStopGroup = 0x1301;
    static constexpr uint32 kBusStopGroups[] = {kBusStopGroup};
    static constexpr float kStationStopMs = 5000.0f;

    using cVQMVehicle::cVQMVehicle;

    // Version 2: the vehicle's record.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }
    bool DoStopAtStationTick(float dt) override;
    // Leaving the network onto a bus stop's lot, the bus takes a path of the
    // piece and stops at the station; elsewhere as any traffic.
    bool HandleExitNetwork(cIVQMNetworkOccupant* piece, uint32 edge, cIVQMLot* lot,
                           const VQMRect<int>& cells) override;
    bool IsStation(cIVQMLot* lot) override { return IsBusStop(lot); }

protected:
    ~cVQMBus() override = default;

    // Removes the first queueing pedestrian within reach; false when none
    // boarded.
    bool BoardOnePedestrian();
    static bool IsBusStop(cIVQMLot* lot);
};
