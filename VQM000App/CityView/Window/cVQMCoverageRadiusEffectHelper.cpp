/*
 * Keeps one ring effect per building in a map and brings it up to date by mark and sweep.
 * RecalcCoverage clears every mark, UpdateRings asks each chosen kind's simulator for its
 * buildings and radii, and UpdateEffectForOccupant marks or creates their entries; rings left
 * unmarked are then stopped. Changing the kinds or shutting down empties the map, and nothing is
 * drawn again until the next RecalcCoverage.
 */
#include "VQM000App/CityView/Window/cVQMCoverageRadiusEffectHelper.h"

#include "Q3DLib/cQ3DTransform.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Protection/cIVQMFireProtectionSimulator.h"
#include "VQMSim/Protection/cIVQMPoliceSimulator.h"
#include "VQMSim/Residents/cIVQMResidentialSimulator.h"

#include <functional>

namespace
{
// The rings show every school and hospital, whatever its group.
void AllHospitals(cIVQMResidentialSimulator* simulator, ilist<cIVQMOccupant*>& buildings)
{
    simulator->GetHospitalBuildings(buildings, nullptr);
}

void AllSchools(cIVQMResidentialSimulator* simulator, ilist<cIVQMOccupant*>& buildings)
{
    simulator->GetSchoolBuildings(buildings, nullptr);
}

constexpr auto kRingTransition = cIVQMVisualEffect::kTransitionSoft;

// Accepts null because an entry can outlive its ring.
void StopRing(cIVQMVisualEffect* ring)
{
    if (ring && ring->IsStarted())
        ring->Stop(kRingTransition);
}

// The rings are one metre across: twice the radius gives the reach.
void PlaceRing(cIVQMVisualEffect* ring, const float* centre, float radius)
{
    // A radius of 32 gives a scale of 64. The mask names translation and scale as the parts that
    // are set here.
    cQ3DTransform transform;
    transform.translation.SetValues(centre[0], centre[1], centre[2]);
    transform.scale = 2.0f * radius;
    transform.partMask = cQ3DTransform::kTranslation | cQ3DTransform::kScale;
    ring->SetSourceTransform(transform);
}
} // namespace

cVQMCoverageRadiusEffectHelper::cVQMCoverageRadiusEffectHelper() = default;

cVQMCoverageRadiusEffectHelper::~cVQMCoverageRadiusEffectHelper()
{
    RemoveAllRings();
}

void cVQMCoverageRadiusEffectHelper::SetCategories(uint32 categories)
{
    mCategories = categories;
    // The entries must go along with the rings: UpdateEffectForOccupant makes a ring only for a
    // building that has no entry yet.
    RemoveAllRings();
}

void cVQMCoverageRadiusEffectHelper::Init()
{
    RecalcCoverage();
}

void cVQMCoverageRadiusEffectHelper::Shutdown()
{
    RemoveAllRings();
}

void cVQMCoverageRadiusEffectHelper::RemoveAllRings()
{
    for (auto& [occupant, state] : mRings)
        StopRing(state.effect);
    mRings.clear();
}

void cVQMCoverageRadiusEffectHelper::RecalcCoverage()
{
    for (auto& [occupant, state] : mRings)
        state.updated = false;
    // The kinds are independent bits, so 0x5 updates police and health. Safety services are asked
    // for their radius at level 0.5, health and education at 0.7.
    if (mCategories & kCategoryPolice)
        UpdateRings(WL::spPoliceSim, &cIVQMPoliceSimulator::GetPoliceStations, kSafetyCoverageLevel,
                    "PlopMode_Police_Existing");
    if (mCategories & kCategoryFire)
        UpdateRings(WL::spFireProtectionSim, &cIVQMFireProtectionSimulator::GetFireStations,
                    kSafetyCoverageLevel, "PlopMode_Fire_Existing");
    if (mCategories & kCategoryHealth)
        UpdateRings(WL::spResidentialSim, &AllHospitals, kServiceCoverageLevel, "PlopMode_Health_Existing");
    if (mCategories & kCategoryEducation)
        UpdateRings(WL::spResidentialSim, &AllSchools, kServiceCoverageLevel, "PlopMode_Education_Existing");
    // A building no longer reported keeps its entry without a ring.
    for (auto& [occupant, state] : mRings)
        if (!state.updated && state.effect)
        {
            StopRing(state.effect);
            state.effect = nullptr;
        }
}

// The lister is either a member function of the simulator or a free function taking it first;
// std::invoke calls both alike, which lets one template serve all four kinds.
template <class tSimulator, class tLister>
void cVQMCoverageRadiusEffectHelper::UpdateRings(tSimulator* simulator, tLister list, float level,
                                                 const char* effectName)
{
    // With no simulator nothing gets marked, so the sweep in RecalcCoverage stops the rings of
    // this kind.
    if (!simulator)
        return;
    ilist<cIVQMOccupant*> buildings;
    std::invoke(list, simulator, buildings);
    for (cIVQMOccupant* building : buildings)
    {
        float first = 0;
        float radius = 0;
        if (!simulator->GetOccupantCoverage(building, level, first, radius))
            radius = kDefaultRadius;
        UpdateEffectForOccupant(building, radius, effectName);
        // Each listed building comes with a reference that is given back here, after its last use
        // in the pass. The map keeps just the address.
        building->Release();
    }
}

void cVQMCoverageRadiusEffectHelper::UpdateEffectForOccupant(cIVQMOccupant* occupant, float radius,
                                                             const char* effectName)
{
    cIVQMLotManager* lots = WL::spLotManager;
    cIVQMLot* lot = lots ? lots->GetOccupantLot(occupant) : nullptr;
    // A building without a lot has no centre to place a ring at. It also stays unmarked, so a ring
    // it already had is stopped by the sweep.
    if (!lot)
        return;
    float centre[3] = {};
    lot->GetCenter(centre);
    if (auto found = mRings.find(occupant); found != mRings.end())
    {
        RingEffectState& state = found->second;
        if (state.radius != radius && state.effect)
            PlaceRing(state.effect, centre, radius);
        // The mark alone spares a running ring from the sweep; it is not started a second time.
        state.updated = true;
        return;
    }
    cIVQMEffectsManager* effects = WL::spEffectsManager;
    cJXAutoRefCount<cIVQMVisualEffect> ring;
    // On failure no entry is stored, so the next RecalcCoverage tries to create the ring again.
    if (!effects ||
        !effects->CreateVisualEffect(effectName,
                                     reinterpret_cast<cIVQMVisualEffect**>(ring.AsPPVoidParam())) ||
        !ring)
        return;
    // Placed before it starts, so the ring first shows at its proper position and size.
    PlaceRing(ring, centre, radius);
    ring->Start(kRingTransition);
    // Stored as already marked, because the sweep of the same RecalcCoverage still follows.
    mRings[occupant] = {ring, radius, true};
}

// Police and fire are answered by their simulators, health and education by properties on the
// building itself. The bits add up: a building with both coverage properties gives 0xC, and one
// that matches nothing gives 0.
uint32 cVQMCoverageRadiusEffectHelper::GetCategoriesForOccupant(cIVQMOccupant* occupant)
{
    uint32 categories = 0;
    if (cIVQMPoliceSimulator* police = WL::spPoliceSim; police && police->IsPoliceStation(occupant))
        categories |= kCategoryPolice;
    if (cIVQMFireProtectionSimulator* fire = WL::spFireProtectionSim; fire && fire->IsFireStation(occupant))
        categories |= kCategoryFire;
    if (cIKZPropertyHolder* properties = occupant ? occupant->AsPropertyHolder() : nullptr)
    {
        if (properties->HasProperty(kHealthCoverageProperty))
            categories |= kCategoryHealth;
        if (properties->HasProperty(kEducationCoverageProperty))
            categories |= kCategoryEducation;
    }
    return categories;
}
