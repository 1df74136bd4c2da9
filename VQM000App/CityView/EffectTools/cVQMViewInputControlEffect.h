#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DTransform.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMLib/Commands/cVQMViewInputControl.h"

#include <string>

class cIVQMEffectsManager;

// Plays a family of visual effects where the player points and clicks: one
// while the tool is up (button), one at the cursor while the button is up
// (inactive), one while it is held (active), one per click (single, and an
// optional trigger), and one switched on and off over the terrain
// (control). The family is found by a base name and suffixes, or by an
// effect group and type numbers.
class cVQMViewInputControlEffect : public cVQMViewInputControl
{
public:
    static constexpr uint32 kControlFlag = 0x2;
    // Effect parameters the tool drives: whether the button is held, and
    // the picked point.
    static constexpr uint32 kHeldParameter = 11;
    static constexpr uint32 kPointParameter = 10;

    // One member of the family: its name suffix and its type within a group.
    struct tEffectKind
    {
        const char* suffix;
        uint32 type;
    };
    static constexpr tEffectKind kButton{"_button", 5};
    static constexpr tEffectKind kSingle{"_single", 4};
    static constexpr tEffectKind kControl{"_control", 7};
    static constexpr tEffectKind kActive{"_active", 1};
    static constexpr tEffectKind kInactive{"_inactive", 2};
    static constexpr tEffectKind kTrigger{"_trigger", 3};
    static constexpr const char* kButtonTriggerSuffix = "_button_trigger";

    cVQMViewInputControlEffect();

    bool Init() override;
    bool Shutdown() override;
    bool ShouldStack() override { return false; }
    bool OnKeyDown(uint32, uint32) override { return false; }
    bool OnMouseDownL(int32 x, int32 y, uint32 flags) override;
    bool OnMouseUpL(int32 x, int32 y, uint32 flags) override;
    bool OnMouseMove(int32 x, int32 y, uint32 flags) override;
    bool OnMouseExit() override;
    virtual void SetTerrainControlledEffectState(bool on);

    void SetEffectName(const char* name);
    void SetEffectGroupID(uint32 id);
    void PlayTriggerEffect(const cQ3DTransform& transform);

    bool HasAnyEffect() const { return mbAnyFound; }
    bool HasTriggerEffect() const { return mbTriggerFound; }
    bool HasButtonTriggerEffect() const { return mbButtonTriggerFound; }
    bool IsButtonHeld() const { return mbButtonHeld; }
    const cQ3DTransform& GetTransform() const { return mTransform; }

protected:
    ~cVQMViewInputControlEffect() override;

    // What a tool built on this one plays its own part with.
    cIVQMVisualEffect* GetTerrainControlledEffect() const { return mEffects[kControlSlot]; }
    void ReleaseTerrainControlledEffect() { mEffects[kControlSlot] = nullptr; }
    // The world point of the last terrain pick.
    const cQ3DVector3& GetPickedPoint() const { return mPoint; }
    // Whether picks stop at the water surface.
    void SetPickWater(bool water) { mbPickWater = water; }

private:
    enum eSlot
    {
        kButtonSlot,
        kSingleSlot,
        kControlSlot,
        kActiveSlot,
        kInactiveSlot,
        kSlotCount,
    };
    static constexpr const tEffectKind* kSlotKinds[kSlotCount] = {&kButton, &kSingle, &kControl, &kActive,
                                                                  &kInactive};

    bool PickPoint(int32 x, int32 y);
    void CheckTriggers();
    // Creates the family's five effects with make(kind, out); true when any was.
    template <class tMake> bool CreateEffects(tMake make);
    void StopAndRelease();
    bool IsRunning(eSlot slot) const;
    void Stop(eSlot slot);
    void StartAt(eSlot slot);
    void SetHeld(eSlot slot, float held);
    void SetPoint(eSlot slot);

    bool mbButtonHeld = false;
    bool mbControlWasOff = false;
    cQ3DVector3 mPoint;
    cQ3DTransform mTransform;
    cJXAutoRefCount<cIVQMEffectsManager> mpEffects;
    std::string mEffectName;
    uint32 mEffectGroupID = 0;
    bool mbAnyFound = false;
    bool mbButtonTriggerFound = false;
    bool mbTriggerFound = false;
    bool mbPickWater = false;
    cJXAutoRefCount<cIVQMVisualEffect> mEffects[kSlotCount];
};
