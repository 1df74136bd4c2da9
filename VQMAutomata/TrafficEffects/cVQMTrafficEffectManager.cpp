/*
 * Keeps the list of squares where traffic is held back, ages them and tells which kinds of square
 * cover a cell. Both ways of creating an effect go through Append and return a pointer into the
 * list, which StopEffect later matches by address, so elements must stay in place while they live.
 * Update drops expired effects and moves the others after their occupants. ShutdownEffect runs
 * before an effect leaves the list, so that controllers added for an accident are removed with it.
 */
#include "VQMAutomata/TrafficEffects/cVQMTrafficEffectManager.h"

#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMAutomata/Controllers/cIVQMAutomataControllerManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Utility/VQMRect.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <iterator>

namespace
{
cIVQMAutomataControllerManager* CityControllerManager()
{
    cIVQMCity* city = WL::City();
    return city ? city->GetAutomataControllerManager() : nullptr;
}
} // namespace

cVQMTrafficEffectManager::cVQMTrafficEffectManager() = default;

cVQMTrafficEffectManager::~cVQMTrafficEffectManager()
{
    Shutdown();
}

cVQMTrafficEffect& cVQMTrafficEffectManager::Append(int x, int z, int radius, cIVQMOccupant* occupant,
                                                    uint32 remaining)
{
    cVQMTrafficEffect& effect = mEffects.emplace_back();
    // The radius goes first, because SetCentre derives both squares from it.
    effect.SetRadius(uint32(radius));
    effect.SetCentre(x, z);
    effect.mpOccupant = occupant;
    effect.mRemaining = remaining;
    return effect;
}

cVQMTrafficEffect* cVQMTrafficEffectManager::CreateAccident(cIVQMOccupant* occupant, int radius,
                                                            uint32 lifetimeMs)
{
    VQMRect<int> cells;
    if (occupant)
        occupant->GetBoundingCityCells(cells);
    // The centre is the middle of the occupant's cells, rounded by integer division: cells 10 to
    // 13 give 23 / 2 = 11.
    cVQMTrafficEffect& effect =
        Append((cells.x1 + cells.x2) / 2, (cells.z1 + cells.z2) / 2, radius, occupant, lifetimeMs);
    cIVQMAutomataControllerManager* controllers = CityControllerManager();
    if (occupant && controllers)
    {
        float position[3] = {};
        occupant->GetPosition(position);
        effect.mbControllers = controllers->AddControllersFromOccupantGroup(
            cJXString(kTrafficAccidentControllerGroupName), occupant, position);
    }
    return &effect;
}

cVQMTrafficEffect* cVQMTrafficEffectManager::CreateEffect(int x, int z, int radius, cIVQMOccupant* occupant)
{
    return &Append(x, z, radius, occupant, cVQMTrafficEffect::kNoEnd);
}

void cVQMTrafficEffectManager::ShutdownEffect(cVQMTrafficEffect& effect)
{
    // Controllers are removed by occupant, so this must happen before the reference is dropped.
    // Clearing the flag keeps a second call from removing them again.
    if (effect.mbControllers && effect.mpOccupant)
    {
        if (cIVQMAutomataControllerManager* controllers = CityControllerManager())
            controllers->RemoveControllers(effect.mpOccupant);
        effect.mbControllers = false;
    }
    effect.mpOccupant = nullptr;
    effect.mRemaining = 0;
}

void cVQMTrafficEffectManager::StopEffect(cVQMTrafficEffect* effect)
{
    // A pointer that matches no element changes nothing. The return after the erase matters, as
    // the iterator is no longer valid.
    for (auto each = mEffects.begin(); each != mEffects.end(); ++each)
        if (&*each == effect)
        {
            ShutdownEffect(*each);
            mEffects.erase(each);
            return;
        }
}

void cVQMTrafficEffectManager::Shutdown()
{
    for (cVQMTrafficEffect& effect : mEffects)
        ShutdownEffect(effect);
    mEffects.clear();
}

void cVQMTrafficEffectManager::Update()
{
    const uint32 now = mTimer.GetElapsedTime();
    if (now < mNextUpdate)
        return;
    mNextUpdate = now + kUpdateIntervalMs;
    // Measured from the last update that did work, so calls turned away by the interval lose no
    // time.
    const uint32 elapsed = now - mLastUpdate;
    for (auto each = mEffects.begin(); each != mEffects.end();)
        each = UpdateEffect(*each, elapsed) ? std::next(each) : mEffects.erase(each);
    mLastUpdate = now;
}

bool cVQMTrafficEffectManager::UpdateEffect(cVQMTrafficEffect& effect, uint32 elapsed)
{
    // Testing before subtracting keeps the unsigned time from wrapping. With 500 left and 500
    // elapsed the effect stays at 0 and ends at the next update that measures any time.
    if (effect.mRemaining < elapsed)
    {
        ShutdownEffect(effect);
        return false;
    }
    // An effect without end keeps its mark however long it lasts.
    if (effect.mRemaining != cVQMTrafficEffect::kNoEnd)
        effect.mRemaining -= elapsed;
    FollowOccupant(effect);
    return true;
}

void cVQMTrafficEffectManager::FollowOccupant(cVQMTrafficEffect& effect)
{
    cIVQMCity* city = WL::City();
    if (!effect.mpOccupant || !city)
        return;
    float position[3] = {};
    effect.mpOccupant->GetPosition(position);
    int x = 0;
    int z = 0;
    city->PositionToCell(position[0], position[2], x, z);
    if (x != effect.mX || z != effect.mZ)
        effect.SetCentre(x, z);
}

// Bits from overlapping effects are combined. The inner square lies within the outer, so with
// radius 2 around x = 10 a cell at x = 11 on the centre row gets both bits and one at x = 12 just
// the outer.
int cVQMTrafficEffectManager::GetPopulateFlags(int x, int z) const
{
    int flags = 0;
    for (const cVQMTrafficEffect& effect : mEffects)
    {
        if (effect.IsInInner(x, z))
            flags |= kInInnerRect;
        if (effect.IsInOuter(x, z))
            flags |= kInOuterRect;
    }
    return flags;
}

bool cVQMTrafficEffectManager::GetMostRecentAccidentLocation(VQMPoint<int>& cell) const
{
    if (mEffects.empty())
        return false;
    // Append adds at the back, so the last element is the newest still in the list.
    cell = {mEffects.back().mX, mEffects.back().mZ};
    return true;
}
