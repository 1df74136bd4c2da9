/*
 * Sets a vehicle up, takes it down and adds its own work to what the traffic automaton base does.
 * Construction draws a default speed from the tuning, Init draws the path offset and may switch
 * the headlights on, and Shutdown drops the light models, blur copies and path pieces the vehicle
 * holds. The animation and state ticks run the base and add blur, the headlight countdown, pulling
 * over and plummeting. Collision and leader queries go to the manager that
 * GetTrafficAutomataManager picks.
 */
#include "VQMAutomata/Vehicles/cVQMVehicle.h"

#include "VQM000App/Renderer/cIVQMLightingManager.h"
#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMAutomata/Managers/cVQMTrafficAutomataManager.h"
#include "VQMAutomata/States/tAutomataState.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <string>

namespace
{
// The settings every vehicle starts from; the vehicle manager may change them.
constexpr bool kVehiclesCollideByDefault = true;
constexpr bool kVehicleHeadlightsByDefault = false;

int32 RandomWholeKph(uint32 low, uint32 high)
{
    // The tuning may give the bounds in either order: 50 and 30 lead to a draw with 30 and 51.
    const int32 lowest = int32(std::min(low, high));
    const int32 highest = int32(std::max(low, high));
    return cVQMAutomaton::sRandom.RandomSint32RangeUniform(lowest, highest + 1);
}
} // namespace

cVQMVehicle::cVQMVehicle(cVQMTrafficAutomataManager* manager, const cHBPersistResourceKey& modelKey)
    : cVQMTrafficAutomaton(manager, modelKey), mpVehicleManager(manager)
{
    const cVQMAutomataTuningParams& tuning = cVQMAutomataManager::sTuningParams;
    mfDefaultSpeed =
        float(RandomWholeKph(tuning.mVehicleSpeedLow, tuning.mVehicleSpeedHigh)) * kKphToMetresPerMs;
    mSpeedTween.SetDesired(mfDefaultSpeed, 0.0f);
}

cVQMVehicle::~cVQMVehicle()
{
    ClearPathHistory();
}

void* cVQMVehicle::operator new(std::size_t size)
{
    // A derived class of another size inherits this operator, and its blocks come from the general
    // allocator.
    if (size != sizeof(cVQMVehicle))
        return ::operator new(size);
    if (void* block = std::malloc(size))
        return block;
    throw std::bad_alloc();
}

// The destructor is virtual, so the size is that of the object's real class and repeats the choice
// made in operator new. Both tests must stay the same, or a block would go back to the wrong
// allocator.
void cVQMVehicle::operator delete(void* block, std::size_t size)
{
    if (size == sizeof(cVQMVehicle))
        std::free(block);
    else
        ::operator delete(block);
}

bool cVQMVehicle::QueryInterface(uint32 iid, void** out)
{
    if (iid != kCLSID || !out)
        return cVQMTrafficAutomaton::QueryInterface(iid, out);
    *out = this;
    AddRef();
    return true;
}

bool cVQMVehicle::Init()
{
    // A repeated call neither draws a new path offset nor touches the headlights.
    if (IsInitialized())
        return true;
    SetAutomataFlag(kFlagCollide, kVehiclesCollideByDefault);
    RecalculatePathOffset();
    const bool initialised = cVQMTrafficAutomaton::Init();
    const cIVQMLightingManager* lighting = WL::spLightingManager;
    if (kVehicleHeadlightsByDefault || (lighting && lighting->IsNight()))
        ShowHeadlights(true, false);
    return initialised;
}

bool cVQMVehicle::Shutdown()
{
    // The result is only kept here, so the vehicle's own references are dropped even when the base
    // reports false.
    const bool done = cVQMTrafficAutomaton::Shutdown();
    for (cJXAutoRefCount<cIQ3DModelInstanceAnimated>& light : mpHeadlights)
        light = nullptr;
    ClearPathHistory();
    RemoveMotionBlurCopies();
    return done;
}

void cVQMVehicle::ClearPathHistory()
{
    mPathHistory.clear();
}

void cVQMVehicle::RecalculatePathOffset()
{
    const float* range = cVQMAutomataManager::sTuningParams.mfVehiclePathOffset;
    mfPathOffset = float(sRandom.RandomDoubleRangeUniform(range[0], range[1]));
}

cVQMTrafficAutomataManager* cVQMVehicle::GetTrafficAutomataManager()
{
    if (mpVehicleManager)
        return mpVehicleManager;
    // Null when there is no city manager or it is of another type, which is why the callers test
    // the result.
    return dynamic_cast<cVQMTrafficAutomataManager*>(WL::spVehicleManager);
}

cVQMAutomaton* cVQMVehicle::GetCollidingAutomaton(float margin)
{
    cVQMTrafficAutomataManager* manager = GetTrafficAutomataManager();
    return manager ? manager->GetCollidingAutomaton(this, margin) : nullptr;
}

void cVQMVehicle::RecalculateLeaders()
{
    if (cVQMTrafficAutomataManager* manager = GetTrafficAutomataManager())
        manager->RecalculateLeaders(this);
}

bool cVQMVehicle::HandlePlayerDriveCommand(ePlayerDriveCommand command, bool pressed)
{
    return cVQMAutomaton::HandlePlayerDriveCommand(command, pressed);
}

bool cVQMVehicle::DoAnimationTick(uint32 tickCount, float dt)
{
    if (CheckAutomataFlag(kFlagMotionBlur))
        UpdateMotionBlur(dt);
    // The result is held back: headlights and ghost model are still updated in a frame where the
    // base returns false.
    const bool alive = cVQMTrafficAutomaton::DoAnimationTick(tickCount, dt);
    CountDownHeadlights(dt);
    UpdateGhostModel();
    return alive;
}

bool cVQMVehicle::DoStateTick(float dt)
{
    // The base goes first and true from it ends the tick. The state is read afterwards, so a
    // change the base makes to it counts at once.
    if (cVQMTrafficAutomaton::DoStateTick(dt))
        return true;
    const tAutomataState* top = GetState();
    if (top && top->type == kStatePullOver)
        return DoPullOverTick(dt);
    if (top && top->type == kStatePlummet)
        return DoPlummetTick(dt);
    return false;
}

bool cVQMVehicle::DoBumpedTick(float)
{
    return false;
}

bool cVQMVehicle::DoCollideTick(float dt)
{
    return cVQMAutomaton::DoCollideTick(dt);
}

const cJXString& cVQMVehicle::GetDebugExtraText() const
{
    // The traffic text is built into the same string, so it is copied first.
    const std::string base = cVQMTrafficAutomaton::GetDebugExtraText().ToChar();
    // front() on an empty list is undefined, so a vehicle without models shows a default key.
    const cHBPersistResourceKey key = mModelKeys.empty() ? cHBPersistResourceKey{} : mModelKeys.front();
    mDebugExtraText.Sprintf("%s model:0x%16x 0x%16x 0x%16x", base.c_str(), key.type, key.group, key.instance);
    return mDebugExtraText;
}
