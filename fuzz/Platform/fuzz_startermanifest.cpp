// The starter data's manifest over a folder holding one file: any bytes as
// the manifest must be read without harm, and the folder counts as the
// game's own only when a line of it names that file with its size and
// checksum.
#include "Platform/Tools/StarterDataManifest.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzTempFolder.h"

#include <cstdint>
#include <string>

namespace fuzz_startermanifest
{
namespace
{
constexpr char kStarterFile[] = "Networks.dat";
constexpr uint8_t kStarterBytes[] = {'s', 't', 'a', 'r', 't', 'e', 'r'};
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    static cFuzzTempFolder folder;
    static const bool sWritten = (folder.Write(kStarterFile, kStarterBytes, sizeof kStarterBytes), true);
    (void)sWritten;
    folder.Write(StarterDataManifest::kFileName, data, size);
    const bool noPlayersFile = StarterDataManifest::HoldsNoPlayersFile(folder.Path());
    FuzzRequire(StarterDataManifest::HoldsOnlyStarterData(folder.Path()) == noPlayersFile);
    // The file's own line has its size first.
    FuzzRequire(!noPlayersFile || std::string(reinterpret_cast<const char*>(data), size).find(kStarterFile) !=
                                      std::string::npos);
    return 0;
}
} // namespace fuzz_startermanifest

QM_FUZZ_ENTRY(startermanifest)
