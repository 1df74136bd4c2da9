/*
 * Tints the cells of the underground plumbing view by their water supply, with separate colours
 * for cells with and without buildings. DrawPlumbingInfo walks the cells of the current draw
 * window, reads each cell's bits from the simulator's watered grid and lets ChoosePlumbingCellTint
 * turn them into a colour, a diagonal and up to two hidden triangles. Cells marked as having a
 * pipe also ask the pipe occupant, so the tint leaves out the triangles the pipe covers. The
 * remaining triangles of the whole window are gathered into one list and drawn in a single call.
 */
#include "HBFrame/Graphic/KorGLHelp/sVF_V3F_C4UB.h"
#include "Q3DLib/cQ3DColorARGB8.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Terrain/cTRNTerrain.h"
#include "VQM000App/TerrainView/TRNViewTuning.h"
#include "VQM000App/TerrainView/cTRNTerrainView3D.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"
#include "VQMNetworks/Underground/VQMUndergroundViews.h"
#include "VQMNetworks/Underground/cVQMPipeConnectionOccupant.h"
#include "VQMNetworks/Underground/cVQMPipeOccupant.h"
#include "VQMSim/Water/cIVQMPlumbingSimulator.h"

#include <vector>

namespace
{
constexpr int kPlumbingColourCount = 4;
// The values index both kPlumbingColourProperties and kPlumbingColourDefaults, so the three lists
// must keep the same order and length.
enum ePlumbingColour
{
    kBuildingsWithoutWater = 0,
    kBuildingsWithWater = 1,
    kWateredCell = 2,
    kCellWithoutWater = 3,
};
constexpr uint32 kPlumbingColourProperties[kPlumbingColourCount] = {0x497F42A4, 0xE97F42B0, 0xA97F42CE,
                                                                    0x097F4C4E};
constexpr cQ3DColorARGB8 kPlumbingColourDefaults[kPlumbingColourCount] = {
    {182, 47, 0, 102}, {167, 255, 255, 102}, {125, 131, 255, 102}, {182, 119, 116, 102}};
constexpr uint32 kShowAllProperty = 0x297F42B7;
// Watered-grid bits.
constexpr uint8 kCellWatered = 0x01;
constexpr uint8 kCellHasBuildings = 0x02;
constexpr uint8 kCellHasPipe = 0x08;
// The tint floats just above the ground.
constexpr float kPlumbingLift = 0.2f;
constexpr int kPlumbingDepthOffset = -2;

// How one cell of the underground view is drawn.
struct cPlumbingCellTint
{
    // Picks the diagonal that splits the cell; hideFirst and hideSecond refer to the two triangles
    // of that split, so the three values belong together.
    bool flipped = false;
    bool hideFirst = false;
    bool hideSecond = false;
    bool draw = true;
    // Set once a rule has settled the cell; later rules then leave it alone. A cell that ends with
    // this false is plain dry ground, drawn only when everything is shown.
    bool chosen = false;
    int colour = kCellWithoutWater;
};

// The cell's pipe, or failing that its pipe connection, splits the cell and
// hides the triangles it covers. False when the cell has neither.
bool TakePipeTriangles(int x, int z, cPlumbingCellTint& cell)
{
    cIVQMNetworkManager* networks = WL::NetworkManager();
    if (!networks)
        return false;
    cVQMPipeOccupant* pipe = nullptr;
    if (networks->FindPipeOccupant(x, z, pipe) && pipe)
    {
        pipe->GetHiddenTriangles(cell.flipped, cell.hideFirst, cell.hideSecond);
        pipe->Release();
        return true;
    }
    cVQMPipeConnectionOccupant* connection = nullptr;
    if (networks->FindPipeConnectionOccupant(x, z, connection) && connection)
    {
        connection->GetHiddenTriangles(cell.flipped, cell.hideFirst, cell.hideSecond);
        connection->Release();
        return true;
    }
    return false;
}

bool PlumbingCellHasBuilding(int x, int z)
{
    bool found = false;
    nVQMUndergroundViews::ForEachOccupantInCell(
        x, z, [&](cIVQMOccupant* occupant) { found |= occupant->GetType() == cIVQMOccupant::kTypeBuilding; });
    return found;
}

// A cell half under a pipe shows what the simulator says of the cell itself;
// a dry one only when everything is shown.
void ChooseHalfPipedColour(cIVQMPlumbingSimulator& simulator, int x, int z, bool showAll,
                           cPlumbingCellTint& cell)
{
    if (PlumbingCellHasBuilding(x, z))
        cell.colour =
            simulator.AreWateredBuildingsInCell(x, z) ? kBuildingsWithWater : kBuildingsWithoutWater;
    else if (simulator.IsCellWatered(x, z))
        cell.colour = kWateredCell;
    else
    {
        cell.colour = kCellWithoutWater;
        // chosen is set below, which would get the cell past the showAll test in DrawPlumbingInfo,
        // so draw itself has to carry that condition.
        cell.draw = cell.draw && showAll;
    }
    cell.chosen = true;
}

// The rules run from most to least specific, and the first to set chosen wins. A value of 0x03
// gives kBuildingsWithWater, 0x01 kWateredCell, 0x02 kBuildingsWithoutWater, and 0 keeps the
// default kCellWithoutWater with chosen still false. With 0x0B and a pipe hiding one triangle, the
// simulator's answer is used and the watered and building bits are ignored.
cPlumbingCellTint ChoosePlumbingCellTint(cIVQMPlumbingSimulator& simulator, uint8 value, int x, int z,
                                         bool flipped, bool showAll)
{
    cPlumbingCellTint cell;
    cell.flipped = flipped;
    if ((value & kCellHasPipe) && TakePipeTriangles(x, z, cell))
    {
        // With both triangles under the pipe nothing is left to tint; chosen is set as well, so
        // the bit tests below are skipped. With neither hidden, chosen stays false and the bits
        // decide as for a cell without a pipe.
        const bool bothHidden = cell.hideFirst && cell.hideSecond;
        cell.draw = !bothHidden;
        cell.chosen = bothHidden;
        if (cell.hideFirst != cell.hideSecond)
            ChooseHalfPipedColour(simulator, x, z, showAll, cell);
    }
    if ((value & kCellWatered) && !cell.chosen)
    {
        cell.colour = (value & kCellHasBuildings) ? kBuildingsWithWater : kWateredCell;
        cell.chosen = true;
    }
    if ((value & kCellHasBuildings) && !cell.chosen)
    {
        cell.colour = kBuildingsWithoutWater;
        cell.chosen = true;
    }
    return cell;
}
} // namespace

void cTRNTerrainView3D::ReadPlumbingTuningData(cQ3DColorARGB8* colors, bool& showAll)
{
    // Defaults go in first, so a property that is absent or shorter than four bytes still leaves
    // its colour usable. colors must have room for kPlumbingColourCount entries.
    std::copy(std::begin(kPlumbingColourDefaults), std::end(kPlumbingColourDefaults), colors);
    showAll = true;
    TRNViewTuning::ReadExemplar(
        WL::spRM,
        [&](const cIKZPropertyHolder* holder)
        {
            for (int i = 0; i < kPlumbingColourCount; ++i)
            {
                std::vector<uint8> bytes;
                if (cKZPropertyHelp::GetPropertyValue(holder, kPlumbingColourProperties[i], bytes) &&
                    bytes.size() >= 4)
                    colors[i] = {bytes[0], bytes[1], bytes[2], bytes[3]};
            }
            cKZPropertyHelp::GetPropertyValue(holder, kShowAllProperty, showAll);
        });
}

void cTRNTerrainView3D::DrawPlumbingInfo(VQMDrawContext* context)
{
    cIVQMPlumbingSimulator* simulator = WL::spPlumbingSim;
    cIVQMSimGrid<uint8>* grid = simulator ? simulator->GetWateredGrid() : nullptr;
    if (!mpTerrain || !context || !grid)
        return;
    context->EnableBlendStateFlag(true);
    context->SetBlendFunc(kGDBlendSourceAlpha, kGDBlendOneMinusSourceAlpha);
    context->EnableDepthMaskFlag(false);
    context->EnableTextureStateFlag(false, 0);
    const int savedOffset = context->GetDepthOffset();
    context->SetDepthOffset(kPlumbingDepthOffset);
    cQ3DColorARGB8 colors[kPlumbingColourCount];
    bool showAll = true;
    ReadPlumbingTuningData(colors, showAll);

    std::vector<sVF_V3F_C4UB> triangles;
    const cWindow& window = sDrawWindow;
    for (int j = window.firstRow; j < window.lastRow; ++j)
    {
        // A row of cells lies between vertex rows j and j + 1, so it is skipped only when neither
        // is visible.
        if (!window.terrainVisible[size_t(j)] && !window.terrainVisible[size_t(j) + 1])
            continue;
        // endColumn is one past the last vertex, and a cell needs the vertex to its right: with
        // endColumn 10 the last cell is 8, using vertices 8 and 9.
        for (int x = window.firstColumn[size_t(j)]; x < window.endColumn[size_t(j)] - 1; ++x)
        {
            if (!grid->TractIsInBounds(x >> grid->GetTractShift(), j >> grid->GetTractShift()) ||
                mpTerrain->IsWholeCellHidden(uint32(x), uint32(j)))
                continue;
            const cPlumbingCellTint cell =
                ChoosePlumbingCellTint(*simulator, grid->GetCellValue(x, j), x, j,
                                       mpTerrain->IsTriangulationFlipped(uint32(x), uint32(j)), showAll);
            if (!cell.draw || !(cell.chosen || showAll))
                continue;
            const cQ3DColorARGB8& tint = colors[cell.colour];
            auto corner = [&](int i, int k)
            {
                const cPoint& point = sPoints[size_t(i) + size_t(k) * sVertsX];
                triangles.push_back(
                    {point.x, point.y + kPlumbingLift, point.z, {tint.r, tint.g, tint.b, tint.a}});
            };
            // A = (x, j), B = (x, j + 1), C = (x + 1, j + 1), D = (x + 1, j).
            const int corners[4][2] = {{x, j}, {x, j + 1}, {x + 1, j + 1}, {x + 1, j}};
            // Unflipped, the cell is cut from A to C into ABC and ACD; flipped, from B to D into
            // ABD and BCD. hidden[0] and hidden[1] refer to the triangles in this order.
            const int order[2][2][3] = {{{0, 1, 2}, {0, 2, 3}}, {{0, 1, 3}, {1, 2, 3}}};
            const bool hidden[2] = {cell.hideFirst, cell.hideSecond};
            for (int triangle = 0; triangle < 2; ++triangle)
                if (!hidden[triangle])
                    for (int n : order[cell.flipped ? 1 : 0][triangle])
                        corner(corners[n][0], corners[n][1]);
        }
    }
    if (!triangles.empty())
        context->DrawPrims(kGDPrimTriangles, kGDVertexFormatV3F_C4UB, uint32(triangles.size()),
                           triangles.data());
    context->SetDepthOffset(savedOffset);
}
