// The one-bit cell maps (see WUBitmaps): one bit per cell, rows of MapSide()
// cells one after another. Every bit operation of the simulator goes through
// the few functions here, which leave a map alone that does not fit the side
// (a record may hold none until Init sizes them).
#include "VQM000App/City/cIVQMCity.h"
#include "VQMLib/Utility/WUBitmaps.h"
#include "VQMSim/Power/cVQMPowerSimulator.h"

#include <algorithm>

namespace
{
// Corners are inclusive in both rectangle types, so a single cell is {x, z, x, z} and passes
// through unchanged.
cJXRect PowerMapRect(const VQMRect<int>& rect)
{
    return {rect.x1, rect.z1, rect.x2, rect.z2};
}
} // namespace

// The size is counted in 32-bit words: a side of 64 has 4096 cells and needs exactly 128 words. A
// side of 0 is refused outright, otherwise an empty map would count as fitting.
bool cVQMPowerSimulator::MapFits(const tBitmap& map, int side)
{
    return side > 0 && map.size() == size_t(side) * size_t(side) / 32;
}

// The x count stands for both directions, as the maps are square. Without a city the side is 0,
// which MapFits refuses, so the map functions then do nothing.
int32 cVQMPowerSimulator::MapSide() const
{
    return mpCity ? std::max(mpCity->CellCountX(), 0) : 0;
}

bool cVQMPowerSimulator::CellInCity(int x, int z) const
{
    return mpCity && x >= 0 && z >= 0 && x < mpCity->CellCountX() && z < mpCity->CellCountZ();
}

// Sizes and zeroes all four maps, so a second call wipes whatever they held.
void cVQMPowerSimulator::AllocateMaps()
{
    const int32 side = MapSide();
    mnBitmapWords = uint32(side) * uint32(side) / 32;
    for (tBitmap* map : {&mFloodMap, &mWireMap, &mNextPoweredMap, &mPoweredMap})
        map->assign(mnBitmapWords, 0);
}

void cVQMPowerSimulator::FreeMaps()
{
    mnBitmapWords = 0;
    // Swapping with a temporary gives the memory back; clear() would empty the map but may keep
    // its capacity.
    for (tBitmap* map : {&mFloodMap, &mWireMap, &mNextPoweredMap, &mPoweredMap})
        tBitmap().swap(*map);
}

bool cVQMPowerSimulator::MapTest(const tBitmap& map, int side, int x, int z)
{
    return MapFits(map, side) && Bit1_PixelTest(map.data(), side, x, z);
}

void cVQMPowerSimulator::MapSetRect(tBitmap& map, int side, const VQMRect<int>& rect)
{
    if (MapFits(map, side))
        Bit1_RectSet(map.data(), side, PowerMapRect(rect));
}

void cVQMPowerSimulator::MapClearRect(tBitmap& map, int side, const VQMRect<int>& rect)
{
    if (MapFits(map, side))
        Bit1_RectClear(map.data(), side, PowerMapRect(rect));
}

// The city check has to come first: MapTest compares the map's size with the side but does not
// check x and z.
bool cVQMPowerSimulator::IsPowered(int x, int z) const
{
    return CellInCity(x, z) && MapTest(mPoweredMap, MapSide(), x, z);
}

bool cVQMPowerSimulator::IsWired(int x, int z) const
{
    return CellInCity(x, z) && MapTest(mWireMap, MapSide(), x, z);
}

void cVQMPowerSimulator::MapClear(tBitmap& map, int side)
{
    if (MapFits(map, side))
        Bit1_Clear(map.data(), side);
}

void cVQMPowerSimulator::MapXor(tBitmap& destination, const tBitmap& source, int side)
{
    if (MapFits(destination, side) && MapFits(source, side))
        Bit1_Xor(destination.data(), source.data(), side);
}

bool cVQMPowerSimulator::MapRectTestAny(const tBitmap& map, int side, const VQMRect<int>& rect)
{
    return MapFits(map, side) && Bit1_RectTestAny(map.data(), side, PowerMapRect(rect));
}

void cVQMPowerSimulator::MapRectOr(tBitmap& destination, const tBitmap& source, int side,
                                   const VQMRect<int>& rect)
{
    if (MapFits(destination, side) && MapFits(source, side))
        Bit1_RectOr(destination.data(), source.data(), side, PowerMapRect(rect));
}

// When either map does not fit, the result is 0 passes and firstRow and endRow keep the caller's
// values.
int cVQMPowerSimulator::MapGrow(tBitmap& selection, const tBitmap& mask, int side, int maxPasses,
                                int& firstRow, int& endRow)
{
    if (!MapFits(selection, side) || !MapFits(mask, side))
        return 0;
    return Bit1_SelectionGrow(selection.data(), mask.data(), side, maxPasses, firstRow, endRow);
}
