#pragma once
#include "HBFrame/Jaxell/Files/cIHBIStream.h"

#include <utility>

// Lets read fill a copy of the target and hands the copy over only when read
// reports that every field arrived, so that a failed read changes nothing.
template <class T, class tRead> cIHBIStream& VQMReadWhole(cIHBIStream& stream, T& target, tRead read)
{
    T copy = target;
    if (read(copy))
        target = std::move(copy);
    return stream;
}
