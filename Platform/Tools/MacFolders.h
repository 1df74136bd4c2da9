#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// Special folders, names and the application's location. Every buffer must
// hold kMacTextBufferSize bytes; a result that would not fit is refused.
constexpr uint32 kMacTextBufferSize = 1024;

constexpr uint32 MacFourCharCode(const char (&code)[5])
{
    return uint32(uint8(code[0])) << 24 | uint32(uint8(code[1])) << 16 | uint32(uint8(code[2])) << 8 |
           uint32(uint8(code[3]));
}
constexpr uint32 kMacDesktopFolder = MacFourCharCode("desk");
constexpr uint32 kMacDocumentsFolder = MacFourCharCode("docs");
constexpr uint32 kMacTemporaryFolder = MacFourCharCode("temp");
constexpr uint32 kMacTemporaryItemsFolder = MacFourCharCode("flnt");

// The application's path, the running executable's folder followed by the
// application's name (JXGetCurrentAppPath); in a static buffer. Empty when
// unknown.
const char* ZTKCocoa_GetAppBundlePath();
// The desktop and documents folders (XDG user folders) and the temporary
// folder ($TMPDIR or /tmp), without a trailing '/'. False for other kinds.
bool ZTKCocoa_FindFolderPath(uint32 kind, bool create, char* buffer);
// The user's full name (the login name when none is recorded).
bool ZTKCocoa_GetUserName(char* buffer);
bool ZTKCocoa_GetComputerName(char* buffer);
// True only for an existing folder.
bool MacDirectoryExists(const char* path);
