// The one-bit cell maps: one bit per cell, rows of MapSide() cells one
// after another, cell (x, z) in bit x mod 32 of word (z * side + x) / 32.
// Every bit operation of the simulator goes through the few functions here.
#include "VQM000App/City/cIVQMCity.h"
#include "VQMSim/Power/cVQMPowerSimulator.h"

#include <algorithm>

int32 cVQMPowerSimulator::MapSide() const
{
    return mpCity ? std::max(mpCity->CellCountX(), 0) : 0;
}

bool cVQMPowerSimulator::CellInCity(int x, int z) const
{
    return mpCity && x >= 0 && z >= 0 && x < mpCity->CellCountX() && z < mpCity->CellCountZ();
}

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
    for (tBitmap* map : {&mFloodMap, &mWireMap, &mNextPoweredMap, &mPoweredMap})
        tBitmap().swap(*map);
}

bool cVQMPowerSimulator::MapTest(const tBitmap& map, int side, int x, int z)
{
    const size_t bit = size_t(z) * size_t(side) + size_t(x);
    return bit / 32 < map.size() && (map[bit / 32] >> (bit % 32) & 1) != 0;
}

void cVQMPowerSimulator::MapSetRect(tBitmap& map, int side, const VQMRect<int>& rect)
{
    for (int z = std::max(rect.z1, 0); z <= rect.z2 && z < side; ++z)
        for (int x = std::max(rect.x1, 0); x <= rect.x2 && x < side; ++x)
        {
            const size_t bit = size_t(z) * size_t(side) + size_t(x);
            if (bit / 32 < map.size())
                map[bit / 32] |= 1u << (bit % 32);
        }
}

void cVQMPowerSimulator::MapClearRect(tBitmap& map, int side, const VQMRect<int>& rect)
{
    for (int z = std::max(rect.z1, 0); z <= rect.z2 && z < side; ++z)
        for (int x = std::max(rect.x1, 0); x <= rect.x2 && x < side; ++x)
        {
            const size_t bit = size_t(z) * size_t(side) + size_t(x);
            if (bit / 32 < map.size())
                map[bit / 32] &= ~(1u << (bit % 32));
        }
}

bool cVQMPowerSimulator::IsPowered(int x, int z) const
{
    return CellInCity(x, z) && MapTest(mPoweredMap, MapSide(), x, z);
}

bool cVQMPowerSimulator::IsWired(int x, int z) const
{
    return CellInCity(x, z) && MapTest(mWireMap, MapSide(), x, z);
}
