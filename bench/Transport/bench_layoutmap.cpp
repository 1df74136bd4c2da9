// The network layout map rebuilt over a 256 × 256 city full of roads, in the
// game's occupant manager, against the least any rebuild must do: one pass
// over the same pieces reading their flags and edge words.
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/CityView/NetworkTools/cVQMNetworkLayoutView.h"
#include "VQM000App/Occupants/cVQMOccupantManager.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Pieces/cVQMNetworkOccupant.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <vector>

namespace bench_layoutmap
{
namespace
{
constexpr int kLayoutBenchSide = 256;
constexpr float kLayoutBenchCell = 16.0f;

// Gently sloping ground without water.
class cLayoutBenchTerrain : public cUncounted<cNullTRNTerrain>
{
public:
    float GetAltitudeAtVertex(int x, int z) const override { return 0.25f * float(x + z); }
    float GetWaterDepthAtVertex(int, int) const override { return -1.0f; }
};

// A grid of roads: straight along x or z, every third cell a crossing.
uint32 LayoutBenchEdgeWord(int x, int z)
{
    switch ((x + z) % 3)
    {
    case 0:
        return 0x00020002;
    case 1:
        return 0x02000200;
    default:
        return 0x02020202;
    }
}

struct cLayoutBenchCity
{
    cLayoutBenchCity()
    {
        WL::spTerrain = &terrain;
        WL::spOccupantManager = occupants;
        occupants->SetCitySize(kLayoutBenchSide * kLayoutBenchCell, kLayoutBenchSide * kLayoutBenchCell);
        occupants->Init();
        pieces.reserve(size_t(kLayoutBenchSide) * kLayoutBenchSide);
        for (int x = 0; x < kLayoutBenchSide; ++x)
            for (int z = 0; z < kLayoutBenchSide; ++z)
                AddRoad(x, z);
    }

    void AddRoad(int x, int z)
    {
        const float x0 = kLayoutBenchCell * float(x), z0 = kLayoutBenchCell * float(z);
        const float corners[4][3] = {{x0, 0, z0}, {x0, 0, z0 + 16}, {x0 + 16, 0, z0 + 16}, {x0 + 16, 0, z0}};
        cJXAutoRefCount<cVQMNetworkOccupant> piece(new cVQMNetworkOccupant);
        piece->Init(corners);
        piece->SetNetworkFlag(kFlagForNetworkType[cIVQMNetworkManager::kRoad]);
        piece->SetEdgeTypesFlag(cIVQMNetworkManager::kRoad, LayoutBenchEdgeWord(x, z));
        occupants->InsertOccupant(piece->AsOccupant(), 0);
        pieces.push_back(piece);
    }

    cSizedCity city{kLayoutBenchSide, kLayoutBenchSide};
    cLayoutBenchTerrain terrain;
    cJXAutoRefCount<cVQMOccupantManager> occupants{new cVQMOccupantManager};
    std::vector<cJXAutoRefCount<cVQMNetworkOccupant>> pieces;
};

cLayoutBenchCity& LayoutBenchCity()
{
    static cLayoutBenchCity city;
    return city;
}

void RebuildMap(benchmark::State& state)
{
    LayoutBenchCity();
    cJXAutoRefCount<cVQMNetworkLayoutView> view(new cVQMNetworkLayoutView);
    view->Init();
    for (auto _ : state)
    {
        view->RebuildMap();
        benchmark::DoNotOptimize(view->GetVertices().data());
    }
    state.counters["vertices"] = double(view->GetVertices().size());
}

// Every network piece of the city listed, asked for its network interface,
// its flags and the edge word of each surface network it carries.
void ReadPieceWords(benchmark::State& state)
{
    cLayoutBenchCity& city = LayoutBenchCity();
    for (auto _ : state)
    {
        uint32 sum = 0;
        ilist<cIVQMOccupant*> list;
        city.occupants->GetOccupantsByStandardCityCells(list, nullptr, nullptr, cIVQMOccupant::kTypeNetwork,
                                                        0xFFFFFFFF);
        for (cIVQMOccupant* occupant : list)
        {
            cJXAutoRefCount<cIVQMNetworkOccupant> piece;
            if (!occupant->QueryInterface(cIVQMNetworkOccupant::kIID, piece.AsPPVoidParam()))
                continue;
            const uint32 flags = piece->GetNetworkFlag() & kNetworkMaskSurfaceTransport;
            for (cIVQMNetworkManager::eNetworkType type : cVQMNetworkLayoutView::kMapIndexToNetworkType)
                if (flags & kFlagForNetworkType[type])
                    sum += piece->GetEdgeTypesFlag(type);
        }
        city.occupants->ReleaseOccupantList(list);
        benchmark::DoNotOptimize(sum);
    }
}
} // namespace

QM_BENCHMARK(RebuildMap)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(ReadPieceWords)->Unit(benchmark::kMillisecond);
QM_BENCH_RATIO("RebuildMap", "ReadPieceWords");
} // namespace bench_layoutmap
