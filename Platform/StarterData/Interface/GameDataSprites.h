#pragma once
#include "HBFrame/Persist/cHBPersistResourceKey.h"

#include <vector>

namespace GameDataFolder
{
struct cRecord
{
    cHBPersistResourceKey mKey;
    std::vector<uint8> mBytes;
};

// The sprite animation of the data folder, its table and its sheet.
std::vector<cRecord> SpriteRecords();
} // namespace GameDataFolder
