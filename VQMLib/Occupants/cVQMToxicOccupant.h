#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMDisasters/cIVQMToxicOccupant.h"
#include "VQMLib/Occupants/cVQMOccupant.h"

class cIVQMVisualEffect;

// Toxic waste spilt on one city cell: an occupant of its own that shows the
// spill's effect there and holds the waste left, which its disaster wears
// down and hoses wash away.
class cVQMToxicOccupant : public cIVQMToxicOccupant, public cVQMOccupant
{
public:
    static constexpr uint32 kCLSID = 0xABF98CB5;
    static constexpr uint16 kRecordVersion = 1;
    static constexpr uint32 kOccupantGroup = 0x5006;
    static constexpr const char* kEffectName = "toxic_disaster_fx";
    // The box reaches this far round the cell centre, and this high.
    static constexpr float kHalfWidth = 16.0f;
    static constexpr float kHeight = 8.0f;

    cVQMToxicOccupant();

    // Counts by hand: its identity and count build on its base cVQMOccupant.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    cIVQMOccupant* AsOccupant() override;
    int32 GetHosed() override;
    int32 SetHosed(int32 delta) override;
    bool IsActive() override;

    // Stands on the cell's centre at the ground's height; the effect
    // follows.
    void SetCell(int32 x, int32 z);
    void GetCell(int32& x, int32& z) const;
    int32 GetAmount() const { return mAmount; }
    void SetAmount(int32 amount) { mAmount = amount; }
    // The cell of a spill whose box reaches city cells first to last along
    // one axis, the city's edges cutting it short.
    static int32 CellFromReach(int32 first, int32 last);

    // Joins the spills' group and starts the effect.
    bool Init() override;
    bool Shutdown() override;
    void GetPosition(float pos[3]) override;
    void GetBoundingBox(float min[3], float max[3]) override;

    // Version 1: the occupant record, the amount and the hoses. The cell is
    // not part of it.
    bool Write(cIHBOStream& stream) const override;
    // Another version answers false and leaves the spill as it was.
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override;

    cIVQMVisualEffect* GetEffect() const { return mpEffect; }

protected:
    ~cVQMToxicOccupant() override;

private:
    void StopEffect();
    void PlaceEffect();

    int32 mAmount = 0;
    int32 mHosed = 0;
    bool mbActive = false;
    int32 mCellX = 0;
    int32 mCellZ = 0;
    float mPosition[3] = {};
    cJXAutoRefCount<cIVQMVisualEffect> mpEffect;
};

// The class registry's creator: a toxic spill with no reference.
cIHBUnknown* ZADID_CreatecVQMToxicOccupant();
