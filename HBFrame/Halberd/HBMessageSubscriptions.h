#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <initializer_list>

// Subscribes a target to every message type of a list, or unsubscribes it,
// on either message server.
template <class tServer, class tTarget, class tTypes>
void HBSetNotifications(tServer& server, tTarget* target, const tTypes& types, bool subscribe)
{
    for (uint32 type : types)
    {
        if (subscribe)
            server.AddNotification(target, type);
        else
            server.RemoveNotification(target, type);
    }
}

template <class tServer, class tTarget>
void HBSetNotifications(tServer& server, tTarget* target, std::initializer_list<uint32> types, bool subscribe)
{
    HBSetNotifications<tServer, tTarget, std::initializer_list<uint32>>(server, target, types, subscribe);
}
