#include "VQMSim/cVQMZoneDeveloper.h"

// Zoning is being laid out in its own files; until an operation lands here
// it does nothing, and zoned cells stay without lots.

// Entry points, regions, lot size, boundaries and layouts.
void cVQMZoneDeveloper::DoParcellization(const VQMCellRegion<int>&, int32, bool) {}
void cVQMZoneDeveloper::SetOptions(bool, bool, bool) {}
void cVQMZoneDeveloper::OnZone(const VQMCellRegion<int>&, VQMCellRegion<int>** outRegion)
{
    if (outRegion)
        *outRegion = nullptr;
}
std::unique_ptr<VQMCellRegion<int>>
cVQMZoneDeveloper::CreateParcellizableRegion(const VQMCellRegion<int>& region)
{
    return std::make_unique<VQMCellRegion<int>>(region.Bounds());
}
void cVQMZoneDeveloper::CompressRegion(std::unique_ptr<VQMCellRegion<int>>&) {}
void cVQMZoneDeveloper::SubdivideTheZone(const VQMCellRegion<int>&,
                                         std::vector<std::unique_ptr<VQMCellRegion<int>>>&)
{
}
std::unique_ptr<VQMCellRegion<int>> cVQMZoneDeveloper::ExtractConnectedCells(VQMCellRegion<int>& source, int,
                                                                             int)
{
    return std::make_unique<VQMCellRegion<int>>(source.Bounds());
}
void cVQMZoneDeveloper::DetermineLotSize(const VQMRect<int>&) {}
void cVQMZoneDeveloper::ExamineBoundaries() {}
void cVQMZoneDeveloper::ExamineCell(int, int, int) {}
void cVQMZoneDeveloper::Parcellize() {}
void cVQMZoneDeveloper::SimpleParcellize(int) {}
void cVQMZoneDeveloper::DeferOccupantOperations(bool) {}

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
