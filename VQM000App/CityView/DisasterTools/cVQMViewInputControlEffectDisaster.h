#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/CityView/EffectTools/cVQMViewInputControlEffect.h"

class cIKZPropertyHolder;
class cIVQMDisasterInstanceEffect;
class cIVQMDisasterManager;

// Plays a disaster's visual effect at the cursor. Bound to a kind's manager
// it asks that manager to start its disaster where the button is released;
// unbound it runs the effect itself as a disaster while the effect is on.
class cVQMViewInputControlEffectDisaster : public cVQMViewInputControlEffect
{
public:
    static constexpr uint32 kToolID = 0x6A40222A;
    static constexpr uint32 kCursorID = 0x4A08C57E;
    // The exemplar's switch that lets picks land on water.
    static constexpr uint32 kPickWaterProperty = 0x4A08C702;
    static constexpr uint32 kEffectDisasterType = 0x6A7B4397;

    // The exemplar, when given, says whether picks land on water.
    explicit cVQMViewInputControlEffectDisaster(const cIKZPropertyHolder* exemplar = nullptr);

    bool Init() override;
    bool Shutdown() override;
    bool OnMouseUpL(int32 x, int32 y, uint32 flags) override;
    void SetTerrainControlledEffectState(bool on) override;

    // Binds the tool to the manager of the type when the city has one; the
    // type is kept either way. Nothing for 0.
    void SetDisasterManager(uint32 type);
    bool IsBound() const { return mbBound; }
    uint32 GetDisasterType() const { return mDisasterType; }

protected:
    ~cVQMViewInputControlEffectDisaster() override;

private:
    // Where the bound manager starts its disaster, in its kind's unit.
    void StartBoundDisaster();

    cJXAutoRefCount<cIVQMDisasterManager> mpManager;
    cJXAutoRefCount<cIVQMDisasterInstanceEffect> mpEffectDisaster;
    bool mbBound = false;
    uint32 mDisasterType = kEffectDisasterType;
};
