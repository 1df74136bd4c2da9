#include "VQMSim/cVQMZoneDeveloper.h"

// Zoning is being laid out in its own files; until an operation lands here
// it does nothing, and zoned cells stay without lots.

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
