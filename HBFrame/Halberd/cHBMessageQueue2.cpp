#include "HBFrame/Halberd/cHBMessageQueue2.h"

namespace
{
using Entry = cHBMessageQueue2::Entry;

auto EntryOfType(uint32 type)
{
    return [type](const Entry& entry) { return entry->GetType() == type; };
}

auto EqualTo(const cIHBMessage2& message)
{
    return [&message](const Entry& entry) { return *entry == message; };
}

// Gives the caller a reference of its own to the entry's message.
void ShareWith(const Entry& entry, cIHBMessage2** out)
{
    *out = entry;
    entry->AddRef();
}

// Hands a taken entry's reference to the caller; null when nothing was taken.
bool HandOver(bool taken, const Entry& entry, cIHBMessage2** out)
{
    *out = nullptr;
    if (taken)
        ShareWith(entry, out);
    return taken;
}
} // namespace

void cHBMessageQueue2::PushBack(cIHBMessage2* message)
{
    mCore.Push(Entry(message), false);
}

void cHBMessageQueue2::PushFront(cIHBMessage2* message)
{
    mCore.Push(Entry(message), true);
}

bool cHBMessageQueue2::RemoveFirstFound(const cIHBMessage2& message)
{
    return mCore.RemoveFirst(EqualTo(message));
}

bool cHBMessageQueue2::RemoveLastFound(const cIHBMessage2& message)
{
    return mCore.RemoveLast(EqualTo(message));
}

uint32 cHBMessageQueue2::RemoveAllFound(const cIHBMessage2& message)
{
    return mCore.RemoveAll(EqualTo(message));
}

bool cHBMessageQueue2::RemoveFirstFound(uint32 type)
{
    return mCore.RemoveFirst(EntryOfType(type));
}

bool cHBMessageQueue2::RemoveLastFound(uint32 type)
{
    return mCore.RemoveLast(EntryOfType(type));
}

uint32 cHBMessageQueue2::RemoveAllFound(uint32 type)
{
    return mCore.RemoveAll(EntryOfType(type));
}

uint32 cHBMessageQueue2::RemoveAll()
{
    return mCore.Clear();
}

uint32 cHBMessageQueue2::PeekFrontType()
{
    uint32 type = 0;
    mCore.VisitEnd(false, [&type](const Entry& entry) { type = entry->GetType(); });
    return type;
}

uint32 cHBMessageQueue2::PeekBackType()
{
    uint32 type = 0;
    mCore.VisitEnd(true, [&type](const Entry& entry) { type = entry->GetType(); });
    return type;
}

bool cHBMessageQueue2::PeekAnywhereType(uint32 type)
{
    return mCore.VisitFirst(EntryOfType(type), [](const Entry&) {});
}

bool cHBMessageQueue2::PeekFrontMessage(cIHBMessage2** out)
{
    *out = nullptr;
    return mCore.VisitEnd(false, [out](const Entry& entry) { ShareWith(entry, out); });
}

bool cHBMessageQueue2::PeekBackMessage(cIHBMessage2** out)
{
    *out = nullptr;
    return mCore.VisitEnd(true, [out](const Entry& entry) { ShareWith(entry, out); });
}

bool cHBMessageQueue2::PeekAnywhereMessage(const cIHBMessage2& message, cIHBMessage2** out)
{
    *out = nullptr;
    return mCore.VisitFirst(EqualTo(message), [out](const Entry& entry) { ShareWith(entry, out); });
}

bool cHBMessageQueue2::GetFrontMessage(cIHBMessage2** out)
{
    Entry taken;
    return HandOver(mCore.TakeEnd(false, taken), taken, out);
}

bool cHBMessageQueue2::GetBackMessage(cIHBMessage2** out)
{
    Entry taken;
    return HandOver(mCore.TakeEnd(true, taken), taken, out);
}

bool cHBMessageQueue2::GetFrontMessageBlock(cIHBMessage2** out)
{
    Entry taken;
    mCore.TakeEndBlocking(false, taken);
    return HandOver(true, taken, out);
}

bool cHBMessageQueue2::GetBackMessageBlock(cIHBMessage2** out)
{
    Entry taken;
    mCore.TakeEndBlocking(true, taken);
    return HandOver(true, taken, out);
}

uint32 cHBMessageQueue2::GetMessageCount()
{
    return mCore.Count();
}

bool cHBMessageQueue2::GetAnywhereMessage(const cIHBMessage2& message, cIHBMessage2** out)
{
    Entry taken;
    return HandOver(mCore.TakeFirst(EqualTo(message), taken), taken, out);
}
