#include "VQMSim/cVQMZoneDeveloper.h"

// Zoning is being laid out in its own files; until an operation lands here
// it does nothing, and zoned cells stay without lots.

// Lots facing roads, remnants, dezoning, the zone update, network pieces on lots.
bool cVQMZoneDeveloper::CreateLotToFaceRoad(int, int, int, int, const std::vector<int>&, cIVQMLot*& out)
{
    out = nullptr;
    return false;
}
bool cVQMZoneDeveloper::CreateLotRemnants(int, int, int, int, int)
{
    return false;
}
void cVQMZoneDeveloper::OnDezone(const VQMCellRegion<int>&, bool) {}
void cVQMZoneDeveloper::UpdateZoneType(const VQMCellRegion<int>&) {}
void cVQMZoneDeveloper::OnNetworkPieceInserted(cIHBMessage2Standard*) {}

// Automatic streets.
bool cVQMZoneDeveloper::ExistsNetworkOfType(int x, int z, uint32 flags) const
{
    return GetNetwork(x, z, flags) != nullptr;
}
bool cVQMZoneDeveloper::ExistsConnectionOfType(int, int, uint32, int, uint32) const
{
    return false;
}
bool cVQMZoneDeveloper::IsConnectable(cIVQMNetworkOccupant*)
{
    return false;
}
void cVQMZoneDeveloper::DrawStreet(int, int, int, int, bool) {}
void cVQMZoneDeveloper::ExtendAsStreets(const VQMRect<int>&, uint32) {}
void cVQMZoneDeveloper::LayInJogStreets(const VQMRect<int>&, uint32) {}
void cVQMZoneDeveloper::ConnectRoadToAnyAdjacentStreets(cIVQMOccupant*) {}
void cVQMZoneDeveloper::ConnectStreetsAcrossRail(cIVQMOccupant*) {}

// The zoning preview.
void cVQMZoneDeveloper::HighlightParcels(const VQMCellRegion<int>&, int32, const VQMPoint<int>*,
                                         VQMCellRegion<int>** outRegion)
{
    if (outRegion)
        *outRegion = nullptr;
}
void cVQMZoneDeveloper::ClearHighlight() {}
void cVQMZoneDeveloper::UpdateHighlightTextures(const VQMCellRegion<int>*) {}
void cVQMZoneDeveloper::GetBoundaryLotTexture(const int*, uint32& texture, uint8& rotation, bool& flip) const
{
    texture = 0;
    rotation = 0;
    flip = false;
}
void cVQMZoneDeveloper::InitBoundaryRules() {}
