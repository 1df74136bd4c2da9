// What buildings do to the demands: the effects their exemplars declare,
// and their capacity, added when they open and taken away when they close.
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMSim/Demand/cVQMDemandSimulator.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Simulator/VQMSimNumbers.h"

namespace
{
// Constructing and occupied lots have their building's effects.
bool HasEffectsInState(uint64 state)
{
    // Clearing bit 0 lets states 2 and 3 through and no others: 3 becomes 2, while 1 becomes 0 and
    // 4 stays 4.
    return (state & ~uint64(1)) == 2;
}

// The (demand, amount) pairs of an effect list; a float list, where
// present, gives the amounts of the pairs it reaches. An odd last word has
// no amount and is dropped.
std::vector<std::pair<uint32, float>> EffectPairs(const cIKZPropertyHolder* exemplar, uint32 pairsProperty,
                                                  uint32 amountsProperty)
{
    std::vector<uint32> words;
    std::vector<float> amounts;
    cKZPropertyHelp::GetPropertyValue(exemplar, pairsProperty, words);
    cKZPropertyHelp::GetPropertyValue(exemplar, amountsProperty, amounts);
    std::vector<std::pair<uint32, float>> pairs;
    for (size_t i = 0; i + 1 < words.size(); i += 2)
    {
        const size_t pair = i / 2;
        // Words {0x1011, 5, 0x3111, 0xFFFFFFFE} with amounts {2.5} give (0x1011, 2.5) and (0x3111,
        // -2). The cast through int32 is what lets a whole-number amount be negative.
        pairs.emplace_back(words[i], pair < amounts.size() ? amounts[pair] : float(int32(words[i + 1])));
    }
    return pairs;
}
} // namespace

void cVQMDemandSimulator::ReadSimulatorTunableValues()
{
    ReadAgentEffects();
    ReadTuning();
}

void cVQMDemandSimulator::ReadAgentEffects()
{
    if (!mpBuildingDevelopmentSimulator)
        return;
    std::vector<uint32> types;
    mpBuildingDevelopmentSimulator->GetAllBuildingTypes(types);
    for (const uint32 type : types)
    {
        cHBPersistResourceKey key;
        if (!mpBuildingDevelopmentSimulator->GetBuildingKeyFromType(type, key))
            continue;
        const auto exemplar = VQMLoadExemplar(key);
        if (exemplar)
            AddToAgentEffectMap(type, exemplar->AsIKZPropertyHolder());
    }
}

// Effects on demands that do not exist at this moment are dropped, so the demands have to be
// created before the effects are read. A demand named in both lists gets an entry from each.
void cVQMDemandSimulator::AddToAgentEffectMap(uint32 buildingType, const cIKZPropertyHolder* exemplar)
{
    if (!exemplar)
        return;
    std::vector<AgentEffect> effects;
    for (const auto& [demand, amount] : EffectPairs(exemplar, kPropDemandEffects, kPropDemandEffectAmounts))
        if (FindDemand(demand))
            effects.push_back({demand, 0.0f, amount});
    for (const auto& [demand, amount] : EffectPairs(exemplar, kPropSupplyEffects, kPropSupplyEffectAmounts))
        if (FindDemand(demand))
            effects.push_back({demand, amount, 0.0f});
    // The new list replaces the building type's former one, so reading again does not double its
    // effects.
    if (!effects.empty())
        mAgentEffectMap[buildingType] = std::move(effects);
}

void cVQMDemandSimulator::AddToNewValues(uint32 id, float supply, float demand)
{
    cIVQMDemand* target = FindDemand(id);
    if (!target)
        return;
    if (supply != 0.0f)
        target->AddToSupplyValue(supply);
    if (demand != 0.0f)
        target->AddToDemandValue(demand);
}

// The map holds effects at full strength and the share scales them: an effect of 8 at a quarter
// adds 2 and later takes 2 away. Removal must pass the share that was added, or a remainder stays
// in the demand.
void cVQMDemandSimulator::AddAgentEffect(uint32 buildingType, bool add, const VQMPercentage& share)
{
    const auto found = mAgentEffectMap.find(buildingType);
    if (found == mAgentEffectMap.end())
        return;
    const float factor = add ? share.GetFraction() : -share.GetFraction();
    for (const AgentEffect& effect : found->second)
        AddToNewValues(effect.demand, effect.supplyEffect * factor, effect.demandEffect * factor);
}

// Takes the old share out and puts the new one in: an effect of 10 going from a share of 0.2 to
// 0.5 gives -2 and then +5.
void cVQMDemandSimulator::UpdateOccupantEffects(uint32 buildingType, const VQMPercentage& previous,
                                                const VQMPercentage& current)
{
    if (previous == current)
        return;
    AddAgentEffect(buildingType, false, previous);
    AddAgentEffect(buildingType, true, current);
}

// Changes the supply of the demand whose id is the developer type itself, such as 0x3110, whereas
// the census uses the type plus one. Groups that list the type are summed, so 20 and 30 make 50;
// closing subtracts the sum.
void cVQMDemandSimulator::UpdateCapacity(uint32 buildingType, int32 wealth, bool add)
{
    if (!mpBuildingDevelopmentSimulator)
        return;
    const auto& profile = mpBuildingDevelopmentSimulator->GetBuildingProfile(buildingType);
    if (profile.mPurpose == 0)
        return;
    const uint32 type = mpBuildingDevelopmentSimulator->GetDeveloperType(profile.mPurpose, wealth);
    float capacity = 0.0f;
    for (const auto& group : profile.mCapacityGroups)
        if (const auto found = group.find(type); found != group.end())
            capacity += float(found->second);
    AddToNewValues(type, add ? capacity : -capacity, 0.0f);
}

void cVQMDemandSimulator::DoLotStateChanged(cIHBMessage2Standard& message)
{
    const bool had = HasEffectsInState(message.GetData1());
    const bool has = HasEffectsInState(message.GetData2());
    // Only a move into or out of the effect states counts: 1 to 2 adds, 2 to 3 changes nothing, 3
    // to 4 subtracts. Without this test a lot passing from 2 to 3 would be added twice.
    if (had == has)
        return;
    const auto lot = VQMSimNumbers::Face<cIVQMLot>(message.GetIHBUnknown());
    // The message's own building type comes first; the lot is asked only when that is 0, and
    // without a lot the change is then dropped.
    uint32 type = uint32(message.GetData3());
    if (type == 0 && lot)
        type = lot->GetBuildingType(true);
    if (type == 0)
        return;
    cIVQMBuildingOccupant* building = lot ? lot->GetBuilding() : nullptr;
    bool ignores = false;
    if (building)
        cKZPropertyHelp::GetPropertyValue(building->AsOccupant()->AsPropertyHolder(), kPropIgnoresDemand,
                                          ignores);
    if (ignores)
        return;
    AddAgentEffect(type, has, kVQMPercentageOneHundred);
    UpdateCapacity(type, int32(message.GetData4()), has);
}
