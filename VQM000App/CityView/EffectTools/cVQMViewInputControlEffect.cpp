/*
 * Plays visual effects at the ground point under the mouse, one slot for each kind of effect, with
 * a trigger effect fired apart from the slots. SetEffectName or SetEffectGroupID fills the slots,
 * which needs the manager fetched by Init; the mouse handlers then start, stop and move what the
 * slots hold. PickPoint refreshes the shared point and transform that the other methods pass on.
 * What a press notes in mbControlWasOff decides at the release whether the controlled effect is
 * switched on or may be switched off.
 */
#include "VQM000App/CityView/EffectTools/cVQMViewInputControlEffect.h"

#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMLib/Windows/WLAccessors.h"

namespace
{
constexpr auto kEffectToolTransition = cIVQMVisualEffect::kTransitionSoft;
} // namespace

cVQMViewInputControlEffect::cVQMViewInputControlEffect() = default;

cVQMViewInputControlEffect::~cVQMViewInputControlEffect()
{
    // The effects and the manager go with their references.
    if (IsInitialized())
        Shutdown();
}

bool cVQMViewInputControlEffect::Init()
{
    if (IsInitialized())
        return true;
    cVQMViewInputControl::Init();
    mpEffects = WL::spEffectsManager;
    mbButtonHeld = false;
    return true;
}

bool cVQMViewInputControlEffect::Shutdown()
{
    if (!IsInitialized())
        return cVQMViewInputControl::Shutdown();
    if (AmCapturing())
        ReleaseCapture();
    // The slots hold references of their own, so the effects can still be stopped below without
    // the manager.
    mpEffects = nullptr;
    StopAndRelease();
    return cVQMViewInputControl::Shutdown();
}

void cVQMViewInputControlEffect::StopAndRelease()
{
    for (int slot = 0; slot < kSlotCount; ++slot)
    {
        // Stopped while the slot still refers to the effect; once the slot is null, Stop can no
        // longer reach it.
        Stop(eSlot(slot));
        mEffects[slot] = nullptr;
    }
}

void cVQMViewInputControlEffect::CheckTriggers()
{
    const std::string& name = mEffectName;
    mbButtonTriggerFound = mpEffects && mpEffects->HasVisualEffect((name + kButtonTriggerSuffix).c_str());
    mbTriggerFound = mpEffects && mpEffects->HasVisualEffect((name + kTrigger.suffix).c_str());
}

template <class tMake> bool cVQMViewInputControlEffect::CreateEffects(tMake make)
{
    bool any = false;
    for (int slot = 0; slot < kSlotCount; ++slot)
    {
        // Emptied first, so a kind that cannot be created leaves an empty slot and not the effect
        // of an earlier name or group.
        mEffects[slot] = nullptr;
        cIVQMVisualEffect* created = nullptr;
        if (!mpEffects || !make(*kSlotKinds[slot], &created) || !created)
            continue;
        // The slot takes its own reference, then the one handed out by the creation is released;
        // without that release the effect would outlive the slot.
        mEffects[slot] = created;
        created->Release();
        any = true;
    }
    return any;
}

void cVQMViewInputControlEffect::SetEffectName(const char* name)
{
    mEffectName = name ? name : "";
    CheckTriggers();
    const bool created =
        CreateEffects([this](const tEffectKind& kind, cIVQMVisualEffect** out)
                      { return mpEffects->CreateVisualEffect((mEffectName + kind.suffix).c_str(), out); });
    mbAnyFound = mbButtonTriggerFound || mbTriggerFound || created;
    // The button effect starts as soon as it is created, not at a press. Presses and drags change
    // only its held and point parameters.
    if (mEffects[kButtonSlot])
        mEffects[kButtonSlot]->Start(kEffectToolTransition);
}

void cVQMViewInputControlEffect::SetEffectGroupID(uint32 id)
{
    mEffectGroupID = id;
    CheckTriggers();
    const bool created =
        CreateEffects([this](const tEffectKind& kind, cIVQMVisualEffect** out)
                      { return mpEffects->CreateVisualEffect(mEffectGroupID, kind.type, out); });
    mbAnyFound = mbButtonTriggerFound || mbTriggerFound || created;
    if (mEffects[kButtonSlot])
        mEffects[kButtonSlot]->Start(kEffectToolTransition);
}

void cVQMViewInputControlEffect::PlayTriggerEffect(const cQ3DTransform& transform)
{
    if (!mpEffects)
        return;
    cIVQMVisualEffect* created = nullptr;
    // A name takes precedence; the group ID is used only while the name is empty.
    if (!mEffectName.empty())
        mpEffects->CreateVisualEffect((mEffectName + kTrigger.suffix).c_str(), &created);
    else if (mEffectGroupID != 0)
        mpEffects->CreateVisualEffect(mEffectGroupID, kTrigger.type, &created);
    if (!created)
        return;
    created->SetSourceTransform(transform);
    created->Start(kEffectToolTransition);
    // The tool keeps no reference to a trigger effect, so neither Stop nor Shutdown reaches it
    // later.
    created->Release();
}

bool cVQMViewInputControlEffect::IsRunning(eSlot slot) const
{
    return mEffects[slot] && mEffects[slot]->IsStarted();
}

void cVQMViewInputControlEffect::Stop(eSlot slot)
{
    if (mEffects[slot])
        mEffects[slot]->Stop(kEffectToolTransition);
}

void cVQMViewInputControlEffect::StartAt(eSlot slot)
{
    if (!mEffects[slot])
        return;
    // Placed before it starts, so that the effect does not begin at its previous position.
    mEffects[slot]->SetSourceTransform(mTransform);
    mEffects[slot]->Start(kEffectToolTransition);
}

void cVQMViewInputControlEffect::SetHeld(eSlot slot, float held)
{
    if (mEffects[slot])
        mEffects[slot]->SetFloatParams(kHeldParameter, &held, 1);
}

void cVQMViewInputControlEffect::SetPoint(eSlot slot)
{
    if (mEffects[slot])
        mEffects[slot]->SetVectorParams(kPointParameter, &mPoint, 1);
}

bool cVQMViewInputControlEffect::PickPoint(int32 x, int32 y)
{
    cIVQMView3DWin* view = GetView();
    float point[3] = {};
    // On a miss the last point and transform stay as they were.
    if (!view || !view->PickTerrain(x, y, point, mbPickWater))
        return false;
    mPoint.SetValues(point[0], point[1], point[2]);
    mTransform.translation = mPoint;
    // The translation is written directly into its field, so the change count and the part mask
    // have to be updated by hand.
    ++mTransform.changeCounter;
    mTransform.partMask |= cQ3DTransform::kTranslation;
    return true;
}

bool cVQMViewInputControlEffect::OnMouseDownL(int32 x, int32 y, uint32)
{
    if (!GetView())
        return false;
    // A press that misses the ground returns true but starts nothing and takes no capture, so its
    // release is ignored too.
    if (!PickPoint(x, y))
        return true;
    if (mbTriggerFound)
        PlayTriggerEffect(mTransform);
    mbButtonHeld = true;
    StartAt(kActiveSlot);
    Stop(kInactiveSlot);
    // The single effect plays anew at every click.
    if (IsRunning(kSingleSlot))
        Stop(kSingleSlot);
    StartAt(kSingleSlot);
    // Noted before anything changes the controlled effect. The first click finds it off, and the
    // release switches it on; a later click finds it running and drives its parameters.
    mbControlWasOff = !IsRunning(kControlSlot);
    if (!mbControlWasOff)
    {
        SetHeld(kControlSlot, 1.0f);
        SetPoint(kControlSlot);
    }
    // The button effect is driven when there is no controlled effect or when that one already
    // runs. The click that is about to switch the controlled effect on leaves it alone.
    if (!mEffects[kControlSlot] || !mbControlWasOff)
    {
        SetHeld(kButtonSlot, 1.0f);
        SetPoint(kButtonSlot);
    }
    SetCapture();
    if (GetCursorID() != 0)
        SetCursor(GetCursorID());
    return true;
}

bool cVQMViewInputControlEffect::OnMouseMove(int32 x, int32 y, uint32)
{
    if (!PickPoint(x, y))
    {
        Stop(kInactiveSlot);
        return true;
    }
    // Only a drag whose press found the controlled effect running moves the two point parameters.
    if (AmCapturing() && !mbControlWasOff)
    {
        SetPoint(kControlSlot);
        SetPoint(kButtonSlot);
    }
    if (mEffects[kActiveSlot])
        mEffects[kActiveSlot]->SetSourceTransform(mTransform);
    // The inactive effect shows only while the button is up. It was stopped if the mouse left the
    // ground or the window, so the next move over ground starts it again.
    if (!mbButtonHeld && mEffects[kInactiveSlot] && !IsRunning(kInactiveSlot))
        mEffects[kInactiveSlot]->Start(kEffectToolTransition);
    if (mEffects[kInactiveSlot])
        mEffects[kInactiveSlot]->SetSourceTransform(mTransform);
    return true;
}

bool cVQMViewInputControlEffect::OnMouseUpL(int32, int32, uint32 flags)
{
    // Capture is taken only by a press that hit the ground, so a release without it does not
    // belong to this tool.
    if (!AmCapturing())
        return false;
    mbButtonHeld = false;
    Stop(kActiveSlot);
    // A release does no pick of its own; the effect starts at the point last found by a press or
    // move.
    StartAt(kInactiveSlot);
    SetHeld(kControlSlot, 0.0f);
    SetHeld(kButtonSlot, 0.0f);
    if (mEffects[kControlSlot])
    {
        // Switching on happens at the release, not at the press. Once on, the effect survives
        // plain clicks, and only a release with Control held switches it off.
        if (mbControlWasOff)
            SetTerrainControlledEffectState(true);
        else if (flags & kControlFlag)
            SetTerrainControlledEffectState(false);
    }
    ReleaseCapture();
    return true;
}

void cVQMViewInputControlEffect::SetTerrainControlledEffectState(bool on)
{
    if (on)
        StartAt(kControlSlot);
    else
        Stop(kControlSlot);
}

bool cVQMViewInputControlEffect::OnMouseExit()
{
    // Only the inactive effect ends when the mouse leaves; a controlled effect that was switched
    // on keeps running.
    Stop(kInactiveSlot);
    return false;
}
