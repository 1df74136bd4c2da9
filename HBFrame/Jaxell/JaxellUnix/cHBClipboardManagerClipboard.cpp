/*
 * Holds at most one data item per type and tells the message server about starts, shutdowns and
 * changes. A change takes two steps: under the lock StoreData or TakeData alters the map and
 * ChangeNotification builds the message, then PostChange sends it once the lock is left. Items
 * that leave the map are collected in a vector that outlives the lock, so their release happens
 * outside it too. Init and Shutdown report through SendState instead.
 */
#include "HBFrame/Jaxell/JaxellUnix/cHBClipboardManagerClipboard.h"

#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Jaxell/JaxellUnix/cHBClipboardManagerClipboardData.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXLock.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Jaxell/Objects/JXRefCountRules.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <algorithm>

namespace
{
constexpr uint32 kMessageServerServiceID = 0x64063387;
}

bool cHBClipboardManagerClipboard::QueryInterface(uint32 iid, void** out)
{
    // Held across AddRef, which enters the same lock a second time.
    cJXLock lock(mLock);
    if (iid != cIHBUnknown::kIID && iid != cIHBClipboard::kIID)
        return false;
    *out = static_cast<cIHBClipboard*>(this);
    AddRef();
    return true;
}

uint32 cHBClipboardManagerClipboard::AddRef()
{
    cJXLock lock(mLock);
    return ++mRefCount;
}

uint32 cHBClipboardManagerClipboard::Release()
{
    // Lives outside the locked block because the lock is a member: it has to be left before the
    // object is deleted.
    uint32 remaining;
    {
        cJXLock lock(mLock);
        remaining = nJXRefCount::Release(mRefCount);
    }
    if (remaining == 0)
    {
        // A clipboard that is still started reports its end, if notifications are on, and drops
        // its contents before it goes.
        Shutdown();
        delete this;
    }
    return remaining;
}

bool cHBClipboardManagerClipboard::Init()
{
    {
        cJXLock lock(mLock);
        if (mbStarted)
            return true;
        // Set before the message goes out, so a further Init returns early and announces nothing.
        mbStarted = true;
    }
    SendState(kStarted);
    return true;
}

bool cHBClipboardManagerClipboard::Shutdown()
{
    {
        cJXLock lock(mLock);
        if (!mbStarted)
            return true;
    }
    // Sent before Clear, so the server is given the shutdown ahead of the changes that emptying
    // the clipboard causes.
    SendState(kShutDown);
    Clear(kAllDataTypes);
    cJXLock lock(mLock);
    mbStarted = false;
    return true;
}

uint32 cHBClipboardManagerClipboard::GetID() const
{
    cJXLock lock(mLock);
    return mID;
}

// Changes only the clipboard's own number. A manager that already holds it keeps it under the ID
// it had when it was added.
void cHBClipboardManagerClipboard::SetID(uint32 id)
{
    cJXLock lock(mLock);
    mID = id;
}

bool cHBClipboardManagerClipboard::GetChangeNotificationEnabled() const
{
    cJXLock lock(mLock);
    return mbChangeNotificationEnabled;
}

void cHBClipboardManagerClipboard::SetChangeNotificationEnabled(uint8 enabled)
{
    cJXLock lock(mLock);
    mbChangeNotificationEnabled = enabled != 0;
}

uint32 cHBClipboardManagerClipboard::GetChangeCount() const
{
    cJXLock lock(mLock);
    return mChangeCount;
}

bool cHBClipboardManagerClipboard::IsClipboardDataTypeAvailable(uint32 type)
{
    cJXLock lock(mLock);
    return mContents.contains(type);
}

uint32 cHBClipboardManagerClipboard::GetAvailableClipboardDataTypes(uint32* types, uint32& count)
{
    cJXLock lock(mLock);
    const uint32 held = static_cast<uint32>(mContents.size());
    if (!types)
        return count = held;
    // The map is sorted, so a short array gets the lowest type numbers: with types 2, 5 and 9 held
    // and count 2, it receives 2 and 5.
    count = std::min(count, held);
    auto entry = mContents.begin();
    for (uint32 i = 0; i < count; ++i, ++entry)
        types[i] = entry->first;
    return count;
}

// Hands out the pointer without adding a reference; it stays valid only as long as something holds
// the item.
cIHBClipboardData* cHBClipboardManagerClipboard::GetClipboardData(uint32 type)
{
    cJXLock lock(mLock);
    auto found = mContents.find(type);
    return found == mContents.end() ? nullptr : static_cast<cIHBClipboardData*>(found->second);
}

bool cHBClipboardManagerClipboard::GetClipboardData(uint32 type, uint32 iid, void** out)
{
    cJXLock lock(mLock);
    // The lock stays held from the lookup to QueryInterface, so no other thread can take the item
    // out and release it in between.
    cIHBClipboardData* data = GetClipboardData(type);
    return data && data->QueryInterface(iid, out);
}

bool cHBClipboardManagerClipboard::SetClipboardData(cIHBClipboardData* data, uint8 clearFirst)
{
    // The item is asked for its type before the lock is taken. Null data are allowed and, with
    // clearFirst, just empty the clipboard.
    const uint32 type = data ? data->GetDataType() : 0;
    DataRef held(data);
    // Declared before the lock, so that what leaves goes after it is left.
    std::vector<DataRef> removed;
    std::optional<cHBMessage> notification;
    {
        cJXLock lock(mLock);
        uint32 changedType;
        if (StoreData(std::move(held), type, clearFirst != 0, removed, changedType))
            notification = ChangeNotification(changedType);
    }
    // One call posts one message at most, however many items it pushed out.
    if (notification)
        PostChange(*notification, 1);
    return true;
}

bool cHBClipboardManagerClipboard::StoreData(DataRef data, uint32 type, bool clearFirst,
                                             std::vector<DataRef>& removed, uint32& changedType)
{
    // TakeData counts each item it removes and the end of this method adds one more. Storing into
    // a clipboard with 3 items and clearFirst set thus raises mChangeCount by 4.
    const bool cleared = clearFirst && TakeData(kAllDataTypes, removed) != 0;
    if (data)
    {
        // emplace does not overwrite an existing entry, so the old item of this type has to leave
        // first.
        TakeData(type, removed);
        mContents.emplace(type, std::move(data));
        changedType = type;
    }
    else if (cleared)
        changedType = kAllDataTypes;
    else
        return false;
    ++mChangeCount;
    return true;
}

uint32 cHBClipboardManagerClipboard::TakeData(uint32 type, std::vector<DataRef>& removed)
{
    const size_t before = removed.size();
    if (type == kAllDataTypes)
    {
        // The references are moved out before the map is cleared, so clearing releases no item
        // under the lock.
        for (auto& [held, data] : mContents)
            removed.push_back(std::move(data));
        mContents.clear();
    }
    else if (auto found = mContents.find(type); found != mContents.end())
    {
        removed.push_back(std::move(found->second));
        mContents.erase(found);
    }
    // Counts only what this call added, as removed may already hold items from an earlier one.
    const uint32 taken = static_cast<uint32>(removed.size() - before);
    mChangeCount += taken;
    return taken;
}

// Each removal is announced on its own, as every type for kAllDataTypes.
void cHBClipboardManagerClipboard::Clear(uint32 type)
{
    std::vector<DataRef> removed;
    std::optional<cHBMessage> notification;
    {
        cJXLock lock(mLock);
        // The message is built here because it reads the flag and the ID that the lock protects. A
        // type that was not held changes nothing and is not announced.
        if (TakeData(type, removed) != 0)
            notification = ChangeNotification(type);
    }
    if (notification)
        PostChange(*notification, removed.size());
}

bool cHBClipboardManagerClipboard::GetClipboardText(cIHBString& text)
{
    // Takes its own reference to the text under the lock, so the text outlives a concurrent Clear
    // while it is copied into the caller's string outside the lock.
    cJXAutoRefCount<cIHBString> held;
    {
        cJXLock lock(mLock);
        cIHBClipboardData* data = GetClipboardData(kTextDataType);
        if (!data || !data->GetData(cIHBString::kIID, held.AsPPVoidParam()))
            return false;
    }
    text.Copy(*held);
    return true;
}

bool cHBClipboardManagerClipboard::SetClipboardText(const cIHBString& text, uint8 clearFirst)
{
    // Holds the new item for the length of this call; the map's own reference keeps it afterwards.
    cJXAutoRefCount<cIHBClipboardData> data(
        new cHBClipboardManagerClipboardData(kTextDataType, new cJXString(text)));
    return SetClipboardData(data, clearFirst);
}

bool cHBClipboardManagerClipboard::GetClipboardText(void*, uint32&, uint32)
{
    return false;
}

bool cHBClipboardManagerClipboard::SetClipboardText(void*, uint32, uint32, uint8)
{
    return false;
}

// Looked up without the lock: the framework calls into services under its
// own lock, and a service may be calling into this clipboard meanwhile.
// Without a framework nothing was asked, so a later framework is asked.
cIHBMessageServer* cHBClipboardManagerClipboard::MessageServer()
{
    {
        cJXLock lock(mLock);
        if (mbMessageServerLookedUp)
            return mMessageServer;
    }
    cIHBFrameWork* framework = JXGetFramework();
    if (!framework)
        return nullptr;
    // Declared before the lock: a lookup that lost the race is released after it.
    cJXAutoRefCount<cIHBMessageServer> found;
    framework->GetSystemService(kMessageServerServiceID, cIHBMessageServer::kIID, found.AsPPVoidParam());
    cJXLock lock(mLock);
    // Another thread may have stored its answer meanwhile. The first one stored is kept, even a
    // null one, and both threads return it.
    if (!mbMessageServerLookedUp)
    {
        mMessageServer = std::move(found);
        mbMessageServerLookedUp = true;
    }
    return mMessageServer;
}

void cHBClipboardManagerClipboard::SendState(uint32 state)
{
    cHBMessage message;
    {
        cJXLock lock(mLock);
        if (!mbChangeNotificationEnabled)
            return;
        // Filled in under the lock, then sent without it.
        message = Notification(state);
    }
    if (cIHBMessageServer* server = MessageServer())
        server->MessageSend(message);
}

std::optional<cHBMessage> cHBClipboardManagerClipboard::ChangeNotification(uint32 type) const
{
    // Type 0 is left out: as a detail it equals kShutDown, and the message would look like a
    // shutdown.
    if (!mbChangeNotificationEnabled || type == 0)
        return std::nullopt;
    return Notification(type);
}

void cHBClipboardManagerClipboard::PostChange(const cHBMessage& notification, size_t times)
{
    cIHBMessageServer* server = MessageServer();
    for (size_t i = 0; server && i < times; ++i)
        server->MessagePost(notification, false);
}

cHBMessage cHBClipboardManagerClipboard::Notification(uint32 detail) const
{
    // Names the sender by the address of its cIHBClipboard part and by its ID; detail is a state
    // or a data type.
    return {kNotificationType, reinterpret_cast<uintptr_t>(static_cast<const cIHBClipboard*>(this)), mID,
            detail};
}
