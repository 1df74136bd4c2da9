// An ini file stored as a package record and read through the record-as-file
// adapter, the way the feature manager reads its content sets. Through the
// adapter the ini reader must find exactly what it finds in a plain file with
// the same bytes; then the feature manager reads the record itself.
#include "HBFrame/Halberd/cIVQMFeatureSettings.h"
#include "HBFrame/Halberd/cVQMFeatureManager.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cHBDBSegmentPackedFile.h"
#include "HBFrame/Persist/cIHBPersistDBRecord.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzIniSnapshot.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzTempFile.h"
#include "fuzz/cFuzzTempFolder.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fuzz_featureini
{
namespace
{
using Package = cJXAutoRefCount<cHBDBSegmentPackedFile>;

const cHBPersistResourceKey kFirstSet(cIVQMFeatureSettings::kResourceType,
                                      cIVQMFeatureSettings::kResourceGroup,
                                      cIVQMFeatureSettings::kFirstResourceInstance);

// A new package at path whose only record, the first content set, holds the
// input: written, closed, and opened again for reading as a game's package is.
// Only inputs of odd length are stored compressed: both kinds of record reach
// the adapter, for half the cost of compressing every one.
Package PackageHolding(const std::string& path, const uint8_t* data, size_t size)
{
    std::filesystem::remove(path);
    Package package(new cHBDBSegmentPackedFile());
    package->Init();
    package->SetPath(cJXString(path.c_str()));
    if (!package->Open(true, true) || !package->EnableCompressionForAllRecords(size % 2 == 1) ||
        !package->WriteRecord(kFirstSet, const_cast<uint8_t*>(data), uint32(size)) || !package->Close() ||
        !package->Open(true, false))
        std::abort();
    return package;
}

// Content sets as the game hands them to the feature manager: records of a
// package, opened for reading and wrapped as files.
class cPackageSettings : public cIVQMFeatureSettings
{
public:
    explicit cPackageSettings(cHBDBSegmentPackedFile& package) : mPackage(package) {}

    bool IsReachable() override { return true; }

    bool GetResourceAsFile(uint32 type, uint32 group, uint32 instance, cIHBFile** file) override
    {
        cIHBPersistDBRecord* record = nullptr;
        *file = nullptr;
        if (!mPackage.OpenRecord({type, group, instance}, &record, 1))
            return false;
        const bool wrapped = mPackage.GetRecordAsIHBFile(record, file);
        record->Release();
        return wrapped;
    }
    void RegisterShutdownCallback(bool (*)(void*), void*) override {}

private:
    cHBDBSegmentPackedFile& mPackage;
};

std::vector<FuzzIniSection> ReadThroughRecord(cPackageSettings& settings)
{
    cIHBFile* file = nullptr;
    FuzzRequire(settings.GetResourceAsFile(kFirstSet.type, kFirstSet.group, kFirstSet.instance, &file));
    cJXIniFile ini(file);
    file->Release();
    return FuzzIniSnapshot(ini);
}

std::vector<FuzzIniSection> ReadAsPlainFile(const uint8_t* data, size_t size)
{
    static cFuzzTempFile file;
    cJXIniFile ini{cJXString(file.Write(data, size).c_str())};
    return FuzzIniSnapshot(ini);
}

void ReadFeatures(cPackageSettings& settings)
{
    cVQMFeatureManager::SetSettings(&settings);
    auto* manager = new cVQMFeatureManager();
    manager->AddRef();
    manager->Init();
    FuzzRequire(manager->GetCurrentExpansionPack() == 1);
    manager->Release();
    cVQMFeatureManager::StaticShutdown();
    cVQMFeatureManager::SetSettings(nullptr);
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    static const cFuzzTempFolder folder;
    static const std::string path = folder.Path() + "/settings.dat";
    Package package = PackageHolding(path, data, size);
    cPackageSettings settings(*package);
    FuzzRequire(ReadThroughRecord(settings) == ReadAsPlainFile(data, size));
    ReadFeatures(settings);
    return 0;
}
} // namespace fuzz_featureini

QM_FUZZ_ENTRY(featureini)
