#pragma once
#include "HBFrame/Halberd/cIHBMessageServer2.h"

#include <set>

// A set of message types that a target subscribes to, or leaves, in one call.
class cJXAutoMsg2Notification
{
public:
    // False when the type was already present.
    bool AddMessageType(uint32 type);
    // False when any was already present; the others are still added.
    bool AddMessageTypes(const uint32* types, uint32 count);

    // Without a server, message server 2 is found through the framework;
    // false when there is none to subscribe with.
    bool AddAllNotifications(cIHBMessageTarget2* target, cIHBMessageServer2* server = nullptr) const;
    bool RemoveAllNotifications(cIHBMessageTarget2* target, cIHBMessageServer2* server = nullptr) const;

private:
    using Change = bool (cIHBMessageServer2::*)(cIHBMessageTarget2*, uint32);
    bool ChangeAll(Change change, cIHBMessageTarget2* target, cIHBMessageServer2* server) const;

    std::set<uint32> mTypes;
};
