#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "VQMLib/Utility/VQMCellRegion.h"
#include "VQMLib/Utility/VQMPoint.h"

// The city's zone developer.
class cIVQMZoneDeveloper : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xE818ED2B;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // Shows on the terrain the lots that zoning the region would make, for
    // the connected part of it around the cursor cell; *outRegion (when
    // asked) receives the region to show as selected, or null.
    virtual void HighlightParcels(const VQMCellRegion<int>& region, int32 zone, const VQMPoint<int>* point,
                                  VQMCellRegion<int>** outRegion) = 0;
    // Lays newly zoned cells of the region out into lots, or with zone 0
    // clears their lots; zone is a zone manager's zone type.
    virtual void DoParcellization(const VQMCellRegion<int>& region, int32 zone, bool demolishStreets) = 0;
    // The zone tool's modifiers, kept until the next call.
    virtual void SetOptions(bool invertOrientation, bool autoStreets, bool singleLot) = 0;
    // True when a network piece of a type in the mask occupies the cell (or,
    // during a preview, a previewed street or dirt road does).
    virtual bool ExistsNetworkOfType(int x, int z, uint32 flags) const = 0;
    virtual bool IsCellWater(int x, int z) const = 0;
};
