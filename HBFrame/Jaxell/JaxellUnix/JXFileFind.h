#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <vector>

// One folder listing in progress. The folder is read once when the listing
// starts and its matching names are kept in byte-wise order, so a listing
// never depends on the order the file system happens to keep.
struct JXFileFindData
{
    cJXString name;           // the current match
    bool isDirectory = false; // of the current match
    cJXString pattern;
    cJXString folder; // ends with '/'
    std::vector<cJXString> matches;
    size_t next = 0;
};

// pattern is a folder up to its last '/' (none: "./") and a name pattern with
// '*', '?' and bracket sets, matched without regard to case. Null when the
// folder cannot be read or nothing matches; else positioned on the first match.
JXFileFindData* JXFileFindFirst(const cJXString& pattern);
// Moves to the next match; entries that cannot be examined are skipped.
// False at the end.
bool JXFileFindNext(JXFileFindData* find);
// Frees the record; null is ignored.
void JXFileFindFinish(JXFileFindData* find);
