#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <array>

class cIHBWin;

// The map panel's controls whose notifications the data view manager takes
// while it is shown.
namespace VQMDataViewButtons
{
constexpr std::array<uint32, 82> MakeButtonIDList()
{
    std::array<uint32, 82> ids{0x4A32CA92, 0xEA8B80A6, 0x0A32CAC3, 0xEA8B80A7, 0xEA8B80A8,
                               0xA32CACD4, 0xCA2871F1, 0xEA2871E9, 0xEA2871D9};
    size_t n = 9;
    for (uint32 k = 0x11; k >= 1; --k)
    {
        ids[n++] = 0x5100 + k;
        ids[n++] = 0x5000 + k;
    }
    ids[n++] = 0x8A2871D5;
    for (uint32 k = 1; k <= 0xC; ++k)
    {
        ids[n++] = 0x6000 + k;
        ids[n++] = 0x6100 + k;
    }
    for (uint32 k = 1; k <= 0xC; ++k)
        ids[n++] = 0x8000 + k;
    ids[n++] = 0x8100;
    ids[n++] = 0x8101;
    return ids;
}

inline constexpr std::array<uint32, 82> kButtonIDList = MakeButtonIDList();
} // namespace VQMDataViewButtons

// Each button firstID .. firstID + count − 1 found under the window is
// toggled on when it is the selected one and off otherwise.
void VQMDoButtonExclusion(cIHBWin* window, uint32 firstID, uint32 count, uint32 selectedID);
// Each window of the sequence found under the window is enabled or disabled.
void EnableChildWinSequence(cIHBWin* window, uint32 firstID, uint32 count, bool enable);
