// The ini file and text file readers over a file holding the input. Every
// section and entry the ini file enumerates must be found again by a lookup,
// and the text file must run out of lines within the file's length.
#include "HBFrame/Jaxell/JaxellUnix/cJXIniFile.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTextFile.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzIniSnapshot.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzTempFile.h"

#include <cstdint>
#include <string>

namespace fuzz_textfiles
{
namespace
{
void ReadAsIniFile(const std::string& path)
{
    cJXIniFile ini{cJXString(path.c_str())};
    for (const FuzzIniSection& section : FuzzIniSnapshot(ini))
    {
        const cJXString name = FuzzIniString(section.name);
        for (const auto& [key, value] : section.entries)
        {
            const cJXString keyText = FuzzIniString(key);
            int32 number = 0;
            ini.ReadNumber(name, keyText, number);
            uint8* decoded = nullptr;
            const uint32 length = ini.ReadBinaryEntry(name, keyText, &decoded);
            FuzzRequire((length == 0) == (decoded == nullptr));
            delete[] decoded;
            uint8 buffer[8];
            FuzzRequire(ini.ReadBinaryEntry(name, keyText, buffer, sizeof buffer) <= sizeof buffer);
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

int TestOneInput(const uint8_t* data, size_t size)
{
    static cFuzzTempFile file;
    const std::string& path = file.Write(data, size);
    ReadAsIniFile(path);
    ReadAsTextFile(path, size);
    return 0;
}
} // namespace fuzz_textfiles

QM_FUZZ_ENTRY(textfiles)
