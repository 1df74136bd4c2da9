#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"

// Orders file names of one folder newest first, by modification time in
// whole seconds; a file that cannot be examined counts as time 0.
class JXFileTimeSort
{
public:
    explicit JXFileTimeSort(const cJXString& folder) : mFolder(folder) {}
    bool operator()(const cJXString& a, const cJXString& b) const;

private:
    int32 TimeOf(const cJXString& name) const;

    cJXString mFolder;
};
