#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Commands/cVQMViewInputControl.h"

class cIVQMFloraSimulator;

// Plants flora of one type: a click plants one plant under the cursor and a
// drag plants one at every move that reaches the tool, each paid for before
// it is planted. The cost indicator shows the price of one plant, and during
// a drag what the drag has been charged so far.
class cVQMViewInputControlFlora : public cVQMViewInputControl
{
public:
    static constexpr uint32 kToolID = 0x26D7881C;
    static constexpr uint32 kCursorID = 0x66DB057F;
    static constexpr int32 kRefusedSound = int32(0xAA62C9D5);
    static constexpr uint32 kPlantingSound = 0x49DC0C90;

    explicit cVQMViewInputControlFlora(uint32 floraType);

    bool Init() override;
    bool Shutdown() override;
    bool OnMouseDownL(int32 x, int32 y, uint32 flags) override;
    bool OnMouseUpL(int32 x, int32 y, uint32 flags) override;
    bool OnMouseMove(int32 x, int32 y, uint32 flags) override;

    int64 GetCostPerPlanting() const { return mCostPerPlanting; }
    int64 GetDragTotal() const { return mDragTotal; }
    bool IsLocationOK() const { return mbLocationOK; }
    bool IsOutOfMoney() const { return mbOutOfMoney; }

protected:
    ~cVQMViewInputControlFlora() override;

private:
    bool CanAffordPlanting() const;
    // Charges one plant and plants it at the point; nothing is planted
    // unless the charge went through.
    void PlantAt(float* point);
    void AnnouncePlanting(const float* point);
    void RefuseOnWater(const float* point);
    void PlayOutOfMoneySound();

    uint32 mFloraType;
    cJXAutoRefCount<cIVQMFloraSimulator> mpFlora;
    bool mbLocationOK = false;
    bool mbButtonDown = false;
    int64 mCostPerPlanting = 0;
    int64 mDragTotal = 0;
    bool mbOutOfMoney = false;
};
