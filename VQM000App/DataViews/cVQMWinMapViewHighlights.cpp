/*
 * Keeps the lit buildings in step with the data view in force. UpdateHighlights collects
 * candidates into mNewHighlights, where each building is lit as it is added, and
 * MergeNewHighlights then compares that set with mHighlights, so that effects are started and
 * stopped only for records that come or go. Both sets share one order by occupant pointer, and the
 * merge relies on it. Records hold their own references to occupant and effect, so the lists and
 * pointers obtained while collecting are released straight afterwards.
 */
#include "Q3DLib/cQ3DTransform.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQM000App/City/cVQMCity.h"
#include "VQM000App/DataViews/cVQMWinMapView.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Crime/cIVQMCrimeSimulator.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Pollution/cIVQMPollutionSimulator.h"
#include "VQMSim/Power/cIVQMPowerSimulator.h"
#include "VQMSim/Protection/cIVQMFireProtectionSimulator.h"
#include "VQMSim/Protection/cIVQMPoliceSimulator.h"
#include "VQMSim/Residents/cIVQMResidentialSimulator.h"
#include "VQMSim/Traffic/cIVQMTrafficSimulator.h"
#include "VQMSim/Water/cIVQMPlumbingSimulator.h"

#include <functional>

namespace
{
// Coverage rings show where a building's service falls to half.
constexpr float kCoverageLevel = 0.5f;
// In world units, like the record's position. ActivateHighlight doubles it, so the hotspot's
// effect is scaled by 200.
constexpr float kCrimeHotspotRadius = 100.0f;

// The radius a simulator gives a building's coverage at that level; 0
// (no ring) when it has none.
template <class tSim> float CoverageRadius(tSim* simulator, cIVQMOccupant* occupant)
{
    // The call fills two values and only the second is used as the radius. A null simulator is
    // caught here, before the call.
    float first = 0.0f, radius = 0.0f;
    if (!simulator || !simulator->GetOccupantCoverage(occupant, kCoverageLevel, first, radius))
        return 0.0f;
    return radius;
}

// Ends the use of a list filled by a simulator. The occupants' references go back through the
// manager, or one by one when there is none, and the list is emptied so that no released pointer
// stays in it. A record that should outlive this must already hold its own reference.
void GiveBack(ilist<cIVQMOccupant*>& occupants)
{
    if (WL::spOccupantManager)
        WL::spOccupantManager->ReleaseOccupantList(occupants);
    else
        for (cIVQMOccupant* occupant : occupants)
            if (occupant)
                occupant->Release();
    occupants.clear();
}

// Undoes what AddNewHighlight and ActivateHighlight did to a record. Either part may be absent:
// the crime hotspot has no occupant, and a view without an effect name leaves the effect null.
void Unlight(const cVQMWinMapView::cHighlightInfo& record)
{
    if (record.occupant)
        record.occupant->SetHighlight(0, false);
    if (record.effect)
        record.effect->Stop(cIVQMVisualEffect::kTransitionSoft);
}
} // namespace

bool cVQMWinMapView::cHighlightInfoLess::operator()(const cHighlightInfo& a, const cHighlightInfo& b) const
{
    // std::less gives a total order even for pointers to unrelated objects, which the built-in
    // comparison does not promise. Two records without an occupant compare as equal, so an old and
    // a new hotspot meet in the merge.
    return std::less<const cIVQMOccupant*>()(a.occupant, b.occupant);
}

bool cVQMWinMapView::UpdateHighlights()
{
    // A kind without a case in CollectHighlights collects nothing, so the merge then un-lights
    // whatever the previous view had lit.
    mNewHighlights.clear();
    CollectHighlights(mDefinition.highlightKind);
    return MergeNewHighlights();
}

// The buildings of the view's highlight kind go into the new set.
void cVQMWinMapView::CollectHighlights(uint32 kind)
{
    ilist<cIVQMOccupant*> occupants;
    // Kinds that set no function of their own keep radius 0, and PaintHighlights draws no ring for
    // those.
    std::function<float(cIVQMOccupant*)> radius = [](cIVQMOccupant*) { return 0.0f; };
    switch (kind)
    {
    case 1:
    case 2:
        if (cIVQMResidentialSimulator* residents = WL::spResidentialSim)
        {
            if (kind == 1)
                residents->GetSchoolBuildings(occupants, nullptr);
            else
                residents->GetHospitalBuildings(occupants, nullptr);
            // The simulator pointer is captured by value because the function is called after the
            // switch, when this local variable is gone.
            radius = [residents](cIVQMOccupant* o) { return CoverageRadius(residents, o); };
        }
        break;
    case 3:
        if (cIVQMFireProtectionSimulator* fire = WL::spFireProtectionSim)
        {
            fire->GetFireStations(occupants);
            radius = [fire](cIVQMOccupant* o) { return CoverageRadius(fire, o); };
        }
        break;
    case 4:
        if (cIVQMPoliceSimulator* police = WL::spPoliceSim)
        {
            police->GetPoliceStations(occupants);
            radius = [police](cIVQMOccupant* o) { return CoverageRadius(police, o); };
        }
        break;
    case 5:
        CollectCrimeHotspot();
        break;
    case 6:
        if (WL::spPollutionSim)
            WL::spPollutionSim->GetGarbageBuildings(occupants);
        CollectLandfills();
        break;
    case 7:
        if (WL::spPowerSim)
            WL::spPowerSim->GetPowerPlants(occupants);
        break;
    case 8:
        if (WL::spPlumbingSim)
            WL::spPlumbingSim->GetWaterProducers(occupants);
        break;
    case 9:
        if (WL::spTrafficSim)
            WL::spTrafficSim->GetTransitSwitches(occupants);
        break;
    default:
        break;
    }
    // Each record takes its own reference here, so this loop has to finish before GiveBack
    // releases the list. The hotspot and the landfills do not pass through the list; they are
    // already in the new set.
    for (cIVQMOccupant* occupant : occupants)
        if (occupant)
            AddNewHighlight(occupant, radius(occupant));
    GiveBack(occupants);
}

// The city's worst spot for crime, a record of its own without a building.
void cVQMWinMapView::CollectCrimeHotspot()
{
    const cIVQMCrimeSimulator* crime = WL::spCrimeSim;
    uint8 value = 0;
    int32 x = 0, z = 0;
    if (!crime || !crime->GetCrimeHotspot(&value, &x, &z))
        return;
    cHighlightInfo record;
    record.radius = kCrimeHotspotRadius;
    // The half moves the point from the cell's corner to its middle: cell 10 lies at 10.5 cell
    // widths. Both horizontal coordinates must be set before the altitude is asked for; without a
    // terrain the height stays 0.
    record.position[0] = (float(x) + 0.5f) * cVQMCity::kCellWidth;
    record.position[2] = (float(z) + 0.5f) * cVQMCity::kCellWidth;
    if (const cITRNTerrainMap* terrain = WL::spTerrainMap)
        record.position[1] = terrain->GetAltitude(record.position[0], record.position[2]);
    mNewHighlights.insert(std::move(record));
}

// The landfill tile on every landfill-zoned cell.
void cVQMWinMapView::CollectLandfills()
{
    cIVQMCity* city = WL::City();
    cIVQMZoneManager* zones = WL::spZoneManager;
    cIVQMOccupantManager* occupants = WL::spOccupantManager;
    if (!city || !zones || !occupants)
        return;
    for (int x = 0; x < city->CellCountX(); ++x)
        for (int z = 0; z < city->CellCountZ(); ++z)
        {
            cIVQMOccupant* landfill = nullptr;
            if (zones->GetZoneType(x, z) != cIVQMZoneManager::kLandfill ||
                !occupants->GetFirstOccupantByStandardCityCell(landfill, x, z,
                                                               cIVQMOccupant::kTypeLandfill) ||
                !landfill)
                continue;
            // The record holds its own reference to the tile.
            AddNewHighlight(landfill, 0.0f);
            landfill->Release();
        }
}

// Lit at once; the record is placed at its lot's centre, or at the
// occupant's own position without a lot.
void cVQMWinMapView::AddNewHighlight(cIVQMOccupant* occupant, float radius)
{
    if (!occupant)
        return;
    cHighlightInfo record;
    record.occupant = occupant;
    record.radius = radius;
    cIVQMLot* lot = WL::spLotManager ? WL::spLotManager->GetOccupantLot(occupant) : nullptr;
    if (lot)
        lot->GetCenter(record.position);
    else
        occupant->GetPosition(record.position);
    // The merge itself lights nothing, so this call is what lights a new building. For one already
    // lit it only repeats the state, and the merge then keeps its older record.
    occupant->SetHighlight(1, false);
    mNewHighlights.insert(std::move(record));
}

void cVQMWinMapView::ActivateHighlight(cHighlightInfo& record)
{
    cIVQMEffectsManager* effects = WL::spEffectsManager;
    if (mDefinition.effectName.empty() || !effects)
        return;
    cIVQMVisualEffect* made = nullptr;
    if (!effects->CreateVisualEffect(mDefinition.effectName.c_str(), &made) || !made)
        return;
    cQ3DTransform source;
    source.translation.SetValues(record.position[0], record.position[1], record.position[2]);
    // The scale is the ring's diameter: radius 100 gives 200. The scale bit is left out only when
    // the result is exactly 1, as with radius 0.5.
    source.scale = 2.0f * record.radius;
    source.partMask = cQ3DTransform::kTranslation | (source.scale != 1.0f ? cQ3DTransform::kScale : 0);
    made->SetSourceTransform(source);
    made->Start(cIVQMVisualEffect::kTransitionSoft);
    // The record takes its own reference first; the one that came from creating the effect is then
    // given back.
    record.effect = made;
    made->Release();
}

// A merge of two sorted lists: records only in the current set are un-lit
// and dropped, those only in the new set are activated and kept, and a
// building in both keeps its first record as it was. The hotspot, which
// has no building, is renewed every time.
bool cVQMWinMapView::MergeNewHighlights()
{
    const cHighlightInfoLess less;
    tHighlights merged;
    bool changed = false;
    auto current = mHighlights.begin();
    auto fresh = mNewHighlights.begin();
    while (current != mHighlights.end() || fresh != mNewHighlights.end())
    {
        // With A and C current and B and C fresh, in that order, A is un-lit, B is activated and C
        // keeps its record. The end tests come before each comparison, so an end iterator is never
        // dereferenced.
        const bool currentFirst =
            fresh == mNewHighlights.end() || (current != mHighlights.end() && less(*current, *fresh));
        const bool freshFirst = !currentFirst && (current == mHighlights.end() || less(*fresh, *current));
        if (currentFirst)
        {
            Unlight(*current++);
            changed = true;
            continue;
        }
        // Copied because the elements of a set are const, while ActivateHighlight has to store the
        // effect in the record.
        cHighlightInfo record = *fresh++;
        if (!freshFirst && record.occupant)
        {
            merged.insert(*current++);
            continue;
        }
        // Only two records without a building get here. The old hotspot's effect is stopped before
        // the new one starts, and the merge reports a change even if the spot has not moved.
        if (!freshFirst)
            Unlight(*current++);
        ActivateHighlight(record);
        merged.insert(std::move(record));
        changed = true;
    }
    // After the swap the old records sit in the local set, and their references are dropped when
    // it goes out of scope.
    mHighlights.swap(merged);
    mNewHighlights.clear();
    return changed;
}

// Every lit building un-lit, for a city that closes or a manager that goes.
void cVQMWinMapView::DropHighlights()
{
    // Against an empty new set every current record counts as gone, so the merge un-lights them
    // all and leaves mHighlights empty.
    mNewHighlights.clear();
    MergeNewHighlights();
}
