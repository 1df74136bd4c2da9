#pragma once
#include "VQMLib/Utility/VQMRect.h"

#include <utility>

struct cVQMLotConfigurationObject;

// Where a lot template's objects fall on the city: the template's own cells,
// 16 m each, turned with the lot's facing onto the lot's cell rectangle.
namespace VQMLotConfigurationCells
{
// The template cell holding a distance in metres from the template's origin.
int CellOf(float metres);
// Template cell (cx, cz) of a template sizeX × sizeZ cells, turned with the
// facing, as a city cell of the lot on its rectangle.
std::pair<int, int> TurnCell(int cx, int cz, int sizeX, int sizeZ, int facing, const VQMRect<int>& lot);
// The city cells an object's footprint covers on the lot, ends inclusive.
VQMRect<int> ObjectArea(const cVQMLotConfigurationObject& object, int sizeX, int sizeZ, int facing,
                        const VQMRect<int>& lot);
} // namespace VQMLotConfigurationCells
