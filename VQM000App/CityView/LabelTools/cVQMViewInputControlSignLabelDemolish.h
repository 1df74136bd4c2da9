#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Commands/cVQMViewInputControl.h"

class cIVQMPropOccupant;
class cVQMSignOrLabelFilter;

// Takes down the signs and ground labels the player points at: the one
// under the pointer is highlighted and goes on release, one per click.
class cVQMViewInputControlSignLabelDemolish : public cVQMViewInputControl
{
public:
    static constexpr uint32 kToolID = 0xCBCC987E;
    static constexpr uint32 kCursorID = 0x8BD4B428;

    cVQMViewInputControlSignLabelDemolish();

    bool Init() override;
    bool Shutdown() override;
    bool OnMouseMove(int32 x, int32 y, uint32 flags) override;
    bool OnMouseUpL(int32 x, int32 y, uint32 flags) override;

    void SetSelection(cIVQMPropOccupant* prop);
    // The sign or label at the screen point, with a reference, or none.
    cJXAutoRefCount<cIVQMPropOccupant> PickSignOrLabel(int32 x, int32 y);

    cIVQMPropOccupant* GetSelection() const { return mpSelection; }

protected:
    ~cVQMViewInputControlSignLabelDemolish() override;

private:
    static void Highlight(cIVQMPropOccupant* prop, bool on);
    cJXAutoRefCount<cIVQMPropOccupant> PickGroundUnder(int32 x, int32 y);

    cJXAutoRefCount<cVQMSignOrLabelFilter> mpFilter;
    cJXAutoRefCount<cIVQMPropOccupant> mpSelection;
};
