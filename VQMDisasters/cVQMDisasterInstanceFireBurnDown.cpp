// Burning objects down: what a fire at its top stage and the quick burns
// leave behind, with the effects that show it.
#include "VQM000App/City/cIVQMDemolition.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMDisasters/cVQMDisasterInstanceFire.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cVQMFireOccupant.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMCellRegion.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Flora/cIVQMFloraSimulator.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Pollution/cIVQMPollutionSimulator.h"

namespace
{
constexpr const char* kEffectNameBurnDownBuilding = "burndown_building";
constexpr const char* kEffectNameBurnDownFlora = "burndown_flora";
constexpr const char* kEffectNameFloraScorch = "fire_flora_scorch";
constexpr uint32 kPropDemolitionFlags = 0x6A43150F;
// A prop that says false is taken away alone, not with its lot.
constexpr uint32 kPropDemolishesLot = 0x2A89B677;
constexpr uint32 kPropRadiationAmount = 0xAA5C04C5;
constexpr uint32 kPropRadiationRadius = 0xAA5C04C8;
// Burned lots are cleared without asking and without an explosion.
constexpr uint32 kBurnDownDemolitionFlags = 0x300;

// The result is null when there is no effects manager or it refuses the name, so callers test it
// before use. The returned reference owns the effect.
cJXAutoRefCount<cIVQMVisualEffect> MakeEffect(const char* name)
{
    cJXAutoRefCount<cIVQMVisualEffect> effect;
    cIVQMEffectsManager* effects = WL::spEffectsManager;
    if (!effects ||
        !effects->CreateVisualEffect(name, reinterpret_cast<cIVQMVisualEffect**>(effect.AsPPVoidParam())))
        return nullptr;
    return effect;
}

// The fallback seeds the output variable, so it is what comes back unless the lookup writes over
// it.
template <class T> T PropertyOr(cIVQMOccupant* occupant, uint32 id, T value)
{
    cKZPropertyHelp::GetPropertyValue(occupant->AsPropertyHolder(), id, value);
    return value;
}
} // namespace

// At most kBurnDownsPerUpdate objects go in one call; the rest stay queued for a later one, which
// spreads a large quick burn over several updates.
void cVQMDisasterInstanceFire::ProcessBurnDownQueue()
{
    for (uint32 done = 0; done < kBurnDownsPerUpdate && !mBurnDownQueue.empty(); ++done)
    {
        // This reference must be taken before the pop, which drops the queue's own, because the
        // object is still read after its removal from the city.
        const cJXAutoRefCount<cIVQMOccupant> occupant = mBurnDownQueue.front();
        mBurnDownQueue.pop_front();
        BurnDownOccupant(occupant);
    }
}

// Queued at a random place, so that what burns down next is not always
// the first thing asked.
void cVQMDisasterInstanceFire::AddToBurnDownQueue(cIVQMOccupant* occupant)
{
    // For an empty queue begin is also the end, so the entry is simply added and no random number
    // is drawn from a range of zero.
    auto before = mBurnDownQueue.begin();
    if (!mBurnDownQueue.empty())
        std::advance(before, mRandom.RandomUint32Uniform(uint32(mBurnDownQueue.size())));
    mBurnDownQueue.emplace(before, occupant);
}

// Reached from the queue and from BurnDownFire. The caller must hold a reference to the occupant,
// since removal comes before the last reads of it. The effect is played first, while the object
// still stands to lend its model.
void cVQMDisasterInstanceFire::BurnDownOccupant(cIVQMOccupant* occupant)
{
    PlayBurnDownEffect(occupant);
    // Extinguish only gives a listed fire a deadline. If the object leaves the city before that,
    // UpdateFire sees the target is no longer filed and ends the fire then.
    if (PropertyOr(occupant, cVQMFireOccupant::kOnFireProperty, false))
        Extinguish(occupant);
    if (occupant->GetType() == cIVQMOccupant::kTypeFlora)
        ScorchFlora(occupant);
    else
        RemoveBurnedBuilding(occupant);
    ++mDamagedOccupants;
}

void cVQMDisasterInstanceFire::PlayBurnDownEffect(cIVQMOccupant* occupant)
{
    const bool flora = occupant->GetType() == cIVQMOccupant::kTypeFlora;
    const cJXAutoRefCount<cIVQMVisualEffect> effect =
        MakeEffect(flora ? kEffectNameBurnDownFlora : kEffectNameBurnDownBuilding);
    // An effect that can't take the object's model is never started and is released on return.
    if (effect && effect->SetModelFromOccupant(occupant))
        effect->Start(cIVQMVisualEffect::kTransitionSoft);
}

void cVQMDisasterInstanceFire::ScorchFlora(cIVQMOccupant* occupant)
{
    // The scorch is optional: without it the flora is still killed below.
    if (const cJXAutoRefCount<cIVQMVisualEffect> scorch = MakeEffect(kEffectNameFloraScorch))
    {
        float position[3] = {};
        occupant->GetPosition(position);
        cQ3DTransform source;
        source.translation = {position[0], position[1], position[2]};
        source.partMask |= cQ3DTransform::kTranslation;
        scorch->SetSourceTransform(source);
        scorch->Start(cIVQMVisualEffect::kTransitionSoft);
    }
    if (cIVQMFloraSimulator* flora = WL::spFloraSim)
        flora->KillFloraOccupant(occupant);
}

// Either the object is removed alone or its whole lot is demolished. Only the second way can leave
// radiation.
void cVQMDisasterInstanceFire::RemoveBurnedBuilding(cIVQMOccupant* occupant)
{
    const uint32 flags = PropertyOr(occupant, kPropDemolitionFlags, uint32(0));
    cIVQMLotManager* lots = WL::spLotManager;
    cIVQMLot* lot = lots ? lots->GetOccupantLot(occupant) : nullptr;
    // The property defaults to true, so a prop that lacks it takes its lot along.
    const bool alone =
        occupant->GetType() == cIVQMOccupant::kTypeProp && !PropertyOr(occupant, kPropDemolishesLot, true);
    if (alone || !lot || !mpDemolition)
    {
        if (cIVQMOccupantManager* occupants = WL::spOccupantManager)
            occupants->RemoveOccupant(occupant, true, 0);
        return;
    }
    // The region is the lot's bounding rectangle with all its cells switched on, so the demolition
    // covers the lot and not just the burned object's cells.
    VQMRect<int> cells;
    lot->GetBoundingRect(cells);
    VQMCellRegion<int> region(cells);
    region.SetRectInclusion(cells, true);
    int64 cost = 0;
    mpDemolition->DemolishRegion(true, region, cIVQMDemolition::kPrivilegeSystem,
                                 flags | kBurnDownDemolitionFlags, false, nullptr, &cost, nullptr, nullptr, 0,
                                 0);
    // Radius defaults to 0, which means no radiation. The properties and position are read after
    // the demolition, relying on the caller's reference.
    const float radius = PropertyOr(occupant, kPropRadiationRadius, 0.0f);
    if (radius > 0.0f)
        if (cIVQMPollutionSimulator* pollution = WL::spPollutionSim)
        {
            float position[3] = {};
            occupant->GetPosition(position);
            pollution->AddRadiationToCity(position, PropertyOr(occupant, kPropRadiationAmount, 0.0f), radius);
        }
}
