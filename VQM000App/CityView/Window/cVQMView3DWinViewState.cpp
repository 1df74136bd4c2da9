/*
 * Reads and replaces the view filter and the view level. A change is announced by a changing and a
 * changed message, both carrying pointers to the old and new values.
 */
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
    // The pointers lead to values owned by the callers, some of them locals, so a receiver that
    // needs one later must copy it.
    VQMSendMessage2(type, PointerWord(oldValue), PointerWord(newValue), 0, 0, nullptr);
}
} // namespace

bool cVQMView3DWin::GetCurrentViewFilterInfo(cVQMViewFilterInformation& info)
{
    info.mpFilter = mCity.GetViewFilter();
    return true;
}

bool cVQMView3DWin::SetCurrentViewFilterInfo(cVQMViewFilterInformation& info)
{
    cVQMViewFilterInformation old;
    old.mpFilter = mCity.GetViewFilter();
    // There is no test for an equal filter here, so setting the same one again is announced too.
    SendChangeMessage(cVQMViewCityLink::kViewFilterChangingMessage, &old, &info);
    mCity.SetViewFilter(info.mpFilter);
    SendChangeMessage(cVQMViewCityLink::kViewFilterChangedMessage, &old, &info);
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
    // The level is stored before both messages: a receiver asking the view gets the new level and
    // finds the old one only through the pointer.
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
