#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <cstring>

namespace nHBLog
{
// Orders group names without regard to case. Transparent, so a threshold
// can be looked up by a C text without building a string.
struct cLessJXString
{
    using is_transparent = void;

    bool operator()(const cJXString& a, const cJXString& b) const { return a.CompareTo(b, false) < 0; }
    bool operator()(const cJXString& a, const char* b) const
    {
        return a.CompareTo(b, uint32(std::strlen(b)), false) < 0;
    }
    bool operator()(const char* a, const cJXString& b) const
    {
        return b.CompareTo(a, uint32(std::strlen(a)), false) > 0;
    }
};
} // namespace nHBLog
