// Arbitrary bytes as the game's preferences package, and as a stored
// preferences record on their own. A record that is taken must store as
// bytes that read back to the same record, and once mended hold only values
// in their ranges; a file that is not taken must say why.
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/App/VQMPreferencesBytes.h"
#include "VQM000App/App/VQMPreferencesFile.h"
#include "VQM000App/App/VQMPreferencesRanges.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzTempFile.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fuzz_appprefs
{
namespace
{
void RequireStableBytes(const VQMPreferences& preferences)
{
    const std::vector<uint8> bytes = VQMPreferencesToBytes(preferences);
    FuzzRequire(bytes.size() == VQMPreferences::kSize);
    auto again = std::make_unique<VQMPreferences>();
    FuzzRequire(VQMPreferencesFromBytes(bytes.data(), bytes.size(), *again));
    FuzzRequire(VQMPreferencesToBytes(*again) == bytes);
    // Mending again finds nothing left outside its range.
    VQMMendPreferences(*again);
    FuzzRequire(VQMMendPreferences(*again).empty());
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    static cFuzzTempFile file;
    const std::string& path = file.Write(data, size);
    auto fromFile = std::make_unique<VQMPreferences>();
    std::string problem;
    const bool read = VQMReadPreferencesFile(cJXString(path.c_str()), *fromFile, &problem);
    FuzzRequire(read == problem.empty());
    if (read)
        RequireStableBytes(*fromFile);
    auto fromBytes = std::make_unique<VQMPreferences>();
    if (VQMPreferencesFromBytes(data, size, *fromBytes))
        RequireStableBytes(*fromBytes);
    return 0;
}
} // namespace fuzz_appprefs

QM_FUZZ_ENTRY(appprefs)
