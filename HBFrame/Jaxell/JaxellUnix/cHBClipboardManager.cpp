/*
 * Keeps clipboards in a map by ID and passes requests on to the ones an ID names. Calls that take
 * an ID mostly go through ForClipboards, which gets counted references from Clipboards under the
 * lock and acts on them after it is left, so a clipboard removed meanwhile lives until the call is
 * done. Init files and starts a default clipboard; Shutdown takes all of them out and shuts them
 * down.
 */
#include "HBFrame/Jaxell/JaxellUnix/cHBClipboardManager.h"

#include "HBFrame/Jaxell/JaxellUnix/cHBClipboardManagerClipboard.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXLock.h"

#include <algorithm>
#include <utility>

cHBClipboardManager::cHBClipboardManager() : cJXSystemService(kServiceID, kPriority) {}

bool cHBClipboardManager::QueryInterface(uint32 iid, void** out)
{
    // AddRef below takes the same lock again, so the lock has to be recursive.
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
        // With two or more references this one cannot be the last, so the object outlives the lock
        // guard. The last release would destroy mLock while the guard still had to leave it.
        if (RefCount() >= 2)
            return cJXSystemService::Release();
    }
    return cJXSystemService::Release();
}

bool cHBClipboardManager::Init()
{
    // Created before the lock is taken: when the manager is already started, this spare clipboard
    // is released only after the lock is left.
    ClipboardRef clipboard(new cHBClipboardManagerClipboard);
    clipboard->SetID(kDefaultClipboard);
    {
        cJXLock lock(mLock);
        if (mbStarted)
            return true;
        mbStarted = true;
        mClipboards.emplace(kDefaultClipboard, clipboard);
    }
    clipboard->Init();
    return true;
}

bool cHBClipboardManager::Shutdown()
{
    bool started;
    {
        cJXLock lock(mLock);
        // Reads and clears the flag in one step under the lock, so of two concurrent calls only
        // one removes the clipboards.
        started = std::exchange(mbStarted, false);
    }
    if (started)
        RemoveClipboard(kAllClipboards);
    return true;
}

uint32 cHBClipboardManager::GetClipboardCount()
{
    cJXLock lock(mLock);
    return static_cast<uint32>(mClipboards.size());
}

// The pointer comes without a reference of its own, unlike those GetClipboards hands out.
cIHBClipboard* cHBClipboardManager::GetClipboard(uint32 id)
{
    cJXLock lock(mLock);
    auto found = mClipboards.find(id);
    return found == mClipboards.end() ? nullptr : static_cast<cIHBClipboard*>(found->second);
}

uint32 cHBClipboardManager::GetClipboards(cIHBClipboard** clipboards, uint32& count)
{
    const std::vector<ClipboardRef> held = Clipboards(kAllClipboards);
    // A null array only asks for the number held. Otherwise count goes in as the array's room and
    // comes out as the number written: room 5 with 2 clipboards held gives 2.
    if (!clipboards)
        return count = static_cast<uint32>(held.size());
    count = std::min(count, static_cast<uint32>(held.size()));
    for (uint32 i = 0; i < count; ++i)
    {
        clipboards[i] = held[i];
        // The caller receives a reference with each pointer and has to release it.
        clipboards[i]->AddRef();
    }
    return count;
}

bool cHBClipboardManager::AddClipboard(cIHBClipboard* clipboard)
{
    if (!clipboard)
        return false;
    ClipboardRef held(clipboard);
    const uint32 id = clipboard->GetID();
    // Declared before the lock, so that the older clipboard goes after it.
    ClipboardRef replaced;
    {
        cJXLock lock(mLock);
        ClipboardRef& filed = mClipboards[id];
        // For a new ID the lookup has just made an empty entry, so replaced stays null and nothing
        // is shut down.
        replaced = std::move(filed);
        filed = held;
    }
    // The old clipboard is shut down before the new one starts. Adding a clipboard again under its
    // own ID therefore empties it and leaves it started.
    if (replaced)
        replaced->Shutdown();
    clipboard->Init();
    return true;
}

template <class tMatch> bool cHBClipboardManager::RemoveClipboards(tMatch&& match)
{
    // Carries the references out of the locked block, so that Shutdown and a possible last release
    // run without the manager's lock.
    std::vector<ClipboardRef> removed;
    {
        cJXLock lock(mLock);
        for (auto entry = mClipboards.begin(); entry != mClipboards.end();)
        {
            if (!match(*entry))
            {
                ++entry;
                continue;
            }
            removed.push_back(std::move(entry->second));
            entry = mClipboards.erase(entry);
        }
    }
    for (const ClipboardRef& clipboard : removed)
        clipboard->Shutdown();
    return !removed.empty();
}

bool cHBClipboardManager::RemoveClipboard(cIHBClipboard* clipboard)
{
    // Compares the pointer and not the key, so a clipboard filed under several IDs leaves all of
    // them.
    return RemoveClipboards([clipboard](const ClipboardMap::value_type& entry)
                            { return entry.second == clipboard; });
}

bool cHBClipboardManager::RemoveClipboard(uint32 id)
{
    // Removing everything counts as done even when no clipboard was held; a single unknown ID
    // answers false.
    if (id == kAllClipboards)
    {
        RemoveClipboards([](const ClipboardMap::value_type&) { return true; });
        return true;
    }
    return RemoveClipboards([id](const ClipboardMap::value_type& entry) { return entry.first == id; });
}

std::vector<cHBClipboardManager::ClipboardRef> cHBClipboardManager::Clipboards(uint32 id)
{
    std::vector<ClipboardRef> clipboards;
    cJXLock lock(mLock);
    if (id == kAllClipboards || id == kAnyClipboard)
    {
        for (const auto& [clipboardID, clipboard] : mClipboards)
            clipboards.push_back(clipboard);
    }
    else if (auto found = mClipboards.find(id); found != mClipboards.end())
        clipboards.push_back(found->second);
    return clipboards;
}

template <class tAct> bool cHBClipboardManager::ForClipboards(uint32 id, tAct&& act)
{
    const std::vector<ClipboardRef> clipboards = Clipboards(id);
    if (id != kAllClipboards && id != kAnyClipboard)
        return !clipboards.empty() && act(*clipboards.front());
    for (const ClipboardRef& clipboard : clipboards)
    {
        // For kAllClipboards the answer of act is dropped and the loop goes on to the end.
        if (act(*clipboard) && id == kAnyClipboard)
            return true;
    }
    return false;
}

bool cHBClipboardManager::IsClipboardDataTypeAvailable(uint32 type, uint32 id)
{
    return ForClipboards(id, [type](cIHBClipboard& c) { return c.IsClipboardDataTypeAvailable(type); });
}

uint32 cHBClipboardManager::GetAvailableClipboardDataTypes(uint32* types, uint32& count, uint32 id)
{
    if (id != kAllClipboards)
    {
        // The comma makes act answer true, so kAnyClipboard stops at the first clipboard, even one
        // that holds nothing.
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
                      // With room 5 and 2 types from the first clipboard, the second gets part 3
                      // and writes from types + 2. With a null array each call answers its full
                      // number, and the sum is the room needed.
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
                      // The ID comes from the clipboard itself, not from the key it is filed
                      // under.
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
    // With kAllClipboards the data reach each clipboard, yet the answer is false, so callers
    // cannot read it as a failure.
    return ForClipboards(id, [&](cIHBClipboard& c) { return c.SetClipboardData(data, clearFirst); });
}

bool cHBClipboardManager::ClearClipboard(uint32 type, uint32 id)
{
    // Clear answers nothing, so true only says that a clipboard was reached, not that it held the
    // type.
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
