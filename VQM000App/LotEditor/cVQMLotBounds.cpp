/*
 * Tests lot objects against the lot's rectangle in metres, pushes them back inside it and strips
 * from a configuration what lies beyond it. The size is taken when the bounds are made and no link
 * to the configuration is kept, so a lot resized later needs new bounds. The tests read an
 * object's footprint, mMin to mMax, while moves go through cVQMLotObjectEdits::Translate.
 */
#include "VQM000App/LotEditor/cVQMLotBounds.h"

#include "VQM000App/LotEditor/cVQMLotObjectEdits.h"
#include "VQM000App/LotEditor/cVQMLotPlan.h"
#include "VQMSim/Lots/cIVQMLotConfiguration.h"
#include "VQMSim/Lots/cVQMLotConfigurationObject.h"

#include <algorithm>
#include <vector>

namespace
{
// The shift that brings [low, high] to no less than `least`, then to no more
// than `most`: a span wider than the room ends against the far edge.
float ShiftInto(float low, float high, float least, float most)
{
    // With room from 0.05 to 15.95, a span from -2 to 14 first gets a shift of 2.05, which would
    // end it at 16.05; the second test makes the shift 1.95, so it ends at 15.95 and starts at
    // -0.05.
    float shift = 0.0f;
    if (low < least)
        shift = least - low;
    if (high + shift > most)
        shift = most - high;
    return shift;
}

// Objects of other kinds stay in the lot even when they lie wholly outside it.
bool IsRemovableKind(uint8 kind)
{
    return kind == cVQMLotConfigurationObject::kBuilding || kind == cVQMLotConfigurationObject::kProp ||
           kind == cVQMLotConfigurationObject::kFlora;
}

// GetSize gives both sides at once, so the delegating constructor calls this twice, once for each
// side.
uint32 SizeOf(const cIVQMLotConfiguration& configuration, bool wide)
{
    uint32 width = 0;
    uint32 depth = 0;
    configuration.GetSize(width, depth);
    return wide ? width : depth;
}
} // namespace

cVQMLotBounds::cVQMLotBounds(uint32 width, uint32 depth)
    : mMetresWide(cVQMLotPlan::kCellMetres * float(std::max<uint32>(width, 1))),
      mMetresDeep(cVQMLotPlan::kCellMetres * float(std::max<uint32>(depth, 1)))
{
}

cVQMLotBounds::cVQMLotBounds(const cIVQMLotConfiguration& configuration)
    : cVQMLotBounds(SizeOf(configuration, true), SizeOf(configuration, false))
{
}

bool cVQMLotBounds::Contains(const cVQMLotConfigurationObject& object, bool wholeFootprint) const
{
    if (wholeFootprint)
        return object.mMin[0] >= 0.0f && object.mMin[1] >= 0.0f && object.mMax[0] <= mMetresWide &&
               object.mMax[1] <= mMetresDeep;
    // Touching an edge counts as reaching the lot. This is the exact opposite of IsWhollyOutside,
    // so the two must change together.
    return object.mMax[0] >= 0.0f && object.mMax[1] >= 0.0f && object.mMin[0] <= mMetresWide &&
           object.mMin[1] <= mMetresDeep;
}

bool cVQMLotBounds::IsWhollyOutside(const cVQMLotConfigurationObject& object) const
{
    return object.mMin[0] > mMetresWide || object.mMax[1] < 0.0f || object.mMin[1] > mMetresDeep ||
           object.mMax[0] < 0.0f;
}

void cVQMLotBounds::MoveInside(cVQMLotConfigurationObject& object, bool wholeFootprint) const
{
    const float right = mMetresWide - kMargin;
    const float bottom = mMetresDeep - kMargin;
    // Without wholeFootprint the position passes through ShiftInto as a span of no length. Depth
    // is index 2 of mPosition but index 1 of mMin and mMax.
    if (wholeFootprint)
        cVQMLotObjectEdits::Translate(object, ShiftInto(object.mMin[0], object.mMax[0], kMargin, right),
                                      ShiftInto(object.mMin[1], object.mMax[1], kMargin, bottom));
    else
        cVQMLotObjectEdits::Translate(object,
                                      ShiftInto(object.mPosition[0], object.mPosition[0], kMargin, right),
                                      ShiftInto(object.mPosition[2], object.mPosition[2], kMargin, bottom));
    if (object.mPosition[0] < 0.0f)
        object.mPosition[0] = 0.0f;
}

uint32 cVQMLotBounds::RemoveOutside(cIVQMLotConfiguration& configuration) const
{
    std::vector<cVQMLotConfigurationObject>& objects = configuration.GetLotConfigurationObjectArray();
    const size_t objectsBefore = objects.size();
    std::erase_if(objects, [this](const cVQMLotConfigurationObject& object)
                  { return IsRemovableKind(object.mKind) && IsWhollyOutside(object); });
    // Fence segments are compared in cells, so the metres are turned back: 48 m gives 3, and a
    // segment with 4 at index 2 goes while one with 3 stays.
    const int64 width = int64(mMetresWide / cVQMLotPlan::kCellMetres);
    const int64 depth = int64(mMetresDeep / cVQMLotPlan::kCellMetres);
    std::vector<cIVQMLotConfiguration::FenceSegment>& fences = configuration.GetFenceSegmentPositionArray();
    const size_t fencesBefore = fences.size();
    std::erase_if(fences, [width, depth](const cIVQMLotConfiguration::FenceSegment& segment)
                  { return segment[2] > width || segment[3] > depth; });
    return uint32(objectsBefore - objects.size() + fencesBefore - fences.size());
}
