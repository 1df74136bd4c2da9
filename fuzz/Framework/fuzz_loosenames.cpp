// Arbitrary file names keyed by a folder segment: the first byte sets where
// digits may stand and whether text keys, the next four the default group.
// Whatever a name gives, the name a key is stored under gives that key back.
#include "HBFrame/Persist/cHBDBSegmentDirectoryFiles.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace fuzz_loosenames
{
namespace
{
constexpr uint32 kTypes[] = {0x6534284A, 0x2026960B, 0x7E570001};

// The name the segment gives a key's file, as its creation would.
void CheckStoredName(cHBDBSegmentDirectoryFiles& segment, const cHBPersistResourceKey& key)
{
    char name[24];
    if (key.group == segment.GroupId())
        std::snprintf(name, sizeof name, "%8.8x", key.instance);
    else
        std::snprintf(name, sizeof name, "%8.8x%8.8x", key.instance, key.group);
    cHBPersistResourceKey back;
    cJXString extension;
    FuzzRequire(segment.ExtensionMap().RESIDToExtension(key.type, extension));
    FuzzRequire(segment.GetKeyFromFileName(cJXString(name), extension, back));
    FuzzRequire(back == key);
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    if (size < 5)
        return 0;
    cJXAutoRefCount<cHBDBSegmentDirectoryFiles> segment(new cHBDBSegmentDirectoryFiles());
    segment->Init();
    segment->SetAllowedIDPositions(data[0] & 1, data[0] & 2);
    segment->SetAllowTextAsKey(data[0] & 4);
    segment->SetDefaultGroupId(uint32(data[1]) | uint32(data[2]) << 8 | uint32(data[3]) << 16 |
                               uint32(data[4]) << 24);
    segment->AddExtensionAssociation(kTypes[0], cJXString("xyz"));
    segment->AddExtensionAssociation(kTypes[1], cJXString("TXT"));
    segment->AddExtensionAssociation(kTypes[2], cJXString("a.b"));

    const std::string fileName(reinterpret_cast<const char*>(data + 5), size - 5);
    const size_t dot = fileName.rfind('.');
    const std::string name = fileName.substr(0, dot);
    const std::string extension = dot == std::string::npos ? "" : fileName.substr(dot + 1);
    cHBPersistResourceKey key;
    const bool keyed =
        segment->GetKeyFromFileName(cJXString(name.c_str()), cJXString(extension.c_str()), key);
    // Names stop at a NUL byte, as the folder's would.
    if (fileName.find('\0') == std::string::npos)
        FuzzRequire(segment->IsFileNameValid(cJXString(fileName.c_str())) == keyed);
    if (keyed && (data[0] & 1))
        CheckStoredName(*segment, key);
    return 0;
}
} // namespace fuzz_loosenames

QM_FUZZ_ENTRY(loosenames)
