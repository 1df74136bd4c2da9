/*
 * Compares two names by file time; the strict greater-than puts newer first and treats equal times
 * as equivalent, as std::sort requires.
 */
#include "HBFrame/Sound/KorRadioD/JXFileTimeSort.h"

#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"

bool JXFileTimeSort::operator()(const cJXString& a, const cJXString& b) const
{
    return TimeOf(a) > TimeOf(b);
}

int32 JXFileTimeSort::TimeOf(const cJXString& name) const
{
    cJXString path(mFolder);
    path.Append(name);
    return int32(cJXFile::GetTime(path, cJXFile::kTimeModification));
}
