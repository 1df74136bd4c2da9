/*
 * Builds the demands and the links between them from exemplars, and reads the simulator's tuning
 * from another. CreateDemandsFromAllExemplars empties mEconomyLinks and hands each demand exemplar
 * to CreateDemandFromExemplar, which prepares a demand already held, such as one loaded with a
 * city, or has CreateNewDemand register a fresh one. Starting values, limits, links and region use
 * then go from the exemplar onto that demand. ReadTuning works apart from this and fills mTuning,
 * with defaults for what its exemplar leaves out. The demands must be in place before
 * ReadAgentEffects runs, since it keeps effects on known demands only.
 */
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Persist/cIHBPersistResourceKeyList.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/cVQMDemand.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMSim/Demand/cVQMDemandSimulator.h"
#include "VQMSim/Simulator/VQMExemplarsOfType.h"

#include <algorithm>
#include <vector>

namespace
{
// The links of each kind are added in this order.
constexpr uint32 kPairLinkKinds[] = {cVQMDemandSimulator::kLinkSupplyToSupply,
                                     cVQMDemandSimulator::kLinkSupplyToDemand,
                                     cVQMDemandSimulator::kLinkDemandToDemand};
// A kind doubles as the property its list is read from. In these lists a word is a source id by
// itself, not half of a pair.
constexpr uint32 kSourceLinkKinds[] = {cVQMDemandSimulator::kLinkCap, cVQMDemandSimulator::kLinkSum};

// The first values of the list in place of the defaults; a shorter list
// leaves the rest at their defaults.
template <class T, size_t n> void TakeLeading(const std::vector<T>& values, std::array<T, n>& fields)
{
    // Takes the shorter of the two lengths, so three values fill the first three fields and
    // surplus values are not written past the array.
    std::copy_n(values.begin(), std::min(values.size(), n), fields.begin());
}
} // namespace

cJXAutoRefCount<cIKZResExemplar> cVQMDemandSimulator::LoadExemplar(uint32 group, uint32 instance)
{
    return VQMLoadExemplar({cIKZResExemplar::kType, group, instance});
}

void cVQMDemandSimulator::CreateDemandsFromAllExemplars()
{
    if (!WL::spRM)
        return;
    // The links come from the exemplars read here, so that a city
    // initialised again does not hold each link twice.
    mEconomyLinks.clear();
    VQMForEachExemplarOfType(kDemandExemplarType,
                             [this](const cHBPersistResourceKey& key, cIKZPropertyHolder* holder)
                             { CreateDemandFromExemplar(key.instance, holder); });
}

bool cVQMDemandSimulator::CreateDemandFromExemplar(uint32 instance, const cIKZPropertyHolder* exemplar)
{
    // Both are defaults that hold when the exemplar does not name them: the plain demand
    // interface, and the exemplar's own instance as the id.
    uint32 iid = cIVQMDemand::kIID;
    uint32 id = instance;
    cKZPropertyHelp::GetPropertyValue(exemplar, kPropInterface, iid);
    cKZPropertyHelp::GetPropertyValue(exemplar, kPropDemandID, id);

    cIVQMDemand* demand = FindDemand(id);
    bool takeInitialValues = true;
    if (demand)
    {
        demand->Init();
        // A saved city keeps the values it was saved with.
        takeInitialValues = !mbLoaded;
    }
    else
    {
        cIHBUnknown* created = nullptr;
        if (!CreateNewDemand(id, iid, reinterpret_cast<void**>(&created)))
            return false;
        // CreateNewDemand hands out a reference of its own while mDemands keeps another, so this
        // one is given back. The demand is then looked up again because created may be a different
        // interface of it.
        created->Release();
        demand = FindDemand(id);
    }

    int32 value = 0;
    if (takeInitialValues && cKZPropertyHelp::GetPropertyValue(exemplar, kPropInitialSupply, value))
        demand->SetSupplyValue(float(value));
    if (takeInitialValues && cKZPropertyHelp::GetPropertyValue(exemplar, kPropInitialDemand, value))
        demand->SetDemandValue(float(value));
    if (cKZPropertyHelp::GetPropertyValue(exemplar, kPropActiveMin, value))
        demand->SetActiveDemandMin(float(value));
    if (cKZPropertyHelp::GetPropertyValue(exemplar, kPropActiveMax, value))
        demand->SetActiveDemandMax(float(value));
    // Links store ids, not pointers, and are looked up on use, so the exemplar of a linked demand
    // may come later.
    AddLinksFromExemplar(id, exemplar);
    uint8 regionUse = cIVQMDemand::kRegionUseNone;
    cKZPropertyHelp::GetPropertyValue(exemplar, kPropRegionUse, regionUse);
    demand->SetRegionUse(cIVQMDemand::RegionUse(regionUse));
    return true;
}

void cVQMDemandSimulator::AddLinksFromExemplar(uint32 target, const cIKZPropertyHolder* exemplar)
{
    // A multimap adds equal keys after those it holds, which keeps each
    // target's links in the order they were declared.
    std::vector<uint32> words;
    // The words {0x3111, 50} in the exemplar of demand 0x1011 become one link filed under 0x1011,
    // with source 0x3111 and factor 0.5.
    for (const uint32 kind : kPairLinkKinds)
    {
        // An absent property leaves the words as they are, so without clearing, the previous
        // kind's list would be linked again under this one.
        words.clear();
        cKZPropertyHelp::GetPropertyValue(exemplar, kind, words);
        // An odd last word has no percent and makes no link.
        for (size_t i = 0; i + 1 < words.size(); i += 2)
            mEconomyLinks.emplace(target, EconomyLink{target, words[i], kind, float(words[i + 1]) * 0.01f});
    }
    for (const uint32 kind : kSourceLinkKinds)
    {
        words.clear();
        cKZPropertyHelp::GetPropertyValue(exemplar, kind, words);
        for (const uint32 source : words)
            mEconomyLinks.emplace(target, EconomyLink{target, source, kind, 1.0f});
    }
}

bool cVQMDemandSimulator::CreateNewDemand(uint32 id, uint32 iid, void** out)
{
    *out = nullptr;
    cJXAutoRefCount<cIVQMDemand> demand;
    cIHBCOM* registry = ZADID();
    if (!registry ||
        !registry->GetClassObject(cVQMDemand::kCLSID, cIVQMDemand::kIID, demand.AsPPVoidParam()) || !demand)
        return false;
    demand->Init();
    demand->SetId(id);
    // Tested before the demand is registered, so a failure leaves mDemands as it was. On success
    // out holds a reference the caller must release.
    if (!demand->QueryInterface(iid, out))
    {
        demand->Shutdown();
        return false;
    }
    ReplaceDemand(id, demand);
    return true;
}

void cVQMDemandSimulator::ReadTuning()
{
    const auto exemplar = LoadExemplar(kTuningGroup, kTuningInstance);
    const cIKZPropertyHolder* tuning = exemplar ? exemplar->AsIKZPropertyHolder() : nullptr;
    if (!tuning)
        return;
    // Fields are set back to these before their property is read, so a second reading does not
    // keep values from the first. The curves have no default and become null when absent, which
    // their users must test for.
    const tTuning defaults;
    ReadCurve(tuning, kPropNeutralTaxRateCurve, mTuning.neutralTaxRateCurve);
    ReadCurve(tuning, kPropTaxEffectCurve, mTuning.taxEffectCurve);
    mTuning.taxWindowDays = defaults.taxWindowDays;
    cKZPropertyHelp::GetPropertyValue(tuning, kPropTaxWindowDays, mTuning.taxWindowDays);
    std::vector<float> weights;
    cKZPropertyHelp::GetPropertyValue(tuning, kPropConnectionWeights, weights);
    mTuning.connectionWeights = defaults.connectionWeights;
    TakeLeading(weights, mTuning.connectionWeights);
    for (const auto& [property, field, initial] :
         {std::tuple{kPropAirportOfficeFactor, &mTuning.airportOfficeFactor, defaults.airportOfficeFactor},
          std::tuple{kPropSeaportFreightFactor, &mTuning.seaportFreightFactor, defaults.seaportFreightFactor},
          std::tuple{kPropConnectionFreightFactor, &mTuning.connectionFreightFactor,
                     defaults.connectionFreightFactor},
          std::tuple{kPropAirportFreightFactor, &mTuning.airportFreightFactor, defaults.airportFreightFactor},
          std::tuple{kPropSeaportOfficeFactor, &mTuning.seaportOfficeFactor, defaults.seaportOfficeFactor}})
    {
        *field = initial;
        cKZPropertyHelp::GetPropertyValue(tuning, property, *field);
    }
    std::vector<uint32> salaries;
    cKZPropertyHelp::GetPropertyValue(tuning, kPropSalaries, salaries);
    mTuning.salaries = defaults.salaries;
    TakeLeading(salaries, mTuning.salaries);
}

void cVQMDemandSimulator::ReadCurve(const cIKZPropertyHolder* tuning, uint32 property,
                                    std::unique_ptr<cVQMResponseCurve>& curve)
{
    cIKZProperty* points = tuning->GetProperty(property);
    if (!points)
    {
        curve.reset();
        return;
    }
    if (!curve)
        curve = std::make_unique<cVQMResponseCurve>();
    curve->SetResponseCurveData(points);
}
