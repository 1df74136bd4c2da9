// Arbitrary bytes as the neighbours' saved records and as the question put
// to the player. The first byte chooses: 0 a neighbour connection's record,
// 1 the neighbours simulator's record (through the game save stream, in a
// city of 64 cells a side; object references find no saved objects here),
// 3 a neighbour deal's record of any version, anything else the rest split
// into a format and a name for the request text. A record that loads is saved, loaded and saved again to the
// same bytes (see FuzzSavedRecord.h).
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMSim/Neighbors/VQMNeighborRequestText.h"
#include "VQMSim/Neighbors/cVQMNeighborConnection.h"
#include "VQMSim/Neighbors/cVQMNeighborDeal.h"
#include "VQMSim/Neighbors/cVQMNeighborsSimulator.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/FuzzSavedRecord.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace fuzz_neighbors
{
namespace
{
// A loaded connection lies where a city of at most 256 cells can reach.
void CheckConnection(const cVQMNeighborConnection& loaded)
{
    auto& connection = const_cast<cVQMNeighborConnection&>(loaded);
    int x = 0, z = 0;
    connection.GetConnectionCell(x, z);
    FuzzRequire(cVQMNeighborsSimulator::IsKnownConnection(connection.GetType(), x, z));
    FuzzRequire(connection.GetIsActive() <= 1 && connection.GetVisitedThisCycle() <= 1);
}

// A loaded simulator takes up its place in the city and gives it back.
void CheckSimulator(const cVQMNeighborsSimulator& loaded)
{
    auto& simulator = const_cast<cVQMNeighborsSimulator&>(loaded);
    FuzzRequire(simulator.Init());
    cIVQMNeighborsSimulator::tConnectionList connections;
    simulator.GetAllConnections(connections);
    FuzzRequire(connections.empty());
    FuzzRequire(simulator.Shutdown());
}

// Outside a region a deal's copy finds neither city: it is cancelled, and
// keeps the deal's type.
void CheckDeal(const cVQMNeighborDeal& loaded)
{
    cIVQMNeighborDeal* copy = nullptr;
    FuzzRequire(loaded.Clone(&copy, true));
    FuzzRequire(copy->CheckFlagsAnd(cIVQMNeighborDeal::kCancelled | cIVQMNeighborDeal::kNotLive));
    FuzzRequire(copy->GetType() == loaded.GetType());
    copy->Release();
}

const nFuzzSavedRecord::Loader kDealRecords[] = {
    {"neighbour deal", &nFuzzSavedRecord::LoadSaveLoad<cVQMNeighborDeal, &CheckDeal>},
};
const nFuzzSavedRecord::Loader kConnectionRecords[] = {
    {"neighbour connection", &nFuzzSavedRecord::LoadSaveLoad<cVQMNeighborConnection, &CheckConnection>},
};
const nFuzzSavedRecord::Loader kSimulatorRecords[] = {
    {"neighbours simulator", &nFuzzSavedRecord::LoadSaveLoad<cVQMNeighborsSimulator, &CheckSimulator>},
};

// The name ends at the first zero byte; what follows is the format.
void CheckRequestText(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const size_t split = std::min(bytes.find('\0'), bytes.size());
    const std::string name = bytes.substr(0, split);
    const std::string format = split < bytes.size() ? bytes.substr(split + 1) : std::string();
    const std::string text = VQMNeighborRequestText(format, name);
    FuzzRequire(text.size() <= format.size() + 2 * name.size());
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t mode = data[0];
    ++data;
    --size;
    constexpr uint8_t kDealMode = 3;
    if (mode > 1 && mode != kDealMode)
    {
        CheckRequestText(data, size);
        return 0;
    }
    cFakeMessageServer2 server;
    cSizedCity city(64, 64);
    // The city's managers are stand-ins: the simulator works without.
    WL::spPropManager = nullptr;
    WL::spOccupantManager = nullptr;
    WL::spTerrain = nullptr;
    WL::spNeighborsSim = nullptr;
    WL::spMS2 = &server;
    if (mode == 0)
        nFuzzSavedRecord::WithFuzzedRecord(data, size, kConnectionRecords);
    else if (mode == kDealMode)
        nFuzzSavedRecord::WithFuzzedRecord(data, size, kDealRecords);
    else
        nFuzzSavedRecord::WithFuzzedRecord(data, size, kSimulatorRecords);
    WL::spMS2 = nullptr;
    return 0;
}
} // namespace fuzz_neighbors

QM_FUZZ_ENTRY(neighbors)
