#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>

class cIHBString;

// Replaces a file's whole content by writing it to a new file beside the old
// one and renaming that over it, so that a failure at any step leaves the old
// file as it was. The new file keeps the old one's permission bits (0600 for a
// file that did not exist). False when any step failed.
bool JXReplaceFile(const cIHBString& path, const void* data, uint32 size);
// The same for a path already in the system code page, with the new file's
// permission bits set to permissions whatever the old one had.
bool JXReplaceSystemFile(const std::string& path, const void* data, uint32 size, uint32 permissions);
// Puts a finished file in place of the file at path: its content is synced,
// it gets the old file's permission bits (0600 when there was none) and is
// renamed over it, so that a crash leaves one whole file or the other. The
// finished file must lie in path's folder. False when any step failed; the
// finished file then stays where it was.
bool JXReplaceFileWith(const cIHBString& path, const cIHBString& finished);
