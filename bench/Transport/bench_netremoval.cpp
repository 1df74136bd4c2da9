/*
 * Times the emptying of a road grid through the network tool and through the occupant manager
 * alone, with everything else the same. tRemovalWorld puts a plain terrain and a cGridOccupants
 * behind the global pointers before it creates the tool, and takes them away again only after the
 * tool has shut down. In each round RemoveGridPieceByPiece lays the 400 pieces with the clock
 * stopped, walks the cells and hands each piece it still finds to the remover that the benchmark
 * passed in. The count of pieces left must then be 0, or the run is reported as an error.
 */
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Occupants/cIVQMOccupantFilter.h"
#include "VQMLib/Utility/ilist.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/NullVQMOccupantManager.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMNetworks/Pieces/VQMNetworkPieces.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Pieces/cVQMNetworkOccupant.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"
#include "bench/BenchTileRules.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <algorithm>
#include <vector>

namespace bench_netremoval
{
// Bulldozing a 20 x 20 road grid piece by piece, each removal cutting the
// neighbours' edges and re-solving the cells around it, against taking the
// same pieces out of the occupant manager alone.
namespace
{
constexpr int kRemovalGridCells = 20;
constexpr cIVQMNetworkManager::eNetworkType kRemovalRoad = cIVQMNetworkManager::kRoad;

// Every shape a cell of a grid can take as pieces are taken out of it.
const char* const kRemovalGridRules = "#Transmogrify\n"
                                      "1,2,0,2,0\n3,0,0x5000,0,0\n"
                                      "1,0,0,2,0\n3,0,0x5001,0,0\n"
                                      "1,2,2,0,0\n3,0,0x5002,0,0\n"
                                      "1,2,2,2,0\n3,0,0x5003,0,0\n"
                                      "1,2,2,2,2\n3,0,0x5004,0,0\n"
                                      "1,0,0,0,0\n3,0,0x5005,0,0\n";

// Network pieces filed by their cell, one reference each.
class cGridOccupants : public cUncounted<cNullVQMOccupantManager>
{
public:
    // All 400 cells exist from the start and their number doesn't change, so the pointers CellOf
    // returns into mCells stay valid.
    cGridOccupants() : mCells(kRemovalGridCells * kRemovalGridCells) {}
    ~cGridOccupants() override { Clear(); }

    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool SetCitySize(float, float) override { return true; }
    // Takes a reference of its own, which RemoveOccupant or Clear gives back. Anything that isn't
    // a network piece, or lies outside the grid, is refused with no change to it.
    bool InsertOccupant(cIVQMOccupant* occupant, uint32) override
    {
        std::vector<cIVQMOccupant*>* cell = CellOf(occupant);
        if (!cell)
            return false;
        occupant->AddRef();
        occupant->SetFlag(cIVQMOccupant::kFlagFiled);
        cell->push_back(occupant);
        return true;
    }
    // Looks for this very occupant in the cell it reports as its own. One that isn't filed there
    // gives false and loses no reference, so removing a piece twice can't release it twice.
    bool RemoveOccupant(cIVQMOccupant* occupant, bool, uint32) override
    {
        std::vector<cIVQMOccupant*>* cell = CellOf(occupant);
        if (!cell)
            return false;
        const auto found = std::find(cell->begin(), cell->end(), occupant);
        if (found == cell->end())
            return false;
        cell->erase(found);
        // The flag is cleared while the list's reference still holds the occupant, since the
        // Release that follows may destroy it.
        occupant->ClearFlag(cIVQMOccupant::kFlagFiled);
        occupant->Release();
        return true;
    }
    // Gives the first occupant of the cell that the filter accepts, or simply the first when there
    // is no filter. The caller gets a reference it has to release. On false, out is left as it
    // was.
    bool GetFirstOccupantByStandardCityCell(cIVQMOccupant*& out, int x, int z,
                                            cIVQMOccupantFilter* filter) override
    {
        if (!Inside(x, z))
            return false;
        for (cIVQMOccupant* occupant : mCells[Index(x, z)])
            if (!filter || filter->IsOccupantIncluded(occupant))
            {
                out = occupant;
                occupant->AddRef();
                return true;
            }
        return false;
    }
    // Lists the occupants of a rectangle of cells, both corners included, with one reference added
    // for each entry.
    bool GetOccupantsByStandardCityCells(ilist<cIVQMOccupant*>& list, int const* min, int const* max, uint32,
                                         uint32) override
    {
        // The rectangle is clipped to the grid, so a search around cell (0, 0) from -1 to 1 visits
        // only cells 0 and 1 each way. One that lies wholly outside gives an empty list and still
        // returns true.
        for (int z = std::max(min[1], 0); z <= std::min(max[1], kRemovalGridCells - 1); ++z)
            for (int x = std::max(min[0], 0); x <= std::min(max[0], kRemovalGridCells - 1); ++x)
                for (cIVQMOccupant* occupant : mCells[Index(x, z)])
                    list.push_back((occupant->AddRef(), occupant));
        return true;
    }
    void ReleaseOccupantList(ilist<cIVQMOccupant*>& list) override { VQMReleaseOccupants(list); }

    size_t Count() const
    {
        size_t count = 0;
        for (const auto& cell : mCells)
            count += cell.size();
        return count;
    }
    // Releases whatever is still filed. The cells are emptied as well, so a second call, such as
    // the one from the destructor after tRemovalWorld has already cleared the grid, finds nothing
    // to release.
    void Clear()
    {
        for (auto& cell : mCells)
        {
            for (cIVQMOccupant* occupant : cell)
                occupant->Release();
            cell.clear();
        }
    }

private:
    static bool Inside(int x, int z)
    {
        return x >= 0 && z >= 0 && x < kRemovalGridCells && z < kRemovalGridCells;
    }
    // Cells are numbered row by row: x 3, z 2 is 2 * 20 + 3 = 43. The arguments must have passed
    // Inside first.
    static size_t Index(int x, int z) { return size_t(z) * kRemovalGridCells + size_t(x); }
    // Finds the list for the cell the occupant stands in, or null if it is no network piece or
    // stands outside the grid.
    std::vector<cIVQMOccupant*>* CellOf(cIVQMOccupant* occupant)
    {
        cJXAutoRefCount<cIVQMNetworkOccupant> piece = VQMAsNetworkPiece(occupant);
        uint32 x = 0, z = 0;
        if (!piece)
            return nullptr;
        piece->GetOccupiedCell(x, z);
        return Inside(int(x), int(z)) ? &mCells[Index(int(x), int(z))] : nullptr;
    }

    // Each pointer in here stands for one counted reference.
    std::vector<std::vector<cIVQMOccupant*>> mCells;
};

struct tRemovalWorld
{
    tRemovalWorld() : mCity(kRemovalGridCells, kRemovalGridCells)
    {
        // Nothing here is taken out through the network manager.
        mCity.mpNetworkManager = nullptr;
        // The pointers are set before the tool is created and initialised, so that it can find the
        // terrain and the occupants from the start.
        WL::spTerrain = &mTerrain;
        WL::spOccupantManager = &mOccupants;
        mpTool = new cVQMNetworkTool(kRemovalRoad);
        // This reference is the world's own, and the destructor's Release gives it back.
        mpTool->AddRef();
        mpTool->Init();
        // In place of the rule sets the tool found, which are none here.
        cVQMNetworkTool::sNetworkTypeInfo[kRemovalRoad].mEvaluators.clear();
        // Four edges, each with or without a road, make 16 combinations. Up to rotation these are
        // the six shapes of the rules: 1 crossing, 4 tees, 4 corners, 2 straights, 4 ends and 1
        // lone piece.
        BenchLoadTileRules(kRemovalRoad, kRemovalGridRules);
    }
    // The pieces go first, then the tool, and the global pointers last, so that they are still set
    // while the tool shuts down. The objects they pointed to are members and are destroyed only
    // after this body.
    ~tRemovalWorld()
    {
        mOccupants.Clear();
        mpTool->Shutdown();
        mpTool->Release();
        WL::spOccupantManager = nullptr;
        WL::spTerrain = nullptr;
    }

    // Every cell a road piece joined to each neighbour inside the grid.
    void LayGrid()
    {
        // Drops whatever the last round left, so that each round begins with exactly 400 pieces.
        mOccupants.Clear();
        for (int z = 0; z < kRemovalGridCells; ++z)
            for (int x = 0; x < kRemovalGridCells; ++x)
            {
                // This reference lasts for one pass of the loop. The one taken by InsertOccupant
                // keeps the piece afterwards.
                cJXAutoRefCount<cVQMNetworkOccupant> piece(new cVQMNetworkOccupant);
                // A cell is 16 units wide, so the cell at x 2, z 1 has its first corner at 32, 16.
                const float x0 = 16.0f * float(x), z0 = 16.0f * float(z);
                const float corners[4][3] = {
                    {x0, 0, z0}, {x0, 0, z0 + 16}, {x0 + 16, 0, z0 + 16}, {x0 + 16, 0, z0}};
                piece->Init(corners);
                piece->SetNetworkFlag(kFlagForNetworkType[kRemovalRoad] | kNetworkFlagUsable);
                // One byte per edge, 0x02 where a neighbour exists. An inner cell gets 0x02020202,
                // a cell at the border has one byte left at 0, and a corner cell two.
                uint32 word = 0;
                for (int edge = 0; edge < 4; ++edge)
                {
                    const int nx = x + nVQMNetworks::kNextX[edge], nz = z + nVQMNetworks::kNextZ[edge];
                    if (nx >= 0 && nz >= 0 && nx < kRemovalGridCells && nz < kRemovalGridCells)
                        word |= 0x02u << (8 * edge);
                }
                piece->SetEdgeTypesFlag(kRemovalRoad, word);
                mOccupants.InsertOccupant(piece->AsOccupant(), 0);
            }
    }
    // Gives the first piece filed in the cell, or an empty pointer if there is none.
    cJXAutoRefCount<cIVQMNetworkOccupant> PieceIn(int x, int z)
    {
        cIVQMOccupant* found = nullptr;
        if (!mOccupants.GetFirstOccupantByStandardCityCell(found, x, z, nullptr))
            return {};
        cJXAutoRefCount<cIVQMNetworkOccupant> piece = VQMAsNetworkPiece(found);
        // Gives back the reference from the search. The piece has its own by now, so the object
        // survives.
        found->Release();
        return piece;
    }

    cSizedCity mCity;
    cFakeTerrain mTerrain;
    cGridOccupants mOccupants;
    cVQMNetworkTool* mpTool = nullptr;
};

// Visits the grid's cells row by row, with the piece each holds by then.
template <class tRemove> void RemoveGridPieceByPiece(benchmark::State& state, tRemove remove)
{
    tRemovalWorld world;
    size_t left = 0;
    for (auto _ : state)
    {
        // Laying the grid costs time too, and must not count towards the removal.
        state.PauseTiming();
        world.LayGrid();
        state.ResumeTiming();
        // Each cell is looked up only when its turn comes, because removing one piece may change
        // the cells around it. A cell that is empty by then is passed over. The lookup is timed in
        // both benchmarks alike, and its reference keeps the piece alive until the remover
        // returns.
        for (int z = 0; z < kRemovalGridCells; ++z)
            for (int x = 0; x < kRemovalGridCells; ++x)
                if (cJXAutoRefCount<cIVQMNetworkOccupant> piece = world.PieceIn(x, z))
                    remove(world, piece);
        left = world.mOccupants.Count();
    }
    if (left != 0)
        state.SkipWithError("pieces were left in the grid");
    state.counters["left"] = double(left);
    state.SetItemsProcessed(state.iterations() * kRemovalGridCells * kRemovalGridCells);
}

// Each call is given a single piece, so the cells around it are solved again before the next piece
// goes.
void BM_DestroyAndResolveRoadGrid(benchmark::State& state)
{
    RemoveGridPieceByPiece(state, [](tRemovalWorld& world, cIVQMNetworkOccupant* piece)
                           { world.mpTool->DestroyOccupantsAndResolve({piece}); });
}

void BM_RemoveRoadGridOccupantsOnly(benchmark::State& state)
{
    RemoveGridPieceByPiece(state, [](tRemovalWorld& world, cIVQMNetworkOccupant* piece)
                           { world.mOccupants.RemoveOccupant(piece->AsOccupant(), false, 0); });
}
} // namespace

QM_BENCHMARK(BM_DestroyAndResolveRoadGrid)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_RemoveRoadGridOccupantsOnly)->Unit(benchmark::kMillisecond);
QM_BENCH_RATIO("BM_DestroyAndResolveRoadGrid", "BM_RemoveRoadGridOccupantsOnly");
} // namespace bench_netremoval
