/*
 * Runs a controller from Init to its last Release, with mFlags as the state that its methods
 * share. Init and the effect triggers go through Activate, which updates the sound, the on-screen
 * flag and the start delay together. DoAnimationTick then counts the delay down, next the
 * lifetime, and switches the controller off when the lifetime is used up. The automata it controls
 * are held by reference in a list with a separate count, and Shutdown lets go of them along with
 * the occupant, script system and template.
 */
#include "VQMAutomata/Controllers/cVQMAutomataController.h"

#include "VQM000App/City/cIVQMCity.h"
#include "VQMAutomata/Automaton/cVQMAutomaton.h"
#include "VQMAutomata/Controllers/cIVQMAutomataControllerManager.h"
#include "VQMAutomata/Controllers/tControllerTemplate.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>

namespace
{
constexpr uint32 kControllerIIDUnknown = 1;
constexpr float kControllerSecondsPerMs = 0.001f;
} // namespace

// The sound instance is drawn once per controller, so a later stop event addresses the same
// instance as the start event did.
cVQMAutomataController::cVQMAutomataController() : mSoundInstance(cVQMAutomaton::NewSoundInstanceID()) {}

cVQMAutomataController::~cVQMAutomataController() = default;

bool cVQMAutomataController::QueryInterface(uint32 iid, void** out)
{
    if (iid == kControllerIIDUnknown || iid == cIVQMAutomataController::kIID)
        *out = static_cast<cIVQMAutomataController*>(this);
    else if (iid == cIHBSerializable::kIID)
        *out = static_cast<cIHBSerializable*>(this);
    else
        return false;
    // The reference belongs to the caller, who must release it. An unknown id leaves both the
    // count and the out-pointer as they were.
    AddRef();
    return true;
}

uint32 cVQMAutomataController::AddRef()
{
    return ++mRefCount;
}

// A count of 0 or 1 both end the object. FinalRelease deletes it, so nothing after that call may
// touch a member, and the result is a plain 0.
uint32 cVQMAutomataController::Release()
{
    if (mRefCount <= 1)
    {
        mRefCount = 0;
        FinalRelease();
        return 0;
    }
    return --mRefCount;
}

void cVQMAutomataController::FinalRelease()
{
    // Runs while the object is still whole, so that virtual calls made on the way down still reach
    // the derived class.
    Shutdown();
    delete this;
}

bool cVQMAutomataController::Init()
{
    if (mbInitialized)
        return true;
    // Set before the work below because Activate returns at once while this is false.
    mbInitialized = true;
    mTractRect = {};
    if (!mpScriptSystem && WL::City())
        mpScriptSystem = WL::City()->GetAutomataScriptSystem();
    // The position must stand before Activate, which places the sound and tests the view with it.
    if (CheckFlag(kControllerUseLotCenter))
        PositionAtLotCenter();
    Activate(true);
    // Comes after the activation so that a template whose triggers are not met switches the
    // controller off again; one without triggers leaves it on.
    CheckEffectTriggers();
    PlaySFX(true);
    return true;
}

bool cVQMAutomataController::Shutdown()
{
    // Must come before mbInitialized is cleared, or Activate would ignore the call and the sound
    // would go on.
    Activate(false);
    if (mbInitialized)
    {
        mbInitialized = false;
        ReleaseControlled(CheckFlag(kControllerDestroyAutomata));
        mpOccupant = nullptr;
        mpScriptSystem = nullptr;
        mpTemplate = nullptr;
    }
    return true;
}

cIVQMOccupant* cVQMAutomataController::GetOccupant()
{
    return mpOccupant;
}

const cJXString& cVQMAutomataController::GetTemplateName() const
{
    // The stored name serves only while no template is linked. The reference points into the
    // template or this controller and lives no longer than its owner.
    return mpTemplate ? mpTemplate->name : mTemplateName;
}

const tControllerTemplate* cVQMAutomataController::GetTemplate() const
{
    return mpTemplate;
}

float cVQMAutomataController::GetRadius() const
{
    return mpTemplate ? mpTemplate->radius : 0.0f;
}

bool cVQMAutomataController::IsActive() const
{
    // All three bits are needed, and a running start delay still makes the answer false. Ticking
    // tests the active flag alone, since otherwise the delay could never run out.
    constexpr uint32 kShown = kControllerActive | kControllerEnabled | kControllerOnScreen;
    return (mFlags & kShown) == kShown && !(mFlags & kControllerWaitingForDelay);
}

void cVQMAutomataController::GetPosition(float* position)
{
    if (!mpOccupant || CheckFlag(kControllerUseLotCenter))
        std::copy_n(&mPosition.x, 3, position);
    else
        mpOccupant->GetPosition(position);
}

bool cVQMAutomataController::CheckFlag(tControllerFlag flag) const
{
    return (mFlags & flag) != 0;
}

void cVQMAutomataController::SetFlag(tControllerFlag flag, bool on)
{
    mFlags = on ? (mFlags | flag) : (mFlags & ~uint32(flag));
}

void cVQMAutomataController::SetOccupant(cIVQMOccupant* occupant)
{
    mpOccupant = occupant;
}

void cVQMAutomataController::SetTemplate(const tControllerTemplate* controllerTemplate)
{
    mpTemplate = controllerTemplate;
    if (!controllerTemplate)
        return;
    mTemplateName = cJXString();
    mLifetime = controllerTemplate->lifetime;
    // Replaces the whole word, including state bits such as active and on-screen. A null template
    // only unlinks: flags and lifetime then keep their values.
    mFlags = controllerTemplate->flags;
}

void cVQMAutomataController::SetPosition(const float* position)
{
    mPosition = {position[0], position[1], position[2]};
}

void cVQMAutomataController::Activate(bool active)
{
    // Repeating the present state does nothing, so the sound and the delay are not restarted by
    // it.
    if (!mbInitialized || CheckFlag(kControllerActive) == active)
        return;
    SetFlag(kControllerActive, active);
    if (active)
        if (cIVQMAutomataControllerManager* manager = GetControllerManager())
            manager->MoveController(this);
    PlaySFX(active);
    HandleViewChanged();
    // Every change of state restarts the delay: with a delay of 2 s, a controller switched off
    // after 1.5 s and on again waits the full 2 s.
    mElapsedDelay = 0.0f;
    SetFlag(kControllerWaitingForDelay, active && mpTemplate && mpTemplate->delay > 0.0f);
}

void cVQMAutomataController::SetLifetime(float seconds)
{
    mLifetime = seconds;
}

void cVQMAutomataController::CheckTimeOfDay(const tControllerTime&, const tControllerTime&) {}

void cVQMAutomataController::NotifySourceDataChanged()
{
    if (!mpTemplate)
        return;
    // Adds the template's flags instead of assigning them, so that state bits such as active
    // survive new source data. The elapsed lifetime also carries on.
    mFlags |= mpTemplate->flags | kControllerEnabled;
    mLifetime = mpTemplate->lifetime;
    mElapsedDelay = 0.0f;
}

bool cVQMAutomataController::IsFull() const
{
    // A maxCount of 0 means no limit. With 3, the controller is full from the third automaton on.
    return mpTemplate && mpTemplate->maxCount != 0 && mControlledCount >= mpTemplate->maxCount;
}

VQMRect<int>& cVQMAutomataController::TractRect()
{
    return mTractRect;
}

bool cVQMAutomataController::IsExpired() const
{
    // A lifetime of 0 or less never expires.
    return mLifetime > 0.0f && mElapsedLifetime >= mLifetime;
}

bool cVQMAutomataController::ReadyToExpire() const
{
    return true;
}

bool cVQMAutomataController::IsTickable() const
{
    return CheckFlag(kControllerActive);
}

void cVQMAutomataController::DoAnimationTick(float milliseconds, uint32, const tControllerTime&)
{
    if (!CheckFlag(kControllerActive))
        return;
    const float seconds = milliseconds * kControllerSecondsPerMs;
    // The delay goes first, so the tick that ends it counts in full towards the lifetime. With a
    // delay of 1 s and ticks of 0.5 s, the second tick clears the flag and then adds 0.5 s of
    // lifetime.
    TickDelay(seconds);
    TickLifetime(seconds);
}

void cVQMAutomataController::TickDelay(float seconds)
{
    if (!CheckFlag(kControllerWaitingForDelay))
        return;
    mElapsedDelay += seconds;
    // Without a template there is no delay to compare with, so the wait ends at once.
    if (!mpTemplate || mElapsedDelay >= mpTemplate->delay)
        SetFlag(kControllerWaitingForDelay, false);
}

// The lifetime runs only once the start delay is over.
void cVQMAutomataController::TickLifetime(float seconds)
{
    if (CheckFlag(kControllerWaitingForDelay) || mLifetime <= 0.0f)
        return;
    mElapsedLifetime += seconds;
    if (mElapsedLifetime > mLifetime)
        Activate(false);
}

uint32 cVQMAutomataController::GetHBCLSID() const
{
    return kCLSID;
}

bool cVQMAutomataController::IsControlled(cIVQMAutomaton* automaton) const
{
    return std::any_of(mControlledAutomata.begin(), mControlledAutomata.end(),
                       [automaton](const auto& held) { return held == automaton; });
}

// Does not look for duplicates: an automaton added twice has two entries and counts twice, and
// RemoveControlled takes away one of them.
void cVQMAutomataController::AddControlled(cIVQMAutomaton* automaton)
{
    mControlledAutomata.emplace_back(automaton);
    ++mControlledCount;
}

bool cVQMAutomataController::RemoveControlled(cIVQMAutomaton* automaton)
{
    auto found = std::find_if(mControlledAutomata.begin(), mControlledAutomata.end(),
                              [automaton](const auto& held) { return held == automaton; });
    if (found == mControlledAutomata.end())
        return false;
    // Erasing gives up the list's reference, so the automaton may be gone afterwards unless
    // someone else holds one.
    mControlledAutomata.erase(found);
    // The count is unsigned; going below 0 would wrap to a huge number and make IsFull true for
    // any limit.
    if (mControlledCount > 0)
        --mControlledCount;
    return true;
}

void cVQMAutomataController::ReleaseControlled(bool removeAutomata)
{
    // Moved out first: removing an automaton may call back into the list.
    std::list<cJXAutoRefCount<cIVQMAutomaton>> automata;
    automata.swap(mControlledAutomata);
    // Zeroed before the removals, so a callback into RemoveControlled finds an empty list and
    // returns false. The local list keeps the automata alive until this method returns.
    mControlledCount = 0;
    if (removeAutomata)
        for (const auto& automaton : automata)
            automaton->Remove(false);
}

cIVQMAutomataControllerManager* cVQMAutomataController::GetControllerManager()
{
    return WL::City() ? WL::City()->GetAutomataControllerManager() : nullptr;
}
