/*
 * Hands sending, posting, subscribing and ticking to the shared core mCore, which owns the locks,
 * queues and subscriber lists. MessageSend runs the targets before it returns, while a posted
 * message waits in the core until OnTick. Init must therefore join the framework's tick before the
 * framework can deliver posts.
 */
#include "HBFrame/Halberd/cHBMessageServer2.h"

#include "HBFrame/Halberd/cJXMessage2Standard.h"

cHBMessageServer2::cHBMessageServer2() : cJXAddedFaces(kServiceID, kPriority) {}

bool cHBMessageServer2::MessageSend(cIHBMessage2* message)
{
    return mCore.Send(message);
}

bool cHBMessageServer2::MessagePost(cIHBMessage2* message, bool atFront)
{
    // The core's Post reports nothing, so true means the message was queued, not that a target
    // received it.
    mCore.Post(message, atFront);
    return true;
}

bool cHBMessageServer2::AddNotification(cIHBMessageTarget2* target, uint32 type)
{
    return mCore.ChangeSubscription(target, type, true);
}

bool cHBMessageServer2::RemoveNotification(cIHBMessageTarget2* target, uint32 type)
{
    return mCore.ChangeSubscription(target, type, false);
}

void cHBMessageServer2::GeneralMessagePostToTarget(cIHBMessage2* message, cIHBMessageTarget2* target)
{
    mCore.GeneralPostToTarget(message, target);
}

void cHBMessageServer2::CancelGeneralMessagePostsToTarget(cIHBMessageTarget2* target)
{
    mCore.CancelGeneralPostsToTarget(target);
}

bool cHBMessageServer2::OnTick(uint32)
{
    mCore.Tick();
    return true;
}

uint32 cHBMessageServer2::GetMessageQueueSize()
{
    return mCore.QueueSize();
}

void cHBMessageServer2::SetAlwaysClearQueueOnTick(bool always)
{
    mCore.SetAlwaysClearQueueOnTick(always);
}

uint32 cHBMessageServer2::GetRefCount()
{
    return RefCount();
}

bool cHBMessageServer2::CreateMessage(uint32 classID, uint32 iid, void** out)
{
    // Any other class ID is refused before an object is made, and out stays untouched.
    if (classID != cJXMessage2Standard::kCLSID)
        return false;
    cJXAutoRefCount<cIHBUnknown> message(ZADID_CreatecJXMessage2Standard());
    return message->QueryInterface(iid, out);
}

bool cHBMessageServer2::Init()
{
    return mCore.JoinTick(this);
}

// Without a framework Init fails, but this succeeds, since there is no tick to leave.
bool cHBMessageServer2::Shutdown()
{
    return mCore.LeaveTick(this);
}
