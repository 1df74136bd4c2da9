/*
 * Keeps the message types of both kinds of call in separate lists, duplicates included; the
 * targets are ignored and each call reports success, even a removal without a subscription.
 */
#pragma once
#include "VQMLib/tests/Utility/FakeMessageServer2.h"

#include <vector>

// Message server 2, noting the subscriptions in the order they came.
class cSubscribingMessageServer2 : public cFakeMessageServer2
{
public:
    bool AddNotification(cIHBMessageTarget2*, uint32 type) override
    {
        mSubscribed.push_back(type);
        return true;
    }
    bool RemoveNotification(cIHBMessageTarget2*, uint32 type) override
    {
        mUnsubscribed.push_back(type);
        return true;
    }

    std::vector<uint32> mSubscribed;
    std::vector<uint32> mUnsubscribed;
};
