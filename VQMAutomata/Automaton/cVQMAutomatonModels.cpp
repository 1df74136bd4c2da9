/*
 * Keeps the automaton's model instances, the keys they were made from, and what hangs on the first
 * model: radius, effects, lighting and ghost. Models come in through LoadModels, AddModelInstance
 * or ReplaceModelInstance, and an animation is played by swapping the first model for another.
 * Entries of mModels and mModelKeys are matched by index, so both lists change together. A shown
 * automaton is taken out of the renderer while its models change and put back afterwards, and
 * InitLighting then points the lighting at whichever model is first.
 */
#include "VQMAutomata/Automaton/cVQMAutomaton.h"

#include "Q3DLib/Q3DGeometry.h"
#include "Q3DLib/VQMDrawTypes.h"
#include "Q3DLib/cQ3DBoundingBox.h"
#include "Q3DLib/cQ3DModelInstanceAnimated.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/Renderer/cIVQMLightingManager.h"
#include "VQMAutomata/Catalog/cVQMOccupantGroupTemplate.h"
#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMAutomata/Scripts/cIVQMAutomataScriptSystem.h"
#include "VQMAutomata/States/tAutomataStatePlayerDrive.h"
#include "VQMLib/Drawing/cIVQMViewUtilities.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

#include <algorithm>
#include <cmath>

// The automaton's models: loading, swapping for animations, lighting.

namespace
{
constexpr float kMaxAutomatonRadius = 32.0f;
constexpr int kLoadedModelProperties = 3;
constexpr int kAddedModelProperties = 1;
constexpr uint32 kPropAuxiliaryModels = 0xCC21420D;
constexpr uint32 kPropAnimationGroups = 0xAA1DD396;
constexpr uint32 kPropAuxiliaryModelKeys[] = {0x09C80417, 0xC9E69AF6, 0xEC214180};
// Models of this type that do not exist are looked for as the other type.
constexpr uint32 kFallbackFromModelType = 0x29A5D1EC;
constexpr uint32 kFallbackToModelType = 0x5AD0E817;

bool IsAuxiliarySpecifier(uint32 value)
{
    // Both ends count. LoadAuxiliaryModel relies on this check before it turns the specifier into
    // an array index.
    return value >= cVQMAutomaton::kAuxiliaryModel1 && value <= cVQMAutomaton::kAuxiliaryModel3;
}

// A paused simulation stops animations, except an emergency pause.
bool AreAnimationsHeld()
{
    // Without a simulator nothing is held, so animations run.
    cIVQMSimulator* simulator = WL::spSimulator;
    return simulator && simulator->IsPaused() && !simulator->IsEmergencyPaused();
}
} // namespace

bool cVQMAutomaton::GetTransform(cQ3DTransform& transform)
{
    if (mModels.empty())
        return false;
    // The first model speaks for the others; without models the caller's transform is left alone.
    mModels.front()->GetTransform(transform);
    return true;
}

bool cVQMAutomaton::MakeModelInstance(const cHBPersistResourceKey& key, cIQ3DModelInstanceAnimated** out)
{
    return GetAnimatedModelFromResourceKey(key, out);
}

int cVQMAutomaton::CurrentZoom()
{
    int zoom = 0;
    int rotation = 0;
    if (WL::spViewUtilities)
        WL::spViewUtilities->GetZoomAndRotation(zoom, rotation);
    // The result indexes the lighting threshold tables, so it has to stay within 0 to kZoomLevels
    // - 1. Without view utilities it is 0.
    return std::clamp(zoom, 0, kZoomLevels - 1);
}

void cVQMAutomaton::PrepareModelInstance(cIQ3DModelInstanceAnimated* instance, int properties)
{
    // The cast picks the occupant base of this object, as the automaton has several bases.
    instance->SetOwner(static_cast<cIVQMOccupant*>(this));
    instance->SetProperties(properties);
    if (WL::spViewUtilities)
    {
        int zoom = 0;
        int rotation = 0;
        WL::spViewUtilities->GetZoomAndRotation(zoom, rotation);
        instance->SetZoomAndRotation(zoom, rotation);
    }
    // Placed at the automaton's present position and heading, so a model swapped in midway does
    // not appear elsewhere.
    PositionModelInstance(instance);
}

void cVQMAutomaton::AddModelResourceKey(const cHBPersistResourceKey& key)
{
    // An instance of 0 means that no primary key is set. The first key added becomes the primary
    // one, which PlayAnim later counts its offsets from.
    if (mPrimaryModelKey.instance == 0)
    {
        mPrimaryModelKey = key;
        mCurrentModelInstance = key.instance;
    }
    mModelKeys.push_back(key);
}

void cVQMAutomaton::TakeRadiusFrom(cIQ3DModelInstanceAnimated& model)
{
    // Half its length along its own axis, before it is turned.
    cQ3DBoundingBox bounds;
    model.GetWorldBounds(bounds);
    // Bounds from z = -5 to z = 7 give a radius of 6; a model 100 long would give 50 and is held
    // to 32.
    mfRadius = std::min(kMaxAutomatonRadius, (bounds.maximum.z - bounds.minimum.z) / 2.0f);
}

bool cVQMAutomaton::LoadModels()
{
    // Loading again is harmless: models already present are kept as they are.
    if (!mModels.empty())
        return true;
    // UnloadModels empties the key list but leaves the primary key, from which the list is started
    // again here.
    if (mModelKeys.empty() && mPrimaryModelKey.instance != 0)
        mModelKeys.push_back(mPrimaryModelKey);
    for (const cHBPersistResourceKey& key : mModelKeys)
    {
        cJXAutoRefCount<cIQ3DModelInstanceAnimated> model;
        if (!MakeModelInstance(key, reinterpret_cast<cIQ3DModelInstanceAnimated**>(model.AsPPVoidParam())) ||
            !model)
            return false;
        // Only the first model sets the radius. It has to be measured before PrepareModelInstance
        // turns it, or the z extent would no longer be its length.
        if (mModels.empty())
            TakeRadiusFrom(*model);
        // Unseen until placed in the renderer.
        model->SetOpacity(true, 0.0f);
        PrepareModelInstance(model, kLoadedModelProperties);
        mModels.push_back(model);
    }
    const bool loaded = !mModels.empty();
    // Has to wait until the loop is done: AddModelInstance appends to mModelKeys, which would
    // invalidate the loop's iterators.
    LoadListedAuxiliaryModels();
    UpdateOpacity(0.0f);
    InitLighting();
    return loaded;
}

void cVQMAutomaton::LoadListedAuxiliaryModels()
{
    std::vector<uint32> listed;
    cKZPropertyHelp::GetPropertyValue(AsPropertyHolder(), kPropAuxiliaryModels, listed);
    for (uint32 value : listed)
    {
        cIQ3DModelInstanceAnimated* auxiliary = nullptr;
        // LoadAuxiliaryModel hands out a counted reference. It is given back at once, as mModels
        // holds its own.
        if (IsAuxiliarySpecifier(value) && LoadAuxiliaryModel(AuxiliaryModelSpecifier(value), &auxiliary))
            auxiliary->Release();
    }
}

// Adds the model whose key the automaton's properties name for this specifier. When out is given,
// it receives null on failure and otherwise a reference that the caller must release.
bool cVQMAutomaton::LoadAuxiliaryModel(AuxiliaryModelSpecifier specifier, cIQ3DModelInstanceAnimated** out)
{
    if (out)
        *out = nullptr;
    cHBPersistResourceKey key;
    if (!IsAuxiliarySpecifier(specifier) ||
        !cKZPropertyHelp::GetPropertyValue(AsPropertyHolder(), kPropAuxiliaryModelKeys[specifier - 1], key))
        return false;
    const size_t before = mModels.size();
    // The size is compared as well, so that back() below is sure to be the model just added.
    if (!AddModelInstance(key) || mModels.size() == before)
        return false;
    if (out)
    {
        *out = mModels.back();
        (*out)->AddRef();
    }
    return true;
}

bool cVQMAutomaton::AddModelInstance(const cHBPersistResourceKey& key)
{
    if (key.instance == 0)
        return false;
    if (mPrimaryModelKey.instance == 0)
    {
        mPrimaryModelKey = key;
        mCurrentModelInstance = key.instance;
    }
    // Read once before the renderer is touched, so that the same answer decides both the removal
    // and the return.
    const bool shown = IsOccupantFlagSet(kFlagShown);
    if (shown)
        PlaceInRenderer(false);
    cJXAutoRefCount<cIQ3DModelInstanceAnimated> model;
    const bool made =
        MakeModelInstance(key, reinterpret_cast<cIQ3DModelInstanceAnimated**>(model.AsPPVoidParam())) &&
        model;
    if (made)
    {
        // An automaton given its model before Init skips the load that
        // would measure it: without a radius a train's cars cannot space
        // themselves along the rails.
        if (mModels.empty())
            TakeRadiusFrom(*model);
        PrepareModelInstance(model, kAddedModelProperties);
        // Model and key are appended together to keep the two lists in step.
        mModels.push_back(model);
        mModelKeys.push_back(key);
    }
    // Put back even when no model was made, so a failed addition does not hide the automaton.
    if (shown)
        PlaceInRenderer(true);
    InitLighting();
    return made;
}

// The key goes with its model, so that a save does not bring back a model
// that was only played for a while.
bool cVQMAutomaton::DetachEffectsFromPrimary()
{
    // Effects that sit on another model, or on none, are left alone. The result tells
    // ReplaceModelInstance whether it has to attach them again.
    if (mModels.empty() || RegEffects().GetModel() != static_cast<cIQ3DModelInstance*>(mModels.front()))
        return false;
    DetachEffectsFromModel();
    return true;
}

// The effects stay off the models from now on.
bool cVQMAutomaton::RemoveModelInstance(cIQ3DModelInstanceAnimated* instance)
{
    DetachEffectsFromPrimary();
    const bool shown = IsOccupantFlagSet(kFlagShown);
    if (shown)
        PlaceInRenderer(false);
    // The lighting lets go of the model before the list drops its reference to it.
    if (instance && mLightingProcessor.GetModel() == static_cast<cIQ3DModelInstance*>(instance))
        mLightingProcessor.SetModel(nullptr);
    // Walks from the back, so that erasing an entry does not shift those still to be visited.
    for (size_t index = mModels.size(); index-- > 0;)
    {
        if (mModels[index] != instance)
            continue;
        mModels.erase(mModels.begin() + std::ptrdiff_t(index));
        // The key list may be shorter than the model list, hence the check.
        if (index < mModelKeys.size())
            mModelKeys.erase(mModelKeys.begin() + std::ptrdiff_t(index));
    }
    // An automaton left without models stays out of the renderer.
    if (shown && !mModels.empty())
        PlaceInRenderer(true);
    InitLighting();
    return true;
}

// Swaps the given model for one made from key, or appends the new one if the given model is not
// held. The primary key is left untouched, which lets PlayAnim find its way back to the base
// model. If no model can be made, the old one stays in place.
bool cVQMAutomaton::ReplaceModelInstance(cIQ3DModelInstanceAnimated* instance,
                                         const cHBPersistResourceKey& key)
{
    // Only the instance part is compared, so asking again for the animation already playing does
    // not restart it.
    if (key.instance == mCurrentModelInstance)
        return true;
    mCurrentModelInstance = key.instance;
    const bool effectsDetached = DetachEffectsFromPrimary();
    const bool shown = IsOccupantFlagSet(kFlagShown);
    if (shown)
        PlaceInRenderer(false);
    cJXAutoRefCount<cIQ3DModelInstanceAnimated> model;
    auto** slot = reinterpret_cast<cIQ3DModelInstanceAnimated**>(model.AsPPVoidParam());
    // Follows the type that was really used, so that the key stored below matches the model even
    // after the fallback.
    cHBPersistResourceKey madeKey = key;
    if (!MakeModelInstance(key, slot) && key.type == kFallbackFromModelType)
    {
        madeKey.type = kFallbackToModelType;
        MakeModelInstance(madeKey, slot);
    }
    if (model)
    {
        PrepareModelInstance(model, kAddedModelProperties);
        const auto held = std::find(mModels.begin(), mModels.end(), instance);
        if (held == mModels.end())
        {
            mModels.push_back(model);
            mModelKeys.push_back(madeKey);
        }
        else
        {
            // Done before the slot is overwritten, which drops the list's reference to the old
            // model.
            if (mLightingProcessor.GetModel() == static_cast<cIQ3DModelInstance*>(instance))
                mLightingProcessor.SetModel(nullptr);
            const size_t index = size_t(held - mModels.begin());
            *held = model;
            if (index < mModelKeys.size())
                mModelKeys[index] = madeKey;
        }
    }
    if (shown)
        PlaceInRenderer(true);
    // The effects move to whatever is now the first model, but only if they were on the first one
    // before.
    if (effectsDetached && !mModels.empty())
        RegEffects().SetModel(mModels.front());
    InitLighting();
    return true;
}

bool cVQMAutomaton::UnloadModels()
{
    if (IsOccupantFlagSet(kFlagShown))
        PlaceInRenderer(false);
    // Released ahead of the list, so that the lighting does not outlast the models it points to.
    mLightingProcessor.SetModel(nullptr);
    mModels.clear();
    mModelKeys.clear();
    InitLighting();
    return true;
}

void cVQMAutomaton::PositionModelInstance(cIQ3DModelInstanceAnimated* instance)
{
    cQ3DTransform transform;
    instance->GetTransform(transform);
    // Turns the model's z axis along the heading, the same axis that TakeRadiusFrom takes as its
    // length.
    nQ3D::AlignZToDirWithYUp(mOrientation, transform.rotation);
    transform.translation = mPosition;
    // Marks the two parts set here as present and leaves the other bits as the model had them.
    transform.partMask |= cQ3DTransform::kRotation | cQ3DTransform::kTranslation;
    instance->SetTransform(transform);
}

bool cVQMAutomaton::PlayAnim(const cHBPersistResourceKey& key)
{
    if (key.instance != 0 && !mModels.empty())
        ReplaceModelInstance(mModels.front(), key);
    return true;
}

// Offset 0 shows the base model again.
bool cVQMAutomaton::PlayAnim(uint32 offset)
{
    // The offset counts from the primary key, not from the model now shown, so animations do not
    // add up: a primary instance of 0x1000 with offset 0x20 gives 0x1020 whatever played before.
    if (mPrimaryModelKey.instance != 0 && !mModels.empty())
        ReplaceModelInstance(mModels.front(), {mPrimaryModelKey.type, mPrimaryModelKey.group,
                                               mPrimaryModelKey.instance + offset});
    return true;
}

bool cVQMAutomaton::PlayAnimByName(const cJXString& name)
{
    // A name that is not found gives offset 0, which shows the base model.
    return PlayAnim(GetAnimOffsetByName(name));
}

uint32 cVQMAutomaton::GetAnimOffsetByName(const cJXString& name)
{
    cIVQMAutomataScriptSystem* scripts = AutomataScriptSystem();
    std::vector<uint32> groups;
    if (!scripts || !cKZPropertyHelp::GetPropertyValue(AsPropertyHolder(), kPropAnimationGroups, groups))
        return 0;
    // Groups are tried in the order the property lists them, and the first that knows the name
    // wins.
    for (uint32 id : groups)
    {
        const cVQMOccupantGroupTemplate* group = scripts->GetAutomataGroup(id);
        uint32 offset = 0;
        if (group && group->GetAnimOffset(name, offset))
            return offset;
    }
    return 0;
}

bool cVQMAutomaton::SetZoomAndRotation(int zoom, int rotation)
{
    for (auto& model : mModels)
        model->SetZoomAndRotation(zoom, rotation);
    return true;
}

bool cVQMAutomaton::SetTransform(const cQ3DTransform& transform)
{
    for (auto& model : mModels)
        model->SetTransform(transform);
    return !mModels.empty();
}

cIQ3DModelInstanceAnimated* cVQMAutomaton::GetModelInstance()
{
    return mModels.empty() ? nullptr : mModels.front();
}

cHBPersistResourceKey cVQMAutomaton::GetModelResourceKey(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= mModelKeys.size())
        return {};
    return mModelKeys[static_cast<size_t>(index)];
}

void cVQMAutomaton::UpdateAnimation(float dt)
{
    if (AreAnimationsHeld())
        return;
    for (auto& model : mModels)
        model->DoAutoFrameUpdate(dt);
    // Checked after the frames have advanced. Frames count from 0, so with 10 frames the end is
    // reached at frame 9.
    if (!mCallbacks.empty() && !mModels.empty() &&
        mModels.front()->GetFrame() >= mModels.front()->GetFrameCount() - 1)
        SendCallbackMessage(kEventAnimationEnded, 0);
    mfCallbackTimer += dt;
}

// Brings the lighting in line with the first model and has to follow a change of mModels. A model
// already set is kept; no model, the no-lighting flag or a refused model leaves the processor
// empty.
void cVQMAutomaton::InitLighting()
{
    cIQ3DModelInstance* primary = mModels.empty() ? nullptr : mModels.front()->AsModelInstance();
    const bool wanted = primary && !CheckAutomataFlag(kFlagNoLighting);
    if (wanted && mLightingProcessor.GetModel() == primary)
        return;
    if (wanted && mLightingProcessor.SetModel(primary))
        return;
    if (mLightingProcessor.GetModel())
        mLightingProcessor.SetModel(nullptr);
}

bool cVQMAutomaton::NeedsRelight(int zoom) const
{
    // The zoom has to be a valid table index, as CurrentZoom makes sure. Each axis of the heading
    // has its own limit.
    const cQ3DVector3& turn = kfMinOrientationChangeForLightingUpdate[zoom];
    const cQ3DVector3 turned = mOrientation - mLastLitOrientation;
    if (std::fabs(turned.x) > turn.x || std::fabs(turned.y) > turn.y || std::fabs(turned.z) > turn.z)
        return true;
    const cQ3DVector3 moved = mPosition - mLastLitPosition;
    // Compared as a square, which saves the root: a move of 3 in x and 4 in z counts as 25.
    return moved.x * moved.x + moved.y * moved.y + moved.z * moved.z >
           kfMinPositionChangeSquareForLightingUpdate[zoom];
}

void cVQMAutomaton::UpdateLighting()
{
    cIVQMLightingManager* lighting = WL::spLightingManager;
    if (!lighting || CheckAutomataFlag(kFlagNoLighting) || !mLightingProcessor.GetModel())
        return;
    if (!NeedsRelight(CurrentZoom()))
        return;
    mLightingProcessor.LightModel(VQMCityVertexLighting(lighting), false);
    // Remembered only when the model was really relit, so small moves add up until they pass the
    // limit.
    mLastLitPosition = mPosition;
    mLastLitOrientation = mOrientation;
}

bool cVQMAutomaton::CanHaveGhost() const
{
    const uint32 type = GetType();
    return type != cIVQMOccupant::kTypePedestrian && type != cIVQMOccupant::kTypeWatercraft;
}

// Tells whether this automaton is in the same occupant manager cell as the one the player drives.
// Without a player drive state, or without the occupant manager, the answer is no.
bool cVQMAutomaton::StandsWithPlayerDriven()
{
    auto* driven = dynamic_cast<cVQMAutomaton*>(cVQMAutomataManager::GetPlayerDrivenAutomaton());
    auto* drive =
        driven ? tAutomataState::As<tAutomataStatePlayerDrive>(
                     driven->FindState(tAutomataState::kTypePlayerDrive), tAutomataState::kTypePlayerDrive)
               : nullptr;
    if (!drive || !WL::spOccupantManager)
        return false;
    int x = 0;
    int z = 0;
    WL::spOccupantManager->PositionToOccupantManagerCell(mPosition.x, mPosition.z, x, z);
    return x == drive->cellX && z == drive->cellZ;
}

bool cVQMAutomaton::GhostsWanted() const
{
    cIVQMAutomataManager* vehicles = WL::spVehicleManager;
    return sbGhostModelsEnabled && vehicles && vehicles->IsDrivingMode() && CanHaveGhost();
}

bool cVQMAutomaton::InitGhostOf(cVQMGhostModel& ghost, size_t index)
{
    if (mModelKeys.size() <= index || !CanHaveGhost())
        return false;
    ghost.Remove();
    cJXAutoRefCount<cIQ3DModelInstanceAnimated> copy;
    // The ghost is a second instance made from the same key, so the real model stays untouched.
    if (!MakeModelInstance(mModelKeys[index],
                           reinterpret_cast<cIQ3DModelInstanceAnimated**>(copy.AsPPVoidParam())) ||
        !copy)
        return false;
    ghost.Show(copy,
               index < mModels.size() ? static_cast<cIQ3DModelInstanceAnimated*>(mModels[index]) : nullptr);
    return true;
}

// Called again and again to keep a ghost in step: removes it when ghosts are not wanted, makes it
// when missing, and otherwise moves it after its model.
bool cVQMAutomaton::UpdateGhostOf(cVQMGhostModel& ghost, size_t index, float heightsBack)
{
    if (!GhostsWanted())
    {
        ghost.Remove();
        return true;
    }
    if (mModels.size() <= index)
        return true;
    // The player's cell matters only for making a ghost; one that exists goes on following outside
    // it. A new ghost first follows on the next call.
    if (!ghost.GetModel())
        return !StandsWithPlayerDriven() || InitGhostOf(ghost, index);
    ghost.Follow(*mModels[index], heightsBack);
    return true;
}

bool cVQMAutomaton::InitGhostModel()
{
    return InitGhostOf(mGhost, 0);
}

bool cVQMAutomaton::ShutdownGhostModel()
{
    mGhost.Remove();
    return true;
}

bool cVQMAutomaton::UpdateGhostModel()
{
    if (!GhostsWanted())
        return ShutdownGhostModel();
    return UpdateGhostOf(mGhost, 0, kGhostHeightsBack);
}
