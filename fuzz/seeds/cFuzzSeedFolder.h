#pragma once
#include "fuzz/FuzzWriteFile.h"

#include <cstdint>
#include <string>
#include <utility>

// The folder a fuzz target's seeds are written to, one file a seed.
class cFuzzSeedFolder
{
public:
    explicit cFuzzSeedFolder(std::string path) : mPath(std::move(path)) {}

    // Bytes in any container of bytes (a string, a vector of uint8).
    template <class tBytes> void Write(const std::string& name, const tBytes& bytes) const
    {
        FuzzWriteFile(mPath + "/" + name, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }

private:
    std::string mPath;
};
