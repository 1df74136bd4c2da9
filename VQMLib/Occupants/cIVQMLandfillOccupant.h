#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIVQMOccupant;

// One 16 m tile of a landfill zone, its look chosen by its tile ID.
class cIVQMLandfillOccupant : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x2A15F262;

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    virtual cIVQMOccupant* AsOccupant() = 0;
    // Re-keys the occupant's default exemplar to the tile.
    virtual void SetTileID(uint32 tileID) = 0;
    virtual int GetOrientation() const = 0;
    virtual bool SetOrientation(int orientation) = 0;
    virtual bool IsEmptyLandfillTile() = 0;

protected:
    ~cIVQMLandfillOccupant() override = default;
};
