/*
 * Creates the network tools and uses them to edit pieces on behalf of lots and other callers.
 * CreateConnectionNode places a piece in a lot's cell and turns it into a connection node that
 * stores its edge words; AutoconnectLotNodes later reads those words back and draws the network
 * runs that are still lacking. RemoveOrReplaceOccupant takes a piece out of the city and can have
 * the tool fill the gap. Placement by a tool is bracketed by its Init and Shutdown in both node
 * methods.
 */
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMLib/Occupants/cVQMNetworkOccupantFilter.h"
#include "VQMLib/Utility/VQMRect.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/VQMNetworkPieces.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Pieces/cVQMNetworkManager.h"
#include "VQMNetworks/PowerLines/cVQMPowerLineTool.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

namespace
{
constexpr uint32 kConnectionNodePieceId = 0x100;
// The surface and underground masks share no bit, so a network type belongs to one group at most.
constexpr uint32 kLotNodeSurfaceMask = 0x1F4F;
constexpr uint32 kLotNodeUndergroundMask = 0x00B0;

bool CellHasPiece(int x, int z, cIVQMOccupantFilter* filter)
{
    return VQMFirstNetworkPieceInCell(x, z, filter) != nullptr;
}

// The ground height the lot at the cell builds on: its building's.
bool LotBuildingHeight(int x, int z, float& height)
{
    // Any missing link in the chain from lot manager to building gives false and leaves height as
    // it was.
    cIVQMLotManager* lots = WL::spLotManager;
    cIVQMLot* lot = lots ? lots->GetLot(x, z, false) : nullptr;
    cIVQMBuildingOccupant* building = lot ? lot->GetBuilding() : nullptr;
    cJXAutoRefCount<cIVQMOccupant> occupant;
    if (!building || !building->QueryInterface(cIVQMOccupant::kIID, occupant.AsPPVoidParam()))
        return false;
    float position[3] = {};
    occupant->GetPosition(position);
    height = position[1];
    return true;
}

// Both far sides count as inside, so a lot from 10 to 12 is three cells wide.
bool Inside(const VQMRect<int>& rect, int x, int z)
{
    return x >= rect.x1 && x <= rect.x2 && z >= rect.z1 && z <= rect.z2;
}

uint32 FirstNetworkType(cIVQMNetworkOccupant& piece)
{
    // The lowest type wins when a piece carries several networks; a piece with none gives
    // kNetworkTypeCount, which is no valid index.
    uint32 type = 0;
    while (type < kNetworkTypeCount && !piece.HasAnyNetworkFlag(kFlagForNetworkType[type]))
        ++type;
    return type;
}

// Where a node's new run towards edge (dx, dz) ends: along the existing
// network beside the lot, until it leaves the lot's side.
VQMPoint<int> AutoconnectTarget(int x0, int z0, int dx, int dz, const VQMRect<int>& lot,
                                cIVQMOccupantFilter* filter)
{
    // For a lot with x from 10 to 12 and a node at x 12 heading to lower x, the first target is
    // 11. If cells 10 and 9 hold network pieces, the run goes on to 10 and then to 9, where it has
    // left the lot and stops. If cell 9 is empty, it ends at 10.
    VQMPoint<int> target{x0 + dx, z0 + dz};
    if (target.x < lot.x1)
        return target;
    VQMPoint<int> at{x0, z0};
    do
    {
        const VQMPoint<int> next{at.x + dx, at.z + dz};
        if (next.z < lot.z1 || next.x > lot.x2 || next.z > lot.z2 ||
            !CellHasPiece(next.x + dx, next.z + dz, filter))
            return next;
        at = next;
        target = {next.x + dx, next.z + dz};
    } while (target.x >= lot.x1);
    return target;
}
} // namespace

// The tool comes back with one reference already taken for the caller. A type outside the known
// range gives null.
cIVQMNetworkTool* cVQMNetworkManager::MakeTool(uint32 type)
{
    if (type == kPowerLine)
    {
        cVQMPowerLineTool* powerLineTool = new cVQMPowerLineTool;
        powerLineTool->AddRef();
        return powerLineTool;
    }
    if (type == kPipe || type == kSubway)
        return MakeUndergroundTool(type);
    if (type >= kNetworkTypeCount)
        return nullptr;
    cVQMNetworkTool* tool = new cVQMNetworkTool(eNetworkType(type));
    tool->AddRef();
    return tool;
}

bool cVQMNetworkManager::RemoveOrReplaceOccupant(cVQMNetworkTool* tool, cIVQMOccupant* occupant,
                                                 bool& replaced)
{
    // Only an occupant that is filed in the city can be removed.
    if (!occupant || !occupant->IsFlagSet(cIVQMOccupant::kFlagFiled))
        return false;
    cJXAutoRefCount<cIVQMNetworkOccupant> piece = VQMAsNetworkPiece(occupant);
    cIVQMOccupantManager* manager = WL::OccupantManager();
    if (!piece || !manager)
        return false;
    uint32 x = 0, z = 0;
    piece->GetOccupiedCell(x, z);
    cVQMNetworkCellInfo* cell = tool && piece->HasNetworkFlag(kNetworkFlagIntersectionPart)
                                    ? tool->GetCellInfo(z * 65536 + x)
                                    : nullptr;
    if (!manager->RemoveOccupant(occupant, false, 0))
        return false;
    if (cell)
    {
        // The cell keeps a plain piece in place of the intersection's.
        tool->SetPlaceForReal(true);
        tool->InsertNetworkOccupant(*cell, cVQMNetworkTool::tSolvedCell{}, nullptr);
        // Only ever set to true here, so the caller must start it at false.
        replaced = true;
    }
    return true;
}

bool cVQMNetworkManager::CreateConnectionNode(cIVQMOccupant*& out, eNetworkType type,
                                              const VQMPoint<int>& cell, uint32 edgeWord1, uint32 edgeWord2,
                                              uint32 connectionPathId, uint8 rotationFlip)
{
    // Every failure returns before out is written; on success the caller owns a reference to the
    // node.
    cJXAutoRefCount<cIVQMNetworkTool> tool = GetNetworkTool(type, false);
    if (!tool)
        return false;
    tool->Init();
    tool->PlaceNetworkOccupantById(cell.x, cell.z, kConnectionNodePieceId, false, type);
    tool->Shutdown();

    // The placement call's outcome is not looked at; finding a piece of this type in the cell is
    // what proves that it worked.
    cJXAutoRefCount<cIVQMOccupantFilter> filter(new cVQMNetworkOccupantFilter(kFlagForNetworkType[type]));
    cJXAutoRefCount<cIVQMNetworkOccupant> piece = VQMFirstNetworkPieceInCell(cell.x, cell.z, filter);
    if (!piece)
        return false;
    float height = 0;
    if (LotBuildingHeight(cell.x, cell.z, height))
    {
        auto* concrete = dynamic_cast<cVQMNetworkTool*>(tool.operator->());
        // All four corners get the same height, which makes the node level with the building. A
        // tool of another class has no height conversion, so the ground height is used directly.
        const float networkHeight = concrete ? concrete->GetNetworkHeightForTerrainHeight(height) : height;
        const float heights[4] = {networkHeight, networkHeight, networkHeight, networkHeight};
        piece->SetVertexHeights(heights);
    }
    if (connectionPathId != 0)
    {
        piece->SetConnectionPathIDOverride(connectionPathId);
        // The piece keeps its ID and only takes on the new rotation. This comes before the
        // triangle flags are cleared, because SetQuadDraw sets them on a piece that is not yet a
        // node.
        piece->SetQuadDraw(piece->PieceId(), rotationFlip);
    }
    piece->SetNetworkFlag(kNetworkFlagConnectionNode | kNetworkFlagCoversWholeCell);
    piece->ClearNetworkFlag(kNetworkFlagDrawFirstTriangle | kNetworkFlagDrawSecondTriangle);
    piece->SetUsable(false);
    piece->SetConnectionNodeEdgeTypes(edgeWord1, edgeWord2);
    out = piece->AsOccupant();
    out->AddRef();
    return true;
}

void cVQMNetworkManager::AutoconnectLotNodes(cIVQMLot* lot, const ilist<cIVQMOccupant*>& nodes)
{
    if (!lot)
        return;
    cJXAutoRefCount<cIVQMOccupantFilter> surface(new cVQMNetworkOccupantFilter(kLotNodeSurfaceMask));
    cJXAutoRefCount<cIVQMOccupantFilter> underground(new cVQMNetworkOccupantFilter(kLotNodeUndergroundMask));
    VQMRect<int> rect;
    lot->GetBoundingRect(rect);
    for (cIVQMOccupant* node : nodes)
    {
        cJXAutoRefCount<cIVQMNetworkOccupant> piece = VQMAsNetworkPiece(node);
        // An occupant that is no network piece gets the out-of-range type. The tool is tested
        // first below, so piece is not touched when there is no tool.
        const uint32 type = piece ? FirstNetworkType(*piece) : kNetworkTypeCount;
        cJXAutoRefCount<cIVQMNetworkTool> tool = GetNetworkTool(type, false);
        uint32 first = 0, second = 0;
        if (!tool || !piece->GetConnectionNodeEdgeTypes(first, second))
            continue;
        cIVQMOccupantFilter* filter =
            (kFlagForNetworkType[type] & kLotNodeSurfaceMask) ? surface : underground;
        uint32 x0 = 0, z0 = 0;
        piece->GetOccupiedCell(x0, z0);
        // Edges the node should have but does not yet connect on: active edges 0101 wanted and
        // 0001 present leave 0100, which is edge 2 alone.
        const uint32 wanted = nVQMNetworks::ActiveEdges(second) & ~piece->GetActiveEdges();
        for (size_t edge = 0; edge < nVQMNetworks::kNextX.size(); ++edge)
        {
            const int dx = nVQMNetworks::kNextX[edge], dz = nVQMNetworks::kNextZ[edge];
            const int x1 = int(x0) + dx, z1 = int(z0) + dz;
            // A run needs an existing piece of the same group next door. Edges 2 and 3 are also
            // passed over when that neighbour lies within the lot.
            if (!(wanted & (1u << edge)) || (edge >= 2 && Inside(rect, x1, z1)) ||
                !CellHasPiece(x1, z1, filter))
                continue;
            const VQMPoint<int> target = AutoconnectTarget(int(x0), int(z0), dx, dz, rect, filter);
            tool->Init();
            tool->PlaceNetworkOccupants(int(x0), int(z0), target.x, target.z, 0, nullptr, true, -1);
            tool->Shutdown();
        }
    }
}
