// Arbitrary bytes for the network lot manager. First byte even: the rest is
// the manager's record, read through the game save stream, saved and loaded
// again, then started with a configuration for the
// first lot's ID and stopped; odd: the rest is a property set, read through
// the exemplar record reader in each form, read as a network lot
// configuration and tested against a few cells.
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMNetworks/Lots/cVQMNetworkLot.h"
#include "VQMNetworks/Lots/cVQMNetworkLotConfiguration.h"
#include "VQMNetworks/Lots/cVQMNetworkLotManager.h"
#include "VQMRes/tests/RecordForms.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzExemplarForms.h"
#include "fuzz/FuzzSavedRecord.h"

#include <cstdint>
#include <map>
#include <string>

namespace fuzz_netlots
{
namespace
{
constexpr cHBPersistResourceKey kFuzzedConfigurationKey{cIKZResExemplar::kType, 0x89AC5643, 1};
constexpr int kProbedCells[][2] = {{0, 0}, {1, 2}, {3, 3}, {4, 8}, {255, 255}, {-1, 7}};

// Each lot's cell and configuration ID, in key order:
// the record follows the maps' order, which a reload need not keep.
std::map<uint16, uint32> LotIds(const cVQMNetworkLotManager& manager)
{
    std::map<uint16, uint32> ids;
    for (const auto& [key, lot] : manager.GetNetworkLots())
        ids[key] = lot->GetConfigurationId();
    return ids;
}

// The record's round trip keeps every lot and its ID, then a start resolves
// what it can and a stop leaves nothing.
void LoadAndStart(cVQMDBSegment& segment)
{
    cJXAutoRefCount<cVQMNetworkLotManager> manager(new cVQMNetworkLotManager);
    if (!nFuzzSavedRecord::ReadFrom(segment, nFuzzSavedRecord::kFuzzedKey, *manager))
        return;
    for (const auto& [key, lot] : manager->GetNetworkLots())
        FuzzRequire(lot->GetConfiguration() == nullptr);
    nFuzzSavedRecord::WriteTo(segment, nFuzzSavedRecord::kFirstSaveKey, *manager);
    cJXAutoRefCount<cVQMNetworkLotManager> reloaded(new cVQMNetworkLotManager);
    FuzzRequire(nFuzzSavedRecord::ReadFrom(segment, nFuzzSavedRecord::kFirstSaveKey, *reloaded));
    FuzzRequire(LotIds(*reloaded) == LotIds(*manager));
    FuzzRequire(reloaded->GetPotholeEffects().size() == manager->GetPotholeEffects().size());

    if (!manager->GetNetworkLots().empty())
    {
        cJXAutoRefCount<cVQMNetworkLotConfiguration> configuration(new cVQMNetworkLotConfiguration);
        configuration->mID = manager->GetNetworkLots().begin()->second->GetConfigurationId();
        manager->AddLotConfiguration(configuration);
    }
    manager->Init();
    for (const auto& [key, lot] : manager->GetNetworkLots())
        FuzzRequire(lot->GetConfiguration() != nullptr);
    manager->Shutdown();
    FuzzRequire(manager->GetNetworkLots().empty() && manager->GetPotholeEffects().empty());
}

const nFuzzSavedRecord::Loader kNetworkLotRecords[] = {
    {"network lot manager", &LoadAndStart},
};

void ReadConfiguration(const std::string& bytes, uint8 probe)
{
    cRecordForms forms;
    forms.Put(kFuzzedConfigurationKey, bytes);
    cJXAutoRefCount<cIKZResExemplar> exemplar = forms.Load<cIKZResExemplar>(kFuzzedConfigurationKey);
    if (!exemplar)
        return;
    cJXAutoRefCount<cVQMNetworkLotManager> manager(new cVQMNetworkLotManager);
    cJXAutoRefCount<cVQMNetworkLotConfiguration> configuration(new cVQMNetworkLotConfiguration);
    if (!manager->ReadLotConfiguration(exemplar->AsIKZPropertyHolder(), configuration))
        return;
    FuzzRequire(configuration->mPatternSize >= 1 && configuration->mPatternSize <= 4);
    for (const auto& cell : kProbedCells)
        manager->IsLotCompatible(configuration, cell[0], cell[1], probe & 0x1F, probe >> 5, uint8(probe & 7),
                                 (probe & 8) != 0);
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    if (data[0] % 2 == 0)
        nFuzzSavedRecord::WithFuzzedRecord(data + 1, size - 1, kNetworkLotRecords);
    else
        ForEachExemplarForm(data + 1, size - 1,
                            [&](const std::string& bytes) { ReadConfiguration(bytes, data[0]); });
    return 0;
}
} // namespace fuzz_netlots

QM_FUZZ_ENTRY(netlots)
