/*
 * Grows and declines tracts according to demand and keeps the pool of construction resources that
 * building draws on. Once a month the pool is resized and every developer starts a map update;
 * idle calls then wait for the updates and draw up a decline plan. Each day growth runs first,
 * within a time slice, and then the part of the plan that has come due. Both growth and decline
 * choose developers by a weighted draw from one shared random generator. Marks of tried tracts
 * carry over from day to day, so growth works its way through each developer's list.
 */
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "VQMLib/Utility/VQMLocalTimeSeed.h"
#include "VQMLib/Utility/VQMTruncateToInt64.h"
#include "VQMLib/Utility/cVQMDailyReseed.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Demand/cIVQMDemandSimulator.h"
#include "VQMSim/Growth/cVQMBuildingDevelopmentSimulator.h"

#include <algorithm>
#include <limits>

namespace
{
using Simulator = cVQMBuildingDevelopmentSimulator;

// Goes into both the first seed and the daily ones.
constexpr uint32 kGrowthRandomSalt = 0x0C09C0B8;
constexpr float kGrowSliceMilliseconds = 3.0f;
// The demands whose supplies size the construction-resource pool.
constexpr uint32 kPoolSourceDemands[] = {0x1001, 0x3001, 0x4001};

// A developer grows above this demand and declines below the decline
// threshold; a due decline is carried out only below the execution one.
constexpr int64 kGrowthDemandThreshold = 5;
// Planning needs a demand of -21 or less, but execution accepts -20. A plan therefore survives a
// rise from -21 to -20 and is dropped at -19.
constexpr int64 kDeclineDemandThreshold = -20;
constexpr int64 kDeclineExecutionThreshold = -19;
// Industry of this purpose never declines.
constexpr int32 kPurposeWithoutDecline = 5;

// The active demand truncated toward zero; none without a source demand.
bool ActiveDemand(cIVQMGrowthDeveloper* developer, int64& demand)
{
    // A demand of 5.9 counts as 5 and so does not pass the growth threshold.
    const cIVQMDemand* source = developer ? developer->GetSourceDemand() : nullptr;
    if (!source)
        return false;
    demand = VQMTruncateToInt64(source->QueryActiveDemandValue());
    return true;
}

// Draw weights are held low enough that the weights of every developer type
// add up within the generator's range, so that every type can be drawn.
constexpr int64 kMaxWeight = 1 << 24;
// 255 weights at the limit of 16777216 still fit in 32 bits. A negative weight becomes 0, which
// Draw cannot pick.
uint32 Weight(int64 weight)
{
    return uint32(std::clamp<int64>(weight, 0, kMaxWeight));
}
} // namespace

Simulator::tGrowthMarks Simulator::mGrowthMarks;
// IsTractUnmarked receives only the list item, so the developer type reaches it through this
// static, which must be set before each search.
Simulator::DeveloperType Simulator::g_IsTractUnmarked_currentDeveloper = 0;
cVQMDynamicLimitTimer::History Simulator::sTimerHistoryGrow;

cJXRandom& Simulator::Random()
{
    // Declared before the reseeder, whose callback uses it; statics are destroyed in reverse
    // order, so the generator also outlives it.
    static cJXRandom sRandom(VQMLocalTimeSeed(kGrowthRandomSalt));
    static const cVQMDailyReseed sDailyReseed(
        [](uint32 day) { sRandom.Seed(cVQMDailyReseed::SeedFor(day, kGrowthRandomSalt)); });
    return sRandom;
}

uint16 Simulator::GetFreeConstructionResources()
{
    if (!mpConstructionResources)
        return 0;
    // The pool's supply is its size and its demand is what has been claimed. An overdrawn pool
    // reports 0, and 70000 free reports 65535.
    const int64 free = VQMTruncateToInt64(mpConstructionResources->QuerySupplyValue() -
                                          mpConstructionResources->QueryDemandValue());
    return uint16(std::clamp<int64>(free, 0, std::numeric_limits<uint16>::max()));
}

uint16 Simulator::GetTotalConstructionResources()
{
    if (!mpConstructionResources)
        return 0;
    const int64 total = VQMTruncateToInt64(mpConstructionResources->QuerySupplyValue());
    return uint16(std::clamp<int64>(total, 0, std::numeric_limits<uint16>::max()));
}

// All or nothing: with a supply of 100 and 90 claimed, 10 more succeeds, while 11 fails and
// changes nothing.
bool Simulator::ClaimConstructionResources(uint16 amount)
{
    cIVQMDemand* pool = mpConstructionResources;
    if (!pool || pool->QueryDemandValue() + float(amount) > pool->QuerySupplyValue())
        return false;
    pool->AddToDemandValue(float(amount));
    pool->EndOfCycle();
    return true;
}

void Simulator::ReleaseConstructionResources(uint16 amount)
{
    cIVQMDemand* pool = mpConstructionResources;
    if (!pool)
        return;
    // More released than was claimed would leave the pool owing resources.
    pool->AddToDemandValue(-std::min(float(amount), std::max(pool->QueryDemandValue(), 0.0f)));
    pool->EndOfCycle();
}

// Skipped entirely, pool size included, while an earlier round is still in progress.
void Simulator::DoMonthlySimulation()
{
    if (mUpdateState != kUpdateIdle)
        return;
    float total = 0.0f;
    cIVQMDemandSimulator* demands = WL::spDemandSim;
    for (const uint32 id : kPoolSourceDemands)
        if (cIVQMDemand* demand = demands ? demands->GetDemand(id, 0) : nullptr)
            total += demand->QuerySupplyValue();
    // A negative total sizes the pool at its minimum, not its maximum.
    const int64 size = VQMTruncateToInt64(total * mTuning.resourceMultiplier);
    const int64 lowest = mTuning.minConstructionResources;
    // Raised to the minimum if the tuning has them reversed, since std::clamp requires ordered
    // limits.
    const int64 highest = std::max<int64>(lowest, mTuning.maxConstructionResources);
    if (mpConstructionResources)
        mpConstructionResources->SetSupplyValue(float(std::clamp(size, lowest, highest)));
    for (auto& [type, developer] : mDevelopers)
        developer->StartMapUpdate();
    mUpdateState = kUpdateStarting;
}

// Advances the monthly round a little per call, so no call waits for a map update to finish.
// Planning gets a call of its own after the last update is done.
void Simulator::DoIdle()
{
    switch (mUpdateState)
    {
    case kUpdateIdle:
        return;
    case kUpdateStarting:
        mUpdateCursor = mDevelopers.begin();
        mUpdateState = kUpdateWaiting;
        [[fallthrough]];
    case kUpdateWaiting:
        // The cursor keeps its place between calls, so developers already found finished are not
        // asked again.
        for (; mUpdateCursor != mDevelopers.end(); ++mUpdateCursor)
            if (!mUpdateCursor->second->IsMapUpdateFinished())
                return;
        mUpdateState = kUpdatePlanningDecline;
        return;
    case kUpdatePlanning:
        mUpdateState = kUpdatePlanningDecline;
        return;
    case kUpdatePlanningDecline:
        PlanDecline();
        mUpdateState = kUpdateIdle;
        return;
    }
}

void Simulator::DoDailySimulation()
{
    Grow();
    ExecuteDeclinePlan();
}

// The bias is added to the demand: a demand of 6 with a bias of 10 weighs 16. Developers at or
// below the threshold are left out.
Simulator::tWeights Simulator::GrowthWeights(const DeveloperMap& developers) const
{
    tWeights weights;
    for (const auto& [type, developer] : developers)
    {
        int64 demand = 0;
        if (ActiveDemand(developer, demand) && demand > kGrowthDemandThreshold)
            weights.emplace_back(developer, Weight(demand + mTuning.weightBias));
    }
    return weights;
}

// Walks the weights, subtracting each until the drawn number falls inside one. With weights 3 and
// 5, a 4 passes the first, leaves 1 and picks the second. The result is null when every weight is
// 0.
cIVQMGrowthDeveloper* Simulator::Draw(const tWeights& weights)
{
    uint64 total = 0;
    for (const auto& [developer, weight] : weights)
        total += weight;
    uint64 remaining = Random().RandomUint32Uniform(uint32(std::min<uint64>(total, 0xFFFFFFFF)));
    for (const auto& [developer, weight] : weights)
    {
        if (weight > remaining)
            return developer;
        remaining -= weight;
    }
    return nullptr;
}

void Simulator::Grow()
{
    cVQMDynamicLimitTimer timer(kGrowSliceMilliseconds, sTimerHistoryGrow);
    DeveloperMap candidates = mDevelopers;
    while (!candidates.empty() && !timer.IsExpired())
    {
        // Worked out anew on each turn, because growth just carried out may have changed the
        // demands.
        const tWeights weights = GrowthWeights(candidates);
        cIVQMGrowthDeveloper* drawn = weights.empty() ? nullptr : Draw(weights);
        if (!drawn)
            return;
        // The draw yields the developer, not its key. The type is copied out before the erase
        // invalidates the entry.
        const auto entry = std::find_if(candidates.begin(), candidates.end(),
                                        [drawn](const auto& candidate) { return candidate.second == drawn; });
        const DeveloperType type = entry->first;
        // Each type is tried at most once a day, whether or not it grows.
        candidates.erase(entry);
        if (drawn->GrowthAndDeclineListsAreValid())
            GrowOnce(type, drawn);
    }
}

// Tries a single tract, the first in the list that has no mark yet.
void Simulator::GrowOnce(DeveloperType type, cIVQMGrowthDeveloper* developer)
{
    g_IsTractUnmarked_currentDeveloper = type;
    const cIVQMGrowthDeveloper::GrowthList& list = developer->GetGrowthList();
    if (list.empty())
        return;
    auto item = std::find_if(list.begin(), list.end(), &IsTractUnmarked);
    // Every tract tried: the walk starts again from the best one.
    if (item == list.end())
    {
        mGrowthMarks.erase(type);
        item = list.begin();
    }
    const GrowthProfile profile{developer, item->mX, item->mZ, uint8(item->mStage)};
    // Marked before the attempt, so a tract that fails is not tried again until the rest of the
    // list has had its turn.
    MarkTract(type, profile.mX, profile.mZ);
    if (!mpTractDeveloper)
        return;
    std::list<cIVQMTractDeveloper::Outcome> outcomes;
    bool tractChangeable = false;
    if (mpTractDeveloper->Grow(profile, outcomes, tractChangeable) > 0)
        mDayOfLastSuccessfulBuild[type] = Today();
}

void Simulator::MarkTract(DeveloperType type, int32 x, int32 z)
{
    mGrowthMarks[type].insert({x, z});
}

bool Simulator::IsTractUnmarked(const cIVQMGrowthDeveloper::GrowthItem& item)
{
    // A type without marks, as after a restart of its walk, has every tract open.
    const auto marks = mGrowthMarks.find(g_IsTractUnmarked_currentDeveloper);
    return marks == mGrowthMarks.end() || !marks->second.contains({item.mX, item.mZ});
}

// Subtracting the demand makes a deeper shortfall weigh more: -30 with a bias of 10 weighs 40.
Simulator::tWeights Simulator::DeclineWeights() const
{
    tWeights weights;
    for (const auto& [type, developer] : mDevelopers)
    {
        int64 demand = 0;
        if (developer->GetPurpose() != kPurposeWithoutDecline && ActiveDemand(developer, demand) &&
            demand < kDeclineDemandThreshold)
            weights.emplace_back(developer, Weight(mTuning.weightBias - demand));
    }
    return weights;
}

void Simulator::PlanDecline()
{
    mDeclinePlan.clear();
    const tWeights weights = DeclineWeights();
    std::map<cIVQMGrowthDeveloper*, size_t> cursors;
    size_t itemsLeft = 0;
    for (const auto& [developer, weight] : weights)
    {
        cursors[developer] = 0;
        // Items of a developer with weight 0 are not counted. It is never drawn, so the loop below
        // would otherwise not end.
        itemsLeft += weight > 0 ? developer->GetDeclineList().size() : 0;
    }
    // Exhausted developers keep their weight, so that each draw keeps the
    // others' odds; a draw that hits one makes no plan.
    while (itemsLeft > 0)
    {
        cIVQMGrowthDeveloper* drawn = Draw(weights);
        const cIVQMGrowthDeveloper::GrowthList& list = drawn->GetDeclineList();
        size_t& cursor = cursors[drawn];
        if (cursor >= list.size())
            continue;
        const cIVQMGrowthDeveloper::GrowthItem& item = list[cursor++];
        // The day starts as the item's place in the plan and has today added at the end, so one
        // decline falls due per day: on day 100 the third item gets day 102.
        mDeclinePlan.push_back({uint32(mDeclinePlan.size()), item.mX, item.mZ, drawn, 0});
        --itemsLeft;
    }
    const uint32 today = Today();
    for (Plan& plan : mDeclinePlan)
        plan.mDay += today;
}

// Carries out at most one successful decline per call; other due plans wait for the next call.
void Simulator::ExecuteDeclinePlan()
{
    const uint32 today = Today();
    for (auto plan = mDeclinePlan.begin(); plan != mDeclinePlan.end();)
    {
        if (plan->mDay > today)
        {
            ++plan;
            continue;
        }
        // Copied before the erase destroys the plan. A due plan is used up even if its demand has
        // recovered or the decline fails.
        const GrowthProfile profile{plan->mpDeveloper, plan->mX, plan->mZ, 0};
        plan = mDeclinePlan.erase(plan);
        int64 demand = 0;
        if (mpTractDeveloper && ActiveDemand(profile.mpDeveloper, demand) &&
            demand < kDeclineExecutionThreshold && mpTractDeveloper->Decline(profile) > 0)
            return;
    }
}
