#include "HBFrame/Jaxell/JaxellUnix/cHBClipboardManagerClipboard.h"

#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Jaxell/JXFramework.h"
#include "HBFrame/Jaxell/JXRefCountRules.h"
#include "HBFrame/Jaxell/JaxellUnix/cHBClipboardManagerClipboardData.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXLock.h"
#include "HBFrame/Jaxell/cJXString.h"

#include <algorithm>

namespace
{
constexpr uint32 kMessageServerServiceID = 0x64063387;
}

bool cHBClipboardManagerClipboard::QueryInterface(uint32 iid, void** out)
{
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
    uint32 remaining;
    {
        cJXLock lock(mLock);
        remaining = nJXRefCount::Release(mRefCount);
    }
    if (remaining == 0)
    {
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
    SendState(kShutDown);
    cJXLock lock(mLock);
    Clear(kAllDataTypes);
    mbStarted = false;
    return true;
}

uint32 cHBClipboardManagerClipboard::GetID() const
{
    cJXLock lock(mLock);
    return mID;
}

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
    count = std::min(count, held);
    auto entry = mContents.begin();
    for (uint32 i = 0; i < count; ++i, ++entry)
        types[i] = entry->first;
    return count;
}

cIHBClipboardData* cHBClipboardManagerClipboard::GetClipboardData(uint32 type)
{
    cJXLock lock(mLock);
    auto found = mContents.find(type);
    return found == mContents.end() ? nullptr : static_cast<cIHBClipboardData*>(found->second);
}

bool cHBClipboardManagerClipboard::GetClipboardData(uint32 type, uint32 iid, void** out)
{
    cJXLock lock(mLock);
    cIHBClipboardData* data = GetClipboardData(type);
    return data && data->QueryInterface(iid, out);
}

bool cHBClipboardManagerClipboard::SetClipboardData(cIHBClipboardData* data, uint8 clearFirst)
{
    uint32 changedType;
    bool changed;
    {
        cJXLock lock(mLock);
        changed = StoreData(data, clearFirst != 0, changedType);
    }
    if (changed)
        PostChange(changedType);
    return true;
}

// Under the lock. Replacing or clearing on the way counts as changes of
// their own but announces only the one change the caller made.
bool cHBClipboardManagerClipboard::StoreData(cIHBClipboardData* data, bool clearFirst, uint32& changedType)
{
    const bool cleared = clearFirst && !mContents.empty();
    if (cleared)
        ClearQuietly(kAllDataTypes);
    if (data)
    {
        changedType = data->GetDataType();
        ClearQuietly(changedType);
        mContents.emplace(changedType, data);
    }
    else if (cleared)
        changedType = kAllDataTypes;
    else
        return false;
    ++mChangeCount;
    return true;
}

void cHBClipboardManagerClipboard::ClearQuietly(uint32 type)
{
    ++mNotificationSuppression;
    Clear(type);
    --mNotificationSuppression;
}

void cHBClipboardManagerClipboard::Clear(uint32 type)
{
    cJXLock lock(mLock);
    if (type != kAllDataTypes)
    {
        auto found = mContents.find(type);
        if (found != mContents.end())
            RemoveData(found, type);
        return;
    }
    while (!mContents.empty())
        RemoveData(mContents.begin(), kAllDataTypes);
}

// Under the lock; the item goes after it has left the contents.
void cHBClipboardManagerClipboard::RemoveData(Contents::iterator entry, uint32 announcedType)
{
    cJXAutoRefCount<cIHBClipboardData> removed = std::move(entry->second);
    mContents.erase(entry);
    ++mChangeCount;
    PostChange(announcedType);
}

bool cHBClipboardManagerClipboard::GetClipboardText(cIHBString& text)
{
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

// Under the lock: message server 1, found once and kept.
cIHBMessageServer* cHBClipboardManagerClipboard::MessageServer()
{
    cIHBFrameWork* framework = JXGetFramework();
    if (!mMessageServer && framework)
        framework->GetSystemService(kMessageServerServiceID, cIHBMessageServer::kIID,
                                    mMessageServer.AsPPVoidParam());
    return mMessageServer;
}

void cHBClipboardManagerClipboard::SendState(uint32 state)
{
    cJXAutoRefCount<cIHBMessageServer> server;
    cHBMessage message;
    {
        cJXLock lock(mLock);
        if (!mbChangeNotificationEnabled)
            return;
        server = MessageServer();
        message = Notification(state);
    }
    if (server)
        server->MessageSend(message);
}

void cHBClipboardManagerClipboard::PostChange(uint32 type)
{
    cJXAutoRefCount<cIHBMessageServer> server;
    cHBMessage message;
    {
        cJXLock lock(mLock);
        if (!mbChangeNotificationEnabled || type == 0 || mNotificationSuppression != 0)
            return;
        server = MessageServer();
        message = Notification(type);
    }
    if (server)
        server->MessagePost(message, false);
}

cHBMessage cHBClipboardManagerClipboard::Notification(uint32 detail) const
{
    return {kNotificationType, reinterpret_cast<uintptr_t>(static_cast<const cIHBClipboard*>(this)), mID,
            detail};
}
