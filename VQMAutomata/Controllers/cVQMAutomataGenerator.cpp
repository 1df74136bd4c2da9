#include "VQMAutomata/Controllers/cVQMAutomataGenerator.h"

#include "VQMAutomata/Automaton/cVQMAutomatonFieldReader.h"
#include "VQMAutomata/Automaton/cVQMAutomatonFieldWriter.h"
#include "VQMAutomata/Controllers/VQMControllerCalendar.h"
#include "VQMAutomata/Controllers/cIVQMAutomataControllerManager.h"
#include "VQMAutomata/Managers/cVQMTrafficAutomataManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

// The generator's life, schedule and record; its events are in
// cVQMAutomataGeneratorSpawning.cpp.

namespace
{
// Hours in a minute, an hour, a day and a week: the rate scales.
constexpr float kGeneratorRateScaleHours[tGeneratorTemplate::kRateScaleCount] = {1.0f / 60.0f, 1.0f, 24.0f,
                                                                                 168.0f};
constexpr int32 kLongestTimerDays = std::numeric_limits<int16>::max();
// The population layer of the pedestrians.
constexpr uint32 kGeneratorLayer = 7;

int16 ClampedTimerDays(double days)
{
    return int16(std::clamp(days, double(-kLongestTimerDays), double(kLongestTimerDays)));
}

// The time between events at rate events per unit of scaleHours: whole
// days and the hours left over. Days are counted on beyond a week (a weekly
// rate waits seven days). An interval too long to count, as a rate of 0
// would give, has an infinite hour and never passes.
tControllerTime IntervalForRate(float scaleHours, float rate)
{
    const float hours = rate > 0.0f ? scaleHours / rate : std::numeric_limits<float>::infinity();
    if (!(hours / tControllerTime::kHoursPerDay < float(kLongestTimerDays)))
        return {std::numeric_limits<float>::infinity(), 0};
    const float days = std::floor(hours / tControllerTime::kHoursPerDay);
    return {hours - days * tControllerTime::kHoursPerDay, int16(days)};
}
// Default values of the types of the fields.
template <class... T> std::tuple<T...> GeneratorFieldValues(const std::tuple<T&...>&)
{
    return {};
}
} // namespace

cVQMAutomataGenerator::cVQMAutomataGenerator() = default;

bool cVQMAutomataGenerator::Init()
{
    return mbInitialized || cVQMAutomataController::Init();
}

bool cVQMAutomataGenerator::Shutdown()
{
    return !mbInitialized || cVQMAutomataController::Shutdown();
}

uint32 cVQMAutomataGenerator::GetControllerType() const
{
    return kGeneratorType;
}

float cVQMAutomataGenerator::GetRadius() const
{
    const tGeneratorTemplate* generatorTemplate = GeneratorTemplate();
    return generatorTemplate ? generatorTemplate->maxRadius : 0.0f;
}

void cVQMAutomataGenerator::SetTemplate(const tControllerTemplate* controllerTemplate)
{
    cVQMAutomataController::SetTemplate(controllerTemplate);
    const tGeneratorTemplate* generatorTemplate = GeneratorTemplate();
    if (!generatorTemplate)
        return;
    mLifetimeSpawnLimit = generatorTemplate->lifetimeCount;
    mGroupSize = mRandom.RandomSint32RangeUniform(
        generatorTemplate->groupSizeMin,
        std::max(generatorTemplate->groupSizeMin, generatorTemplate->groupSizeMax));
}

void cVQMAutomataGenerator::SetAutomataGroups(const std::vector<uint32>& groups)
{
    // The script system owns the template and hands it out read-only; the
    // groups are resolved into it once the group names are known.
    if (const tGeneratorTemplate* generatorTemplate = GeneratorTemplate())
        const_cast<tGeneratorTemplate*>(generatorTemplate)->automataGroups = groups;
}

void cVQMAutomataGenerator::Activate(bool active)
{
    if (mbInitialized && !active && GeneratorTemplate())
    {
        if (CheckFlag(kControllerDestroyAutomata))
            ReleaseControlled(true);
        mControlledCount = uint32(mControlledAutomata.size());
    }
    cVQMAutomataController::Activate(active);
}

void cVQMAutomataGenerator::CheckTimeOfDay(const tControllerTime&, const tControllerTime& elapsed)
{
    AddToTimer(elapsed);
}

bool cVQMAutomataGenerator::IsExpired() const
{
    return cVQMAutomataController::IsExpired() ||
           (mLifetimeSpawnLimit != 0 && mSpawnedTotal >= mLifetimeSpawnLimit);
}

bool cVQMAutomataGenerator::ReadyToExpire() const
{
    return true;
}

bool cVQMAutomataGenerator::IsTickable() const
{
    return CheckFlag(kControllerActive);
}

void cVQMAutomataGenerator::DoAnimationTick(float milliseconds, uint32 tick, const tControllerTime& elapsed)
{
    cVQMAutomataController::DoAnimationTick(milliseconds, tick, elapsed);
    const tGeneratorTemplate* generatorTemplate = GeneratorTemplate();
    if (!generatorTemplate || !IsWorking())
        return;
    AddToTimer(elapsed);
    if (TimerBelowInterval())
        return;
    if (BelowLimit(SpawnLimit()))
        TryEvent(*generatorTemplate);
    ScheduleNextEvent();
}

bool cVQMAutomataGenerator::IsWorking() const
{
    // Generators rest while the view hides the pedestrians' layer.
    return !IsExpired() && !CheckFlag(kControllerWaitingForDelay) && CheckFlag(kControllerOnScreen) &&
           cVQMTrafficAutomataManager::IsLayerVisible(kGeneratorLayer);
}

void cVQMAutomataGenerator::TryEvent(const tGeneratorTemplate& generatorTemplate)
{
    cIVQMAutomataControllerManager* manager = GetControllerManager();
    if (!manager)
        return;
    tControllerTime now;
    manager->GetControllerTime(now);
    if (!VQMControllerWorksOnDay(generatorTemplate.calendar, now.day))
        return;
    const float factor = generatorTemplate.timeOfDay.GetOutputValue(now.hour);
    if (std::fabs(factor) > 0.0f && mRandom.RandomDoubleUniform() <= generatorTemplate.randomChance)
        TriggerGenerator(now, factor);
}

template <class tSelf> auto cVQMAutomataGenerator::SavedGeneratorFields(tSelf& self)
{
    return std::tie(self.mTimer.hour, self.mTimer.day, self.mInterval.hour, self.mInterval.day,
                    self.mCurrentGroup, self.mSpawnedInGroup);
}

bool cVQMAutomataGenerator::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kGeneratorRecordVersion);
    if (stream.GetError() || !cVQMAutomataController::Write(stream))
        return false;
    cVQMAutomatonFieldWriter writer(stream);
    std::apply([&writer](const auto&... field) { (writer(field), ...); }, SavedGeneratorFields(*this));
    return !stream.GetError();
}

bool cVQMAutomataGenerator::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version != kGeneratorRecordVersion ||
        !cVQMAutomataController::Read(stream))
        return false;
    // Read into a copy, taken only when the whole record was there.
    auto record = GeneratorFieldValues(SavedGeneratorFields(*this));
    cVQMAutomatonFieldReader reader(stream);
    std::apply([&reader](auto&... field) { (reader(field), ...); }, record);
    if (stream.GetError())
        return false;
    SavedGeneratorFields(*this) = record;
    return true;
}

uint32 cVQMAutomataGenerator::GetHBCLSID() const
{
    return kCLSID;
}

void cVQMAutomataGenerator::SetLifetimeAutomataCount(uint32 count)
{
    mLifetimeSpawnLimit = count;
}

const tGeneratorTemplate* cVQMAutomataGenerator::GeneratorTemplate() const
{
    return dynamic_cast<const tGeneratorTemplate*>(mpTemplate);
}

bool cVQMAutomataGenerator::TimerBelowInterval() const
{
    // A NaN read from a record counts as an interval that never passes.
    if (!std::isfinite(mInterval.hour))
        return true;
    if (mTimer.day != mInterval.day)
        return mTimer.day < mInterval.day;
    return mTimer.hour < mInterval.hour;
}

void cVQMAutomataGenerator::AddToTimer(const tControllerTime& elapsed)
{
    // Unlike the time of day, the timer counts days past the end of the
    // week: an interval can be longer than one.
    double hours = double(mTimer.hour) + (std::isfinite(elapsed.hour) ? double(elapsed.hour) : 0.0);
    if (!std::isfinite(hours))
        hours = 0.0;
    const double carried = std::floor(hours / tControllerTime::kHoursPerDay);
    mTimer.hour = float(hours - carried * tControllerTime::kHoursPerDay);
    mTimer.day = ClampedTimerDays(double(mTimer.day) + carried + double(elapsed.day));
}

void cVQMAutomataGenerator::ScheduleNextEvent()
{
    const tGeneratorTemplate* generatorTemplate = GeneratorTemplate();
    const uint32 scale = generatorTemplate->rateScale;
    mInterval = scale < tGeneratorTemplate::kRateScaleCount
                    ? IntervalForRate(kGeneratorRateScaleHours[scale], generatorTemplate->rate)
                    : tControllerTime{};
    mTimer = {};
}

uint32 cVQMAutomataGenerator::SpawnLimit() const
{
    if (mGroupSize >= 2)
        return uint32(mGroupSize);
    return mpTemplate ? mpTemplate->maxCount : 0;
}

bool cVQMAutomataGenerator::BelowLimit(uint32 limit) const
{
    return limit == 0 || mControlledCount < limit;
}
