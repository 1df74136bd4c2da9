// The marker props that stand just inside the edge where a connection
// leaves the city, and their moves with the ground.
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Occupants/cIVQMPropManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cIVQMPropOccupant.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Neighbors/cIVQMNeighborConnection.h"
#include "VQMSim/Neighbors/cVQMNeighborsSimulator.h"

#include <algorithm>

namespace
{
// The city cell just inside the edge and the marker's orientation, facing
// out of the city unless reversed.
struct tMarkerPlace
{
    int x = 0;
    int z = 0;
    int orientation = 0;
};

// Expects a cell just outside the city. With 64 cells along x, (-1, 20) gives (0, 20) and (64, 20)
// gives (63, 20). Whatever passes the first three tests is taken to lie beyond the far z edge,
// which is why countZ is not needed. Reversing turns the marker by two steps, from 3 to 1 or from
// 0 to 2.
tMarkerPlace MarkerPlace(int x, int z, int countX, bool reversed)
{
    if (x < 0)
        return {x + 1, z, reversed ? 1 : 3};
    if (z < 0)
        return {x, z + 1, reversed ? 2 : 0};
    if (x >= countX)
        return {x - 1, z, reversed ? 3 : 1};
    return {x, z - 1, reversed ? 0 : 2};
}

// The props of the cell, each with a reference the list gives back.
class cCellProps
{
public:
    cCellProps(cIVQMPropManager& props, int x, int z) { props.GetCityProps(mList, VQMRect<int>{x, z, x, z}); }
    ~cCellProps()
    {
        // Without the manager the references are given back one by one, so they do not leak.
        if (cIVQMOccupantManager* occupants = WL::spOccupantManager)
            occupants->ReleaseOccupantList(mList);
        else
            for (cIVQMOccupant* occupant : mList)
                occupant->Release();
    }
    // A copy would release the same references a second time.
    cCellProps(const cCellProps&) = delete;
    cCellProps& operator=(const cCellProps&) = delete;

    // The connection markers among them.
    template <class tVisit> void ForEachMarker(tVisit visit) const
    {
        // The walk runs over this object's own referenced list, so a visitor may take the prop out
        // of the city without upsetting it.
        for (cIVQMOccupant* occupant : mList)
        {
            bool marker = false;
            if (occupant &&
                cKZPropertyHelp::GetPropertyValue(occupant->AsPropertyHolder(),
                                                  cVQMNeighborsSimulator::kPropNeighborMarker, marker) &&
                marker)
                visit(occupant);
        }
    }

private:
    ilist<cIVQMOccupant*> mList;
};
} // namespace

// Index 1 is the height, 0 and 2 lie on the ground. Without a city those two are left as they
// were, so callers start from a zeroed array.
void cVQMNeighborsSimulator::MarkerPosition(int kind, int x, int z, float height, float position[3]) const
{
    const cIVQMCity* city = mpCity ? mpCity.operator->() : WL::City();
    if (city)
        city->CellCenterToPosition(x, z, position[0], position[2]);
    position[1] = height + (IsElevatedType(kind) ? kElevatedMarkerHeight : 0.0f);
}

void cVQMNeighborsSimulator::MarkMarker(cIVQMPropOccupant& prop, int kind) const
{
    cIKZPropertyHolder* holder = prop.AsOccupant()->AsPropertyHolder();
    if (!holder)
        return;
    // This property is what ForEachMarker looks for; a prop without it would be missed when
    // markers are moved or removed.
    cKZPropertyHelp::SetPropertyValue(holder, kPropNeighborMarker, uint32(1));
    if (kind == kSubway || kind == kPipe)
        cKZPropertyHelp::SetPropertyValue(holder, kPropUnderground, uint32(1));
    if (kind == kSubway)
        cKZPropertyHelp::SetPropertyValue(holder, kPropSubwayMarker, uint32(1));
    if (kind == kPipe)
        cKZPropertyHelp::SetPropertyValue(holder, kPropPipeMarker, uint32(1));
}

void cVQMNeighborsSimulator::PlaceMarker(int kind, int x, int z, bool reversed)
{
    cIVQMPropManager* props = WL::spPropManager;
    cIVQMPropOccupant* prop = nullptr;
    if (!props || !props->CreateProp(kMarkerProp, prop) || !prop)
        return;
    const tMarkerPlace place = MarkerPlace(x, z, CellCountX(), reversed);
    float position[3] = {};
    // The first call is made for the ground position, which the terrain needs before it can give
    // the altitude; the second sets the full position. Without terrain the base height stays 0.
    MarkerPosition(kind, place.x, place.z, 0.0f, position);
    if (cITRNTerrain* terrain = WL::spTerrain)
        MarkerPosition(kind, place.x, place.z, terrain->GetAltitude(position[0], position[2]), position);
    prop->AsOccupant()->SetPosition(position);
    prop->SetOrientation(place.orientation);
    // The properties are set before the prop joins the city, so it is already recognisable as a
    // marker when it is added.
    MarkMarker(*prop, kind);
    props->AddCityProp(prop->AsOccupant());
    // Gives back the reference from CreateProp.
    prop->Release();
}

void cVQMNeighborsSimulator::RemoveMarkers(int x, int z)
{
    cIVQMPropManager* props = WL::spPropManager;
    if (!props)
        return;
    // Only the cell matters here, so the reversed flag can be false whichever way the marker was
    // turned.
    const tMarkerPlace place = MarkerPlace(x, z, CellCountX(), false);
    const cCellProps cell(*props, place.x, place.z);
    cell.ForEachMarker([props](cIVQMOccupant* marker) { props->RemovePropA(marker); });
}

void cVQMNeighborsSimulator::DoTerrainChanged(const VQMRect<int>& cells)
{
    const int countX = CellCountX();
    const int countZ = CellCountZ();
    // An empty city would give the clamps below an upper bound of -1 under a lower one of 0, which
    // std::clamp does not allow.
    if (countX <= 0 || countZ <= 0)
        return;
    for (cIVQMNeighborConnection* connection : mConnections)
    {
        int x = 0, z = 0;
        connection->GetConnectionCell(x, z);
        // Brings the outside cell to the marker's cell: with 64 cells, -1 becomes 0 and 64 becomes
        // 63, the same cell MarkerPlace chooses.
        x = std::clamp(x, 0, countX - 1);
        z = std::clamp(z, 0, countZ - 1);
        // The changed area includes its last row and column, so a marker right on its border moves
        // too.
        if (x >= cells.x1 && x <= cells.x2 && z >= cells.z1 && z <= cells.z2)
            MoveMarkers(connection->GetType(), x, z);
    }
}

// Takes the cell inside the edge, unlike RemoveMarkers, which takes the connection's cell outside
// it.
void cVQMNeighborsSimulator::MoveMarkers(int kind, int x, int z)
{
    cIVQMPropManager* props = WL::spPropManager;
    cITRNTerrain* terrain = WL::spTerrain;
    cIVQMOccupantManager* occupants = WL::spOccupantManager;
    if (!props || !terrain || !occupants)
        return;
    float position[3] = {};
    MarkerPosition(kind, x, z, terrain->GetMaxSurfaceLevel(uint32(x), uint32(z)), position);
    const cCellProps cell(*props, x, z);
    cell.ForEachMarker(
        [&](cIVQMOccupant* marker)
        {
            marker->SetPosition(position);
            // The manager is told once the prop has its new position.
            occupants->MoveOccupant(marker, true);
        });
}
