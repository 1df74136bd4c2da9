/*
 * Keeps a connection piece in step with its surroundings. SetSubscribed turns the listed message
 * types on or off for this target, and DoMessage hands an arriving message to the handler for its
 * type. The piece handlers keep mpPiece current, the building handler takes this piece out of the
 * city and shuts it down, and the view handler rebuilds the geometry. In the other direction,
 * PostOccupantMessage turns this piece's own insertion and removal into underground piece
 * messages, which is why OnPieceInserted also has a case for this piece itself.
 */
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Underground/cVQMUndergroundConnectionOccupant.h"
#include "VQMNetworks/Underground/cVQMUndergroundNetworkTool.h"
#include "VQMNetworks/Underground/cVQMUndergroundOccupant.h"

#include <cstring>

// The connection piece follows the underground pieces of its cell, its
// building and the view's rotation by messages, and announces itself as the
// underground pieces do.

namespace
{
constexpr uint32 kConnectionMessages[] = {cVQMUndergroundConnectionOccupant::kMsgUndergroundPieceInserted,
                                          cVQMUndergroundConnectionOccupant::kMsgUndergroundPieceRemoved,
                                          cVQMUndergroundConnectionOccupant::kMsgBuildingRemoved,
                                          cVQMUndergroundConnectionOccupant::kMsgViewChanged};

// The view rotation: the second 32-bit value of a view state.
bool ReadConnectionViewRotation(uint64 state, uint32& rotation)
{
    // Zero means no view state, so rotation stays unset and the caller must not use it.
    if (state == 0)
        return false;
    // The message carries the state's address as a 64-bit number; bytes 4 to 7 behind that address
    // are copied out.
    std::memcpy(&rotation, reinterpret_cast<const uint8*>(uintptr_t(state)) + sizeof(uint32),
                sizeof(rotation));
    return true;
}
} // namespace

void cVQMUndergroundConnectionOccupant::SetSubscribed(bool subscribed)
{
    // Without a message server there is nothing to register with, and the call does nothing.
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    for (const uint32 type : kConnectionMessages)
        if (subscribed)
            server->AddNotification(this, type);
        else
            server->RemoveNotification(this, type);
}

void cVQMUndergroundConnectionOccupant::PostOccupantMessage(uint32 type, uint32 data)
{
    // The base class handles the message first; only insertion and removal are then posted a
    // second time under the underground types.
    cVQMOccupant::PostOccupantMessage(type, data);
    if (type == kMsgInserted)
        PostWithOccupantLayout(kMsgUndergroundPieceInserted, data);
    else if (type == kMsgRemoved)
        PostWithOccupantLayout(kMsgUndergroundPieceRemoved, data);
}

bool cVQMUndergroundConnectionOccupant::DoMessage(cIHBMessage2* message)
{
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    // A message without the standard interface is ignored, but still answered with true like any
    // other.
    if (!message || !message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam()))
        return true;
    // A handler may shut the piece down and drop its last outside reference.
    const cJXAutoRefCount<cVQMUndergroundConnectionOccupant> self(this);
    switch (message->GetType())
    {
    case kMsgUndergroundPieceInserted:
        OnPieceInserted(*standard);
        break;
    case kMsgUndergroundPieceRemoved:
        OnPieceRemoved(*standard);
        break;
    case kMsgBuildingRemoved:
        OnBuildingRemoved(*standard);
        break;
    case kMsgViewChanged:
        OnViewChanged(*standard);
        break;
    default:
        break;
    }
    return true;
}

void cVQMUndergroundConnectionOccupant::OnPieceInserted(cIHBMessage2Standard& message)
{
    auto* occupant = static_cast<cIVQMOccupant*>(message.GetVoid1());
    cJXAutoRefCount<cVQMUndergroundOccupant> piece;
    cVQMUndergroundOccupant* found = nullptr;
    if (occupant && QueryOccupantInterface(occupant, &found))
    {
        // The query's reference goes to the holder, so the early return for another cell releases
        // it too.
        VQMAdoptedSlot(piece) = found;
        uint32 x = 0, z = 0;
        piece->GetOccupiedCell(x, z);
        if (int32(x) != mCellX || int32(z) != mCellZ)
            return;
        mpPiece = piece;
        ModelStateChanged();
        return;
    }
    // Its own insertion: the piece in the cell drops its diagonal wall.
    if (occupant == static_cast<cIVQMOccupant*>(this) && mpPiece)
        mpPiece->CreateWalls(true);
}

void cVQMUndergroundConnectionOccupant::OnPieceRemoved(cIHBMessage2Standard& message)
{
    auto* occupant = static_cast<cIVQMOccupant*>(message.GetVoid1());
    cVQMUndergroundOccupant* found = nullptr;
    if (!occupant || !QueryOccupantInterface(occupant, &found))
        return;
    // The comparison comes before Release, because the query's reference may be the one keeping
    // found alive.
    const bool held = found == mpPiece.operator->();
    found->Release();
    if (!held)
        return;
    // With no piece left to join, the bottom falls back to the trench depth below the piece's own
    // position, and the geometry is marked for rebuilding.
    mpPiece = nullptr;
    mbRebuildPending = true;
    mBottomHeight = mPosition[1] - kTrenchDepth;
}

void cVQMUndergroundConnectionOccupant::OnBuildingRemoved(cIHBMessage2Standard& message)
{
    auto* building = static_cast<cIVQMOccupant*>(message.GetVoid1());
    // The null test matters: without it, a message with no occupant would match a connection that
    // holds no building and remove it.
    if (!building || building != mpBuilding.operator->())
        return;
    // The building is let go before the removal, so a repeated message for it no longer matches
    // and cannot start a second removal.
    mpBuilding = nullptr;
    if (cIVQMOccupantManager* manager = WL::OccupantManager())
        manager->RemoveOccupant(this, false, 0);
    UpdateNetworkOccupant();
    Shutdown();
}

void cVQMUndergroundConnectionOccupant::OnViewChanged(cIHBMessage2Standard& message)
{
    uint32 before = 0, after = 0;
    // Both states must be present and their rotations differ: 1 to 2 rebuilds the geometry, while
    // 1 to 1, such as a change of another view value, does not.
    if (ReadConnectionViewRotation(message.GetData1(), before) &&
        ReadConnectionViewRotation(message.GetData2(), after) && before != after)
        CreateGeometry();
}
