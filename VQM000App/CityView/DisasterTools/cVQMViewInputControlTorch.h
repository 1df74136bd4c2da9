#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMLib/Commands/cVQMViewInputControl.h"

class cIVQMDisasterManagerFire;
class cIVQMVisualEffect;

// Sets the city on fire where the player holds the button: the pressed
// cell catches fire at once, and every animation tick while the button is
// held tries the cell under the torch again, as flammable as it is.
class cVQMViewInputControlTorch : public cVQMViewInputControl, public cIHBMessageTarget2
{
public:
    static constexpr uint32 kToolID = 0xE9C24AC4;
    static constexpr uint32 kCursorID = 0x4A08C57E;
    static constexpr uint32 kBurningCursorID = 0x0A08C54E;
    static constexpr uint32 kTickPriority = 192;
    // Every fire the torch lights is the player's.
    static constexpr uint32 kTorchCause = 1;
    static constexpr const char* kActiveEffect = "torch_active";
    static constexpr const char* kInactiveEffect = "torch_inactive";

    // The sound events of the torch.
    static constexpr uint32 kSoundInit = 0x2A106113;
    static constexpr uint32 kSoundShutdown = 0x8A10611A;
    static constexpr uint32 kSoundPress = 0x8A10611D;
    static constexpr uint32 kSoundRelease = 0x0A106122;
    static constexpr uint32 kSoundMove = 0x4A106126;
    static constexpr uint32 kSoundEffectChanged = 0xAA96FE8F;
    // The move flag of a held left button.
    static constexpr uint32 kLeftButtonHeld = 0x10;

    cVQMViewInputControlTorch();

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init() override;
    bool Shutdown() override;
    bool ShouldStack() override { return false; }
    bool OnKeyDown(uint32 key, uint32 modifiers) override;
    bool OnMouseDownL(int32 x, int32 y, uint32 flags) override;
    bool OnMouseUpL(int32 x, int32 y, uint32 flags) override;
    bool OnMouseMove(int32 x, int32 y, uint32 flags) override;
    bool OnMouseExit() override;
    bool DoMessage(cIHBMessage2* message) override;

    bool IsActive() const { return mbActive; }

protected:
    ~cVQMViewInputControlTorch() override;

private:
    // The terrain point under the cursor; false off the terrain.
    bool PickTorchPosition(int32 x, int32 y);
    void MoveTorchCell();
    void Ignite(bool useChance);
    void ActivateTorch(bool active);
    void InitTorchEffect();
    void UpdateTorchEffect();
    void ShutdownTorchEffect();
    cJXAutoRefCount<cIVQMVisualEffect> CreateEffect(const char* name);
    void SendTorchToolAudioMessage(uint32 type, uint32 value1, uint32 value2, uint32 value3);
    uint32 Now() const { return mTimer.GetElapsedTime(); }

    cJXAutoRefCount<cIVQMDisasterManagerFire> mpFire;
    cJXAutoRefCount<cIVQMVisualEffect> mpTorchEffect;
    cQ3DVector3 mTorchPosition;
    int32 mTorchCellX = 0;
    int32 mTorchCellZ = 0;
    bool mbActive = false;
    cJXTimer mTimer{cJXTimer::kMilliseconds};
};
