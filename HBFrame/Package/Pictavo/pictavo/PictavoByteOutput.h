#pragma once
#include "HBFrame/Package/Pictavo/pictavo/PictavoStream.h"

#include <vector>

// The writers build each header or row in memory with little-endian fields
// and hand it to the stream whole.
inline void Put16(std::vector<uint8>& out, uint32 v)
{
    out.push_back(uint8(v));
    out.push_back(uint8(v >> 8));
}

inline void Put32(std::vector<uint8>& out, uint32 v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// True when every byte was written.
inline bool PutBytes(GSTREAM* stream, const std::vector<uint8>& bytes)
{
    return gwrite(stream, bytes.data(), int(bytes.size())) == int(bytes.size());
}
