/*
 * Turns mouse input into a torch effect and calls to the fire manager. A pick stores the terrain
 * point in mTorchPosition, from which UpdateTorchEffect places the effect and MoveTorchCell
 * derives the cell that Ignite uses. Presses and moves update that state, while animation ticks
 * only read it, so a still cursor keeps igniting the same cell. mbActive decides whether a tick
 * ignites anything.
 */
#include "VQM000App/CityView/DisasterTools/cVQMViewInputControlTorch.h"

#include "HBFrame/Halberd/cIHBMessage2.h"
#include "HBFrame/Sound/cIHBSndEventStd.h"
#include "HBFrame/Sound/cIHBSndSys.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQMDisasters/cIVQMDisasterLayer.h"
#include "VQMDisasters/cIVQMDisasterManager.h"
#include "VQMDisasters/cIVQMDisasterManagerFire.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMLib/Windows/WLAccessors.h"

namespace
{
// The visual effects' transitions the torch uses: at once, and fading out.
constexpr auto kAtOnce = cIVQMVisualEffect::tTransitionType(0);
constexpr auto kFading = cIVQMVisualEffect::tTransitionType(1);
} // namespace

cVQMViewInputControlTorch::cVQMViewInputControlTorch() = default;

cVQMViewInputControlTorch::~cVQMViewInputControlTorch()
{
    if (IsInitialized())
        Shutdown();
}

// Only the message target interface is answered here, with a reference added for the caller; every
// other id goes to the base class.
bool cVQMViewInputControlTorch::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBMessageTarget2::kIID)
        return cVQMViewInputControl::QueryInterface(iid, out);
    *out = static_cast<cIHBMessageTarget2*>(this);
    AddRef();
    return true;
}

// Both base classes declare AddRef and Release; forwarding to the control keeps one count for the
// object, whichever interface a caller holds.
uint32 cVQMViewInputControlTorch::AddRef()
{
    return cVQMViewInputControl::AddRef();
}

uint32 cVQMViewInputControlTorch::Release()
{
    return cVQMViewInputControl::Release();
}

bool cVQMViewInputControlTorch::Init()
{
    if (IsInitialized())
        return true;
    SetID(kToolID);
    SetCursorID(kCursorID);
    mbActive = false;
    cIVQMDisasterLayer* layer = WL::spDisasterLayer;
    cIVQMDisasterManager* manager =
        layer ? layer->GetDisasterManager(cIVQMDisasterManagerFire::kDisasterID) : nullptr;
    // mpFire stays null without a disaster layer or fire manager; the torch then still shows and
    // sounds, but Ignite does nothing.
    if (manager)
        manager->QueryInterface(cIVQMDisasterManagerFire::kIID, mpFire.AsPPVoidParam());
    cVQMViewInputControl::Init();
    mTimer.Start();
    SendTorchToolAudioMessage(kSoundInit, 0, 0, 0);
    return true;
}

bool cVQMViewInputControlTorch::Shutdown()
{
    if (!IsInitialized())
        return cVQMViewInputControl::Shutdown();
    mTimer.Stop();
    ShutdownTorchEffect();
    SendTorchToolAudioMessage(kSoundShutdown, 0, 0, 0);
    mpFire = nullptr;
    // Covers a shutdown while the button is still down, when OnMouseUpL has not yet taken the
    // object off the tick list.
    if (cIVQMAnimationTickManager* ticks = WL::ATM())
        ticks->RemoveTickableObject(this, kTickPriority);
    return cVQMViewInputControl::Shutdown();
}

// Consumes each key except those IsKeyToBePassed names, for which false is returned.
bool cVQMViewInputControlTorch::OnKeyDown(uint32 key, uint32 modifiers)
{
    return !IsKeyToBePassed(key, modifiers);
}

bool cVQMViewInputControlTorch::OnMouseDownL(int32 x, int32 y, uint32)
{
    SendTorchToolAudioMessage(kSoundPress, uint32(x), uint32(y), Now());
    // A press off the terrain is consumed but lights nothing and registers for no ticks.
    if (!PickTorchPosition(x, y))
        return true;
    // ActivateTorch swaps in a new effect, which has no position until UpdateTorchEffect gives it
    // one, so the order matters. Likewise MoveTorchCell has to precede Ignite, which reads the
    // stored cell.
    ActivateTorch(true);
    UpdateTorchEffect();
    MoveTorchCell();
    if (cIVQMAnimationTickManager* ticks = WL::ATM())
        ticks->AddTickableObject(this, kTickPriority);
    // The first ignition passes false for useChance, the ticks pass true. It does not depend on
    // mbActive, so it happens even when no torch effect exists yet.
    Ignite(false);
    SetCursor(kBurningCursorID);
    return true;
}

bool cVQMViewInputControlTorch::OnMouseUpL(int32 x, int32 y, uint32)
{
    SendTorchToolAudioMessage(kSoundRelease, uint32(x), uint32(y), Now());
    if (cIVQMAnimationTickManager* ticks = WL::ATM())
        ticks->RemoveTickableObject(this, kTickPriority);
    ActivateTorch(false);
    SetCursor(kCursorID);
    return true;
}

bool cVQMViewInputControlTorch::OnMouseMove(int32 x, int32 y, uint32 flags)
{
    const uint32 now = Now();
    if (PickTorchPosition(x, y))
    {
        // Leaving the terrain or the window drops the effect and clears mbActive, though the
        // object stays on the tick list. When the cursor returns with the button still held, the
        // effect is made anew and set burning again here, and the ticks resume igniting.
        InitTorchEffect();
        if ((flags & kLeftButtonHeld) && !mbActive)
            ActivateTorch(true);
        UpdateTorchEffect();
        if (mbActive)
            MoveTorchCell();
    }
    else
        ShutdownTorchEffect();
    SendTorchToolAudioMessage(kSoundMove, uint32(x), uint32(y), now);
    return true;
}

bool cVQMViewInputControlTorch::OnMouseExit()
{
    ShutdownTorchEffect();
    return true;
}

bool cVQMViewInputControlTorch::DoMessage(cIHBMessage2* message)
{
    // The mbActive test makes ticks harmless while the button is held but the torch is off the
    // terrain.
    if (message && message->GetType() == kVQMMessageAnimationTick && mbActive)
        Ignite(true);
    return true;
}

// On failure mTorchPosition keeps the last point picked.
bool cVQMViewInputControlTorch::PickTorchPosition(int32 x, int32 y)
{
    cIVQMView3DWin* view = GetView();
    float point[3] = {};
    if (!view || !view->PickTerrain(x, y, point, false))
        return false;
    mTorchPosition.SetValues(point[0], point[1], point[2]);
    return true;
}

void cVQMViewInputControlTorch::MoveTorchCell()
{
    if (cIVQMCity* city = WL::City())
        city->PositionToCell(mTorchPosition.x, mTorchPosition.z, mTorchCellX, mTorchCellZ);
}

void cVQMViewInputControlTorch::Ignite(bool useChance)
{
    if (!mpFire)
        return;
    mpFire->IgniteCell(uint32(mTorchCellX), uint32(mTorchCellZ), useChance, true, 0);
    mpFire->SetCause(kTorchCause);
}

// Swaps the effect for the one of the new state. Without an effect nothing changes, not even
// mbActive, so InitTorchEffect has to have made one first. Asking for the current state returns
// early, which keeps repeated moves from restarting the flame.
void cVQMViewInputControlTorch::ActivateTorch(bool active)
{
    if (!mpTorchEffect || active == mbActive)
        return;
    mbActive = active;
    // The old effect stops without fading so that the two torches do not overlap at the cursor.
    mpTorchEffect->Stop(kAtOnce);
    mpTorchEffect = CreateEffect(active ? kActiveEffect : kInactiveEffect);
    if (!active)
        SendTorchToolAudioMessage(kSoundRelease, 0, 0, 0);
    if (mpTorchEffect)
        mpTorchEffect->Start(kAtOnce);
    SendTorchToolAudioMessage(kSoundEffectChanged, active ? 1 : 0, 0, 0);
}

// Called on each move over the terrain, so an existing effect is left alone, burning or not. A new
// one is of the inactive kind, which is why mbActive is reset with it.
void cVQMViewInputControlTorch::InitTorchEffect()
{
    if (mpTorchEffect)
        return;
    mpTorchEffect = CreateEffect(kInactiveEffect);
    if (mpTorchEffect)
        mpTorchEffect->Start(kAtOnce);
    mbActive = false;
}

void cVQMViewInputControlTorch::UpdateTorchEffect()
{
    if (!mpTorchEffect)
        return;
    cQ3DTransform transform;
    transform.translation = mTorchPosition;
    // The mask names the translation as the only part of the transform to apply.
    transform.partMask = cQ3DTransform::kTranslation;
    mpTorchEffect->SetSourceTransform(transform);
}

void cVQMViewInputControlTorch::ShutdownTorchEffect()
{
    // Returning early without an effect means that a cursor moving on outside the terrain does not
    // post the sound event again and again.
    if (!mpTorchEffect)
        return;
    if (mpTorchEffect->IsStarted())
        mpTorchEffect->Stop(kFading);
    mpTorchEffect = nullptr;
    mbActive = false;
    SendTorchToolAudioMessage(kSoundEffectChanged, 0, 0, 0);
}

cJXAutoRefCount<cIVQMVisualEffect> cVQMViewInputControlTorch::CreateEffect(const char* name)
{
    cJXAutoRefCount<cIVQMVisualEffect> effect;
    cIVQMEffectsManager* effects = WL::spEffectsManager;
    cIVQMVisualEffect* created = nullptr;
    if (effects && effects->CreateVisualEffect(name, &created) && created)
    {
        // The smart pointer takes its own reference, so the one CreateVisualEffect handed over is
        // released; the result then holds exactly one of ours. Null is returned when there is no
        // manager or the creation fails.
        effect = created;
        created->Release();
    }
    return effect;
}

// The meaning of the three values depends on the type: press, release and move send x, y and the
// timer's milliseconds, while a changed effect sends 1 for burning or 0. Without a sound system
// the event is dropped.
void cVQMViewInputControlTorch::SendTorchToolAudioMessage(uint32 type, uint32 value1, uint32 value2,
                                                          uint32 value3)
{
    cIHBSndSys* sounds = WL::spSS;
    cJXAutoRefCount<cIHBSndEventStd> event;
    if (sounds &&
        sounds->EventCreate(type, cIHBSndEventStd::kIID, event.AsPPVoidParam(), value1, value2, value3, 0))
        sounds->PostEvent(event);
}
