#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>

// A 64-bit FNV-1a digest of a saved record's bytes: a test that pins a
// record's format compares the digest and size rather than kilobytes of
// bytes written out in its source.
inline uint64 RecordDigest(const std::string& bytes)
{
    uint64 digest = 14695981039346656037ull;
    for (const char byte : bytes)
    {
        digest ^= uint8(byte);
        digest *= 1099511628211ull;
    }
    return digest;
}
