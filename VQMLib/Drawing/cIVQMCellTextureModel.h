#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "VQMLib/Occupants/cIVQMLotBaseTextureOccupant.h"

class cITRNTerrainMap;
class cIVQMLightingManager;

// The drawn ground texture of one cell of a lot base texture occupant.
class cIVQMCellTextureModel : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xA9E2831D;

    using Specification = cIVQMLotBaseTextureOccupant::LotBaseTextureSpecification;

    // Takes the entry and binds its texture for the zoom.
    virtual void UpdateTextures(int zoom, const Specification& entry) = 0;
    // Heights from the lot or the ground (the given terrain, else the
    // city's) with positions; vertex colours of a flat cell with lighting.
    virtual void SetupVertices(bool positions, bool lighting, cITRNTerrainMap* terrain,
                               cIVQMLightingManager* lightingManager) = 0;

protected:
    ~cIVQMCellTextureModel() override = default;
};
