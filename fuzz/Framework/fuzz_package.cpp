// Arbitrary bytes opened as a package: every record is read whole and
// through a record object, then the package is changed and flushed, which
// walks the holes and tables it was opened with.
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cHBDBSegmentPackedFile.h"
#include "HBFrame/Persist/cHBPersistResourceKeyList.h"
#include "HBFrame/Persist/cIHBPersistDBRecord.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/cFuzzTempFile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fuzz_package
{
namespace
{
cJXAutoRefCount<cHBDBSegmentPackedFile> OpenScratch(const std::string& path, bool write)
{
    cJXAutoRefCount<cHBDBSegmentPackedFile> package(new cHBDBSegmentPackedFile());
    package->Init();
    package->SetPath(cJXString(path.c_str()));
    if (!package->Open(true, write))
        return nullptr;
    return package;
}

void ReadEveryRecord(cHBDBSegmentPackedFile& package, cIHBPersistResourceKeyList& keys)
{
    std::vector<uint8_t> bytes;
    for (uint32 i = 0; i < keys.Size(); ++i)
    {
        const cHBPersistResourceKey& key = keys.GetKey(i);
        const uint32 size = package.GetRecordSize(key);
        // Stated sizes are capped by the checks; this keeps each run short.
        if (size == 0xFFFFFFFF || size > (1u << 20))
            continue;
        bytes.resize(size + 1);
        uint32 read = size;
        package.ReadRecord(key, bytes.data(), read);
        cIHBPersistDBRecord* record = nullptr;
        if (package.OpenRecord(key, &record, 1))
        {
            record->GetFieldVoid(bytes.data(), record->GetSize());
            package.CloseRecord(&record);
        }
    }
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    static cFuzzTempFile file;
    const std::string& path = file.Write(data, size);
    cJXAutoRefCount<cIHBPersistResourceKeyList> keys(new cHBPersistResourceKeyList());
    if (auto package = OpenScratch(path, false))
    {
        package->GetResourceKeyList(keys, nullptr);
        ReadEveryRecord(*package, *keys);
    }
    if (auto package = OpenScratch(path, true))
    {
        char filler[64] = {};
        package->WriteRecord({1, 2, 3}, filler, sizeof filler);
        if (keys->Size() != 0)
            package->DeleteRecord(keys->GetKey(0));
        package->Flush();
        package->CompactDatabase();
        package->Close();
    }
    return 0;
}
} // namespace fuzz_package

QM_FUZZ_ENTRY(package)
