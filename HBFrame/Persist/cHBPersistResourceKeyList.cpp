/*
 * Keeps keys in the order they were inserted, duplicates included. Insertion never searches, while
 * Erase and IsPresent scan from the front. Copying from another list runs through its EnumKeys,
 * with this list passed as the callback's data.
 */
#include "HBFrame/Persist/cHBPersistResourceKeyList.h"

#include <algorithm>

bool cHBPersistResourceKeyList::Insert(const cHBPersistResourceKey& key)
{
    mKeys.push_back(key);
    return true;
}

bool cHBPersistResourceKeyList::Insert(const cIHBPersistResourceKeyList& other)
{
    if (&other == this)
    {
        // Enumerating while appending would walk into the new keys.
        const std::deque<cHBPersistResourceKey> copy = mKeys;
        mKeys.insert(mKeys.end(), copy.begin(), copy.end());
        return true;
    }
    // Through the interface, so any list implementation can be copied from.
    other.EnumKeys([](const cHBPersistResourceKey& key, void* self)
                   { static_cast<cHBPersistResourceKeyList*>(self)->mKeys.push_back(key); },
                   this);
    return true;
}

// Removes only the first match, so a key inserted twice is still present afterwards. A missing key
// also counts as success.
bool cHBPersistResourceKeyList::Erase(const cHBPersistResourceKey& key)
{
    const auto found = std::find(mKeys.begin(), mKeys.end(), key);
    if (found != mKeys.end())
        mKeys.erase(found);
    return true;
}

bool cHBPersistResourceKeyList::EraseAll()
{
    mKeys.clear();
    return true;
}

// The callback must not insert into or erase from this list, as that would invalidate the running
// iteration.
void cHBPersistResourceKeyList::EnumKeys(void (*fn)(const cHBPersistResourceKey& key, void* data),
                                         void* data) const
{
    for (const cHBPersistResourceKey& key : mKeys)
        fn(key, data);
}

bool cHBPersistResourceKeyList::IsPresent(const cHBPersistResourceKey& key)
{
    return std::find(mKeys.begin(), mKeys.end(), key) != mKeys.end();
}

uint32 cHBPersistResourceKeyList::Size() const
{
    return static_cast<uint32>(mKeys.size());
}

// The index must be below Size(). Appending keeps the returned reference valid; erasing may not.
const cHBPersistResourceKey& cHBPersistResourceKeyList::GetKey(uint32 index) const
{
    return mKeys[index];
}
