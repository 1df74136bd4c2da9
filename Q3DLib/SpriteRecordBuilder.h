#pragma once
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"

#include <array>
#include <vector>

// Builds sprite animation and sprite table records for tests, the fuzz seeds
// and the generated game data.
namespace nSpriteRecordBuilder
{
constexpr uint32 kAnimTag = 0x29A5D1EC;
constexpr uint32 kTableTag = 0x09ADCD75;

struct cAnim
{
    uint32 mSheetType = 0x7AB50E44;
    uint32 mSheetGroup = 0;
    uint32 mSheetInstance = 0;
    uint32 mTableType = kTableTag;
    uint32 mTableGroup = 0;
    // As stored: values below the record's own instance count from it.
    std::array<uint32, 5> mTables = {};
    uint32 mFrameCount = 1;
};

// An entry: image, sheet size exponent, x, y, width, height, anchor x, anchor y.
using tEntry = std::array<int, 8>;

struct cTable
{
    uint32 mDirections = 1;
    uint32 mPitchDivisions = 1;
    uint32 mSecondDivisions = 1;
    float mPitchMin = 0, mPitchMax = 0, mSecondMin = 0, mSecondMax = 0;
    std::vector<tEntry> mEntries;
    // The count written; negative writes the number of entries.
    int64 mCountWritten = -1;
};

inline std::vector<uint8> Build(const cAnim& anim)
{
    cJXMemOStream out;
    for (uint32 word : {kAnimTag, anim.mSheetType, anim.mSheetGroup, anim.mSheetInstance, anim.mTableType,
                        anim.mTableGroup})
        out.SetUint32(word);
    for (uint32 table : anim.mTables)
        out.SetUint32(table);
    out.SetUint32(anim.mFrameCount);
    return out.GetBytes();
}

inline std::vector<uint8> Build(const cTable& table)
{
    cJXMemOStream out;
    for (uint32 word : {kTableTag, table.mDirections, table.mPitchDivisions, table.mSecondDivisions})
        out.SetUint32(word);
    for (float value : {table.mPitchMin, table.mPitchMax, table.mSecondMin, table.mSecondMax})
        out.SetFloat32(value);
    out.SetUint32(uint32(table.mCountWritten < 0 ? int64(table.mEntries.size()) : table.mCountWritten));
    for (const tEntry& entry : table.mEntries)
        for (int value : entry)
            out.SetUint8(uint8(value));
    return out.GetBytes();
}

// One direction, one pitch: a table of the one entry.
inline cTable OneEntry(const tEntry& entry)
{
    cTable table;
    table.mEntries = {entry};
    return table;
}
} // namespace nSpriteRecordBuilder
