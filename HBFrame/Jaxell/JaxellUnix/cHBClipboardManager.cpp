#include "HBFrame/Jaxell/JaxellUnix/cHBClipboardManager.h"

#include "HBFrame/Jaxell/JaxellUnix/cHBClipboardManagerClipboard.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXLock.h"

#include <algorithm>

cHBClipboardManager::cHBClipboardManager() : cJXSystemService(kServiceID, kPriority) {}

bool cHBClipboardManager::QueryInterface(uint32 iid, void** out)
{
    cJXLock lock(mLock);
    if (iid != cIHBClipboardManager::kIID)
        return cJXSystemService::QueryInterface(iid, out);
    *out = static_cast<cIHBClipboardManager*>(this);
    AddRef();
    return true;
}

uint32 cHBClipboardManager::AddRef()
{
    cJXLock lock(mLock);
    return cJXSystemService::AddRef();
}

// The last release deletes the manager, so it runs after the lock is left.
uint32 cHBClipboardManager::Release()
{
    {
        cJXLock lock(mLock);
        if (RefCount() >= 2)
            return cJXSystemService::Release();
    }
    return cJXSystemService::Release();
}

bool cHBClipboardManager::Init()
{
    cJXLock lock(mLock);
    if (mbStarted)
        return true;
    mbStarted = true;
    cJXAutoRefCount<cIHBClipboard> clipboard(new cHBClipboardManagerClipboard);
    clipboard->SetID(kDefaultClipboard);
    clipboard->Init();
    mClipboards.emplace(kDefaultClipboard, clipboard);
    return true;
}

bool cHBClipboardManager::Shutdown()
{
    cJXLock lock(mLock);
    if (mbStarted)
        RemoveAllClipboards();
    mbStarted = false;
    return true;
}

uint32 cHBClipboardManager::GetClipboardCount()
{
    cJXLock lock(mLock);
    return static_cast<uint32>(mClipboards.size());
}

cIHBClipboard* cHBClipboardManager::GetClipboard(uint32 id)
{
    cJXLock lock(mLock);
    auto found = mClipboards.find(id);
    return found == mClipboards.end() ? nullptr : static_cast<cIHBClipboard*>(found->second);
}

uint32 cHBClipboardManager::GetClipboards(cIHBClipboard** clipboards, uint32& count)
{
    cJXLock lock(mLock);
    const uint32 held = static_cast<uint32>(mClipboards.size());
    if (!clipboards)
        return count = held;
    count = std::min(count, held);
    auto entry = mClipboards.begin();
    for (uint32 i = 0; i < count; ++i, ++entry)
    {
        clipboards[i] = entry->second;
        clipboards[i]->AddRef();
    }
    return count;
}

bool cHBClipboardManager::AddClipboard(cIHBClipboard* clipboard)
{
    if (!clipboard)
        return false;
    cJXAutoRefCount<cIHBClipboard> held(clipboard);
    cJXLock lock(mLock);
    const uint32 id = clipboard->GetID();
    RemoveClipboard(id);
    clipboard->Init();
    mClipboards.emplace(id, std::move(held));
    return true;
}

bool cHBClipboardManager::RemoveClipboard(cIHBClipboard* clipboard)
{
    cJXLock lock(mLock);
    auto found = std::find_if(mClipboards.begin(), mClipboards.end(),
                              [clipboard](const ClipboardMap::value_type& entry)
                              { return entry.second == clipboard; });
    if (found == mClipboards.end())
        return false;
    RemoveEntry(found);
    return true;
}

bool cHBClipboardManager::RemoveClipboard(uint32 id)
{
    cJXLock lock(mLock);
    if (id == kAllClipboards)
    {
        RemoveAllClipboards();
        return true;
    }
    auto found = mClipboards.find(id);
    if (found == mClipboards.end())
        return false;
    RemoveEntry(found);
    return true;
}

// Under the lock; the clipboard is shut down once it has left the map.
void cHBClipboardManager::RemoveEntry(ClipboardMap::iterator entry)
{
    cJXAutoRefCount<cIHBClipboard> removed = std::move(entry->second);
    mClipboards.erase(entry);
    removed->Shutdown();
}

void cHBClipboardManager::RemoveAllClipboards()
{
    cJXLock lock(mLock);
    while (!mClipboards.empty())
        RemoveEntry(mClipboards.begin());
}

template <class tAct> bool cHBClipboardManager::ForClipboards(uint32 id, tAct&& act)
{
    cJXLock lock(mLock);
    if (id == kAllClipboards || id == kAnyClipboard)
    {
        // A copy, so that a clipboard may change the map from inside act.
        ClipboardMap clipboards = mClipboards;
        for (auto& [clipboardID, clipboard] : clipboards)
            if (act(*clipboard) && id == kAnyClipboard)
                return true;
        return false;
    }
    auto found = mClipboards.find(id);
    return found != mClipboards.end() && act(*found->second);
}

bool cHBClipboardManager::IsClipboardDataTypeAvailable(uint32 type, uint32 id)
{
    return ForClipboards(id, [type](cIHBClipboard& c) { return c.IsClipboardDataTypeAvailable(type); });
}

uint32 cHBClipboardManager::GetAvailableClipboardDataTypes(uint32* types, uint32& count, uint32 id)
{
    if (id != kAllClipboards)
    {
        ForClipboards(id,
                      [&](cIHBClipboard& c) { return c.GetAvailableClipboardDataTypes(types, count), true; });
        return count;
    }
    // Each clipboard writes its types behind the last one's, given the room left.
    const uint32 room = count;
    uint32 written = 0;
    ForClipboards(id,
                  [&](cIHBClipboard& c)
                  {
                      uint32 part = types ? room - written : 0;
                      written += c.GetAvailableClipboardDataTypes(types ? types + written : nullptr, part);
                      return false;
                  });
    return count = written;
}

uint32 cHBClipboardManager::GetClipboardWithDataTypeAvailable(uint32 type)
{
    uint32 holder = kNoClipboard;
    ForClipboards(kAnyClipboard,
                  [&](cIHBClipboard& c)
                  {
                      if (!c.IsClipboardDataTypeAvailable(type))
                          return false;
                      holder = c.GetID();
                      return true;
                  });
    return holder;
}

bool cHBClipboardManager::GetClipboardData(uint32 type, uint32 iid, void** out, uint32 id)
{
    return ForClipboards(id, [&](cIHBClipboard& c) { return c.GetClipboardData(type, iid, out); });
}

bool cHBClipboardManager::SetClipboardData(cIHBClipboardData* data, uint8 clearFirst, uint32 id)
{
    return ForClipboards(id, [&](cIHBClipboard& c) { return c.SetClipboardData(data, clearFirst); });
}

bool cHBClipboardManager::ClearClipboard(uint32 type, uint32 id)
{
    return ForClipboards(id, [type](cIHBClipboard& c) { return c.Clear(type), true; });
}

bool cHBClipboardManager::GetClipboardText(cIHBString& text, uint32 id)
{
    return ForClipboards(id, [&text](cIHBClipboard& c) { return c.GetClipboardText(text); });
}

bool cHBClipboardManager::SetClipboardText(const cIHBString& text, uint8 clearFirst, uint32 id)
{
    return ForClipboards(id, [&](cIHBClipboard& c) { return c.SetClipboardText(text, clearFirst); });
}

bool cHBClipboardManager::GetClipboardText(void* buffer, uint32& length, uint32 format, uint32 id)
{
    return ForClipboards(id, [&](cIHBClipboard& c) { return c.GetClipboardText(buffer, length, format); });
}

bool cHBClipboardManager::SetClipboardText(void* buffer, uint32 length, uint32 format, uint8, uint32 id)
{
    return ForClipboards(id, [&](cIHBClipboard& c) { return c.SetClipboardText(buffer, length, format, 1); });
}
