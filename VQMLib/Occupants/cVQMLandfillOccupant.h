#pragma once
#include "VQMLib/Occupants/cIVQMLandfillOccupant.h"
#include "VQMLib/Occupants/cVQMOccupant.h"

#include <cstddef>

// One 16 m landfill tile. Its look follows its tile ID: the default
// exemplar is the one keyed by the tile.
class cVQMLandfillOccupant : public cIVQMLandfillOccupant, public cVQMOccupant
{
public:
    static constexpr uint32 kCLSID = 0x8A22BEBE;
    static constexpr uint16 kRecordVersion = 3;
    // The tile the class registry's factory makes.
    static constexpr uint32 kFactoryTileID = 0x02F10000;
    static constexpr float kTileHalfSide = 8.0f;
    static constexpr float kTileHeight = 16.0f;

    cVQMLandfillOccupant(uint32 tileID, int orientation);

    static void* operator new(std::size_t size);
    static void operator delete(void* memory);

    // Counts by hand: its identity and count build on its base cVQMOccupant.
    // The occupant, landfill and serializable sides only: not the property
    // holders, which AsPropertyHolder still gives.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init() override;
    bool Shutdown() override;
    cIVQMOccupant* AsOccupant() override;
    // Takes the exemplar keyed by the new tile as the default exemplar; the
    // exemplar held before is shared with other tiles and stays as it is.
    void SetTileID(uint32 tileID) override;
    int GetOrientation() const override;
    bool SetOrientation(int orientation) override;
    bool IsEmptyLandfillTile() override;

    // Version 3, the occupant record, then the tile's own fields.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override;

    void GetPosition(float pos[3]) override;
    // Also sets the box: the tile's 16 m cube standing on the position.
    void SetPosition(const float pos[3]) override;
    void GetBoundingBox(float min[3], float max[3]) override;

protected:
    ~cVQMLandfillOccupant() override = default;

private:
    float mPosition[3] = {};
    float mMin[3] = {};
    float mMax[3] = {};
    uint32 mTileID;
    int32 mOrientation;
    bool mEmptyTile = false;
};

cIHBUnknown* ZADID_CreatecVQMLandfillOccupant();
