// What the enacted ordinances do to schools and hospitals.
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Ordinances/cIVQMOrdinanceSimulator.h"
#include "VQMSim/Residents/cVQMResidentialSimulator.h"
#include "VQMSim/Simulator/VQMOrdinancesOn.h"

#include <algorithm>

namespace
{
// Positions in the ordinance ID list of a tKindProperties. ReadOrdinanceEffect indexes that list
// with them, so the order here and the order of the IDs must change together.
enum tOrdinanceProperty : size_t
{
    kOrdinanceRadius,
    kOrdinanceDistanceCurve,
    kOrdinanceStrength,
    kOrdinanceCapacity,
    kOrdinanceAgeCurve,
    kOrdinanceDecay,
};

// A percent factor as a fraction; true when the property is there.
bool ReadOrdinanceFactor(const cIKZPropertyHolder* properties, uint32 id, float& factor)
{
    // A stored 150 becomes a factor of 1.5. When the property is absent the factor is not written,
    // so the caller's default stands.
    float percent = 0.0f;
    if (!cKZPropertyHelp::GetPropertyValue(properties, id, percent))
        return false;
    factor = percent * 0.01f;
    return true;
}

bool ReadOrdinanceCurve(const cIKZPropertyHolder* properties, uint32 id, cVQMResponseCurve& curve)
{
    cIKZProperty* property = properties->GetProperty(id);
    if (!property)
        return false;
    // The data is read into a local curve first, so a property that cannot be read as a curve
    // leaves the caller's curve as it was. The result is still true then, because it reports that
    // the property is there.
    cVQMResponseCurve read;
    if (read.SetResponseCurveData(property))
        curve = read;
    return true;
}
} // namespace

// Effects are appended and neither list is cleared, so whatever the caller already had in them
// stays. One ordinance can add to both lists.
void cVQMResidentialSimulator::GetOrdinanceEffects(tOrdinanceEffectList& health,
                                                   tOrdinanceEffectList& education)
{
    cIVQMOrdinanceSimulator* ordinances = WL::spOrdinanceSim;
    if (!ordinances)
        return;
    for (cIVQMOrdinance* ordinance : VQMOrdinancesOn(*ordinances))
    {
        cIKZPropertyHolder* properties = ordinance->GetMiscProperties();
        // The readers called below use the holder without testing it for null, so this check has
        // to come first.
        if (!properties)
            continue;
        tOrdinanceEffects effect;
        if (ReadOrdinanceEffect(properties, kEducation, effect))
            education.push_back(effect);
        // ReadOrdinanceEffect writes only the values it finds. Without this reset, education
        // factors and curves would carry over into the health effect.
        effect = tOrdinanceEffects();
        if (ReadOrdinanceEffect(properties, kHealth, effect))
            health.push_back(effect);
    }
}

bool cVQMResidentialSimulator::ReadOrdinanceEffect(cIKZPropertyHolder* properties,
                                                   const tKindProperties& kind, tOrdinanceEffects& effect)
{
    const auto& ids = kind.ordinance;
    bool present = ReadOrdinanceCurve(properties, ids[kOrdinanceAgeCurve], effect.mAgeCurve);
    // The |= operator evaluates its right side even when present is already true, so all six
    // properties are read. A short-circuiting || would stop at the first one found.
    present |= ReadOrdinanceFactor(properties, ids[kOrdinanceRadius], effect.mfRadiusMultiplier);
    present |= ReadOrdinanceCurve(properties, ids[kOrdinanceDistanceCurve], effect.mDistanceCurve);
    present |= ReadOrdinanceFactor(properties, ids[kOrdinanceStrength], effect.mfStrengthFactor);
    present |= ReadOrdinanceFactor(properties, ids[kOrdinanceCapacity], effect.mfCapacityFactor);
    present |= ReadOrdinanceFactor(properties, ids[kOrdinanceDecay], effect.mfDecayFactor);
    return present;
}

// The output is emptied before the source list is walked, so the two must be different lists.
void cVQMResidentialSimulator::GetOrdinanceEffectListForOccupant(cIVQMOccupant* building, uint32 key,
                                                                 const tOrdinanceEffectList& list,
                                                                 tOrdinanceEffectList& out)
{
    out.clear();
    for (const tOrdinanceEffects& effect : list)
        if (DoesOrdinanceAffectOccupant(building, effect, key))
            out.push_back(effect);
}

bool cVQMResidentialSimulator::DoesOrdinanceAffectOccupant(cIVQMOccupant* building,
                                                           const tOrdinanceEffects& effect, uint32 key)
{
    // An effect without targets applies to every building, and even to a null one, since this test
    // comes before the building is looked at.
    if (effect.mTargets.empty())
        return true;
    const cIKZPropertyHolder* holder = building ? building->AsPropertyHolder() : nullptr;
    std::vector<uint32> values;
    // With targets set, a building that is null, has no property holder or lacks the key is not
    // affected.
    if (!holder || !cKZPropertyHelp::GetPropertyValue(holder, key, values))
        return false;
    // One shared value is enough: a building with the values 3 and 7 matches the targets 7 and 9
    // through the 7.
    return std::any_of(values.begin(), values.end(),
                       [&effect](uint32 value) {
                           return std::find(effect.mTargets.begin(), effect.mTargets.end(), value) !=
                                  effect.mTargets.end();
                       });
}

// The pointers stored here lead into the effects list. That list must outlive both outputs and
// must not be resized while they are in use. Entry i of both outputs belongs to effect i.
void cVQMResidentialSimulator::GetOrdinanceCurveListsForOccupant(
    const tOrdinanceEffectList& effects, std::vector<const cVQMResponseCurve*>& distanceCurves,
    std::vector<const cVQMResponseCurve*>& ageCurves)
{
    distanceCurves.clear();
    ageCurves.clear();
    for (const tOrdinanceEffects& effect : effects)
    {
        distanceCurves.push_back(&effect.mDistanceCurve);
        ageCurves.push_back(&effect.mAgeCurve);
    }
}

float cVQMResidentialSimulator::ProductOfEffects(const tOrdinanceEffectList& effects,
                                                 float tOrdinanceEffects::*factor)
{
    float product = 1.0f;
    for (const tOrdinanceEffects& effect : effects)
        product *= effect.*factor;
    return product;
}
