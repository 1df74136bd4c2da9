#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "VQMLib/Utility/VQMRect.h"

class cIVQMOccupant;

// The fire disaster's one running instance: every fire burning in the city.
class cIVQMDisasterInstanceFire : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x49B43F58;

    // What set the fires of the running disaster.
    enum eCause : uint32
    {
        kCauseNone = 0,
        kCauseTorch = 1,
        kCauseArson = 2,
        kCauseLava = 3,
        kCauseEffect = 4,
        kCauseRandom = 5,
        kCauseTutorial = 6,
    };

    virtual bool Init() = 0;
    virtual bool Update() = 0;
    virtual bool Shutdown() = 0;
    // Sets one building, prop or tree on fire. Force lights it under the
    // player's pause and past fire protection, and fans a fire already
    // burning; goTo lets the camera follow the first fire of a disaster.
    virtual bool Ignite(cIVQMOccupant* occupant, bool force, uint32 family, bool goTo) = 0;
    // Everything burnable in the cell; with useChance only when its
    // flammability wins a draw. Family 0 starts a new family of fires.
    virtual bool IgniteCell(uint32 x, uint32 z, bool useChance, bool force, uint32 family) = 0;
    // Lowers the counter of every fire in the cell by amount, putting out
    // those it brings to 0.
    virtual bool ExtinguishCell(uint32 x, uint32 z, int32 amount) = 0;
    // Queues everything burnable in the cell for burning down.
    virtual bool QuickBurnCell(uint32 x, uint32 z) = 0;
    // Burns down what stands within burnRadius cells of the cell's centre
    // and sets fire to what stands within igniteRadius.
    virtual bool IgniteCellRadius(uint32 x, uint32 z, uint32 burnRadius, uint32 igniteRadius) = 0;
    // Put out or burn down the fire on the occupant; false when none burns it.
    virtual bool Extinguish(cIVQMOccupant* occupant) = 0;
    virtual bool BurnDown(cIVQMOccupant* occupant) = 0;
    // Only the first cause of a disaster holds; the cause in force after.
    virtual uint32 SetCause(uint32 cause) = 0;
    virtual uint32 GetCause() = 0;
    // Fires whose target reaches into the inclusive cell rectangle.
    virtual uint32 GetFireCountInCellRect(VQMRect<int32>& cells) = 0;
    // Fires burning in the city now.
    virtual uint32 GetFireCount() = 0;
};
