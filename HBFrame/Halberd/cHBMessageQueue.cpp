#include "HBFrame/Halberd/cHBMessageQueue.h"

namespace
{
auto OfType(uint32 type)
{
    return [type](const cHBMessage& entry) { return entry.mType == type; };
}

auto EqualTo(const cHBMessage& message)
{
    return [&message](const cHBMessage& entry) { return entry == message; };
}
} // namespace

void cHBMessageQueue::PushBack(const cHBMessage& message)
{
    mCore.Push(message, false);
}

void cHBMessageQueue::PushFront(const cHBMessage& message)
{
    mCore.Push(message, true);
}

bool cHBMessageQueue::RemoveFirstFound(const cHBMessage& message)
{
    return mCore.RemoveFirst(EqualTo(message));
}

// Removes the last equal record, as the message-2 queue does.
bool cHBMessageQueue::RemoveLastFound(const cHBMessage& message)
{
    return mCore.RemoveLast(EqualTo(message));
}

uint32 cHBMessageQueue::RemoveAllFound(const cHBMessage& message)
{
    return mCore.RemoveAll(EqualTo(message));
}

bool cHBMessageQueue::RemoveFirstFound(uint32 type)
{
    return mCore.RemoveFirst(OfType(type));
}

bool cHBMessageQueue::RemoveLastFound(uint32 type)
{
    return mCore.RemoveLast(OfType(type));
}

uint32 cHBMessageQueue::RemoveAllFound(uint32 type)
{
    return mCore.RemoveAll(OfType(type));
}

uint32 cHBMessageQueue::RemoveAll()
{
    return mCore.Clear();
}

const cHBMessage* cHBMessageQueue::PeekEnd(bool back)
{
    const cHBMessage* found = nullptr;
    mCore.VisitEnd(back, [&found](const cHBMessage& entry) { found = &entry; });
    return found;
}

uint32 cHBMessageQueue::PeekFrontType()
{
    const cHBMessage* front = PeekEnd(false);
    return front ? front->mType : 0;
}

uint32 cHBMessageQueue::PeekBackType()
{
    const cHBMessage* back = PeekEnd(true);
    return back ? back->mType : 0;
}

bool cHBMessageQueue::PeekAnywhereType(uint32 type)
{
    return mCore.VisitFirst(OfType(type), [](const cHBMessage&) {});
}

const cHBMessage* cHBMessageQueue::PeekFrontMessage()
{
    return PeekEnd(false);
}

const cHBMessage* cHBMessageQueue::PeekBackMessage()
{
    return PeekEnd(true);
}

bool cHBMessageQueue::PeekAnywhereMessage(const cHBMessage& message)
{
    return mCore.VisitFirst(EqualTo(message), [](const cHBMessage&) {});
}

uint32 cHBMessageQueue::TakeType(bool back)
{
    cHBMessage taken;
    return mCore.TakeEnd(back, taken) ? taken.mType : 0;
}

uint32 cHBMessageQueue::GetFrontType()
{
    return TakeType(false);
}

uint32 cHBMessageQueue::GetBackType()
{
    return TakeType(true);
}

bool cHBMessageQueue::GetAnywhereType(uint32 type)
{
    return RemoveFirstFound(type);
}

bool cHBMessageQueue::GetFrontMessage(cHBMessage& out)
{
    return mCore.TakeEnd(false, out);
}

bool cHBMessageQueue::GetBackMessage(cHBMessage& out)
{
    return mCore.TakeEnd(true, out);
}

bool cHBMessageQueue::GetAnywhereMessage(const cHBMessage& message)
{
    return RemoveFirstFound(message);
}

// Type 0 is the answer of an empty queue, so records of type 0 are taken and
// the wait goes on until a record with a type arrives.
uint32 cHBMessageQueue::BlockForType(bool back)
{
    cHBMessage taken;
    do
        mCore.TakeEndBlocking(back, taken);
    while (taken.mType == 0);
    return taken.mType;
}

uint32 cHBMessageQueue::GetFrontTypeBlock()
{
    return BlockForType(false);
}

uint32 cHBMessageQueue::GetBackTypeBlock()
{
    return BlockForType(true);
}

bool cHBMessageQueue::GetFrontMessageBlock(cHBMessage& out)
{
    mCore.TakeEndBlocking(false, out);
    return true;
}

bool cHBMessageQueue::GetBackMessageBlock(cHBMessage& out)
{
    mCore.TakeEndBlocking(true, out);
    return true;
}

uint32 cHBMessageQueue::GetMessageCount()
{
    return mCore.Count();
}
