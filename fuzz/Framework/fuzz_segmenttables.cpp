// The record tables of the segments that span many files. The input is up to
// three parts, each a little-endian 16-bit length and that many bytes:
// - as packages in one folder (the last in a subfolder), opened together as
//   a multi-package segment. Its table must be the union of what each
//   package gives alone, and a record reads as one of the packages holding
//   it reads it;
// - as loose files, each named by its first line (cut to safe characters)
//   with the rest as its bytes, opened as a folder segment. Every key it
//   lists reads as exactly the bytes of the file it names.
// With QM_SEGMENTTABLES_SEEDS set to a folder, the first input also writes
// there an input of two packages sharing a key and a loose file.
#include "HBFrame/Persist/cHBDBSegmentDirectoryFiles.h"
#include "HBFrame/Persist/cHBDBSegmentPackedFile.h"
#include "HBFrame/Persist/cHBPersistDBSegmentMultiPackedFiles.h"
#include "HBFrame/Persist/cHBPersistResourceKeyList.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzTempFolder.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace fuzz_segmenttables
{
namespace
{
using Key = cHBPersistResourceKey;
// What reading a record gives: its bytes, or nothing when it cannot be read.
using Reading = std::pair<bool, std::string>;
constexpr uint32 kLooseType = 0x6534284A;
const char* const kPackageNames[] = {"packages/a.dat", "packages/b.dat", "packages/sub/c.dat"};

std::vector<std::string> Parts(const uint8_t* data, size_t size)
{
    std::vector<std::string> parts;
    while (size >= 2 && parts.size() < 3)
    {
        const size_t length = std::min<size_t>(size_t(data[0]) | size_t(data[1]) << 8, size - 2);
        parts.emplace_back(reinterpret_cast<const char*>(data + 2), length);
        data += 2 + length;
        size -= 2 + length;
    }
    return parts;
}

Reading Read(cIHBPersistDBSegment& segment, const Key& key)
{
    const uint32 size = segment.GetRecordSize(key);
    if (size == cIHBPersistDBSegment::kNoSize)
        return {false, {}};
    std::string bytes(size, '\0');
    uint32 length = size;
    const bool read = segment.ReadRecord(key, bytes.data(), length) == size && length == size;
    return {read, read ? bytes : std::string()};
}

std::vector<Key> Keys(cIHBPersistDBSegment& segment)
{
    cJXAutoRefCount<cHBPersistResourceKeyList> list(new cHBPersistResourceKeyList());
    segment.GetResourceKeyList(list, nullptr);
    std::vector<Key> keys;
    for (uint32 i = 0; i < list->Size(); ++i)
        keys.push_back(list->GetKey(i));
    return keys;
}

// What each package gives alone: every key with the readings of the packages
// holding it, and the number of keys listed in all.
struct PackageModel
{
    std::map<Key, std::vector<Reading>> readings;
    uint32 listed = 0;
    bool anyOpened = false;
};

PackageModel ReadAlone(const std::string& folder)
{
    PackageModel model;
    for (const char* name : kPackageNames)
    {
        cJXAutoRefCount<cHBDBSegmentPackedFile> package(new cHBDBSegmentPackedFile());
        package->Init();
        package->SetPath(cJXString((folder + "/" + name).c_str()));
        if (!package->Open(true, false))
            continue;
        model.anyOpened = true;
        const std::vector<Key> keys = Keys(*package);
        model.listed += uint32(keys.size());
        for (const Key& key : keys)
            model.readings[key].push_back(Read(*package, key));
        package->Close();
    }
    return model;
}

void CheckPackages(const cFuzzTempFolder& folder, const std::vector<std::string>& parts)
{
    for (size_t i = 0; i < std::size(kPackageNames); ++i)
    {
        const std::string& part = i < parts.size() ? parts[i] : std::string();
        folder.Write(kPackageNames[i], reinterpret_cast<const uint8_t*>(part.data()), part.size());
    }
    const PackageModel model = ReadAlone(folder.Path());
    cJXAutoRefCount<cHBPersistDBSegmentMultiPackedFiles> together(new cHBPersistDBSegmentMultiPackedFiles());
    const cJXString path((folder.Path() + "/packages").c_str());
    together->Init(7, &path, false);
    FuzzRequire(together->Open(true, false) == model.anyOpened);
    if (!model.anyOpened)
        return;
    FuzzRequire(together->GetRecordCount(nullptr) == model.readings.size());
    FuzzRequire(Keys(*together).size() == model.listed);
    for (const auto& [key, readings] : model.readings)
    {
        FuzzRequire(together->TestForRecord(key));
        FuzzRequire(std::find(readings.begin(), readings.end(), Read(*together, key)) != readings.end());
    }
    together->Close();
}

// The first line cut to characters safe in a file name; never empty, never a
// step up.
std::string LooseName(const std::string& part)
{
    std::string name = part.substr(0, std::min<size_t>(part.find('\n'), 40));
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-')
            c = '_';
    return name.empty() || name == "." || name == ".." ? "_" : name;
}

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void CheckLooseFiles(const cFuzzTempFolder& folder, const std::vector<std::string>& parts)
{
    const std::string loose = folder.Path() + "/loose";
    std::filesystem::remove_all(loose);
    std::filesystem::create_directory(loose);
    for (const std::string& part : parts)
    {
        const size_t end = part.find('\n');
        const std::string bytes = end == std::string::npos ? std::string() : part.substr(end + 1);
        folder.Write("loose/" + LooseName(part), reinterpret_cast<const uint8_t*>(bytes.data()),
                     bytes.size());
    }
    cJXAutoRefCount<cHBDBSegmentDirectoryFiles> segment(new cHBDBSegmentDirectoryFiles());
    segment->Init();
    segment->SetDefaultGroupId(0x1234);
    segment->SetAllowTextAsKey(true);
    segment->AddExtensionAssociation(kLooseType, cJXString("ext"));
    segment->SetPath(cJXString(loose.c_str()));
    FuzzRequire(segment->Open(true, false));
    const std::vector<Key> keys = Keys(*segment);
    FuzzRequire(keys.size() <= parts.size());
    FuzzRequire(segment->GetRecordCount(nullptr) == keys.size());
    for (const Key& key : keys)
    {
        cJXString path;
        FuzzRequire(segment->GetFilePathFromKey(key, path));
        FuzzRequire(Read(*segment, key) == Reading(true, FileBytes(path.ToChar())));
    }
    segment->Close();
    segment->Shutdown();
}

std::string PackageBytes(const std::string& path, const std::vector<std::pair<Key, std::string>>& records)
{
    std::filesystem::remove(path);
    cJXAutoRefCount<cHBDBSegmentPackedFile> package(new cHBDBSegmentPackedFile());
    package->Init();
    package->SetPath(cJXString(path.c_str()));
    FuzzRequire(package->Open(true, true));
    for (auto [key, bytes] : records)
        FuzzRequire(package->WriteRecord(key, bytes.data(), uint32(bytes.size())));
    FuzzRequire(package->Close());
    return FileBytes(path);
}

void WriteSeed(const cFuzzTempFolder& folder, const char* seeds)
{
    const std::string scratch = folder.Path() + "/seed.dat";
    const Key shared{kLooseType, 0x1234, 1};
    const std::string parts[] = {
        PackageBytes(scratch, {{shared, "first"}, {{kLooseType, 0x1234, 2}, std::string(200, 'z')}}),
        PackageBytes(scratch, {{shared, "second"}}),
        "00000003.ext\nloose bytes",
    };
    std::string input;
    for (const std::string& part : parts)
        input += std::string{char(part.size() & 0xFF), char(part.size() >> 8)} + part;
    std::filesystem::remove(scratch);
    std::ofstream(std::string(seeds) + "/packages-and-loose", std::ios::binary) << input;
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    static const cFuzzTempFolder folder;
    const std::vector<std::string> parts = Parts(data, size);
    CheckPackages(folder, parts);
    CheckLooseFiles(folder, parts);
    static const bool seeded = []
    {
        if (const char* seeds = std::getenv("QM_SEGMENTTABLES_SEEDS"))
            WriteSeed(folder, seeds);
        return true;
    }();
    (void)seeded;
    return 0;
}
} // namespace fuzz_segmenttables

QM_FUZZ_ENTRY(segmenttables)
