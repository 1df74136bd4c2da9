// Arbitrary bytes as a compact route read cell by cell, which must stop
// within the bytes it was given; as a walk of steps, jumps and changes of
// travel type written as a route and read back, which must give the walk's
// cells and travel types in order; and as a stored trip's route confirmed
// and replayed in each style over a 64 × 64 city with a street grid, a
// transit switch and a destination lot, where a route with a cell beyond the
// city's ring or an unknown travel type holds no longer and books nothing.
#include "VQM000App/City/cVQMSimGrid.h"
#include "VQMLib/Utility/VQMRouteEdges.h"
#include "VQMLib/Utility/cVQMCompressedRouteReader.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMSim/Traffic/cVQMCompressedRouteWriter.h"
#include "VQMSim/Traffic/cVQMTrafficSimulator.h"
#include "VQMSim/tests/Traffic/TrafficMapsLots.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace fuzz_route
{
namespace
{
using Node = cVQMCompressedRouteWriter::tNode;
using Cell = cVQMCompressedRouteReader::UncompressedData;

void ReadAsRoute(const uint8_t* data, size_t size)
{
    const std::vector<uint8> route(data, data + size);
    cVQMCompressedRouteReader reader;
    reader.SetData(&route);
    Cell cell;
    size_t cells = 0;
    while (reader.GetNext(cell))
        FuzzRequire(++cells <= 1 + 4 * size);
}

// Each byte a move: a step by its low two bits, a jump to the cell of the
// next two bytes when bit 7 is set, and a new travel type (bits 2 to 5) when
// bit 6 is set. Cells stay within 0 to 255, as a route's written cells do.
std::vector<Node> Walk(const uint8_t* data, size_t size)
{
    std::vector<Node> nodes = {{128, 128, 1, 128, 128, false}};
    for (size_t i = 0; i < size; ++i)
    {
        Node next = nodes.back();
        const uint8 move = data[i];
        if (move & 0x40)
            next.travelType = uint8((move >> 2) & 0x0F);
        if ((move & 0x80) && i + 2 < size)
        {
            next.x = data[++i];
            next.z = data[++i];
        }
        else if (!(move & 0x40))
        {
            next.x = int16(next.x + kDX[move & 3]);
            next.z = int16(next.z + kDZ[move & 3]);
            if (next.x < 0 || next.x > 255 || next.z < 0 || next.z > 255)
                continue;
        }
        next.writtenX = uint8(next.x);
        next.writtenZ = uint8(next.z);
        nodes.push_back(next);
    }
    return nodes;
}

void WriteAndReadBack(const uint8_t* data, size_t size)
{
    const std::vector<Node> nodes = Walk(data, size);
    std::vector<uint8> route;
    uint32 used = 0;
    cVQMCompressedRouteWriter writer(route, used);
    for (const Node& node : nodes)
        writer.Add(node);
    writer.Finish();
    cVQMCompressedRouteReader reader;
    reader.SetData(&route);
    Cell cell;
    for (const Node& node : nodes)
    {
        FuzzRequire(reader.GetNext(cell));
        FuzzRequire(cell.x == node.x && cell.z == node.z && cell.travelType == node.travelType);
        FuzzRequire((used >> node.travelType) & 1);
    }
    FuzzRequire(!reader.GetNext(cell));
}

constexpr int32 kCityCells = 64;
constexpr int kStreetSpacing = 4;
constexpr uint32 kSwitchID = 1;
constexpr uint32 kDestinationCapacity = 1000;

// A city whose traffic network is not there to be held.
class cRouteCity : public cSizedCity
{
public:
    cRouteCity() : cSizedCity(kCityCells, kCityCells) {}
    cIVQMTrafficNetworkMap* GetTrafficNetwork() const override { return nullptr; }
};

// The simulator over a grid of streets every fourth row and column, every
// way and every change of travel type allowed, with a transit switch on one
// crossing and the game's grids.
class cRouteTraffic : public cVQMTrafficSimulator
{
public:
    using cVQMTrafficSimulator::mEdgeDensities;
    using cVQMTrafficSimulator::mRoadIncome;
    using cVQMTrafficSimulator::mTransitIncome;

    void LayCity()
    {
        for (int x = 0; x < kCityCells; ++x)
            for (int z = 0; z < kCityCells; ++z)
                if (x % kStreetSpacing == 0 || z % kStreetSpacing == 0)
                    LayStreet(x, z);
        for (size_t t = 0; t < kTravelTypes; ++t)
            mTuning.mfIncomePerCell[t] = 0.25f;
        for (size_t network = 0; network < kTransitNetworks; ++network)
            mpTransitNetworkTrafficMaps[network] = MakeGrid<float>();
        mpTransitSwitchMap = MakeGrid<uint32>();
        mpTransitSwitchMap->SetTractValue(8, 8, kSwitchID);
        mTransitSwitches[kSwitchID].mFare = 2.0f;
    }
    // No cell that is not in the city or its ring, no travel type beyond the
    // last, as the search writes routes.
    bool IsWritable(const std::vector<uint8>& route) const
    {
        cVQMCompressedRouteReader reader;
        reader.SetData(&route);
        cVQMCompressedRouteReader::UncompressedData cell;
        while (reader.GetNext(cell))
            if (cell.travelType >= kTravelTypes || cell.nextTravelType >= kTravelTypes || cell.x < -1 ||
                cell.x > kCityCells || cell.z < -1 || cell.z > kCityCells)
                return false;
        return true;
    }

private:
    template <class T> static cVQMSimGrid<T>* MakeGrid()
    {
        auto* grid = new cVQMSimGrid<T>();
        grid->AddRef(); // the simulator's, released at Shutdown
        grid->Init();
        grid->SetTractSize(1);
        return grid;
    }
    void LayStreet(int x, int z)
    {
        PathNodeInfo& node = *GetPathNodeInfo(x, z);
        for (size_t t = 0; t < kTravelTypes; ++t)
        {
            AddNetworkInfo(kTravelModeToTransitNetwork[t], x, z);
            node.mConnections[t] = 0xFFFF;
            node.mTransfers[t] = 0x1111 * uint16((t + 1) % kTravelTypes);
        }
    }
};

// The city, the simulator and a destination lot beside the streets, kept
// for every input.
class cRouteWorld
{
public:
    cRouteWorld()
    {
        WL::spMS2 = &mServer;
        WL::spLotManager = &mLots;
        mpTraffic = new cRouteTraffic();
        mpTraffic->AddRef();
        mpTraffic->Init();
        mpTraffic->LayCity();
        mpDestination = &mLots.Add({5, 5, 6, 6});
        for (uint32 kind = 0; kind < cVQMTrafficSimulator::kDestinationKinds; ++kind)
            mpTraffic->SetMaxTripCapacity(mpDestination->mpHolder, kind, kDestinationCapacity);
    }

    // Confirmed, then replayed in every style: a route that cannot have been
    // written holds no longer and books nothing.
    void ConfirmAndApply(const uint8_t* data, size_t size)
    {
        std::vector<uint8> route(data, data + size);
        const bool writable = mpTraffic->IsWritable(route);
        if (mpTraffic->ConfirmRoute(route))
            FuzzRequire(writable && !route.empty());
        using Finder = cIVQMPathFinder;
        for (Finder::TrafficApplicationStyle style :
             {Finder::kTrafficOneWay, Finder::kTrafficOneWaySecondPlane, Finder::kTrafficRoundTrip})
        {
            mpTraffic->mTransitIncome = mpTraffic->mRoadIncome = 0.0;
            cVQMTrafficSimulator::SetTripCapacity(mpDestination->mpHolder, 4, 0);
            mpTraffic->ApplyRoute(route, 7, {4, 4, 4, 4}, 5, 4, style, 0);
            const uint32 used = mpTraffic->GetUsedTripCapacity(mpDestination->mpHolder, 0);
            FuzzRequire(used == 0 || used == 7);
            FuzzRequire(std::isfinite(mpTraffic->mTransitIncome) && mpTraffic->mTransitIncome >= 0.0);
            FuzzRequire(mpTraffic->mRoadIncome >= 0.0);
            if (!writable)
                FuzzRequire(used == 0 && mpTraffic->mTransitIncome == 0.0 && mpTraffic->mRoadIncome == 0.0);
        }
        FuzzRequire(route == std::vector<uint8>(data, data + size));
        // Keeps the densities from filling up over a long run.
        mpTraffic->mEdgeDensities.clear();
    }

private:
    cRouteCity mCity;
    cFakeMessageServer2 mServer;
    cTrafficMapsLots mLots;
    cRouteTraffic* mpTraffic = nullptr;
    cTrafficMapsLot* mpDestination = nullptr;
};
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    ReadAsRoute(data, size);
    WriteAndReadBack(data, size);
    static cRouteWorld world;
    world.ConfirmAndApply(data, size);
    return 0;
}
} // namespace fuzz_route

QM_FUZZ_ENTRY(route)
