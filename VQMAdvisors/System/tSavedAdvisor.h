#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMAdvisors/Advice/cIVQMAdviceSubject.h"
#include "VQMAdvisors/System/cVQMAdvisor.h"

#include <list>
#include <utility>
#include <vector>

// What an advisor's record holds, read whole before the advisor takes it, so
// that an advisor whose own record follows can refuse the whole of it.
struct tSavedAdvisor
{
    int32 tableIndex = 0;
    cJXString name;
    cJXString personalName;
    int32 monthCounter = 0;
    int32 currentDay = 0;
    int32 id = 0;
    int32 cursor = 0;
    std::vector<cVQMAdvisor::cAdviceInfo> advices;
    std::vector<std::pair<bool, int32>> activeAndEvent;
    std::list<std::pair<int32, cJXAutoRefCount<cIVQMAdviceSubject>>> events;
};
