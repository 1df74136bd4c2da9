/*
 * Records each pair of target and message type on registration and drops it on removal, so a test
 * can ask whether a type still has a listener.
 */
#pragma once
#include "VQMLib/tests/Utility/FakeMessageServer2.h"

#include <algorithm>
#include <set>
#include <utility>

// The fake message server 2 that also keeps who listens to which type.
class cListeningMessageServer2 : public cFakeMessageServer2
{
public:
    bool AddNotification(cIHBMessageTarget2* target, uint32 type) override
    {
        // A pair is held once however often it is added, so one removal ends it.
        mListening.insert({target, type});
        return true;
    }
    bool RemoveNotification(cIHBMessageTarget2* target, uint32 type) override
    {
        mListening.erase({target, type});
        return true;
    }
    bool Hears(uint32 type) const
    {
        return std::any_of(mListening.begin(), mListening.end(),
                           [type](const auto& entry) { return entry.second == type; });
    }

    std::set<std::pair<cIHBMessageTarget2*, uint32>> mListening;
};
