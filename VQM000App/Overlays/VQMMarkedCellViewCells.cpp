/*
 * Turns marked cells into coloured quads and sends them to the driver in batches. For each cell
 * DrawCells has MakeQuad work out four corners, first from the terrain, then raised to the water
 * and last moved onto a network, as the view's settings ask; a cell outside the city or the view
 * may be dropped on the way. The colour is filled in afterwards and the quad goes to cBatcher,
 * which draws whenever it is full. The last, partly filled batch needs the closing Flush.
 */
#include "HBFrame/Graphic/GDTypes.h"
#include "VQM000App/Overlays/VQMMarkedCellView.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/VQMNetworkPieces.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
// Both orders cover the same four corners but split the quad differently: forward along the
// diagonal from corner 0 to 2, reverse along the one from 1 to 3.
constexpr uint16 kMarkedCellForward[6] = {0, 1, 2, 0, 2, 3};
constexpr uint16 kMarkedCellReverse[6] = {0, 1, 3, 3, 1, 2};
// Corner offsets in cells: (0, 0), (0, 1), (1, 1), (1, 0).
constexpr int kMarkedCornerX[4] = {0, 0, 1, 1};
constexpr int kMarkedCornerZ[4] = {0, 1, 1, 0};
constexpr float kMarkedTerrainMetres = 16.0f;
// A piece with no edges in use that carries this flag stands for nothing to
// mark on.
constexpr uint32 kMarkedUnconnectedFlag = 0x100000;
constexpr uint32 kMarkedElevatedFlags = 0x304;
constexpr float kMarkedElevatedLift = 15.5f;
} // namespace

// The terrain's vertex grid, nx by nz cells.
struct VQMMarkedCellView::cTerrainGrid
{
    cITRNTerrain* terrain;
    int nx;
    int nz;

    // Vertices run row by row, with one more per row than there are cells: with nx = 64, vertex
    // (2, 3) is 3 * 65 + 2 = 197. Clamping makes positions off the map use the nearest edge
    // vertex.
    int VertexIndex(int x, int z) const { return std::clamp(z, 0, nz) * (nx + 1) + std::clamp(x, 0, nx); }
    float Height(int x, int z) const { return terrain->GetAltitude(VertexIndex(x, z)); }
    float WaterLevel(int x, int z) const { return terrain->GetWaterLevel(VertexIndex(x, z)); }
};

// Quads collected into batches that the driver takes in one call each.
class VQMMarkedCellView::cBatcher
{
public:
    explicit cBatcher(VQMDrawContext* context) : mpContext(context) {}

    // Indices count from the quad's own first corner and are moved to its place in the batch: the
    // second quad starts at vertex 4, so 0, 1, 2, 0, 2, 3 becomes 4, 5, 6, 4, 6, 7.
    void Add(const cVertex quad[4], const uint16 indices[6])
    {
        const uint32 before = mVertexCount;
        uint16* indexOut = mIndices.data() + mIndexCount;
        for (int i = 0; i < 6; ++i)
            indexOut[i] = uint16(before + indices[i]);
        std::copy(quad, quad + 4, mVertices.data() + before);
        mVertexCount += 4;
        mIndexCount += 6;
        // The quad that starts at vertex 1020 fills the batch to 1024 vertices and, as the 256th,
        // to 1536 indices. Flushing right then means the next Add has room in both arrays.
        if (before >= kMaxBatchVertices - 4)
            Flush();
    }

    void Flush()
    {
        if (mVertexCount == 0)
            return;
        mpContext->SetVertexBuffer(kGDVertexFormatV3F_C4UB, mVertexCount, mVertices.data());
        mpContext->DrawPrimsIndexed(kGDPrimTriangles, int(mIndexCount), mIndices.data());
        mVertexCount = 0;
        mIndexCount = 0;
    }

private:
    VQMDrawContext* mpContext;
    std::array<cVertex, kMaxBatchVertices> mVertices;
    std::array<uint16, kMaxBatchIndices> mIndices;
    uint32 mVertexCount = 0;
    uint32 mIndexCount = 0;
};

void VQMMarkedCellView::DrawCells(VQMDrawContext* context, const uint32* fixed)
{
    cITRNTerrain* terrain = WL::spTerrain;
    if (!terrain)
        return;
    const cTerrainGrid grid{terrain, int(terrain->CellCountX()), int(terrain->CellCountZ())};
    // Without a placed camera every cell counts as in view.
    const VQMViewUtilities* utilities = context->GetViewUtilities();
    const VQMViewUtilities* frustum = utilities && utilities->IsReady() ? utilities : nullptr;
    cBatcher batcher(context);
    for (size_t i = 0; i < mCells.size(); ++i)
    {
        cVertex quad[4];
        const uint16* indices = kMarkedCellForward;
        // A skipped cell still uses up its index, so the per-cell colours stay in step with the
        // cells.
        if (!MakeQuad(grid, frustum, mCells[i], quad, indices))
            continue;
        const uint32 color = ColorOf(i, fixed);
        for (cVertex& corner : quad)
            corner.color = color;
        batcher.Add(quad, indices);
    }
    batcher.Flush();
}

// The order matters: water can only raise the terrain heights, while the network step comes last
// and replaces whatever height was there. A false result means the quad may be half made and must
// not be drawn.
bool VQMMarkedCellView::MakeQuad(const cTerrainGrid& grid, const VQMViewUtilities* frustum, const cCell& cell,
                                 cVertex quad[4], const uint16*& indices)
{
    if (IsDefaultCellSize())
    {
        if (!MakeCellSizedQuad(grid, cell, quad, indices))
            return false;
    }
    else
        MakeScaledQuad(grid, cell, quad);
    if (mbUseWaterAltitude)
        RaiseToWater(grid, quad);
    // Two opposite corners stand for the quad, and one of them in view is enough to keep it.
    if (frustum && !frustum->IsPointInViewFrustum(&quad[0].x) && !frustum->IsPointInViewFrustum(&quad[2].x))
        return false;
    // Network pieces are looked up by terrain cell, which a marked cell matches only at the
    // default size.
    return !(mbUseNetworkAltitude && IsDefaultCellSize()) || PutOnNetwork(cell, quad);
}

bool VQMMarkedCellView::MakeCellSizedQuad(const cTerrainGrid& grid, const cCell& cell, cVertex quad[4],
                                          const uint16*& indices) const
{
    // The last cell, nx - 1, is still fine: its far corners use vertex nx, which the grid has.
    if (cell.x < 0 || cell.z < 0 || cell.x >= grid.nx || cell.z >= grid.nz)
        return false;
    for (int i = 0; i < 4; ++i)
    {
        const int x = cell.x + kMarkedCornerX[i];
        const int z = cell.z + kMarkedCornerZ[i];
        quad[i] = {float(x) * kMarkedTerrainMetres, grid.Height(x, z), float(z) * kMarkedTerrainMetres, 0};
    }
    // The quad follows the terrain's own split of the cell.
    indices = grid.terrain->IsTriangulationFlipped(uint32(cell.x), uint32(cell.z)) ? kMarkedCellReverse
                                                                                   : kMarkedCellForward;
    return true;
}

void VQMMarkedCellView::MakeScaledQuad(const cTerrainGrid& grid, const cCell& cell, cVertex quad[4]) const
{
    // The clamp is in marked cells, so a corner may still lie past the
    // city's edge: its height is the nearest terrain vertex's.
    for (int i = 0; i < 4; ++i)
    {
        const int cx = std::clamp(cell.x + kMarkedCornerX[i], 0, grid.nx);
        const int cz = std::clamp(cell.z + kMarkedCornerZ[i], 0, grid.nz);
        const float x = float(cx) * mCellSize[0];
        const float z = float(cz) * mCellSize[1];
        // Rounds down to a terrain vertex: with a cell size of 8, cell 5 has its corner at 40
        // metres, and 40 / 16 = 2.5 takes the height of vertex 2.
        const int vx = int(std::floor(x / kMarkedTerrainMetres));
        const int vz = int(std::floor(z / kMarkedTerrainMetres));
        quad[i] = {x, grid.Height(vx, vz), z, 0};
    }
}

void VQMMarkedCellView::RaiseToWater(const cTerrainGrid& grid, cVertex quad[4]) const
{
    for (int i = 0; i < 4; ++i)
    {
        const int vx = int(std::floor(quad[i].x / kMarkedTerrainMetres));
        const int vz = int(std::floor(quad[i].z / kMarkedTerrainMetres));
        // The greater of the two heights keeps dry ground where it is.
        quad[i].y = std::max(quad[i].y, grid.WaterLevel(vx, vz));
    }
}

// A cell without a network piece keeps the heights it has and is still drawn. The lookup uses
// mpNetworkFilter, which exists only between Init and Shutdown.
bool VQMMarkedCellView::PutOnNetwork(const cCell& cell, cVertex quad[4])
{
    cJXAutoRefCount<cIVQMNetworkOccupant> piece = VQMFirstNetworkPieceInCell(cell.x, cell.z, mpNetworkFilter);
    if (!piece)
        return true;
    const uint32 flags = piece->GetNetworkFlag();
    if ((flags & kMarkedUnconnectedFlag) && piece->GetActiveEdges() == 0)
        return false;
    // One of the flag bits is enough: flags of 0x100 share a bit with 0x304, so the quad is lifted
    // by 15.5 above the piece's altitude.
    const float lift = (flags & kMarkedElevatedFlags) ? kMarkedElevatedLift : 0.0f;
    for (int i = 0; i < 4; ++i)
        quad[i].y = piece->GetAltitude(quad[i].x, quad[i].z) + lift;
    return true;
}
