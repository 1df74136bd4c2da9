// The months and days of the city's plants: ageing a share of them, their
// seeds and random ones, burning and clearing away the burnt.
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Occupants/cIVQMFloraOccupant.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMSim/Flora/cVQMFloraSimulator.h"
#include "VQMSim/Simulator/VQMSimNumbers.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint32 kEveryPlant = 0xFFFFFFFF;
// A plant's seeds at one seeding; more would stall the month.
constexpr float kMostSeedsPerSeeding = 256.0f;
} // namespace

// Switching flora off stops ageing and seeding here, while DoDailySimulation goes on clearing
// burnt plants. Ageing runs even with propagation off; random seeds need propagation and a ready
// terrain.
void cVQMFloraSimulator::DoMonthlySimulation()
{
    if (!mState.mbFloraEnabled)
        return;
    for (uint32 block = 0; block < mState.mnBlocksPerMonth; ++block)
        AgeNextBlock();
    if (mState.mbPropagationActive && mpTerrain && mpTerrain->IsInitialized())
        ScatterRandomSeeds();
}

void cVQMFloraSimulator::AgeNextBlock()
{
    int32 blockX = 0, blockZ = 0;
    if (!mState.mBlockIterator.Next(blockX, blockZ))
    {
        // At the end of a pass a new one begins within the same call. If that yields no block
        // either, the call gives up rather than looping.
        mState.mBlockIterator.Reset(true);
        if (!mState.mBlockIterator.Next(blockX, blockZ))
            return;
    }
    // Block (3, 5) covers cells 6 to 7 across and 10 to 11 deep.
    ForEachFloraInCells(VQMRect<int>{2 * blockX, 2 * blockZ, 2 * blockX + 1, 2 * blockZ + 1},
                        [this](cIVQMOccupant* occupant)
                        {
                            const auto plant = VQMSimNumbers::Face<cIVQMFloraOccupant>(occupant);
                            // Ageing an earlier plant of the list may have taken this one out of
                            // the city, so the flag is tested at the visit.
                            if (plant && occupant->IsFlagSet(cIVQMOccupant::kFlagFiled))
                                SimulateExistingFloraOccupant(plant);
                        });
}

void cVQMFloraSimulator::ForEachFloraInCells(const VQMRect<int>& cells,
                                             const std::function<void(cIVQMOccupant*)>& visit)
{
    if (!mpOccupantManager)
        return;
    const int min[2] = {cells.x1, cells.z1};
    const int max[2] = {cells.x2, cells.z2};
    ilist<cIVQMOccupant*> plants;
    mpOccupantManager->GetOccupantsByStandardCityCells(plants, min, max, cIVQMOccupant::kTypeFlora,
                                                       kEveryPlant);
    // The list is complete before the first visit, so a visit may plant or remove occupants
    // without disturbing the walk.
    for (cIVQMOccupant* occupant : plants)
        visit(occupant);
    mpOccupantManager->ReleaseOccupantList(plants);
}

void cVQMFloraSimulator::ScatterRandomSeeds()
{
    for (uint32 seed = 0; seed < mState.mnSeedsPerMonth; ++seed)
    {
        uint32 floraType = 0;
        if (!PickRandomSeedType(floraType))
            return;
        const float x =
            float(mState.mRandom.RandomUint32Uniform(VQMSimNumbers::Truncate<uint32>(mState.mfCityWidth)));
        const float z =
            float(mState.mRandom.RandomUint32Uniform(VQMSimNumbers::Truncate<uint32>(mState.mfCityDepth)));
        DropSeed(floraType, x, z);
    }
}

bool cVQMFloraSimulator::PickRandomSeedType(uint32& floraType)
{
    // Without this test the drawing loop below would never end when no type may be chosen. It
    // looks at the map while the loop draws from mFloraTypeArray, so the array must name a
    // choosable type whenever the map holds one.
    const bool anyChoosable = std::any_of(
        mStaticFloraDataMap.begin(), mStaticFloraDataMap.end(),
        [](const auto& entry) { return !(entry.second->mFlags & cVQMStaticFloraData::kFlagNeverChosen); });
    if (!anyChoosable)
        return false;
    const cVQMStaticFloraData* data = nullptr;
    do
        data = GetStaticFloraData(
            mFloraTypeArray[mState.mRandom.RandomUint32Uniform(uint32(mFloraTypeArray.size()))]);
    while (!data || (data->mFlags & cVQMStaticFloraData::kFlagNeverChosen));
    floraType = data->mFloraType;
    return true;
}

void cVQMFloraSimulator::SimulateExistingFloraOccupant(cIVQMFloraOccupant* plant)
{
    const cVQMStaticFloraData* data = GetStaticFloraData(plant->GetFloraType());
    if (!data)
        return;
    const uint32 today = mState.mnMonthDayNumber;
    const auto age = float(today - plant->GetBirthDate());
    // The shorter lifespan decides: with 100 and 80, a plant aged 80 is not removed but starts
    // again in place as a seedling born today. A state beyond kMature has the same effect.
    if (plant->GetState() > kMature || age >= data->mLifespanA || age >= data->mLifespanB)
    {
        plant->SetBirthDate(today);
        plant->SetState(kSeedling);
        plant->AsOccupant()->PostOccupantMessage(kMsgOccupantChanged, 0);
        return;
    }
    // With a maturity age of 100, a plant is a seedling at 49, young from 50 and mature from 100.
    const int stage = age >= data->mMaturityAge          ? kMature
                      : age >= data->mMaturityAge * 0.5f ? kYoung
                                                         : kSeedling;
    float position[3];
    plant->AsOccupant()->GetPosition(position);
    int target = stage;
    bool seeding = false;
    // With propagation off, hardy plants skip the score and cannot die of a poor place; the others
    // are still scored. A dying plant leaves seeding false, so nothing seeds after its removal.
    if (mState.mbPropagationActive || !(data->mFlags & cVQMStaticFloraData::kFlagHardy))
    {
        if (GetPropagationScoreForFlora(plant->GetFloraType(), position[0], position[2]) <
            data->mMinPropagationScore)
            target = kDead;
        else
            seeding = age >= data->mMinSeedingAge;
    }
    if (target != plant->GetState())
        SetPlantState(plant, target);
    if (seeding && mState.mbPropagationActive)
        SeedAround(plant, *data);
}

// A state other than kYoung or kMature takes the plant out of the city. The rebirth in
// SimulateExistingFloraOccupant sets kSeedling on the plant directly and so keeps it.
void cVQMFloraSimulator::SetPlantState(cIVQMFloraOccupant* plant, int state)
{
    plant->SetState(state);
    if (state == kYoung || state == kMature)
        plant->AsOccupant()->PostOccupantMessage(kMsgOccupantChanged, 0);
    else if (mpOccupantManager)
        mpOccupantManager->RemoveOccupant(plant->AsOccupant(), true, 0);
}

void cVQMFloraSimulator::SeedAround(cIVQMFloraOccupant* plant, const cVQMStaticFloraData& data)
{
    // The interval must be exceeded, not just reached: last seeded on day 100 with an interval of
    // 30, a plant seeds again from day 131.
    if (!(float(Today()) > float(plant->GetLastSeedingDate()) + data.mSeedingInterval))
        return;
    float position[3];
    plant->AsOccupant()->GetPosition(position);
    const float radius = data.mSeedingRadius;
    const auto seeds = VQMSimNumbers::Truncate<uint32>(
        std::min(std::nearbyint(data.mSeedsPerSeeding), kMostSeedsPerSeeding));
    for (uint32 seed = 0; seed < seeds; ++seed)
    {
        // Seeds fall in a square, not a circle: at 100 with a radius of 16, x lies between 84 and
        // 116. A seed outside the city is lost, not drawn again.
        const auto x =
            float(mState.mRandom.RandomDoubleRangeUniform(position[0] - radius, position[0] + radius));
        const auto z =
            float(mState.mRandom.RandomDoubleRangeUniform(position[2] - radius, position[2] + radius));
        if (x >= 0.0f && x < mState.mfCityWidth && z >= 0.0f && z < mState.mfCityDepth)
            DropSeed(data.mSeedType, x, z);
        // Set inside the loop, so a plant whose seed count rounds to zero keeps its old date.
        plant->SetLastSeedingDate(Today());
    }
}

bool cVQMFloraSimulator::KillFloraOccupant(cIVQMOccupant* occupant)
{
    const auto plant = VQMSimNumbers::Face<cIVQMFloraOccupant>(occupant);
    if (!plant || !occupant->IsFlagSet(cIVQMOccupant::kFlagFiled))
        return false;
    // A plant already burnt counts as success but is not listed twice, which would take a second
    // reference and a second place in the queue.
    if (plant->GetState() == kBurnt)
        return true;
    plant->SetState(kBurnt);
    plant->SetFloraType(kBurntFloraType);
    plant->SetStaticFloraData(GetStaticFloraData(kBurntFloraType));
    occupant->PostOccupantMessage(kMsgOccupantChanged, 0);
    // The list owns this reference until RemoveBurntFlora or ReleaseBurntFlora gives it back.
    occupant->AddRef();
    mState.mBurntFlora.push_back(occupant);
    return true;
}

void cVQMFloraSimulator::DoDailySimulation()
{
    mState.mfDayAccumulator += mfRemovalStepPerDay;
    if (mState.mfDayAccumulator >= 1.0f)
    {
        mState.mfDayAccumulator -= 1.0f;
        mState.mfRemovalBudget += mfRemovalBudgetPerStep;
    }
    if (!(mState.mfRemovalBudget >= 1.0f))
        return;
    const float removals = std::floor(mState.mfRemovalBudget);
    // The fraction carries over: a budget of 2.5 clears two plants and keeps 0.5. The whole part
    // is spent even when fewer burnt plants are waiting.
    mState.mfRemovalBudget -= removals;
    RemoveBurntFlora(VQMSimNumbers::Truncate<uint32>(removals));
}

void cVQMFloraSimulator::RemoveBurntFlora(uint32 count)
{
    for (; count > 0 && !mState.mBurntFlora.empty(); --count)
    {
        cIVQMOccupant* plant = mState.mBurntFlora.front();
        // Plants leave in order of burning, and off the list before RemoveOccupant, so whatever
        // the removal sets off no longer finds them there. The list's reference is released last
        // to keep the plant alive through that call.
        mState.mBurntFlora.pop_front();
        if (plant && mpOccupantManager)
            mpOccupantManager->RemoveOccupant(plant, true, 0);
        if (plant)
            plant->Release();
    }
}
