// The ini file and text file readers over a file holding the input. Every
// section and entry the ini file enumerates must be found again by a lookup,
// and the text file must run out of lines within the file's length.
#include "HBFrame/Jaxell/JaxellUnix/cJXIniFile.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTextFile.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzTempFile.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Pairs = std::vector<std::pair<cJXString, cJXString>>;

void Collect(const cJXString& key, const cJXString& value, void* context)
{
    static_cast<Pairs*>(context)->emplace_back(key, value);
}

void ReadAsIniFile(const std::string& path)
{
    cJXIniFile ini{cJXString(path.c_str())};
    Pairs sections;
    ini.EnumSections(Collect, &sections);
    for (const auto& [section, unused] : sections)
    {
        FuzzRequire(ini.SectionExists(section));
        Pairs entries;
        ini.EnumEntries(section, Collect, &entries);
        for (const auto& [key, value] : entries)
        {
            cJXString found;
            FuzzRequire(ini.ReadEntry(section, key, found));
            int32 number = 0;
            ini.ReadNumber(section, key, number);
            uint8* decoded = nullptr;
            const uint32 length = ini.ReadBinaryEntry(section, key, &decoded);
            FuzzRequire((length == 0) == (decoded == nullptr));
            delete[] decoded;
            uint8 buffer[8];
            FuzzRequire(ini.ReadBinaryEntry(section, key, buffer, sizeof buffer) <= sizeof buffer);
        }
    }
    cJXString missing;
    FuzzRequire(!ini.ReadEntry("no such section", "no such key", missing));
}

void ReadAsTextFile(const std::string& path, size_t size)
{
    cJXTextFile file(path.c_str());
    cJXString line;
    // Each line takes at least one byte of the file (the mark included).
    size_t lines = 0;
    while (file.ReadLine(line))
        FuzzRequire(++lines <= size);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static cFuzzTempFile file;
    const std::string& path = file.Write(data, size);
    ReadAsIniFile(path);
    ReadAsTextFile(path, size);
    return 0;
}
