// Arbitrary bytes as a playlist file, and split in two as a folder and an
// entry for the backslash path rules. A resolved path is built only from the
// folder and the entry's own segments, so it never outgrows the two together.
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Sound/KorRadioD/cHBPlayList.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzTempFile.h"

#include <cstdint>
#include <cstring>

namespace fuzz_playlists
{
namespace
{
void ReadAsFile(const uint8_t* data, size_t size)
{
    static cFuzzTempFile file;
    cJXString path(file.Write(data, size).c_str());
    cHBPlayList list;
    list.Open(path);
    for (const cHBPlayListEntry& entry : list.mEntries)
        FuzzRequire(entry.mPath.Strlen() <= path.Strlen() + 4 * size);
}

void ResolveAsPath(const uint8_t* data, size_t size)
{
    const void* split = std::memchr(data, '\n', size);
    const size_t baseSize = split ? size_t(static_cast<const uint8_t*>(split) - data) : size / 2;
    const size_t entryStart = split ? baseSize + 1 : baseSize;
    cJXString base;
    base.FromChar(reinterpret_cast<const char*>(data), uint32(baseSize));
    cJXString entry;
    entry.FromChar(reinterpret_cast<const char*>(data + entryStart), uint32(size - entryStart));
    cJXString out;
    FuzzRequire(cHBPlayList::_MakeAbsolutePath(base, entry, out));
    FuzzRequire(out.Strlen() <= base.Strlen() + entry.Strlen());
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    ReadAsFile(data, size);
    ResolveAsPath(data, size);
    return 0;
}
} // namespace fuzz_playlists

QM_FUZZ_ENTRY(playlists)
