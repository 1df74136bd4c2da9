#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQMAutomata/States/tBehaviorTemplate.h"
#include "VQMLib/Utility/cVQMResponseCurve.h"

#include <list>
#include <vector>

// What the automata scripts say of one controller: its kind, reach,
// schedule, behaviours and sounds. Attractor and generator templates extend
// it.
struct tControllerTemplate
{
    static constexpr uint32 kDefaultFlags = 0x2;
    static constexpr uint32 kEveryDay = 0xFFFFFFFF;

    virtual ~tControllerTemplate() = default;

    cJXString name;
    // The class ID of the kind; kept in both places the scripts fill.
    uint32 controllerType = 0;
    uint32 classID = 0;
    float radius = 0.0f;
    // Hour of the day to factor.
    cVQMResponseCurve timeOfDay;
    // Bit d set: the controller works on day d of the week.
    uint32 calendar = kEveryDay;
    std::vector<tBehaviorTemplate> behaviors;
    // Global effect-trigger IDs.
    std::vector<uint32> effectTriggers;
    std::vector<uint32> deactivateTriggers;
    // Seconds; a lifetime of 0 is unlimited.
    float lifetime = 0.0f;
    float delay = 0.0f;
    // 0 for no limit.
    uint32 maxCount = 0;
    uint32 flags = kDefaultFlags;
    float exclusiveRadius = 0.0f;
    std::vector<uint32> sfx;
    std::vector<uint32> ignoreStates;
    std::vector<uint32> automataGroups;
    std::list<cJXString> automataGroupNames;
};
