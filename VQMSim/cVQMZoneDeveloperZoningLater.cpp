/*
 * Leaves zoned land undivided: the layout, boundary and highlight operations change nothing. Calls
 * that hand something back still give a definite result, either a null region, a new region with
 * the source's bounds, or zeroed texture values, so callers need not handle unset outputs.
 */
#include "VQMSim/cVQMZoneDeveloper.h"

// Zoning is being laid out in its own files; until an operation lands here
// it does nothing, and zoned cells stay without lots.

// Entry points, regions, lot size, boundaries and layouts.
void cVQMZoneDeveloper::DoParcellization(const VQMCellRegion<int>&, int32, bool) {}
void cVQMZoneDeveloper::SetOptions(bool, bool, bool) {}
void cVQMZoneDeveloper::OnZone(const VQMCellRegion<int>&, VQMCellRegion<int>** outRegion)
{
    // The output is optional. Where one is given it is set to null, so a pointer left from an
    // earlier call is not taken for a new region.
    if (outRegion)
        *outRegion = nullptr;
}
std::unique_ptr<VQMCellRegion<int>>
cVQMZoneDeveloper::CreateParcellizableRegion(const VQMCellRegion<int>& region)
{
    // Only the bounds are passed on; the cells of the source are not copied.
    return std::make_unique<VQMCellRegion<int>>(region.Bounds());
}
void cVQMZoneDeveloper::CompressRegion(std::unique_ptr<VQMCellRegion<int>>&) {}
void cVQMZoneDeveloper::SubdivideTheZone(const VQMCellRegion<int>&,
                                         std::vector<std::unique_ptr<VQMCellRegion<int>>>&)
{
}
// The source loses no cells here, so a caller must not loop until it runs empty.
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
    // The outputs are references the caller may not have set, so each gets a value.
    texture = 0;
    rotation = 0;
    flip = false;
}
void cVQMZoneDeveloper::InitBoundaryRules() {}
