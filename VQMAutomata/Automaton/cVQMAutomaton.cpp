/*
 * Carries the life common to the city's automata, from loading models to teardown. DoAnimationTick
 * advances the speed and opacity eases, lets the behaviour state act, and otherwise heads for the
 * destination through MoveTo. MoveTo updates the models and checks for cells to avoid, then
 * FinishMove brings the occupant manager and renderer into step. Two flags record that placement:
 * filed for the manager, shown for the renderer, and showing an automaton files it first. Remove
 * only marks and fades; Shutdown undoes the placement and drops states, models and callbacks.
 */
#include "VQMAutomata/Automaton/cVQMAutomaton.h"

#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Sound/cIHBSndSys.h"
#include "Q3DLib/Q3DGeometry.h"
#include "Q3DLib/cQ3DBoundingBox.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQMAutomata/Catalog/cVQMOccupantGroupTemplate.h"
#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMAutomata/Scripts/cIVQMAutomataScriptSystem.h"
#include "VQMLib/Utility/VQMLocalTimeSeed.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace
{
constexpr float kAutomatonCellMetres = 16.0f;
constexpr uint32 kAutomatonRandomSalt = 0x4C09C170;
constexpr uint32 kOccupantTypeAutomaton = 0x49D57875;
// Metres: an automaton within a centimetre of its destination has arrived.
constexpr float kAutomatonArrivalDistance = 0.01f;
constexpr float kAutomatonMovedEventMs = 100.0f;
constexpr float kMinDirectionComponent = 1e-5f;
// Seconds: a fade shorter than a millisecond is applied to the models at once.
constexpr float kInstantOpacitySeconds = 0.001f;
constexpr uint32 kOccupantAuxiliaryFlag = 0x10;
constexpr int kChangeKindTurned = 3;
constexpr int kEffectTransitionSoft = 0;
constexpr int kEffectTransitionImmediate = 1;
constexpr uint32 kSoundEventStop = 0x6A451908;

bool IsAnyComponentNaN(const cQ3DVector3& v)
{
    return std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z);
}

cQ3DVector3 ToAutomatonVector(const float* v)
{
    return {v[0], v[1], v[2]};
}

// Far-away coordinates clamp to a cell no city has, instead of overflowing.
int CellOfCoordinate(float metres)
{
    constexpr float kFarthestCell = 1e9f;
    return static_cast<int>(
        std::clamp(std::floor(metres / kAutomatonCellMetres), -kFarthestCell, kFarthestCell));
}

void CopyAutomatonVector(const cQ3DVector3& v, float* out)
{
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
} // namespace

// One generator shared by all automata and seeded during static initialisation. The salt is
// constexpr, so it already has its value by then.
cJXRandomSuper cVQMAutomaton::sRandom(cVQMAutomaton::MakeRandomSeed());
bool cVQMAutomaton::sbGhostModelsEnabled = true;

uint32 cVQMAutomaton::MakeRandomSeed()
{
    return VQMLocalTimeSeed(kAutomatonRandomSalt);
}

float cVQMAutomaton::TweenStruct::GetValue() const
{
    if (duration <= 0.0f)
        return target;
    const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
    return start + t * (target - start);
}

void cVQMAutomaton::TweenStruct::SetDesired(float newTarget, float seconds)
{
    // Asking again for the target already set leaves a running ease alone, with its first
    // duration, so repeated calls do not keep restarting it.
    if (newTarget == target)
        return;
    // Read before the other fields change: a new ease then sets out from the value reached so far,
    // without a jump.
    start = GetValue();
    target = newTarget;
    duration = seconds;
    elapsed = 0.0f;
}

void cVQMAutomaton::TweenStruct::Advance(float seconds)
{
    // Covers both an ease that has finished and one set with 0 seconds, for which GetValue already
    // gives the target.
    if (duration <= elapsed)
        return;
    elapsed += seconds;
    if (elapsed >= duration)
    {
        start = target;
        duration = 0.0f;
        elapsed = 0.0f;
    }
}

void cVQMAutomaton::TweenStruct::Zero()
{
    *this = TweenStruct{};
}

cVQMAutomaton::cVQMAutomaton(cVQMAutomataManager* manager, const cHBPersistResourceKey& modelKey)
    : cVQMAutomaton(manager, modelKey, kOccupantTypeAutomaton)
{
}

cVQMAutomaton::cVQMAutomaton(cVQMAutomataManager* manager, const cHBPersistResourceKey& modelKey,
                             uint32 occupantType)
    : cVQMOccupant(occupantType), mpManager(manager)
{
    // Set for automata of every occupant type. A model key with instance 0 stands for no model and
    // is not added.
    SetFlag(kOccupantAuxiliaryFlag);
    if (modelKey.instance != 0)
        AddModelResourceKey(modelKey);
}

cVQMAutomaton::~cVQMAutomaton()
{
    // Shutdown clears the stack only for an initialised automaton, so states given to one that
    // never was are dropped here.
    if (!mStateStack.empty())
        cVQMAutomaton::ClearStateStack();
}

// Each cast moves the pointer to the base asked for. cIHBUnknown is answered through
// cIVQMAutomaton, so both IDs give the same pointer. On success the caller owns a new reference;
// for an unknown ID, out is left untouched.
bool cVQMAutomaton::QueryInterface(uint32 iid, void** out)
{
    if (!out)
        return false;
    if (iid == cIHBUnknown::kIID || iid == cIVQMAutomaton::kIID)
        *out = static_cast<cIVQMAutomaton*>(this);
    else if (iid == cIVQMOccupant::kIID)
        *out = static_cast<cIVQMOccupant*>(this);
    else if (iid == cIHBMessageTarget2::kIID)
        *out = static_cast<cIHBMessageTarget2*>(this);
    else if (iid == cIHBSerializable::kIID)
        *out = static_cast<cIHBSerializable*>(this);
    else
        return false;
    AddRef();
    return true;
}

uint32 cVQMAutomaton::AddRef()
{
    return cVQMOccupant::AddRef();
}

// The last reference shuts the automaton down before it is deleted, so
// that its placement, states and callbacks go while the object is whole.
uint32 cVQMAutomaton::Release()
{
    // The extra reference keeps the count above zero while Shutdown runs, so references taken and
    // dropped during it cannot delete the object halfway. With one reference held the count goes
    // 1, 2, then back through 1 to 0.
    const uint32 held = cVQMOccupant::AddRef() - 1;
    if (held <= 1)
        Shutdown();
    // With no reference held before the call, only the extra one is there to give back.
    if (held == 0)
        return cVQMOccupant::Release();
    cVQMOccupant::Release();
    return cVQMOccupant::Release();
}

bool cVQMAutomaton::Init()
{
    if (IsInitialized())
        return true;
    // The base Init below runs even when no model loads; the result tells only whether the models
    // loaded. Effects are listed only for loaded models.
    const bool loaded = LoadModels();
    if (loaded)
        BuildEffectsList();
    cVQMOccupant::Init();
    return loaded;
}

bool cVQMAutomaton::PostInit()
{
    if (mbLoadedFromSave && mAutomataGroup == 0)
        mAutomataGroup = MostSpecificAutomataGroupOfOccupant();
    return true;
}

// A city saved before automata kept their group: the most specific of the
// occupant's groups that the scripts know as an automata group, the
// highest ID among equally deep ones.
uint32 cVQMAutomaton::MostSpecificAutomataGroupOfOccupant() const
{
    cIVQMAutomataScriptSystem* scripts = AutomataScriptSystem();
    std::set<uint32> groups;
    if (!scripts || !GetOccupantGroups(groups))
        return 0;
    uint32 chosen = 0;
    uint32 chosenDepth = 0;
    for (uint32 id : groups)
    {
        const cVQMOccupantGroupTemplate* group = scripts->GetAutomataGroup(id);
        // The set runs in ascending ID order, so >= lets the higher ID win a tie: groups 10, 20
        // and 30 at depths 2, 3 and 3 give 30.
        if (group && (chosen == 0 || group->GetGroupHierarchyDepth() >= chosenDepth))
        {
            chosen = id;
            chosenDepth = group->GetGroupHierarchyDepth();
        }
    }
    return chosen;
}

cIVQMAutomataScriptSystem* cVQMAutomaton::AutomataScriptSystem()
{
    return WL::City() ? WL::City()->GetAutomataScriptSystem() : nullptr;
}

// May run more than once, since Release calls it too: the guarded part is for an initialised
// automaton only. The top state is left before the stack is emptied, and callbacks are cleared
// late, so targets can still hear what is sent while the state is left.
bool cVQMAutomaton::Shutdown()
{
    UnregisterInGameDataRegistry();
    StopAllEffects(kEffectTransitionImmediate);
    DetachEffectsFromModel();
    if (IsInitialized())
    {
        if (!mStateStack.empty())
            HandleExitState(mStateStack.back());
        ClearStateStack();
        mpLeader = nullptr;
        PlaceInOccupantManager(false);
        // PlaceInOccupantManager already takes a filed automaton out of the renderer, but it gives
        // up early when there is no manager. This catches an automaton still shown, and must come
        // before UnloadModels because the removal walks mModels.
        if (IsOccupantFlagSet(kFlagShown))
            PlaceInRenderer(false);
        ShutdownGhostModel();
        UnloadModels();
        mCallbacks.clear();
        mpAttractionController = nullptr;
        mAutomataFlags = 0;
        mDispatchInfoID = 0;
        mfRadius = 0.0f;
        StopActiveSound();
        cVQMOccupant::Shutdown();
    }
    return true;
}

void cVQMAutomaton::StopActiveSound()
{
    // Instance 0 means no sound is playing. The ID is forgotten even without a sound system, so a
    // later call posts nothing for it.
    if (mActiveSoundInstance != 0 && WL::spSS)
        WL::spSS->PostEvent(kSoundEventStop, mActiveSoundInstance, 0, 0, 0);
    mActiveSoundInstance = 0;
}

const cIVQMOccupant* cVQMAutomaton::AsOccupant() const
{
    return this;
}

cIVQMOccupant* cVQMAutomaton::AsOccupant()
{
    return this;
}

void cVQMAutomaton::GetPosition(float* position)
{
    CopyAutomatonVector(mPosition, position);
}

bool cVQMAutomaton::IsOccupantFlagSet(uint32 bits)
{
    return (GetFlags() & bits) != 0;
}

// An automaton both filed and shown goes through MoveTo, so that the manager and renderer learn of
// the change. Otherwise only the field and the models are set, with none of MoveTo's checks or
// events.
void cVQMAutomaton::SetPosition(const float* position)
{
    if (IsOccupantFlagSet(kFlagFiled) && IsOccupantFlagSet(kFlagShown))
    {
        MoveTo(position, nullptr);
        return;
    }
    mPosition = ToAutomatonVector(position);
    for (auto& model : mModels)
        model->SetPosition(mPosition);
}

void cVQMAutomaton::SetVisible(bool visible)
{
    SetVisibility(visible, false);
    // Before Init only the visibility itself is recorded; there is nothing yet to place or to give
    // effects.
    if (!IsInitialized())
        return;
    PlaceInRenderer(visible);
    if (visible)
        StartAllEffects();
    else
        StopAllEffects(kEffectTransitionImmediate);
}

void cVQMAutomaton::SetDestination(const float* destination)
{
    mDestination = ToAutomatonVector(destination);
}

void cVQMAutomaton::GetDestination(float* destination)
{
    CopyAutomatonVector(mDestination, destination);
}

// Nothing is deleted or unfiled here: the flags mark the automaton and its opacity goes to 0. Only
// the fading way sends kEventRemoved.
bool cVQMAutomaton::Remove(bool immediate)
{
    SetAutomataFlag(kFlagMarkedForRemove | kFlagRemoveCalled, true);
    if (immediate)
    {
        SetOpacity(0.0f, 0.0f);
        StopAllEffects(kEffectTransitionSoft);
    }
    else
    {
        SendCallbackMessage(kEventRemoved, 0);
        SetOpacity(0.0f, cVQMAutomataManager::sTuningParams.GetFadeDuration());
        StopAllEffects(kEffectTransitionImmediate);
        DetachEffectsFromModel();
    }
    return true;
}

// Follows the same split as SetPosition. This direct way normalises whatever it is given, while
// MoveTo ignores a direction too short to use.
void cVQMAutomaton::SetOrientation(const float* direction)
{
    if (IsOccupantFlagSet(kFlagFiled) && IsOccupantFlagSet(kFlagShown))
    {
        MoveTo(nullptr, direction);
        return;
    }
    mOrientation = ToAutomatonVector(direction);
    mOrientation.Normalize();
    for (auto& model : mModels)
        PositionModelInstance(model);
}

void cVQMAutomaton::GetOrientation(float* direction)
{
    CopyAutomatonVector(mOrientation, direction);
}

// A move that turns as well hands each model its new transform once.
void cVQMAutomaton::SetModelTransforms(bool rotate, bool translate)
{
    if (mModels.empty() || !(rotate || translate))
        return;
    cQ3DMatrix3 rotation;
    if (rotate)
        nQ3D::AlignZToDirWithYUp(mOrientation, rotation);
    // The transform is read back first so that a part not being changed keeps its value; partMask
    // then declares which parts are set. The rotation is worked out once, as all models share one
    // heading.
    for (auto& model : mModels)
    {
        cQ3DTransform transform;
        model->GetTransform(transform);
        if (rotate)
        {
            transform.rotation = rotation;
            transform.partMask |= cQ3DTransform::kRotation;
        }
        if (translate)
        {
            transform.translation = mPosition;
            transform.partMask |= cQ3DTransform::kTranslation;
        }
        model->SetTransform(transform);
    }
}

// A NaN anywhere abandons the move: no cell can be worked out from it.
bool cVQMAutomaton::IsPlaceablePosition(const cQ3DVector3& position)
{
    // Only x and z pick a cell, so only they must be finite as well.
    return !IsAnyComponentNaN(position) && std::isfinite(position.x) && std::isfinite(position.z);
}

void cVQMAutomaton::CheckAvoidedCell()
{
    // An automaton already on its way out must not be removed again, which would send
    // kEventRemoved a second time.
    if (GetMarkedForRemove())
        return;
    const int cellX = CellOfCoordinate(mPosition.x);
    const int cellZ = CellOfCoordinate(mPosition.z);
    const bool onLot = CheckAutomataFlag(kFlagAvoidLots) && WL::spLotManager &&
                       WL::spLotManager->GetLot(cellX, cellZ, false) != nullptr;
    const bool onRoad = CheckAutomataFlag(kFlagAvoidRoads) && WL::spTrafficNetworkMap &&
                        WL::spTrafficNetworkMap->SafeGetTileInfoAtCell(cellX, cellZ) != nullptr;
    if (onLot || onRoad)
        Remove(false);
}

// Either part may be null. A direction that holds a NaN, or whose components are all under 1e-5,
// has no usable heading, so the old one stays. Models are moved before lighting, effects and
// bounds, which are updated from the new place.
void cVQMAutomaton::MoveTo(const float* position, const float* direction)
{
    bool turned = false;
    if (direction)
    {
        const cQ3DVector3 d = ToAutomatonVector(direction);
        const bool usable = !IsAnyComponentNaN(d) && (std::fabs(d.x) >= kMinDirectionComponent ||
                                                      std::fabs(d.y) >= kMinDirectionComponent ||
                                                      std::fabs(d.z) >= kMinDirectionComponent);
        if (usable)
        {
            mOrientation = d;
            mOrientation.Normalize();
            turned = true;
        }
    }
    if (position)
    {
        const cQ3DVector3 p = ToAutomatonVector(position);
        if (!IsPlaceablePosition(p))
        {
            // The old position stays, but a turn already accepted still reaches the models.
            // FinishMove is skipped, so neither manager hears of this move and no kEventMoved goes
            // out.
            SetModelTransforms(turned, false);
            Remove(false);
            return;
        }
        mPosition = p;
    }
    SetModelTransforms(turned, position != nullptr);
    if (position)
        CheckAvoidedCell();
    if (turned || position)
    {
        UpdateLighting();
        UpdateEffects();
    }
    FinishMove(position != nullptr, turned);
}

void cVQMAutomaton::UpdateBoundingBox()
{
    // The first model alone gives the box; without models the last box stays.
    cIQ3DModelInstanceAnimated* primary = GetModelInstance();
    if (!primary)
        return;
    cQ3DBoundingBox bounds;
    primary->GetWorldBounds(bounds);
    mBoundingBoxMin = bounds.minimum;
    mBoundingBoxMax = bounds.maximum;
}

// Ends each completed MoveTo. Bounds are refreshed before the occupant manager is told. A visible
// automaton that is not yet shown is filed and shown here, so one whose placement failed earlier
// tries again at its next move.
void cVQMAutomaton::FinishMove(bool moved, bool turned)
{
    UpdateBoundingBox();
    if (IsOccupantFlagSet(kFlagVisible))
    {
        if (IsOccupantFlagSet(kFlagShown) && WL::spRenderer)
        {
            for (auto& model : mModels)
            {
                // A move covers a turn made with it, so each model is reported once.
                if (moved)
                    WL::spRenderer->MoveModel(model);
                else if (turned)
                    WL::spRenderer->ChangeModel(model, kChangeKindTurned);
            }
            if (IsOccupantFlagSet(kFlagFiled) && WL::spOccupantManager)
                WL::spOccupantManager->MoveOccupant(this, false);
        }
        else
        {
            if (IsOccupantFlagSet(kFlagFiled) && WL::spOccupantManager)
                WL::spOccupantManager->MoveOccupant(this, false);
            else
                PlaceInOccupantManager(true);
            if (IsOccupantFlagSet(kFlagFiled))
                PlaceInRenderer(true);
        }
    }
    // Limits kEventMoved to one per 100 ms or more on the timer, however often the automaton
    // moves.
    if (mfCallbackTimer > kAutomatonMovedEventMs)
    {
        SendCallbackMessage(kEventMoved, 0);
        mfCallbackTimer = 0.0f;
    }
}

float cVQMAutomaton::GetRadius() const
{
    return mfRadius;
}

bool cVQMAutomaton::GetDisabled() const
{
    return CheckAutomataFlag(kFlagDisabled);
}

uint16 cVQMAutomaton::GetCallNumber() const
{
    return 0;
}

void cVQMAutomaton::SetCallNumber(uint16) {}

// No dispatch state is kept at this level: the setter drops its argument and the getter answers a
// constant.
void cVQMAutomaton::SetDispatchState(cIVQMDispatchManager::tDispatchState) {}

cIVQMDispatchManager::tDispatchState cVQMAutomaton::GetDispatchState() const
{
    return 3;
}

uint32 cVQMAutomaton::GetDispatchInfoID() const
{
    return mDispatchInfoID;
}

void cVQMAutomaton::SetDispatchInfoID(uint32 id)
{
    mDispatchInfoID = id;
}

bool cVQMAutomaton::ReturnToSourceOccupant()
{
    return false;
}

void cVQMAutomaton::SetAutomataFlag(uint32 bits, bool on)
{
    // Takes several bits at once and leaves the others as they were.
    mAutomataFlags = on ? (mAutomataFlags | bits) : (mAutomataFlags & ~bits);
}

float cVQMAutomaton::GetOpacity() const
{
    return mOpacityTween.GetValue();
}

void cVQMAutomaton::ApplyOpacityToModels(float opacity)
{
    // Full opacity turns blending off rather than blending at 1.
    const bool blended = opacity < 1.0f;
    for (auto& model : mModels)
        model->SetOpacity(blended, blended ? opacity : 1.0f);
}

void cVQMAutomaton::SetOpacity(float target, float seconds)
{
    mOpacityTween.SetDesired(target, seconds);
    // An instant change must reach the models here: the tween gives the target from now on, so
    // UpdateOpacity would see no difference between before and after and never apply it.
    if (seconds < kInstantOpacitySeconds)
        ApplyOpacityToModels(target);
}

void cVQMAutomaton::UpdateOpacity(float dt)
{
    const float before = mOpacityTween.GetValue();
    // Ticks come in milliseconds, the eases count in seconds.
    mOpacityTween.Advance(dt / 1000.0f);
    const float after = mOpacityTween.GetValue();
    if (after != before)
        ApplyOpacityToModels(after);
}

float cVQMAutomaton::GetCurrentSpeed() const
{
    return mSpeedTween.GetValue();
}

float cVQMAutomaton::GetDefaultSpeed() const
{
    return mfDefaultSpeed;
}

void cVQMAutomaton::SetSpeed(float speed, float seconds)
{
    mSpeedTween.SetDesired(speed, seconds);
}

float cVQMAutomaton::GetMaxSpeed() const
{
    // The tuning value is in km/h. For scale, 36 km/h is 10 metres a second, or 0.01 metres per
    // millisecond.
    return static_cast<float>(cVQMAutomataManager::sTuningParams.mVehicleSpeedHigh) * kKphToMetresPerMs;
}

float cVQMAutomaton::GetActualSpeed() const
{
    return mfActualSpeed;
}

// False for null or for a target already held, so one target never hears the same message twice.
bool cVQMAutomaton::AddCallback(cIHBMessageTarget2* target)
{
    if (!target)
        return false;
    for (const auto& held : mCallbacks)
        if (held == target)
            return false;
    mCallbacks.emplace_back(target);
    return true;
}

bool cVQMAutomaton::RemoveCallback(cIHBMessageTarget2* target)
{
    for (auto it = mCallbacks.begin(); it != mCallbacks.end(); ++it)
    {
        if (*it == target)
        {
            mCallbacks.erase(it);
            return true;
        }
    }
    return false;
}

void cVQMAutomaton::SendCallbackMessage(tAutomataEvent event, uint32 value)
{
    if (mCallbacks.empty())
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(kMsgCallback);
    // Cast to the interface first: a void pointer loses its type, and the receiver has to cast
    // back to exactly cIVQMAutomaton.
    message->SetVoid1(static_cast<cIVQMAutomaton*>(this));
    message->SetData2(event);
    message->SetData3(value);
    // A target may remove itself while it hears the message: each is held
    // for its call, and the list is walked by position.
    for (size_t i = 0; i < mCallbacks.size(); ++i)
    {
        const cJXAutoRefCount<cIHBMessageTarget2> target = mCallbacks[i];
        target->DoMessage(message);
    }
}

cIVQMAutomaton* cVQMAutomaton::GetLeader() const
{
    return mpLeader;
}

void cVQMAutomaton::SetLeader(cIVQMAutomaton* leader)
{
    mpLeader = leader;
}

cIVQMAutomaton* cVQMAutomaton::FindDrivingAutomaton()
{
    return this;
}

uint8 cVQMAutomaton::GetPriority() const
{
    return mPriority;
}

void cVQMAutomaton::SetPriority(uint8 priority)
{
    mPriority = priority;
}

bool cVQMAutomaton::HandleCollision(cIVQMAutomaton*, const cQ3DVector3&)
{
    return true;
}

void cVQMAutomaton::GetCollidePosition(cQ3DVector3& position)
{
    // With the position at (100, 0, 50), heading (0, 0, 1) and radius 4, this gives (100, 0, 46).
    position = mPosition - mOrientation * mfRadius;
}

cVQMOccupantGroupTemplate* cVQMAutomaton::GetAutomataGroup() const
{
    // Only the group's ID is stored; the template is looked up on each call, and ID 0 means no
    // group.
    cIVQMAutomataScriptSystem* scripts = mAutomataGroup ? AutomataScriptSystem() : nullptr;
    return scripts ? scripts->GetAutomataGroup(mAutomataGroup) : nullptr;
}

void cVQMAutomaton::GetBoundingBox(float* min, float* max)
{
    CopyAutomatonVector(mBoundingBoxMin, min);
    CopyAutomatonVector(mBoundingBoxMax, max);
}

// The filed flag changes only when the manager has been told, so a failed call can be repeated.
// Asking for the present state succeeds at once.
bool cVQMAutomaton::PlaceInOccupantManager(bool place)
{
    if (IsOccupantFlagSet(kFlagFiled) == place)
        return true;
    if (!WL::spOccupantManager)
        return false;
    if (!place)
    {
        // The renderer lets go first, so that no automaton stays shown without being filed.
        if (IsOccupantFlagSet(kFlagShown))
        {
            if (WL::spRenderer)
                for (auto& model : mModels)
                    WL::spRenderer->RemoveModel(model);
            ClearFlag(kFlagShown);
        }
        WL::spOccupantManager->RemoveOccupant(this, false, 0);
        ClearFlag(kFlagFiled);
        return true;
    }
    UpdateBoundingBox();
    if (!WL::spOccupantManager->InsertOccupant(this, 0))
        return false;
    SetFlag(kFlagFiled);
    return true;
}

bool cVQMAutomaton::PlaceInRenderer(bool place)
{
    if (IsOccupantFlagSet(kFlagShown) == place)
        return true;
    if (!WL::spRenderer)
        return false;
    if (!place)
    {
        for (auto& model : mModels)
            WL::spRenderer->RemoveModel(model);
        ClearFlag(kFlagShown);
        return true;
    }
    // Filing comes first; if it fails, nothing is shown.
    if (!IsOccupantFlagSet(kFlagFiled) && !PlaceInOccupantManager(true))
        return false;
    const float opacity = GetOpacity();
    const bool blended = opacity < 1.0f;
    bool inserted = true;
    for (auto& model : mModels)
    {
        // The fade may have moved on while the models were out of the renderer, so each gets the
        // present opacity before it goes in. An automaton without models counts as shown.
        model->SetOpacity(blended, blended ? opacity : 1.0f);
        inserted = WL::spRenderer->InsertModel(model);
        if (!inserted)
            break;
    }
    if (inserted)
        SetFlag(kFlagShown);
    return inserted;
}

bool cVQMAutomaton::MoveStraightTowardsDestination(float dt)
{
    // A negative component means no destination: the automaton's own place is taken instead, so it
    // arrives at once and is told so below.
    if (mDestination.x < 0.0f || mDestination.y < 0.0f || mDestination.z < 0.0f)
        mDestination = mPosition;
    const cQ3DVector3 d = mDestination - mPosition;
    const float distance = d.GetLength();
    // Written as a negation so that a NaN distance also counts as arrival, instead of being
    // divided by.
    if (!(distance > kAutomatonArrivalDistance))
    {
        SetAutomataFlag(kFlagReachedDestination, true);
        SendCallbackMessage(kEventReachedDestination, 0);
        return true;
    }
    const cQ3DVector3 heading = d * (1.0f / distance);
    const cQ3DVector3 old = mPosition;
    cQ3DVector3 next = old + heading * (GetCurrentSpeed() * GetSpeedModifier() * dt);
    // May change next, so the step can end somewhere other than straight ahead; the heading still
    // points at the destination.
    if (!CheckAutomataFlag(kFlagIgnoreRoads) && WL::spTrafficNetworkMap)
        WL::spTrafficNetworkMap->ConstrainVectorToNetworkTile(old, next, kRoadLikeNetworkMask);
    const float nextPosition[3] = {next.x, next.y, next.z};
    const float direction[3] = {heading.x, heading.y, heading.z};
    MoveTo(nextPosition, direction);
    // Measured from the ground really covered, so a step held back by the network or refused by
    // MoveTo shows as a lower speed. A dt of 0 gives 0 instead of a division by zero.
    mfActualSpeed = dt > 0.0f ? (mPosition - old).GetLength() / dt : 0.0f;
    return true;
}

// The dt is in milliseconds. Speed is eased first so that this tick's step uses it. The straight
// walk is the fallback: it runs only when DoStateTick returns false and the destination is not yet
// reached. kEventTicked goes last, after the move, and also for an automaton that does not steer
// itself.
bool cVQMAutomaton::DoAnimationTick(uint32, float dt)
{
    mSpeedTween.Advance(dt / 1000.0f);
    UpdateOpacity(dt);
    UpdateAnimation(dt);
    if (GetSelfControlling() && !DoStateTick(dt) && !GetReachedDestination())
        MoveStraightTowardsDestination(dt);
    SendCallbackMessage(kEventTicked, 0);
    return true;
}

// The models' vector lies past the lines the manager asks for first.
void cVQMAutomaton::PrefetchTickFields() const
{
    __builtin_prefetch(&mModels);
}

// The models' table and the state stack, which every tick reads.
void cVQMAutomaton::PrefetchTickData() const
{
    // Taking data() reads the vectors themselves, so this helps only once their own fields are in
    // the cache. A prefetch is a mere hint: null from an empty vector does no harm.
    __builtin_prefetch(mModels.data());
    __builtin_prefetch(mStateStack.data());
}

float cVQMAutomaton::GetSpeedModifier() const
{
    const float modifier = cVQMAutomataManager::sfSimSpeedModifier;
    // An emergency automaton keeps normal speed whatever the simulation's: a modifier of 3 or 0.5
    // becomes 1, but 0 still stops it.
    if (CheckAutomataFlag(kFlagEmergency))
        return modifier > 0.0f ? 1.0f : 0.0f;
    return modifier;
}

// Tests the other's collide flag, not this one's, and the answer can differ when the two are
// swapped. If this one has kFlagCollisionClass and the other lacks it, the other must also be
// visible.
bool cVQMAutomaton::ShouldCollide(cVQMAutomaton* other)
{
    if (!other || other == this || !other->CheckAutomataFlag(kFlagCollide) || other->GetMarkedForRemove())
        return false;
    const bool mine = CheckAutomataFlag(kFlagCollisionClass);
    if (!mine || other->CheckAutomataFlag(kFlagCollisionClass))
        return true;
    return other->IsOccupantFlagSet(kFlagVisible);
}

void cVQMAutomaton::HandleReachedRouteDestination()
{
    SetAutomataFlag(kFlagReachedDestination | kFlagStopped, true);
    SendCallbackMessage(kEventReachedRouteDestination, 0);
    // Tested after the message, so a target that hears of the arrival can still set the flag and
    // keep the automaton. The arrival flags are set before it, so that target sees them.
    if (!CheckAutomataFlag(kFlagStayAtRouteDestination))
        Remove(false);
}

void cVQMAutomaton::HandleDispatched(const cQ3DVector3&, cIVQMOccupant*)
{
    SendCallbackMessage(kEventDispatched, 0);
}

bool cVQMAutomaton::GetSelfControlling() const
{
    return CheckAutomataFlag(kFlagSelfControlling);
}

bool cVQMAutomaton::GetReachedDestination() const
{
    return CheckAutomataFlag(kFlagReachedDestination);
}

bool cVQMAutomaton::GetSpecialRouteFlag() const
{
    return CheckAutomataFlag(kFlagSpecialRoute);
}

void cVQMAutomaton::SetMarkedForRemove(bool on)
{
    SetAutomataFlag(kFlagMarkedForRemove, on);
}

void cVQMAutomaton::SetSpecialRouteFlag(bool on)
{
    SetAutomataFlag(kFlagSpecialRoute, on);
}

void cVQMAutomaton::SetSelfControlling(bool on)
{
    SetAutomataFlag(kFlagSelfControlling, on);
}

void cVQMAutomaton::SetAutomataGroup(cVQMOccupantGroupTemplate* group)
{
    if (!group)
        return;
    mAutomataGroup = group->GetGroupID();
    // A group without a positive minimum leaves the present speed alone. Otherwise each automaton
    // draws its own default speed from the range, and the 0 seconds make it take effect at once.
    if (group->mMinKph > 0)
    {
        const int32 maxKph = GroupMaxKph(*group);
        mfDefaultSpeed =
            static_cast<float>(sRandom.RandomDoubleRangeUniform(group->mMinKph, maxKph)) * kKphToMetresPerMs;
        SetSpeed(mfDefaultSpeed, 0.0f);
    }
    // Effects of the former group are stopped before those of the new one are set up.
    StopKeyEffects();
    InitKeyEffects();
}

// The group's own positive maximum, else the nearest ancestor's, else 0.
int32 cVQMAutomaton::GroupMaxKph(const cVQMOccupantGroupTemplate& group)
{
    for (const cVQMOccupantGroupTemplate* g = &group; g; g = g->GetParent())
        if (g->mMaxKph > 0)
            return g->mMaxKph;
    return 0;
}

cVQMAutomaton* cVQMAutomaton::GetCollidingAutomaton(float)
{
    return nullptr;
}

void cVQMAutomaton::RecalculateLeaders() {}

// Compares within a tolerance on each component; a NaN fails the comparison, so it does not count
// as uninitialised.
bool cVQMAutomaton::IsUninitVector(const cQ3DVector3& vector)
{
    constexpr float kTolerance = 0.0001f;
    return std::fabs(vector.x - kUninit3DVector.x) <= kTolerance &&
           std::fabs(vector.y - kUninit3DVector.y) <= kTolerance &&
           std::fabs(vector.z - kUninit3DVector.z) <= kTolerance;
}

namespace
{
struct tAutomatonFlagText
{
    uint32 flag;
    const char* text;
};

// Texts are appended in the order of these rows; a flag without a row does not show in the debug
// text.
constexpr tAutomatonFlagText kAutomatonFlagTexts[] = {
    {cVQMAutomaton::kFlagMarkedForRemove, " (remove)"},
    {cVQMAutomaton::kFlagSelfControlling, " (self control)"},
    {cVQMAutomaton::kFlagReachedDestination, " (reached dest)"},
    {cVQMAutomaton::kFlagCollide, " (collide)"},
    {cVQMAutomaton::kFlagStopLight, " (stop light)"},
    {cVQMAutomaton::kFlagStopped, " (stopped)"},
    {cVQMAutomaton::kFlagSpecialRoute, " (special route)"},
    {cVQMAutomaton::kFlagEmergency, " (Emergency!)"},
    {cVQMAutomaton::kFlagIdle, " (idle)"},
    {cVQMAutomaton::kFlagRepathing, " (repathing)"},
    {cVQMAutomaton::kFlagTeleporting, " (teleporting)"},
    {cVQMAutomaton::kFlagIgnoreLights, " (ignore lights)"},
    {cVQMAutomaton::kFlagIgnoreSpeedLimit, " (ignore speed limit)"},
    {cVQMAutomaton::kFlagIgnorePaths, " (ignore paths)"},
    {cVQMAutomaton::kFlagIgnoreAttractors, " (ignore attractors)"},
    {cVQMAutomaton::kFlagIgnoreRoads, " (ignore roads)"},
    {cVQMAutomaton::kFlagAvoidLots, " (avoid lots)"},
    {cVQMAutomaton::kFlagAvoidRoads, " (avoid roads)"},
};
} // namespace

// The text lives in a member that each call rebuilds, so the returned reference shows the latest
// call's text. Copy it to keep it.
const cJXString& cVQMAutomaton::GetDebugFlagsText() const
{
    mDebugFlagsText = cJXString();
    for (const tAutomatonFlagText& entry : kAutomatonFlagTexts)
        if (CheckAutomataFlag(entry.flag))
            mDebugFlagsText.Append(cJXString(entry.text));
    if (WL::spLotManager && WL::spCity && IsPlaceablePosition(mPosition))
    {
        // Only positions within the city's bounds are looked up for a lot; the far edges are
        // already outside.
        const bool inside = mPosition.x >= 0.0f && mPosition.z >= 0.0f && mPosition.x < WL::spCity->SizeX() &&
                            mPosition.z < WL::spCity->SizeZ();
        const int cellX = CellOfCoordinate(mPosition.x);
        const int cellZ = CellOfCoordinate(mPosition.z);
        if (inside && WL::spLotManager->GetLot(cellX, cellZ, false))
            mDebugFlagsText.Append(cJXString(" [ON LOT]"));
    }
    return mDebugFlagsText;
}

const cJXString& cVQMAutomaton::GetDebugExtraText() const
{
    // GetBehavior is not const, hence the cast. An empty stack prints state 0.
    const uint32 type = const_cast<cVQMAutomaton*>(this)->GetBehavior();
    mDebugExtraText.Sprintf("State: %d  ", int(type));
    return mDebugExtraText;
}
