#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"

namespace nKZRes
{
// The path a command file is opened by on this system, for files written
// elsewhere: backslashes become slashes, a drive letter ("X:") goes and
// leaves the path absolute, and where no file or folder has a name exactly
// as written, the first whose name differs only in the case of its letters
// A to Z is taken. A path that leads nowhere comes back with only its
// separators and drive changed.
cJXString SystemFilePath(const cJXString& path);
} // namespace nKZRes
