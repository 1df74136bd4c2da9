// How a fire burns: its counter moves every fire update, its stage follows
// the counter, it spreads to neighbours and it ends burned down or put out.
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMDisasters/cIVQMDisasterLayer.h"
#include "VQMDisasters/cVQMDisasterInstanceFire.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cVQMActiveFireOccupantFilter.h"
#include "VQMLib/Occupants/cVQMFireOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Weather/cIVQMWeatherSimulator.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// The counter a fire burns down from, whatever the stage widths.
constexpr int64 kBurnDownCounter = 20;
// Each hose on a fire adds this much to the protection's strength.
constexpr int64 kHoseStrength = 4;
// A fire takes up to this long to go out, in milliseconds.
constexpr uint32 kExtinguishDelay = 4000;
} // namespace

// One step of a fire's life. A lost target or a running deadline settles the update early;
// otherwise the counter moves, the stage is worked out from it, and only a fire still below its
// top stage marks its lot and spreads.
void cVQMDisasterInstanceFire::UpdateFire(cVQMFireOccupant* fire)
{
    // KillFire and BurnDownFire drop the list's reference, so fire and target are held until this
    // update returns.
    const cJXAutoRefCount<cVQMFireOccupant> held(fire);
    const cJXAutoRefCount<cIVQMOccupant> target(fire->GetTarget());
    // An object taken out of the city by other means leaves nothing to burn, so the fire ends at
    // once without a burn-down.
    if (!target->IsFlagSet(cIVQMOccupant::kFlagFiled))
    {
        KillFire(fire);
        return;
    }
    // A nonzero deadline means the fire is going out: it no longer grows, shrinks or spreads, and
    // is removed once Extinguish reports 0.
    if (fire->GetExtinguishDeadline() != 0)
    {
        if (fire->Extinguish(Now()) == 0)
            KillFire(fire);
        return;
    }
    // Protection 3 and two hoses make 11, and the counter falls by a random amount that grows with
    // that. At 0 or below the fire gains exactly 1.
    const int64 strength = int64(ProtectionStrength(target)) + kHoseStrength * fire->GetHosed();
    const int64 delta = strength > 0 ? -int64(mRandom.RandomUint32Uniform(uint32(strength) + 1)) : 1;
    const int64 old = fire->GetCounter();
    const int64 counter = old + delta;
    // True when this step takes the counter from below 20 to 20 or more, such as 19 to 20.
    bool crossed = old < kBurnDownCounter && counter > kBurnDownCounter - 1;
    // Only a counter below zero puts the fire out: 2 less 5 is stored as 0 and gets a deadline,
    // while exactly 0 burns on.
    if (counter < 0)
    {
        fire->SetCounter(0);
        ExtinguishFire(fire);
        return;
    }
    // The cap keeps a full counter from wrapping round to 0.
    fire->SetCounter(uint32(std::min<int64>(counter, 0xFFFFFFFF)));
    const uint32 stage = mTuning.StageOfCounter(fire->GetCounter());
    if (stage != fire->GetStage())
    {
        if (stage >= fire->GetMaxStage())
        {
            // A tutorial city keeps its fires at their top stage.
            if (!mbTutorial)
                BurnDownFire(fire);
            return;
        }
        fire->SetStage(stage);
        // After a stage change it is enough that the counter stands at 20 or more, whether or not
        // it passed 20 in this step.
        crossed = counter > kBurnDownCounter - 1;
    }
    // Buildings refresh their lot's condition on each update that gets this far, props only when
    // crossed is set.
    const uint32 type = target->GetType();
    if (type == cIVQMOccupant::kTypeBuilding || (type == cIVQMOccupant::kTypeProp && crossed))
        MarkLot(target, stage, fire->GetMaxStage());
    Spread(fire, stage);
}

// The lot shows its building scorched as the fire nears its top stage.
void cVQMDisasterInstanceFire::MarkLot(cIVQMOccupant* target, uint32 stage, uint32 maxStage)
{
    cIVQMLotManager* lots = WL::spLotManager;
    cIVQMLot* lot = lots ? lots->GetOccupantLot(target) : nullptr;
    if (!lot)
        return;
    // Signed 64-bit sums keep a top stage of 0 or 1 from wrapping below zero. With a top stage of
    // 4, stage 3 sets kScorched2, stage 2 sets kScorched1 and lower stages leave the lot as it is.
    if (int64(stage) >= int64(maxStage) - 1)
        lot->SetCondition(cIVQMLot::kScorched2);
    else if (int64(stage) >= int64(maxStage) - 2)
        lot->SetCondition(cIVQMLot::kScorched1);
}

// A fire spreads with a chance of one in odds: at 4 the draw must be below 0.25. Odds of 0 mean it
// never does, and are tested before the division.
void cVQMDisasterInstanceFire::Spread(cVQMFireOccupant* fire, uint32 stage)
{
    const uint32 odds = mTuning.GetSpreadOdds(stage);
    const double draw = mRandom.RandomDoubleUniform();
    if (odds == 0 || 1.0 / double(odds) <= draw)
        return;
    int32 x = 0;
    int32 z = 0;
    ChooseSpreadCell(fire, x, z);
    // The chosen cell may lie outside the city and is then dropped. The new fires aren't forced,
    // so chance and protection still apply, and they inherit this fire's family.
    if (IsCellInCity(x, z))
        IgniteCell(uint32(x), uint32(z), true, false, fire->GetFamily());
}

// Picks a point around the fire's box, widened on both sides by the stage's distance and the
// scaled wind. A box from 100 to 116 with distance 10 and wind 4 gives the range 86 to 130.
void cVQMDisasterInstanceFire::ChooseSpreadCell(cVQMFireOccupant* fire, int32& x, int32& z)
{
    float min[3] = {};
    float max[3] = {};
    fire->GetBoundingBox(min, max);
    const double distance = mTuning.GetSpreadDistance(fire->GetStage());
    float wind[2] = {};
    if (cIVQMWeatherSimulator* weather = WL::spWeatherSim)
        weather->GetAmbientWind(wind);
    const double windX = double(wind[0]) * mTuning.GetWindFactor();
    const double windZ = double(wind[1]) * mTuning.GetWindFactor();
    const double atX =
        mRandom.RandomDoubleRangeGaussianFast(min[0] - (windX + distance), max[0] + (windX + distance));
    const double atZ =
        mRandom.RandomDoubleRangeGaussianFast(min[2] - (windZ + distance), max[2] + (windZ + distance));
    // Preset to a cell that IsCellInCity refuses, for when no city or no usable point is found.
    x = z = -1;
    cIVQMCity* city = WL::City();
    // A point beyond any cell stays outside the city.
    if (city && std::isfinite(atX) && std::isfinite(atZ) && std::fabs(atX) < 1.0e9 && std::fabs(atZ) < 1.0e9)
        city->PositionToCell(float(atX), float(atZ), x, z);
}

// Takes a fire out of the disaster, its location and the city. A fire no longer listed is ignored,
// so a repeated call does no harm.
void cVQMDisasterInstanceFire::KillFire(cVQMFireOccupant* fire)
{
    const auto listed = FindFire(fire);
    if (listed == mFires.end())
        return;
    // Erasing the list entry may drop the last other reference, and the fire is still needed for
    // its removal afterwards.
    const cJXAutoRefCount<cVQMFireOccupant> held(fire);
    PostIgnition(fire, false);
    cIVQMDisasterLayer* layer = WL::spDisasterLayer;
    if (layer && layer->UnregisterDisasterLocationByOccupant(this, fire->GetTarget()))
    {
        // The family's place moves to another of its fires, if any burns.
        cVQMFireOccupant* sibling = nullptr;
        for (const cJXAutoRefCount<cVQMFireOccupant>& other : mFires)
            if (other != fire && other->GetFamily() == fire->GetFamily() && other->GetTarget())
                sibling = sibling ? sibling : other.operator->();
        // The family is forgotten only when its registered place is gone and no sibling can take
        // it over; a later fire of that family would then register anew.
        if (sibling)
            RegisterLocation(sibling->GetTarget(), false);
        else
            mFamilies.erase(fire->GetFamily());
    }
    // Uses the iterator found at the start, so nothing in between may take this fire off mFires.
    mFires.erase(listed);
    if (cIVQMOccupantManager* occupants = WL::spOccupantManager)
        occupants->RemoveOccupant(fire->AsOccupant(), true, 0);
    else
        fire->Shutdown();
}

void cVQMDisasterInstanceFire::KillAllFires()
{
    tFireList fires;
    // With mFires emptied first, a KillFire call that comes back during the removals finds nothing
    // and returns. Locations are then dropped in one go instead of being handed from fire to fire.
    fires.swap(mFires);
    cIVQMOccupantManager* occupants = WL::spOccupantManager;
    for (const cJXAutoRefCount<cVQMFireOccupant>& fire : fires)
    {
        PostIgnition(fire, false);
        if (occupants)
            occupants->RemoveOccupant(fire->AsOccupant(), true, 0);
        else
            fire->Shutdown();
    }
    if (cIVQMDisasterLayer* layer = WL::spDisasterLayer)
        layer->UnregisterDisasterLocations(this);
    mFamilies.clear();
}

// Only sets the deadline; UpdateFire removes the fire later. A fire already going out keeps its
// first deadline, so repeated calls don't prolong it.
bool cVQMDisasterInstanceFire::ExtinguishFire(cVQMFireOccupant* fire)
{
    if (!fire)
        return false;
    // A deadline of 0 would mean none.
    if (fire->GetExtinguishDeadline() == 0)
        fire->Extinguish(std::max<uint32>(Now() + mRandom.RandomUint32Uniform(kExtinguishDelay), 1));
    return true;
}

bool cVQMDisasterInstanceFire::BurnDownFire(cVQMFireOccupant* fire)
{
    if (!fire)
        return false;
    // Taken before KillFire, which shuts the fire down. With the fire already off the list,
    // BurnDownOccupant can't find it again to extinguish.
    const cJXAutoRefCount<cIVQMOccupant> target(fire->GetTarget());
    KillFire(fire);
    if (target)
        BurnDownOccupant(target);
    return true;
}

bool cVQMDisasterInstanceFire::Extinguish(cIVQMOccupant* occupant)
{
    cVQMFireOccupant* fire = occupant ? FindFireOf(occupant) : nullptr;
    return fire && ExtinguishFire(fire);
}

bool cVQMDisasterInstanceFire::BurnDown(cIVQMOccupant* occupant)
{
    cVQMFireOccupant* fire = occupant ? FindFireOf(occupant) : nullptr;
    return fire && BurnDownFire(fire);
}

// Lowers the counter of this disaster's fires in one cell by amount. The result is true in any
// case, even when the cell is outside the city or holds no fire.
bool cVQMDisasterInstanceFire::ExtinguishCell(uint32 x, uint32 z, int32 amount)
{
    cIVQMOccupantManager* occupants = WL::spOccupantManager;
    if (!occupants || !IsCellInCity(x, z))
        return true;
    ilist<cIVQMOccupant*> found;
    const int cell[2] = {int(x), int(z)};
    cJXAutoRefCount<cVQMActiveFireOccupantFilter> active(new cVQMActiveFireOccupantFilter());
    occupants->GetOccupantsByStandardCityCells(found, cell, cell, active, 0xFFFFFFFF);
    // Own references are taken before the found list is released, so the fires stay valid through
    // the loop.
    const std::vector<cJXAutoRefCount<cIVQMOccupant>> held(found.begin(), found.end());
    occupants->ReleaseOccupantList(found);
    for (const cJXAutoRefCount<cIVQMOccupant>& occupant : held)
    {
        auto* fire = dynamic_cast<cVQMFireOccupant*>(occupant.operator->());
        // The cell may also hold fires that belong to another instance; those aren't in mFires and
        // are skipped.
        if (!fire || FindFire(fire) == mFires.end())
            continue;
        // Counter 10 with amount 4 leaves 6; with amount 10 or more it becomes 0 and the fire gets
        // its deadline.
        if (int64(amount) < int64(fire->GetCounter()))
            fire->SetCounter(uint32(int64(fire->GetCounter()) - amount));
        else
        {
            fire->SetCounter(0);
            ExtinguishFire(fire);
        }
    }
    return true;
}
