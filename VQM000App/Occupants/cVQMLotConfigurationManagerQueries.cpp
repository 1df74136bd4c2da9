/*
 * Holds lot configurations in a table by ID, with one counted reference to each, and answers
 * queries over it by filter, family or size. A query adds its matches to the caller's set and
 * returns how many matched, counting those the set already held. Sets of pointers take a reference
 * for each newly inserted member, which ClearLotConfigurationSet gives back; sets of IDs take
 * none. A registered filter's matches are cached for the pointer query until a flush, and other
 * queries walk the whole table.
 */
#include "VQM000App/Occupants/cVQMLotConfigurationManager.h"

#include "VQMSim/Lots/cIVQMLotConfigurationFilter.h"
#include "VQMSim/Lots/cVQMLotConfiguration.h"

// With add false, the entry under the same ID is removed, even if it is a different object from
// the one passed. The result is true in every case, null and unknown IDs included.
bool cVQMLotConfigurationManager::AddLotConfiguration(cIVQMLotConfiguration* configuration, bool add)
{
    if (!configuration)
        return true;
    const uint32 id = configuration->GetID();
    const auto held = sConfigurations.find(id);
    if (held != sConfigurations.end())
    {
        cIVQMLotConfiguration* previous = held->second;
        if (add)
        {
            // The families and cached results are left as they are.
            configuration->AddRef();
            held->second = configuration;
        }
        else
        {
            // Cached results hold plain pointers without references, so they go before the release
            // below can destroy the object.
            FlushCachedLotConfigurationSearches();
            sConfigurations.erase(held);
        }
        // The old reference is released last, so adding the very object already held can't bring
        // its count to zero on the way.
        previous->Release();
        return true;
    }
    if (add)
    {
        configuration->AddRef();
        sFamilyIDs.insert(configuration->GetFamilyIDArray().begin(), configuration->GetFamilyIDArray().end());
        FlushCachedLotConfigurationSearches();
        sConfigurations.emplace(id, configuration);
    }
    return true;
}

bool cVQMLotConfigurationManager::AddLotConfiguration(const cHBPersistResourceKey& key)
{
    cIVQMLotConfiguration* configuration = nullptr;
    if (!ReadLotConfiguration(key, configuration))
        return false;
    AddLotConfiguration(configuration, true);
    // The table has its own reference by now, so the one that came from the read is given back.
    configuration->Release();
    return true;
}

bool cVQMLotConfigurationManager::RemoveLotConfiguration(uint32 id)
{
    cIVQMLotConfiguration* configuration = GetLotConfiguration(id);
    return configuration && AddLotConfiguration(configuration, false);
}

cIVQMLotConfiguration* cVQMLotConfigurationManager::GetLotConfiguration(uint32 id)
{
    const auto held = sConfigurations.find(id);
    return held == sConfigurations.end() ? nullptr : held->second;
}

// Empties the results but keeps the keys, so each filter stays registered and is run again at its
// next query.
void cVQMLotConfigurationManager::FlushCachedLotConfigurationSearches()
{
    for (auto& [filter, result] : mFilterCache)
        result.reset();
}

template <class tTest> uint32 cVQMLotConfigurationManager::InsertMatching(ConfigurationSet& set, tTest&& test)
{
    uint32 count = 0;
    for (const auto& [id, configuration] : sConfigurations)
    {
        if (!test(configuration))
            continue;
        ++count;
        // Only a new member gets a reference: if five match and two were in the set, three
        // references are added and the count returned is still five.
        if (set.insert(configuration).second)
            configuration->AddRef();
    }
    return count;
}

template <class tTest> uint32 cVQMLotConfigurationManager::InsertMatchingIDs(IDSet& set, tTest&& test)
{
    uint32 count = 0;
    for (const auto& [id, configuration] : sConfigurations)
    {
        if (!test(configuration))
            continue;
        ++count;
        set.insert(id);
    }
    return count;
}

const std::vector<cIVQMLotConfiguration*>&
cVQMLotConfigurationManager::CachedResult(std::optional<std::vector<cIVQMLotConfiguration*>>& cache,
                                          cIVQMLotConfigurationFilter* filter)
{
    // An empty vector is a valid result, distinct from no result: a filter that matches nothing
    // isn't run again until a flush.
    if (!cache)
    {
        cache.emplace();
        for (const auto& [id, configuration] : sConfigurations)
            if (filter->IsLotConfigurationIncluded(configuration))
                cache->push_back(configuration);
    }
    return *cache;
}

uint32 cVQMLotConfigurationManager::GetLotConfigurationsByFilter(ConfigurationSet& set,
                                                                 cIVQMLotConfigurationFilter* filter)
{
    // Null matches every configuration and is never looked up, as registration refuses it.
    const auto registered = filter ? mFilterCache.find(filter) : mFilterCache.end();
    if (registered == mFilterCache.end())
        return InsertMatching(set, [filter](cIVQMLotConfiguration* configuration)
                              { return !filter || filter->IsLotConfigurationIncluded(configuration); });
    const std::vector<cIVQMLotConfiguration*>& result = CachedResult(registered->second, filter);
    for (cIVQMLotConfiguration* configuration : result)
        if (set.insert(configuration).second)
            configuration->AddRef();
    return uint32(result.size());
}

uint32 cVQMLotConfigurationManager::GetLotConfigurationsByFamily(ConfigurationSet& set, uint32 family)
{
    return InsertMatching(set, [family](cIVQMLotConfiguration* configuration)
                          { return configuration->BelongsToFamily(family); });
}

namespace
{
// The sides must match in order, so a 2 by 3 lot isn't found as 3 by 2.
bool LotConfigurationHasSize(cIVQMLotConfiguration* configuration, uint32 x, uint32 z)
{
    uint32 sizeX = 0;
    uint32 sizeZ = 0;
    configuration->GetSize(sizeX, sizeZ);
    return sizeX == x && sizeZ == z;
}
} // namespace

uint32 cVQMLotConfigurationManager::GetLotConfigurationsBySize(ConfigurationSet& set, uint32 x, uint32 z)
{
    return InsertMatching(set, [x, z](cIVQMLotConfiguration* configuration)
                          { return LotConfigurationHasSize(configuration, x, z); });
}

void cVQMLotConfigurationManager::ClearLotConfigurationSet(ConfigurationSet& set)
{
    ConfigurationSet held;
    // The caller's set is emptied before any release runs, so it never holds a pointer whose
    // reference is already gone.
    held.swap(set);
    for (cIVQMLotConfiguration* configuration : held)
        configuration->Release();
}

uint32 cVQMLotConfigurationManager::GetLotConfigurationIDsByFilter(IDSet& set,
                                                                   cIVQMLotConfigurationFilter* filter)
{
    // The cache isn't used here, even for a registered filter; each configuration is tested
    // afresh.
    return InsertMatchingIDs(set, [filter](cIVQMLotConfiguration* configuration)
                             { return !filter || filter->IsLotConfigurationIncluded(configuration); });
}

uint32 cVQMLotConfigurationManager::GetLotConfigurationIDsByFamily(IDSet& set, uint32 family)
{
    return InsertMatchingIDs(set, [family](cIVQMLotConfiguration* configuration)
                             { return configuration->BelongsToFamily(family); });
}

uint32 cVQMLotConfigurationManager::GetLotConfigurationIDsBySize(IDSet& set, uint32 x, uint32 z)
{
    return InsertMatchingIDs(set, [x, z](cIVQMLotConfiguration* configuration)
                             { return LotConfigurationHasSize(configuration, x, z); });
}

void cVQMLotConfigurationManager::RegisterLotConfigurationFilter(cIVQMLotConfigurationFilter* filter)
{
    if (filter)
        mFilterCache.try_emplace(filter);
}

void cVQMLotConfigurationManager::UnregisterLotConfigurationFilter(cIVQMLotConfigurationFilter* filter)
{
    mFilterCache.erase(filter);
}
