#pragma once
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQM000App/Terrain/cTRNTerrain.h"

#include <cstring>
#include <string>
#include <vector>

// The bytes of the terrain's saved records, as tests write and read them.
namespace TerrainRecordBytes
{
inline cHBPersistResourceKey EdgeKey(uint32 edge)
{
    return {cTRNTerrain::kEdgeType, cTRNTerrain::kCLSID, cTRNTerrain::kEdgeInstance + edge};
}

// A record's leading version, little-endian.
inline std::string Version(uint16 version)
{
    return std::string{char(version & 0xFF), char(version >> 8)};
}

inline std::string Floats(const std::vector<float>& values)
{
    std::string bytes(values.size() * 4, '\0');
    std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
}

inline std::vector<float> FloatsOf(const std::string& bytes)
{
    std::vector<float> values(bytes.size() / 4);
    std::memcpy(values.data(), bytes.data(), values.size() * 4);
    return values;
}
} // namespace TerrainRecordBytes
