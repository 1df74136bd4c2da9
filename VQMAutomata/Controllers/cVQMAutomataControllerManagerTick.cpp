#include "VQM000App/City/cIVQM24HourClock.h"
#include "VQMAutomata/Controllers/cIVQMAutomataController.h"
#include "VQMAutomata/Controllers/cVQMAutomataControllerManager.h"
#include "VQMAutomata/Managers/cIVQMAutomataManager.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <cmath>

namespace
{
constexpr float kControllerMinutesPerHour = 60.0f;

// An hour brought into the day, and the whole days that took, kept within
// a week: computed rather than stepped, and bounded, so that a huge or
// non-finite saved hour can neither stall the tick nor overflow the day.
struct tHourInDay
{
    float hour = 0.0f;
    int days = 0;
};

tHourInDay BringIntoDay(float hour)
{
    if (!std::isfinite(hour))
        return {};
    constexpr double kHours = tControllerTime::kHoursPerDay;
    double inDay = std::fmod(double(hour), kHours);
    if (inDay < 0.0)
        inDay += kHours;
    const double days = std::fmod((double(hour) - inDay) / kHours, double(tControllerTime::kDaysPerWeek));
    return {float(inDay), int(days)};
}

bool IsManagerActive(cIVQMAutomataManager* manager)
{
    return manager && manager->IsActive();
}
} // namespace

void cVQMAutomataControllerManager::GetControllerTime(tControllerTime& time)
{
    time = mControllerTime;
}

// The previous time's hour, brought into the day, moves the day count
// instead; the result keeps its sign, so a tick across midnight gives a
// negative hour and one day.
tControllerTime cVQMAutomataControllerManager::ElapsedSincePreviousTick() const
{
    const tHourInDay previous = BringIntoDay(mPreviousTime.hour);
    tControllerTime elapsed;
    elapsed.hour = mControllerTime.hour - previous.hour;
    elapsed.day = int16(mControllerTime.day - mPreviousTime.day - previous.days);
    return elapsed;
}

void cVQMAutomataControllerManager::AdvanceFromClock()
{
    if (!mpClock)
        return;
    const float hour = float(mpClock->GetHour()) + float(mpClock->GetMinute()) / kControllerMinutesPerHour;
    if (mControllerTime.hour > hour)
        ++mControllerTime.day;
    mControllerTime.hour = hour;
}

bool cVQMAutomataControllerManager::AutomataManagersActive() const
{
    return IsManagerActive(WL::spVehicleManager) || IsManagerActive(WL::spPedestrianManager);
}

void cVQMAutomataControllerManager::DoAnimationTick(uint32 tick, float milliseconds)
{
    AdvanceFromClock();
    const tControllerTime elapsed = ElapsedSincePreviousTick();
    mControllerTime.Normalize();
    if (mbEnabled && AutomataManagersActive())
    {
        UpdateControllers();
        TickControllers(tick, milliseconds, elapsed);
    }
    mPreviousTime = mControllerTime;
}

void cVQMAutomataControllerManager::UpdateControllers()
{
    for (auto& [occupant, controllers] : mControllers)
        for (cIVQMAutomataController* controller : controllers)
            if (controller->CheckFlag(cIVQMAutomataController::kControllerActive))
                MoveController(controller);
}

void cVQMAutomataControllerManager::TickControllers(uint32 tick, float milliseconds,
                                                    const tControllerTime& elapsed)
{
    for (const auto& controller : SnapshotControllers())
    {
        if (controller->IsTickable())
            controller->DoAnimationTick(milliseconds, tick, elapsed);
        if (controller->IsExpired() && controller->ReadyToExpire())
            RemoveController(controller);
    }
}

std::vector<cJXAutoRefCount<cIVQMAutomataController>>
cVQMAutomataControllerManager::SnapshotControllers() const
{
    std::vector<cJXAutoRefCount<cIVQMAutomataController>> all;
    for (const auto& [occupant, controllers] : mControllers)
        for (cIVQMAutomataController* controller : controllers)
            all.emplace_back(controller);
    return all;
}
