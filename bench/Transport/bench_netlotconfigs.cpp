// Loading every network lot configuration of the game data into the network
// lot manager's table, against merely fetching the same exemplars from the
// resource manager: what reading and keeping them adds. A thousand
// configurations, each with four objects, among as many other exemplars;
// every exemplar already kept by the resource manager.
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cIHBPersistResourceKeyList.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMNetworks/Lots/cVQMNetworkLotConfiguration.h"
#include "VQMNetworks/Lots/cVQMNetworkLotManager.h"
#include "VQMRes/Exemplars/cKZResExemplar.h"
#include "VQMRes/tests/RecordForms.h"
#include "VQMSim/Lots/cVQMLotConfiguration.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <vector>

namespace bench_netlotconfigs
{
namespace
{
constexpr uint32 kNetLotBenchConfigurations = 1000;
// Both kinds of exemplar use the instances 1 to 1000, so their keys have to differ elsewhere for
// all 2000 to exist side by side. The others are filed under this group.
constexpr uint32 kNetLotBenchOtherGroup = 0x0BE0C400;

// Builds the thirteen words of one object. Index 1, for example, gives kFlora, 3.0 in fixed point
// as word 3, 0x1001 as word 11 and 0xC0001 as word 12.
std::vector<uint32> NetLotBenchObject(uint32 index)
{
    // The vector starts out zeroed, so the words not written below stay 0.
    std::vector<uint32> words(12);
    words[0] = index % 2 == 0 ? cVQMLotConfigurationObject::kProp : cVQMLotConfigurationObject::kFlora;
    words[3] = cVQMLotConfiguration::FloatToFixed(2.0f + float(index));
    words[5] = cVQMLotConfiguration::FloatToFixed(8.0f);
    words[11] = 0x1000 + index;
    // The word appended here makes thirteen, and differs from object to object.
    words.push_back(0xC0000 + index);
    return words;
}

// The game data: configurations over 20 pieces, and as many other exemplars
// that the loader fetches and passes over.
struct NetLotBenchData
{
    NetLotBenchData()
    {
        for (uint32 instance = 1; instance <= kNetLotBenchConfigurations; ++instance)
        {
            PutConfiguration(instance);
            PutOther(instance);
        }
    }

    // Instances 1 to 1000 spread evenly over the remainders of 20, so each piece id gets 50
    // configurations. Instance 45, for example, goes to piece 0x5D000005. The benchmark's final
    // check for 20 pieces rests on this.
    void PutConfiguration(uint32 instance)
    {
        using Config = cVQMNetworkLotConfiguration;
        cJXAutoRefCount<cKZResExemplar> exemplar(new cKZResExemplar);
        cIKZPropertyHolder* holder = exemplar->AsIKZPropertyHolder();
        cKZPropertyHelp::SetPropertyValue(holder, cVQMLotConfiguration::kPropertyFormat, uint8(2));
        cKZPropertyHelp::SetPropertyValue(holder, cVQMLotConfiguration::kPropertyExemplarType,
                                          cVQMNetworkLotManager::kConfigurationExemplarType);
        cKZPropertyHelp::SetPropertyValue(holder, Config::kPropertyNetworkPieceId,
                                          0x5D000000 + instance % 20);
        cKZPropertyHelp::SetPropertyValue(holder, Config::kPropertyID, instance);
        cKZPropertyHelp::SetPropertyValue(holder, cVQMLotConfiguration::kPropertyName, cJXString("config"));
        cKZPropertyHelp::SetPropertyValue(holder, cVQMLotConfiguration::kPropertyZoneTypes,
                                          std::vector<uint8>{1, 2, 3});
        cKZPropertyHelp::SetPropertyValue(holder, cVQMLotConfiguration::kPropertyWealthTypes,
                                          std::vector<uint8>{1, 2});
        cKZPropertyHelp::SetPropertyValue(holder, Config::kPropertyPattern, std::vector<uint8>{1, 2, 4, 8});
        cKZPropertyHelp::SetPropertyValue(holder, Config::kPropertyMaxSlope, 10.0f);
        // The objects take consecutive property ids, counted up from kPropertyFirstObject.
        for (uint32 index = 0; index < 4; ++index)
            cKZPropertyHelp::SetPropertyValue(holder, cVQMLotConfiguration::kPropertyFirstObject + index,
                                              NetLotBenchObject(index));
        Save(exemplar, cVQMNetworkLotManager::LotConfigurationKey(instance));
    }

    // Holds nothing but an exemplar type, which is enough for it to be listed and fetched together
    // with the configurations.
    void PutOther(uint32 instance)
    {
        cJXAutoRefCount<cKZResExemplar> exemplar(new cKZResExemplar);
        cKZPropertyHelp::SetPropertyValue(exemplar->AsIKZPropertyHolder(),
                                          cVQMLotConfiguration::kPropertyExemplarType, uint32(0x10));
        Save(exemplar, {cIKZResExemplar::kType, kNetLotBenchOtherGroup, instance});
    }

    // Writes the exemplar to the segment and fetches it back once, so that the timed loops don't
    // include the first fetch. The reference taken here ends with the function; after that the
    // exemplar is held by the resource manager alone.
    void Save(cKZResExemplar* exemplar, const cHBPersistResourceKey& key)
    {
        exemplar->SetKey(key);
        mForms.mManager->SaveResource(exemplar, key, *mForms.mSegment);
        // Kept from here on, as after the game's first look at its data.
        cJXAutoRefCount<cIKZResExemplar> kept;
        mForms.mManager->GetResource(key, cIKZResExemplar::kIID, kept.AsPPVoidParam(), 0, nullptr);
    }

    cRecordForms mForms;
};

void BM_LoadAllNetworkLotConfigurations(benchmark::State& state)
{
    // Built once, ahead of the loop, so that writing the 2000 exemplars isn't timed.
    NetLotBenchData data;
    size_t pieces = 0;
    for (auto _ : state)
    {
        // A new manager in each round starts with an empty table, so no round finds the
        // configurations of the one before. Making and releasing the manager are part of the
        // measured time.
        cJXAutoRefCount<cVQMNetworkLotManager> manager(new cVQMNetworkLotManager);
        manager->LoadAllConfigurations();
        // The table has one entry per piece, not per configuration, so 1000 configurations give
        // 20. The size is read before the release below empties the table.
        pieces = manager->GetLotConfigurations().size();
        manager->ReleaseLotConfigurations();
    }
    if (pieces != 20)
        state.SkipWithError("the configurations were not all loaded");
    state.counters["configurations"] = kNetLotBenchConfigurations;
}

// The exemplars of the same type list fetched one by one, nothing read.
void BM_FetchNetworkLotExemplars(benchmark::State& state)
{
    NetLotBenchData data;
    uint32 fetched = 0;
    for (auto _ : state)
    {
        // The key list is asked for anew in each round, so listing the keys counts towards the
        // time here as well.
        cJXAutoRefCount<cIHBPersistResourceKeyList> keys;
        data.mForms.mManager->GetAvailableResourceListForType(
            reinterpret_cast<cIHBPersistResourceKeyList**>(keys.AsPPVoidParam()),
            cVQMNetworkLotManager::kExemplarResourceType);
        fetched = 0;
        for (uint32 index = 0; index < keys->Size(); ++index)
        {
            cJXAutoRefCount<cIKZResExemplar> exemplar;
            // The result of the call is added as 0 or 1, which makes the sum the number of
            // exemplars that were found.
            fetched += data.mForms.mManager->GetResource(keys->GetKey(index), cIKZResExemplar::kIID,
                                                         exemplar.AsPPVoidParam(), 0, nullptr);
            benchmark::DoNotOptimize(exemplar);
        }
    }
    // 1000 configurations and 1000 others make 2000. Fewer would mean that this side had less to
    // fetch than the loader it is compared with.
    if (fetched != 2 * kNetLotBenchConfigurations)
        state.SkipWithError("the exemplars were not all fetched");
}
} // namespace

QM_BENCHMARK(BM_LoadAllNetworkLotConfigurations)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_FetchNetworkLotExemplars)->Unit(benchmark::kMillisecond);
// The strings repeat the names of the two functions above and have to change along with them.
QM_BENCH_RATIO("BM_LoadAllNetworkLotConfigurations", "BM_FetchNetworkLotExemplars");
} // namespace bench_netlotconfigs
