#pragma once
#include "VQMLib/Occupants/cVQMOccupantFilter.h"

// Finds the occupants whose models were not made for a view: those whose
// renderer link lacks the zoom or the rotation, and those without a link.
class cVQMZoomRotationModelChangeOccupantFilter : public cVQMOccupantFilter
{
public:
    // Zoom 0..4, rotation 0..3; another value matches no link.
    void SetZoomAndRotation(int zoom, int rotation);
    bool IsOccupantIncluded(cIVQMOccupant* occupant) override;

protected:
    ~cVQMZoomRotationModelChangeOccupantFilter() override = default;

private:
    uint32 mZoomBit = 0;
    uint32 mRotationBit = 0;
};
