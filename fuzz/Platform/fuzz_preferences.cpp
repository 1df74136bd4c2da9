// The preferences file parser over a file holding the input. A file it takes
// is saved and loaded again: the second save must write the same bytes, so
// nothing is lost or changed by the escaping of keys and values.
#include "Platform/Tools/cPreferenceStore.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzTempFile.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace fuzz_preferences
{
namespace
{
std::string Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Loads the file and saves it again; false when it was refused.
bool Resave(const std::string& path)
{
    cPreferenceStore store(path);
    if (!store.Load())
        return false;
    FuzzRequire(!store.IsDirty() && store.Save());
    return true;
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    static cFuzzTempFile file;
    const std::string& path = file.Write(data, size);
    if (!Resave(path))
        return 0;
    const std::string saved = Contents(path);
    FuzzRequire(Resave(path) && Contents(path) == saved);
    return 0;
}
} // namespace fuzz_preferences

QM_FUZZ_ENTRY(preferences)
