#pragma once
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMSim/Neighbors/cIVQMNeighborConnection.h"
#include "VQMSim/Traffic/cIVQMTrafficSource.h"

#include <array>
#include <list>

// One connection to a neighbouring city (see cIVQMNeighborConnection). As a
// traffic source it mirrors, per destination kind and travel type, the trips
// that arrived at its counterpart in the neighbour's city.
class cVQMNeighborConnection
    : public cJXCountedObject<cVQMNeighborConnection, eJXLastRelease::kDelete, cIVQMNeighborConnection,
                              cIHBSerializable, cKZPropertyHolder, cIVQMTrafficSource>
{
public:
    // The interfaces it answers: not every base it derives from.
    using tFaces = tJXFaces<cIVQMNeighborConnection, cIHBSerializable>;
    static constexpr uint32 kCLSID = 0x0A134F24;
    static constexpr uint16 kRecordVersion = 1;
    // State bits.
    static constexpr uint8 kStateVisited = 0x01;
    static constexpr uint8 kStateInactive = 0x02;
    // The counterpart's arrivals of destination kind k, per travel type.
    static constexpr uint32 kPropArrivalsByTravelType = 0xAA9EA81A + 3;
    static constexpr uint32 kDestinationKinds = 3;
    static constexpr uint32 kTravelTypes = 9;
    // A trip count added at once stops here rather than wrapping round.
    static constexpr uint32 kMaxTripsAdded = 0xFFFF;
    using tTripTable = std::array<std::array<uint32, kTravelTypes>, kDestinationKinds>;

    cVQMNeighborConnection() = default;
    cVQMNeighborConnection(int kind, int x, int z, int regionX, int regionZ);

    // cIVQMNeighborConnection
    cIKZPropertyHolder* AsIKZPropertyHolder() override { return this; }
    cIVQMTrafficSource* AsTrafficSource() override { return this; }
    int GetType() const override { return mType; }
    void GetConnectionCell(int& x, int& z) const override;
    bool GetConnectionInnerCell(int& x, int& z) const override;
    void GetRegionCellOnOtherSideOfConnection(int& x, int& z) const override;
    cIVQMRegionalCity* GetCityOnOtherSideOfConnection() const override;
    void Repair(cIVQMRegionalCity* city) override;
    uint8 GetVisitedThisCycle() const override { return mStateBits & kStateVisited; }
    void SetVisitedThisCycle(uint8 visited) override;
    uint8 GetIsActive() const override { return (mStateBits & kStateInactive) ? 0 : 1; }
    void SetIsActive(uint8 active) override;

    // cIVQMTrafficSource
    std::list<cVQMTripData>& GetTripDataList() override { return mTrips; }
    void UpdateTrafficVolume() override;
    VQMRect<int> GetSourceCells() override;

    // cIHBSerializable; the trips are not saved. Read refuses another
    // version and leaves the connection as it was when the record breaks off.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }

    // Brings the trips in line with the counterpart's arrivals; null means
    // no arrivals.
    void MirrorArrivals(const cIKZPropertyHolder* counterpart);
    // The trip counts by destination kind and travel type.
    tTripTable CountTrips() const;

protected:
    ~cVQMNeighborConnection() override = default;

    // The counterpart's arrivals of the kind: nine counts, zeros for missing.
    static std::array<uint32, kTravelTypes> ArrivalsOf(const cIKZPropertyHolder* counterpart, uint32 kind);
    void AddTrips(uint8 kind, uint8 travelType, uint32 count);
    void RemoveTrips(uint8 kind, uint8 travelType, uint32 count);
    // Takes up to count from the matching trips in list order, erasing the
    // emptied ones; what could not be taken is left in count.
    void TakeTrips(uint8 kind, uint8 travelType, bool failedOnly, uint32& count);

    int mType = 0;
    int mCellX = 0;
    int mCellZ = 0;
    int mRegionX = 0;
    int mRegionZ = 0;
    uint8 mStateBits = 0;
    std::list<cVQMTripData> mTrips;
    bool mbTrafficUpdatePending = true;
};
