// The XDG user-dirs file of the special folders, holding the input. Whatever
// it says, a folder that is found fits the caller's buffer, is not empty and
// has no trailing '/' (unless it is the root).
#include "Platform/Tools/MacFolders.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzTempFolder.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace fuzz_userdirs
{
namespace
{
// The file is the only source: no folder comes from the environment.
const cFuzzTempFolder& ConfigFolder()
{
    static const cFuzzTempFolder folder;
    setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
    setenv("HOME", "/home/player", 1);
    unsetenv("XDG_DESKTOP_DIR");
    unsetenv("XDG_DOCUMENTS_DIR");
    return folder;
}

void FindFolder(uint32 kind)
{
    char buffer[kMacTextBufferSize];
    if (!ZTKCocoa_FindFolderPath(kind, false, buffer))
        return;
    const size_t length = strnlen(buffer, sizeof buffer);
    FuzzRequire(length > 0 && length < sizeof buffer);
    FuzzRequire(length == 1 || buffer[length - 1] != '/');
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    static const cFuzzTempFolder& folder = ConfigFolder();
    folder.Write("user-dirs.dirs", data, size);
    FindFolder(kMacDesktopFolder);
    FindFolder(kMacDocumentsFolder);
    return 0;
}
} // namespace fuzz_userdirs

QM_FUZZ_ENTRY(userdirs)
