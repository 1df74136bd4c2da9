// Making and removing the city's connections to its neighbours.
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Tools/HBLog/cIService.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cWLString.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMSim/Neighbors/VQMNeighborRequestText.h"
#include "VQMSim/Neighbors/cVQMNeighborConnection.h"
#include "VQMSim/Neighbors/cVQMNeighborsSimulator.h"
#include "VQMSim/Simulator/VQMSimNumbers.h"
#include "VQMUI/Dialogs/VQMDialogs.h"

#include <algorithm>
#include <utility>

namespace
{
using NeighborsLogPtr =
    cJXSysServPtr<nHBLog::cIService, nHBLog::cIService::kIID, nHBLog::cIService::kServiceID>;

// The network memberships that make a piece at the edge a connection, in the
// order they are asked.
constexpr std::pair<cIVQMNetworkManager::eNetworkType, int> kPieceConnectionTypes[] = {
    {cIVQMNetworkManager::kRail, cIVQMNeighborsSimulator::kRail},
    {cIVQMNetworkManager::kMonorail, cIVQMNeighborsSimulator::kMonorail},
    {cIVQMNetworkManager::kLightRail, cIVQMNeighborsSimulator::kLightRail},
    {cIVQMNetworkManager::kSubway, cIVQMNeighborsSimulator::kSubway},
    {cIVQMNetworkManager::kHighway, cIVQMNeighborsSimulator::kHighway},
    {cIVQMNetworkManager::kGroundHighway, cIVQMNeighborsSimulator::kGroundHighway},
    {cIVQMNetworkManager::kAvenue, cIVQMNeighborsSimulator::kAvenue},
    {cIVQMNetworkManager::kRoad, cIVQMNeighborsSimulator::kRoad},
    {cIVQMNetworkManager::kDirtRoad, cIVQMNeighborsSimulator::kDirtRoad},
    {cIVQMNetworkManager::kPipe, cIVQMNeighborsSimulator::kPipe},
};
} // namespace

void cVQMNeighborsSimulator::LogDropped(const char* what, int kind, int x, int z)
{
    // Without a log service the line is skipped and the caller carries on as before.
    if (NeighborsLogPtr log; log)
        log->Output("Simulation", "Neighbour connections: dropped %s, type %d at (%d, %d)\n", what, kind, x,
                    z);
}

void cVQMNeighborsSimulator::LoadText(cIHBString& out, uint32 instance)
{
    cWLString text(kTextGroup, instance, false);
    out = text;
}

// Asks the player and hands back the answer. Nothing is created here, so a true result still has
// to be followed by CreateConnection. A connection that already exists gives false without opening
// the dialog.
bool cVQMNeighborsSimulator::RequestCreateConnection(int kind, int x, int z, bool)
{
    if (HasConnection(kind, x, z))
        return false;
    cJXString title, format, name;
    LoadText(title, kTextTitle);
    LoadText(format, kTextMessage);
    LoadText(name, kTextDefaultName);
    // The summaries carry no names: an established neighbour is still
    // called by the default name.
    const cJXString text(VQMNeighborRequestText(format.ToChar(), name.ToChar()).c_str());
    return nVQMUI::GenericConfirmationDialog(title, text, nullptr, nullptr);
}

// The connection goes on the list first; the neighbour, the marker and the message follow, so code
// that reacts to any of them can already find it. A duplicate is turned away silently, a bad cell
// or kind with a log line.
void cVQMNeighborsSimulator::CreateConnection(int kind, int x, int z, bool reversed)
{
    if (HasConnection(kind, x, z))
        return;
    // The cell must lie just outside the city: in a city 64 cells wide, x is -1 or 64 beyond the
    // two x edges. The region conversion and the marker placing below both work from such a cell,
    // so this test has to come before them.
    if (kind < 0 || kind >= kConnectionTypeCount || !IsBesideCity(x, z, CellCountX(), CellCountZ()))
    {
        LogDropped("a connection asked for off the city's edge or of an unknown type", kind, x, z);
        return;
    }
    int regionX = 0, regionZ = 0;
    ConvertConnectionCellToNeighboringRegionCell(x, z, regionX, regionZ, nullptr);
    mConnections.emplace_back(new cVQMNeighborConnection(kind, x, z, regionX, regionZ));
    // The neighbour's summary takes up the mirror connection, built when the
    // neighbour is next opened.
    if (cIVQMRegionalCity* neighbor = FindCityOnOtherSideOfConnection(x, z))
        neighbor->ChangeSymmetricConnection(mConnections.back(), true);
    // A ferry gets no marker, though its message is still posted.
    if (kind != kFerry)
        PlaceMarker(kind, x, z, reversed);
    Post(kMsgConnectionMade, kind, x, z);
}

void cVQMNeighborsSimulator::DeleteConnection(int kind, int x, int z)
{
    if (cIVQMNeighborConnection* connection = FindConnection(kind, x, z))
        DeleteConnection(connection, true);
}

// The connection must not be null. With removeFromList false it stays in mConnections, and the
// caller has to take it off afterwards, as DeleteAllConnectionsOfType does.
void cVQMNeighborsSimulator::DeleteConnection(cIVQMNeighborConnection* connection, bool removeFromList)
{
    // Held here: taking it off the list may drop the last reference.
    const cJXAutoRefCount<cIVQMNeighborConnection> held(connection);
    int x = 0, z = 0;
    connection->GetConnectionCell(x, z);
    RemoveMarkers(x, z);
    if (cIVQMRegionalCity* neighbor = FindCityOnOtherSideOfConnection(x, z))
        neighbor->ChangeSymmetricConnection(connection, false);
    Post(kMsgConnectionRemoved, connection->GetType(), x, z);
    if (removeFromList)
        mConnections.remove(held);
}

void cVQMNeighborsSimulator::DeleteAllConnectionsOfType(int kind)
{
    // The walk runs over this separate list and leaves mConnections alone; the entries of this
    // kind are then erased in one sweep, so no iterator is invalidated halfway.
    tConnectionList doomed;
    GetConnectionsOfType(kind, doomed);
    for (cIVQMNeighborConnection* connection : doomed)
        DeleteConnection(connection, false);
    std::erase_if(mConnections, [kind](const cJXAutoRefCount<cIVQMNeighborConnection>& connection)
                  { return connection->GetType() == kind; });
}

// Gives the connection kind a piece stands for, or -1 if it stands for none. A power pole is known
// by its occupant type, other pieces by their network membership.
int cVQMNeighborsSimulator::ConnectionTypeOfOccupant(cIVQMOccupant* occupant)
{
    if (occupant->GetType() == cIVQMOccupant::kTypePowerPole)
        return kPowerLine;
    if (occupant->GetType() != cIVQMOccupant::kTypeNetwork)
        return -1;
    const auto piece = VQMSimNumbers::Face<cIVQMNetworkOccupant>(occupant);
    if (!piece)
        return -1;
    // The first match wins, so the table's order matters: a piece that belongs to both rail and
    // road counts as kRail.
    for (const auto& [network, kind] : kPieceConnectionTypes)
        if (piece->IsOfType(network))
            return kind;
    return -1;
}

void cVQMNeighborsSimulator::DeleteOccupantConnection(cIVQMOccupant* occupant)
{
    // A null occupant takes the same way out as a piece of no connection kind.
    const int kind = occupant ? ConnectionTypeOfOccupant(occupant) : -1;
    const cIVQMCity* city = mpCity ? mpCity.operator->() : WL::City();
    if (kind < 0 || !city)
        return;
    float position[3] = {};
    occupant->GetPosition(position);
    int x = 0, z = 0;
    city->PositionToCell(position[0], position[2], x, z);
    // The piece stands inside the city, its connection one cell further out. With 64 cells along
    // x, a piece at (63, 20) ends the connection at (64, 20).
    if (x == 0)
        DeleteConnection(kind, -1, z);
    else if (x + 1 == CellCountX())
        DeleteConnection(kind, x + 1, z);
    // Tested apart from x because a corner piece touches two edges: one at (0, 0) ends the
    // connections at (-1, 0) and (0, -1).
    if (z == 0)
        DeleteConnection(kind, x, -1);
    else if (z + 1 == CellCountZ())
        DeleteConnection(kind, x, z + 1);
}

void cVQMNeighborsSimulator::Post(uint32 type, int kind, int x, int z) const
{
    cIHBMessageServer2* server = mpMessageServer ? mpMessageServer.operator->() : WL::spMS2;
    if (!server)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
    message->SetType(type);
    message->SetData1(uint32(kind));
    // The cell may be -1, which travels as 4294967295; a receiver has to cast data 2 and 3 back to
    // int to get the cell.
    message->SetData2(uint32(x));
    message->SetData3(uint32(z));
    server->MessagePost(message, false);
}
