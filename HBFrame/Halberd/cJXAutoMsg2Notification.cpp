/*
 * Collects message types without duplicates and applies one change, subscribing or leaving, to the
 * whole set for a target. Both public calls hand a member function pointer to ChangeAll, which
 * holds the single loop.
 */
#include "HBFrame/Halberd/cJXAutoMsg2Notification.h"

#include "HBFrame/Halberd/cHBMessageServer2.h"
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"

bool cJXAutoMsg2Notification::AddMessageType(uint32 type)
{
    return mTypes.insert(type).second;
}

bool cJXAutoMsg2Notification::AddMessageTypes(const uint32* types, uint32 count)
{
    // The add stands left of && so that it still runs after a duplicate: 5, 5, 7 into an empty set
    // stores 5 and 7 and answers false.
    bool allNew = true;
    for (uint32 i = 0; i < count; ++i)
        allNew = AddMessageType(types[i]) && allNew;
    return allNew;
}

bool cJXAutoMsg2Notification::AddAllNotifications(cIHBMessageTarget2* target,
                                                  cIHBMessageServer2* server) const
{
    return ChangeAll(&cIHBMessageServer2::AddNotification, target, server);
}

bool cJXAutoMsg2Notification::RemoveAllNotifications(cIHBMessageTarget2* target,
                                                     cIHBMessageServer2* server) const
{
    return ChangeAll(&cIHBMessageServer2::RemoveNotification, target, server);
}

bool cJXAutoMsg2Notification::ChangeAll(Change change, cIHBMessageTarget2* target,
                                        cIHBMessageServer2* server) const
{
    if (!server)
    {
        // The pointer stays in scope through the nested call, which gets a non-null server and so
        // goes no deeper.
        cJXSysServPtr<cIHBMessageServer2, cIHBMessageServer2::kIID, cHBMessageServer2::kServiceID> found;
        return found && ChangeAll(change, target, found);
    }
    for (uint32 type : mTypes)
        (server->*change)(target, type);
    // Results of the single changes are dropped: true means a server was there, not that it
    // accepted every type.
    return true;
}
