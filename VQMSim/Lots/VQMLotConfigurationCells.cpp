/*
 * Converts a footprint in metres to template cells, turns two opposite corner cells with the
 * facing and sorts them into a city cell rectangle. ObjectArea drives the other two functions, and
 * none of them keeps state.
 */
#include "VQMSim/Lots/VQMLotConfigurationCells.h"

#include "VQMSim/Lots/cVQMLotConfigurationObject.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kTemplateCellMetres = 16.0f;
} // namespace

int VQMLotConfigurationCells::CellOf(float metres)
{
    // Rounding down matters left of the origin: -1 m gives cell -1, where a plain cast would give
    // 0.
    return int(std::floor(metres / kTemplateCellMetres));
}

std::pair<int, int> VQMLotConfigurationCells::TurnCell(int cx, int cz, int sizeX, int sizeZ, int facing,
                                                       const VQMRect<int>& lot)
{
    switch (facing)
    {
    case 0:
        return {lot.x1 + sizeX - 1 - cx, lot.z1 + sizeZ - 1 - cz};
    case 1:
        return {lot.x1 + cz, lot.z1 + sizeX - 1 - cx};
    case 3:
        return {lot.x1 + sizeZ - 1 - cz, lot.z1 + cx};
    // Facing 2 keeps the template's own orientation; values outside 0 to 3 land here too.
    default:
        return {lot.x1 + cx, lot.z1 + cz};
    }
}

VQMRect<int> VQMLotConfigurationCells::ObjectArea(const cVQMLotConfigurationObject& object, int sizeX,
                                                  int sizeZ, int facing, const VQMRect<int>& lot)
{
    // Half a cell in, so that a footprint ending on a cell edge does not
    // reach into the next cell.
    const float half = kTemplateCellMetres / 2;
    const auto [ax, az] =
        TurnCell(CellOf(object.mMin[0] + half), CellOf(object.mMin[1] + half), sizeX, sizeZ, facing, lot);
    // The end is exclusive in metres and inclusive in cells: a footprint from 0 m to 32 m ends at
    // CellOf(40) - 1 = 1.
    const auto [bx, bz] = TurnCell(CellOf(object.mMax[0] + half) - 1, CellOf(object.mMax[1] + half) - 1,
                                   sizeX, sizeZ, facing, lot);
    // Turning can swap which corner is the smaller one, so each axis is sorted again.
    return {std::min(ax, bx), std::min(az, bz), std::max(ax, bx), std::max(az, bz)};
}
