/*
 * Tests an occupant's creation masks against one zoom bit and one rotation bit. Until
 * SetZoomAndRotation is called both bits are 0, and every non-null occupant is included.
 */
#include "VQM000App/Models/cVQMZoomRotationModelChangeOccupantFilter.h"

#include "VQMLib/Occupants/cIVQM3DPlaceableObject.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"

namespace
{
uint32 ZoomRotationFilterBit(int value, int count)
{
    // Zoom 3 gives 8; zoom 5 gives 0, which makes the mask test succeed for each link.
    return value >= 0 && value < count ? 1u << value : 0;
}
} // namespace

void cVQMZoomRotationModelChangeOccupantFilter::SetZoomAndRotation(int zoom, int rotation)
{
    mZoomBit = ZoomRotationFilterBit(zoom, 5);
    mRotationBit = ZoomRotationFilterBit(rotation, 4);
}

bool cVQMZoomRotationModelChangeOccupantFilter::IsOccupantIncluded(cIVQMOccupant* occupant)
{
    if (!occupant)
        return false;
    const cIVQM3DPlaceableObject* link = occupant->GetPlaceableObject();
    if (!link)
        return true;
    return (link->GetZoomLevelsCreatedFor() & mZoomBit) == 0 ||
           (link->GetRotationsCreatedFor() & mRotationBit) == 0;
}
