// Arbitrary bytes opened as a package: every record is read whole and
// through a record object, then the package is changed and flushed, which
// walks the holes and tables it was opened with.
#include "HBFrame/Jaxell/cJXAutoRefCount.h"
#include "HBFrame/Persist/cHBDBSegmentPackedFile.h"
#include "HBFrame/Persist/cHBPersistResourceKeyList.h"
#include "HBFrame/Persist/cIHBPersistDBRecord.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// One file for every run of the process, removed when it ends.
class cScratchFile
{
public:
    cScratchFile()
    {
        const char* folder = std::getenv("TMPDIR");
        mPath = std::string(folder && *folder ? folder : "/tmp") + "/qm-fuzz-package-XXXXXX";
        const int descriptor = ::mkstemp(mPath.data());
        if (descriptor < 0)
            std::abort();
        ::close(descriptor);
    }
    ~cScratchFile() { std::remove(mPath.c_str()); }
    const std::string& Path() const { return mPath; }

private:
    std::string mPath;
};

const std::string& ScratchPath()
{
    static const cScratchFile file;
    return file.Path();
}

void WriteScratch(const uint8_t* data, size_t size)
{
    FILE* file = std::fopen(ScratchPath().c_str(), "wb");
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0)
        std::abort();
}

cJXAutoRefCount<cHBDBSegmentPackedFile> OpenScratch(bool write)
{
    cJXAutoRefCount<cHBDBSegmentPackedFile> package(new cHBDBSegmentPackedFile());
    package->Init();
    package->SetPath(cJXString(ScratchPath().c_str()));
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WriteScratch(data, size);
    cJXAutoRefCount<cIHBPersistResourceKeyList> keys(new cHBPersistResourceKeyList());
    if (auto package = OpenScratch(false))
    {
        package->GetResourceKeyList(keys, nullptr);
        ReadEveryRecord(*package, *keys);
    }
    if (auto package = OpenScratch(true))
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
