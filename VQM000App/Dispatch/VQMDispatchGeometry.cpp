#include "VQM000App/Dispatch/VQMDispatchGeometry.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kDispatchCellWidth = 16.0f;

// The world corner of the cell grid at or below the coordinate, and the one
// past the last cell the box reaches; a box always covers one cell.
void CellSpan(float low, float high, float& first, float& past)
{
    first = std::floor(low / kDispatchCellWidth);
    past = std::max(std::ceil(high / kDispatchCellWidth), first + 1.0f);
    first *= kDispatchCellWidth;
    past *= kDispatchCellWidth;
}
} // namespace

float VQMDispatchGeometry::Altitude(float x, float z)
{
    cITRNTerrainMap* terrain = WL::spTerrainMap;
    return terrain ? terrain->GetAltitude(x, z) : 0.0f;
}

VQMDispatchGeometry::Diagonal VQMDispatchGeometry::StationDiagonal(cIVQMOccupant& station, uint32 count)
{
    float min[3] = {}, max[3] = {};
    station.GetBoundingBox(min, max);
    cQ3DVector3 start, end;
    CellSpan(min[0], max[0], start.x, end.x);
    CellSpan(min[2], max[2], start.z, end.z);
    start.y = Altitude(start.x, start.z);
    end.y = Altitude(end.x, end.z);
    const cQ3DVector3 d = end - start;
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    Diagonal diagonal;
    diagonal.start = start;
    diagonal.step = length / float(uint64(count) + 1);
    if (length > 0.0f)
        diagonal.direction = {d.x / length, d.y / length, d.z / length};
    return diagonal;
}
