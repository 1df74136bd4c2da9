// The world-space path sets of every piece of a 256 x 256 road grid, derived
// from four templates at every turn, mirrored and not, with wrong-way removal,
// the edge check and the connection report, against cloning the templates
// as often.
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMAutomata/tests/Fixtures/PathSetFromText.h"
#include "VQMLib/tests/Occupants/NullVQMNetworkOccupant.h"
#include "bench/QMBenchmark.h"
#include "bench/cBenchRatio.h"

#include <array>
#include <string>
#include <vector>

namespace bench_pathsets
{
namespace
{
constexpr int kGridCells = 256;

// Two car lanes each way and a pavement each side along x, a bend, a
// junction with its stop points and a one-way pair.
const std::array<std::string, 4> kTemplateTexts = {
    "VQMPATHS\n1.2\n6\n0\n0\n"
    "1\n0\n0\n2\n0\n2\n-8,1,0\n8,1,0\n1\n1\n0\n2\n0\n2\n-8,3,0\n8,3,0\n"
    "1\n0\n2\n0\n0\n2\n8,-1,0\n-8,-1,0\n1\n1\n2\n0\n0\n2\n8,-3,0\n-8,-3,0\n"
    "2\n0\n0\n2\n0\n2\n-8,6,0\n8,6,0\n2\n1\n0\n2\n0\n2\n-8,-6,0\n8,-6,0\n",
    "VQMPATHS\n1.2\n2\n0\n0\n"
    "1\n0\n0\n1\n0\n4\n-8,2,0\n-4,2,0\n-2,4,0\n-2,8,0\n1\n0\n1\n0\n0\n4\n2,8,0\n2,2,0\n-2,-2,0\n-8,-2,0\n",
    "VQMPATHS\n1.2\n4\n2\n0\n"
    "1\n0\n0\n2\n0\n2\n-8,2,0\n8,2,0\n1\n0\n2\n0\n0\n2\n8,-2,0\n-8,-2,0\n"
    "1\n0\n0\n3\n0\n3\n-8,2,0\n2,2,0\n2,-8,0\n1\n0\n3\n0\n0\n3\n-2,-8,0\n-2,-2,0\n-8,-2,0\n"
    "1\n1\n0\n0\n2\n-6,2,0\n1\n1\n0\n2\n0\n6,-2,0\n",
    "VQMPATHS\n1.2\n2\n0\n0\n"
    "1\n0\n0\n2\n0\n2\n-8,2,0\n8,2,0\n1\n1\n0\n2\n0\n2\n-8,-2,0\n8,-2,0\n",
};

std::vector<cJXAutoRefCount<cVQMPathInfo>> Templates()
{
    std::vector<cJXAutoRefCount<cVQMPathInfo>> templates;
    for (const std::string& text : kTemplateTexts)
        templates.push_back(PathSetFromText(text));
    return templates;
}

// Every cell's piece: turned and mirrored by its place, one-way on the
// diagonal stripes.
std::vector<cUncounted<cNullVQMNetworkOccupant>> GridPieces()
{
    std::vector<cUncounted<cNullVQMNetworkOccupant>> pieces(kGridCells * kGridCells);
    for (int z = 0; z < kGridCells; ++z)
        for (int x = 0; x < kGridCells; ++x)
        {
            auto& piece = pieces[size_t(z * kGridCells + x)];
            piece.mPieceCellX = uint32(x);
            piece.mPieceCellZ = uint32(z);
            piece.mPieceRotation = uint8((x + z) & 3);
            piece.mbPieceFlip = ((x ^ z) & 4) != 0;
            piece.mActiveEdges = 0b0101;
            piece.mTypesWithActiveEdges = (x + z) % 8 == 0 ? 1u << 10 : 1u;
            piece.mPieceOneWayDirections = (x + z) % 8 == 0 ? 0x11 : 0;
        }
    return pieces;
}

void BM_DerivePlacedPathSets(benchmark::State& state)
{
    const auto templates = Templates();
    auto pieces = GridPieces();
    for (auto _ : state)
    {
        for (size_t k = 0; k < pieces.size(); ++k)
        {
            auto& piece = pieces[k];
            piece.mPieceConnections.clear();
            cIVQMPathInfo* placed = templates[k % templates.size()]->CreateTransformedCopy(&piece);
            placed->RemoveWrongWayPaths(&piece);
            placed->VerifyPathEdges(&piece);
            placed->InitializeNetworkConnectionBitmap(&piece);
            benchmark::DoNotOptimize(placed->GetPathMap().size());
            placed->Release();
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(pieces.size()));
}
QM_BENCHMARK(BM_DerivePlacedPathSets)->Unit(benchmark::kMillisecond);

void BM_CloneTemplatesAsOften(benchmark::State& state)
{
    const auto templates = Templates();
    const size_t pieces = size_t(kGridCells) * kGridCells;
    for (auto _ : state)
    {
        for (size_t k = 0; k < pieces; ++k)
        {
            cIVQMPathInfo* copy = templates[k % templates.size()]->Clone();
            benchmark::DoNotOptimize(copy->GetPathMap().size());
            copy->Release();
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(pieces));
}
QM_BENCHMARK(BM_CloneTemplatesAsOften)->Unit(benchmark::kMillisecond);
QM_BENCH_RATIO("BM_DerivePlacedPathSets", "BM_CloneTemplatesAsOften");
} // namespace
} // namespace bench_pathsets
