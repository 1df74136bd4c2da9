#pragma once
#include <cstring>

namespace nKZRes
{
// Orders command names byte by byte; the tables keep the names' own C texts.
struct cCommandNameLess
{
    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
};
} // namespace nKZRes
