#include "VQM000App/CityView/Window/cVQMView3DWin.h"

#include "VQMLib/Occupants/cIVQMOccupantFilter.h"
#include "VQMLib/Occupants/cVQMViewFilterInformation.h"
#include "VQMLib/Occupants/cVQMViewLevelInformation.h"
#include "VQMLib/Utility/VQMUtility.h"

namespace
{
uint64 PointerWord(const void* pointer)
{
    return uint64(reinterpret_cast<uintptr_t>(pointer));
}

// Receivers read the old and the new value through the two pointers.
void SendChangeMessage(uint32 type, const void* oldValue, const void* newValue)
{
    VQMSendMessage2(type, PointerWord(oldValue), PointerWord(newValue), 0, 0, nullptr);
}
} // namespace

bool cVQMView3DWin::GetCurrentViewFilterInfo(cVQMViewFilterInformation& info)
{
    info.mpFilter = mpViewFilter;
    return true;
}

bool cVQMView3DWin::SetCurrentViewFilterInfo(cVQMViewFilterInformation& info)
{
    cVQMViewFilterInformation old;
    old.mpFilter = mpViewFilter;
    SendChangeMessage(kViewFilterChangingMessage, &old, &info);
    mpViewFilter = info.mpFilter;
    SendChangeMessage(kViewFilterChangedMessage, &old, &info);
    return true;
}

bool cVQMView3DWin::GetCurrentViewLevelInfo(cVQMViewLevelInformation& info)
{
    info.mViewLevel = mCurrentViewLevel;
    return true;
}

bool cVQMView3DWin::SetCurrentViewLevelInfo(cVQMViewLevelInformation& info)
{
    if (info.mViewLevel == mCurrentViewLevel)
        return true;
    const uint32 oldLevel = mCurrentViewLevel;
    mCurrentViewLevel = info.mViewLevel;
    SendChangeMessage(kViewLevelChangingMessage, &oldLevel, &info.mViewLevel);
    SendChangeMessage(kViewLevelChangedMessage, &oldLevel, &info.mViewLevel);
    return true;
}

bool cVQMView3DWin::SetCurrentViewLevel(uint32 level)
{
    if (level == mCurrentViewLevel)
        return true;
    cVQMViewLevelInformation info;
    info.mViewLevel = level;
    return SetCurrentViewLevelInfo(info);
}

bool cVQMView3DWin::GetGlobalEffectTriggerState(uint32 trigger)
{
    return mGlobalEffectTriggers.contains(trigger);
}

void cVQMView3DWin::AssertGlobalEffectTrigger(uint32 trigger)
{
    if (++mGlobalEffectTriggers[trigger] == 1)
        VQMSendMessage2(kGlobalEffectTriggerMessage, trigger, 1, 0, 0, nullptr);
}

void cVQMView3DWin::RetractGlobalEffectTrigger(uint32 trigger)
{
    auto found = mGlobalEffectTriggers.find(trigger);
    if (found == mGlobalEffectTriggers.end())
        return;
    if (--found->second > 0)
        return;
    mGlobalEffectTriggers.erase(found);
    VQMSendMessage2(kGlobalEffectTriggerMessage, trigger, 0, 0, 0, nullptr);
}

uint32 cVQMView3DWin::GetGlobalEffectTriggerCount(uint32 trigger) const
{
    const auto found = mGlobalEffectTriggers.find(trigger);
    return found == mGlobalEffectTriggers.end() ? 0 : found->second;
}
