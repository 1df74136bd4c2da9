#pragma once
#include "HBFrame/Jaxell/JXTypes.h"

class cIHBString;

// Replaces a file's whole content by writing it to a new file beside the old
// one and renaming that over it, so that a failure at any step leaves the old
// file as it was. The new file keeps the old one's permission bits (0600 for a
// file that did not exist). False when any step failed.
bool JXReplaceFile(const cIHBString& path, const void* data, uint32 size);
