/*
 * Answers how high the ground lies at a vertex, a position or a cell, giving a levelled lot's own
 * altitude precedence over the terrain. The three altitude queries look for such a lot through
 * LevelledLot, ask the terrain only when none is found, and fall back to 0 when there is no
 * terrain either. A separate query tells how far a vertex may be moved, judged by the lots around
 * it.
 */
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Zoning/cVQMZoneDeveloper.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{
constexpr float kAltitudeCellMetres = 16.0f;

// The answer of a lot-savvy query.
float AltitudeFrom(const cIVQMLot* lot, float terrain, bool* fromLot)
{
    // The pointer is optional, so a caller that doesn't care where the height came from can pass
    // null.
    if (fromLot)
        *fromLot = lot != nullptr;
    return lot ? lot->GetAltitude() : terrain;
}
} // namespace

cIVQMLot* cVQMZoneDeveloper::LevelledLot(int x, int z, const cIVQMLot* ignore) const
{
    // The city test comes before the table lookup, so callers can pass cells outside the city, as
    // happens for vertices on its border.
    if (!CellIsInCity(x, z))
        return nullptr;
    cIVQMLot* lot = TableLot(x, z);
    return lot && lot != ignore && (lot->GetFlags() & cIVQMLot::kFlagLevelled) ? lot : nullptr;
}

float cVQMZoneDeveloper::GetLotSavvyTerrainVertexAltitude(int vx, int vz, cIVQMLot* ignore,
                                                          bool* fromLot) const
{
    // A vertex is shared by four cells: vertex (5, 5) touches (4, 4), (5, 4), (4, 5) and (5, 5).
    // They are tried in this order and the first levelled lot wins.
    const int cells[4][2] = {{vx - 1, vz - 1}, {vx, vz - 1}, {vx - 1, vz}, {vx, vz}};
    const cIVQMLot* lot = nullptr;
    for (int i = 0; i < 4 && !lot; ++i)
        lot = LevelledLot(cells[i][0], cells[i][1], ignore);
    const float terrain = !lot && mpTerrain ? mpTerrain->GetAltitudeAtVertex(vx, vz) : 0.0f;
    return AltitudeFrom(lot, terrain, fromLot);
}

float cVQMZoneDeveloper::GetLotSavvyTerrainAltitude(float x, float z, bool* fromLot) const
{
    const int countX = TableColumns();
    const int countZ = TableRows();
    // The cell whose centre is nearest, a position on a cell edge going to
    // the lower cell.
    const int cellX =
        std::clamp(int(std::nearbyint(double(x) / kAltitudeCellMetres - 0.499)), 0, std::max(countX - 1, 0));
    // Positions outside the city take the nearest border cell. The inner max keeps the upper bound
    // at 0 for an empty table, since clamp needs bounds in order.
    const int cellZ =
        std::clamp(int(std::nearbyint(double(z) / kAltitudeCellMetres - 0.499)), 0, std::max(countZ - 1, 0));
    const cIVQMLot* lot = LevelledLot(cellX, cellZ, nullptr);
    const float terrain = !lot && mpTerrain ? mpTerrain->GetAltitude(x, z) : 0.0f;
    return AltitudeFrom(lot, terrain, fromLot);
}

float cVQMZoneDeveloper::GetLotSavvyCellAltitude(int x, int z, bool* fromLot) const
{
    const cIVQMLot* lot = LevelledLot(x, z, nullptr);
    const float terrain = !lot && mpTerrain ? mpTerrain->GetAltitude((float(x) + 0.5f) * kAltitudeCellMetres,
                                                                     (float(z) + 0.5f) * kAltitudeCellMetres)
                                            : 0.0f;
    return AltitudeFrom(lot, terrain, fromLot);
}

// FLT_MAX in both directions means no limit; one touching lot past the empty state narrows both to
// the same constant, so the order of the cells doesn't matter.
void cVQMZoneDeveloper::GetLotVertexAltitudeAdjustmentRange(int vx, int vz, float& down, float& up)
{
    down = up = FLT_MAX;
    const int countX = TableColumns();
    const int countZ = TableRows();
    // The bounds are clipped to the table, so vertex 0 looks at column 0 alone and vertex countX
    // at column countX - 1 alone.
    for (int x = std::max(vx - 1, 0); x <= std::min(vx, countX - 1); ++x)
    {
        for (int z = std::max(vz - 1, 0); z <= std::min(vz, countZ - 1); ++z)
        {
            const cIVQMLot* lot = TableLot(x, z);
            if (lot && lot->GetState() > cIVQMLot::kEmpty)
                down = up = kDevelopedLotVertexRange;
        }
    }
}

cIVQMSimGrid<unsigned short>* cVQMZoneDeveloper::GetMaximumCapacityGrid() const
{
    return mpMaxCapacityGrid;
}
