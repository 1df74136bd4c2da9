/*
 * Holds one disaster manager at a time: Init fetches the one for the effect kind, and
 * SetDisasterManager can replace it and mark the tool bound. mbBound then picks which of two paths
 * starts a disaster: the button's release, through StartBoundDisaster, or the effect being
 * switched on, through SetTerrainControlledEffectState. Init clears the binding, so
 * SetDisasterManager has to be called after it.
 */
#include "VQM000App/CityView/DisasterTools/cVQMViewInputControlEffectDisaster.h"

#include "VQM000App/City/cIVQMCity.h"
#include "VQMDisasters/cIVQMDisasterInstanceEffect.h"
#include "VQMDisasters/cIVQMDisasterLayer.h"
#include "VQMDisasters/cIVQMDisasterManager.h"
#include "VQMDisasters/cIVQMDisasterManagerEffect.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"

namespace
{
// The kinds whose managers start their disasters at a city cell; the others
// (earthquake, volcano, effect-defined) take whole metres.
constexpr uint32 kCellUnitDisasters[] = {0x621CDA33, 0xCA380B06, 0x4A1332E8, 0xEBFB0404};

bool TakesCells(uint32 type)
{
    for (uint32 kind : kCellUnitDisasters)
        if (kind == type)
            return true;
    return false;
}

cIVQMDisasterManager* LayerManager(uint32 type)
{
    cIVQMDisasterLayer* layer = WL::spDisasterLayer;
    return layer ? layer->GetDisasterManager(type) : nullptr;
}
} // namespace

cVQMViewInputControlEffectDisaster::cVQMViewInputControlEffectDisaster(const cIKZPropertyHolder* exemplar)
{
    SetID(kToolID);
    SetCursorID(kCursorID);
    // Picking on water is set only when the property could be read; otherwise the base class's own
    // setting stands.
    bool water = false;
    if (exemplar && cKZPropertyHelp::GetPropertyValue(exemplar, kPickWaterProperty, water))
        SetPickWater(water);
}

// Shutdown has to run here, while this class's members still exist; the test skips it when the
// tool was already shut down.
cVQMViewInputControlEffectDisaster::~cVQMViewInputControlEffectDisaster()
{
    if (IsInitialized())
        Shutdown();
}

bool cVQMViewInputControlEffectDisaster::Init()
{
    if (IsInitialized())
        return false;
    cVQMViewInputControlEffect::Init();
    mpManager = LayerManager(kEffectDisasterType);
    mbBound = false;
    mDisasterType = kEffectDisasterType;
    return true;
}

bool cVQMViewInputControlEffectDisaster::Shutdown()
{
    if (!IsInitialized())
        return false;
    mpManager = nullptr;
    mpEffectDisaster = nullptr;
    ReleaseTerrainControlledEffect();
    return cVQMViewInputControlEffect::Shutdown();
}

void cVQMViewInputControlEffectDisaster::SetDisasterManager(uint32 type)
{
    if (type == 0)
        return;
    mDisasterType = type;
    // When the layer has no manager for the type, an unbound tool stays unbound and keeps the
    // effect manager from Init, which later receives the new type in StartDisasterEffect.
    if (cIVQMDisasterManager* manager = LayerManager(type))
    {
        mpManager = manager;
        mbBound = true;
    }
}

bool cVQMViewInputControlEffectDisaster::OnMouseUpL(int32 x, int32 y, uint32 flags)
{
    if (!cVQMViewInputControlEffect::OnMouseUpL(x, y, flags))
        return false;
    if (mbBound && mpManager)
        StartBoundDisaster();
    return true;
}

void cVQMViewInputControlEffectDisaster::StartBoundDisaster()
{
    const cQ3DVector3& point = GetPickedPoint();
    // The cast drops the fraction: 100.7 becomes metre 100. For a kind that counts in cells,
    // PositionToCell overwrites both values, here with cell 6.
    int32 x = int32(point.x);
    int32 z = int32(point.z);
    // A manager that counts in cells would otherwise start 16 times too far out.
    if (cIVQMCity* city = WL::City(); city && TakesCells(mDisasterType))
        city->PositionToCell(point.x, point.z, x, z);
    mpManager->AttemptDisasterStart(x, z);
}

void cVQMViewInputControlEffectDisaster::SetTerrainControlledEffectState(bool on)
{
    cIVQMVisualEffect* effect = GetTerrainControlledEffect();
    if (!on)
    {
        if (mpEffectDisaster)
            mpEffectDisaster->Stop();
        return;
    }
    // The effect is placed before the binding is looked at, so it follows the cursor for a bound
    // tool too.
    if (effect)
        effect->SetSourceTransform(GetTransform());
    if (mbBound || !mpManager)
        return;
    cJXAutoRefCount<cIVQMDisasterManagerEffect> effects;
    // Only a manager that offers this interface can run an effect as a disaster; with another one
    // the call ends here.
    if (!mpManager->QueryInterface(cIVQMDisasterManagerEffect::kIID, effects.AsPPVoidParam()) || !effects)
        return;
    cQ3DVector3 point = GetPickedPoint();
    mpEffectDisaster = effects->StartDisasterEffect(effect, point, mDisasterType);
}
