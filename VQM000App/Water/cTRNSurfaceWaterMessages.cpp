/*
 * Turns game messages into updates of the neighbour connections and the bodies of water. A city
 * that becomes ready, or a bridge that is finished, leads to an update at once. Power poles placed
 * in or removed from water just set a flag, which the next day's message acts on and clears.
 */
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQM000App/Water/cTRNSurfaceWater.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMNetworks/PowerLines/cIVQMPowerPoleOccupant.h"

namespace
{
// Neighbouring cells across a network piece's edges 0 to 3.
constexpr VQMPoint<int> kPieceEdgeOffsets[] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
} // namespace

bool cTRNSurfaceWater::DoMessage(cIHBMessage2* message)
{
    // Released when the function returns, so the handlers borrow the message and must not keep it.
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    if (!message || !message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam()))
        return false;
    switch (message->GetType())
    {
    case kMsgCityInitialized:
        // Initialization can come before the city is established; the work is then left to the
        // message below.
        if (WL::spCity && WL::spCity->GetEstablished())
            OnCityReady();
        break;
    case kMsgCityEstablished:
        OnCityReady();
        break;
    case kMsgNetworkPieceUsable:
        OnNetworkPieceUsable(*standard);
        break;
    case kMsgOccupantInserted:
    case kMsgOccupantRemoved:
        OnOccupantInsertedOrRemoved(*standard);
        break;
    case kMsgSimNewDay:
        // However many poles changed since the last day, the bodies are recomputed once.
        if (mbBodiesDirty)
        {
            UpdateBodiesOfWater();
            mbBodiesDirty = false;
        }
        break;
    default:
        break;
    }
    // True for every standard message, including types not handled here.
    return true;
}

void cTRNSurfaceWater::OnCityReady()
{
    UpdateNeighborConnections();
    UpdateBodiesOfWater();
}

void cTRNSurfaceWater::OnNetworkPieceUsable(cIHBMessage2Standard& message)
{
    cIVQMTrafficNetworkMap* map = WL::spTrafficNetworkMap;
    cIHBUnknown* object = message.GetIHBUnknown();
    cJXAutoRefCount<cIVQMNetworkOccupant> piece;
    cJXAutoRefCount<cIVQMOccupant> occupant;
    // The tests run left to right, so piece is filled before its flags are read, and the smart
    // pointers release what was obtained on every return.
    if (message.GetData1() == 0 || !map || !object || !WL::spCity ||
        !object->QueryInterface(cIVQMNetworkOccupant::kIID, piece.AsPPVoidParam()) ||
        !(piece->GetNetworkFlag() & kNetworkFlagBridge) ||
        !object->QueryInterface(cIVQMOccupant::kIID, occupant.AsPPVoidParam()))
        return;
    float position[3] = {};
    occupant->GetPosition(position);
    int x = 0, z = 0;
    // Only the horizontal parts of the position choose the cell; the height is ignored.
    WL::spCity->PositionToCell(position[0], position[2], x, z);

    const uint32 edges = piece->GetActiveEdges();
    const int cellsX = WL::spCity->CellCountX();
    const int cellsZ = WL::spCity->CellCountZ();
    for (int k = 0; k < 4; ++k)
    {
        // Bit k stands for entry k of the offset table: edges of binary 0101 look at the cells at
        // x - 1 and x + 1.
        if (!(edges & (1u << k)))
            continue;
        const int nx = x + kPieceEdgeOffsets[k].x;
        const int nz = z + kPieceEdgeOffsets[k].z;
        if (nx >= 0 && nz >= 0 && nx < cellsX - 1 && nz < cellsZ - 1 &&
            IsUnfinishedBridge(map->FindNetworkOccupant(nx, nz, kBridgeNetworkMask, true)))
            return;
    }
    // The whole bridge is finished: boats can now tell whether they pass under it.
    UpdateBodiesOfWater();
}

// No piece, or a piece that is not a bridge, counts as finished, so the road at a bridge's end
// does not hold back the update.
bool cTRNSurfaceWater::IsUnfinishedBridge(cIVQMNetworkOccupant* piece) const
{
    if (!piece || !(piece->GetNetworkFlag() & kNetworkFlagBridge))
        return false;
    return !piece->IsUsable();
}

void cTRNSurfaceWater::OnOccupantInsertedOrRemoved(cIHBMessage2Standard& message)
{
    cIHBUnknown* object = message.GetIHBUnknown();
    cJXAutoRefCount<cIVQMPowerPoleOccupant> pole;
    // The type in the message is compared first, which spares other occupants the interface query.
    // Preview poles are ignored.
    if (message.GetData3() != cIVQMOccupant::kTypePowerPole || !object ||
        !object->QueryInterface(cIVQMPowerPoleOccupant::kIID, pole.AsPPVoidParam()) || pole->IsPreview())
        return;
    int x = 0, z = 0;
    pole->GetCell(x, z);
    // A pole on dry land cannot change where boats go.
    if (GetWaterDepthForCell(x, z) > 0.0f)
        mbBodiesDirty = true; // recomputed by the daily agent
}
