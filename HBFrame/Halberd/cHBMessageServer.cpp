#include "HBFrame/Halberd/cHBMessageServer.h"

cHBMessageServer::cHBMessageServer() : cJXAddedFaces(kServiceID, kPriority) {}

// Each send hands its targets one copy of the record.
bool cHBMessageServer::MessageSend(const cHBMessage& message)
{
    cHBMessage delivered = message;
    return mCore.Send(delivered);
}

bool cHBMessageServer::MessagePost(const cHBMessage& message, bool atFront)
{
    mCore.Post(message, atFront);
    return true;
}

bool cHBMessageServer::AddNotification(cIHBMessageTarget* target, uint32 type)
{
    return mCore.ChangeSubscription(target, type, true);
}

bool cHBMessageServer::RemoveNotification(cIHBMessageTarget* target, uint32 type)
{
    return mCore.ChangeSubscription(target, type, false);
}

void cHBMessageServer::GeneralMessagePostToTarget(const cHBMessage& message, cIHBMessageTarget* target)
{
    mCore.GeneralPostToTarget(message, target);
}

void cHBMessageServer::CancelGeneralMessagePostsToTarget(cIHBMessageTarget* target)
{
    mCore.CancelGeneralPostsToTarget(target);
}

bool cHBMessageServer::OnTick(uint32)
{
    mCore.Tick();
    return true;
}

uint32 cHBMessageServer::GetMessageQueueSize()
{
    return mCore.QueueSize();
}

void cHBMessageServer::SetAlwaysClearQueueOnTick(bool always)
{
    mCore.SetAlwaysClearQueueOnTick(always);
}

bool cHBMessageServer::Init()
{
    return mCore.JoinTick(this);
}

bool cHBMessageServer::Shutdown()
{
    return mCore.LeaveTick(this);
}
