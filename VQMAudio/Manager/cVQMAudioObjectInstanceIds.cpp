/*
 * Maps object addresses to instance IDs; an entry lives from the first Get to Forget, which must
 * come before another object can reuse the address.
 */
#include "VQMAudio/Manager/cVQMAudioObjectInstanceIds.h"

#include "VQMAudio/Manager/cVQMAudioSoundManager.h"

uint32 cVQMAudioObjectInstanceIds::Get(const void* object)
{
    if (!object)
        return 0;
    const auto [entry, added] = mIds.try_emplace(object, 0);
    if (added)
        entry->second = cVQMAudioSoundManager::GenerateNewInstanceId();
    return entry->second;
}

uint32 cVQMAudioObjectInstanceIds::Forget(const void* object)
{
    const auto found = mIds.find(object);
    if (found == mIds.end())
        return 0;
    // Copied out first, as the erase destroys the entry.
    const uint32 id = found->second;
    mIds.erase(found);
    return id;
}
