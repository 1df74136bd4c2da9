#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/CityView/EffectTools/cVQMGameOfLifeSimulator.h"
#include "VQMLib/Commands/cVQMViewInputControl.h"
#include "VQMLib/Utility/VQMPoint.h"

class cITRNTerrain;
class VQMMarkedCellView;

// A developer's toy over the city: a game of life with one cell per city
// cell, drawn as translucent green squares, one generation per animation
// tick. The mouse draws or erases cells; keys clear or scatter them. Nothing
// in the city changes.
class cVQMViewInputControlGameOfLife : public cVQMViewInputControl, public cIHBMessageTarget2
{
public:
    static constexpr uint32 kToolID = 0x69701127;
    static constexpr uint32 kTickPriority = 255;
    static constexpr uint32 kCursorTextKey = 0xA9C87D93;
    static constexpr int kOverlayStage = 5;
    static constexpr unsigned kOverlayPriority = 1000;
    static constexpr uint32 kBackspaceKey = 8;
    static constexpr uint32 kDeleteKey = 46;
    static constexpr uint32 kClearKey = 67;
    static constexpr uint32 kRandomizeKey = 82;
    static constexpr float kCellColorRGBA[4] = {0.0f, 0.8f, 0.2f, 0.7f};

    cVQMViewInputControlGameOfLife();

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return cVQMViewInputControl::AddRef(); }
    uint32 Release() override { return cVQMViewInputControl::Release(); }
    bool Init() override;
    bool Shutdown() override;
    bool OnKeyDown(uint32 key, uint32 flags) override;
    bool OnKeyUp(uint32, uint32) override { return false; }
    bool OnMouseDownL(int32 x, int32 y, uint32 flags) override;
    bool OnMouseUpL(int32 x, int32 y, uint32 flags) override;
    bool OnMouseMove(int32 x, int32 y, uint32 flags) override;
    // Every message is taken for the animation tick: one generation.
    bool DoMessage(cIHBMessage2* message) override;

    // The overlay shows the live cells of the current generation.
    void RefreshMarkedCellView();
    static void StaticCellOnFunction(int x, int z, void* tool);

    const cVQMGameOfLifeSimulator& GetSimulator() const { return mSimulator; }
    cVQMGameOfLifeSimulator& GetSimulator() { return mSimulator; }
    // Null outside Init and Shutdown.
    const VQMMarkedCellView* GetOverlay() const { return mpOverlay; }

protected:
    ~cVQMViewInputControlGameOfLife() override;

private:
    void CreateOverlay();
    void RemoveOverlay();
    void JoinTicks(bool join);
    // The cell under a screen point; false off the terrain.
    bool PickCell(int32 x, int32 y, bool pickWater, VQMPoint<int64>& cell);
    void EditCell(const VQMPoint<int64>& cell);

    bool mbLifeInitialized = false;
    cJXAutoRefCount<cITRNTerrain> mpTerrain;
    float mCellWidth = 1.0f;
    float mCellWidthReciprocal = 1.0f;
    VQMPoint<int64> mLastEdited{-1, -1};
    cVQMGameOfLifeSimulator mSimulator;
    cJXAutoRefCount<VQMMarkedCellView> mpOverlay;
};
