#include "VQM000App/Dispatch/cVQMIndicatorClipList.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
bool Overlap(const cJXRect& a, const cJXRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Inside(const cJXRect& rect, const cJXRect& area)
{
    return rect.left >= area.left && rect.right <= area.right && rect.top >= area.top &&
           rect.bottom <= area.bottom;
}

cJXRect Shifted(const cJXRect& rect, int32 dx, int32 dy)
{
    return {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

// The shift that brings [low, high] inside [first, last] from the side it
// reaches over.
int32 ShiftInside(int32 low, int32 high, int32 first, int32 last)
{
    if (low < first)
        return first - low;
    if (high > last)
        return last - high;
    return 0;
}
} // namespace

void cVQMIndicatorClipList::Reset(const cJXRect& viewArea)
{
    mRects.clear();
    mInner = {viewArea.left + kEdgeMargin, viewArea.top + kEdgeMargin, viewArea.right - kEdgeMargin,
              viewArea.bottom - kEdgeMargin};
}

cJXRect cVQMIndicatorClipList::PinInside(const cJXRect& rect, bool& moved) const
{
    const int32 dx = ShiftInside(rect.left, rect.right, mInner.left, mInner.right);
    const int32 dy = ShiftInside(rect.top, rect.bottom, mInner.top, mInner.bottom);
    moved = dx != 0 || dy != 0;
    return Shifted(rect, dx, dy);
}

cJXRect cVQMIndicatorClipList::BuildingIcon(float centreX, float centreY, int k)
{
    const float angle = (kBuildingAngleStep * float(k) - 90.0f) * std::numbers::pi_v<float> / 180.0f;
    const int32 x = int32(std::lround(centreX + kBuildingRadius * std::cos(angle)));
    const int32 y = int32(std::lround(centreY + kBuildingRadius * std::sin(angle)));
    return {x - kIconSide / 2, y - kIconSide / 2, x + kIconSide / 2, y + kIconSide / 2};
}

cJXRect cVQMIndicatorClipList::PlaceIcon(const cJXRect& rect, uint8 priority)
{
    const cJXRect placed = Place(rect, priority);
    mRects.push_back({placed, priority});
    return placed;
}

cVQMIndicatorClipList::tNearby cVQMIndicatorClipList::InTheWay(const cJXRect& area, uint8 priority) const
{
    tNearby nearby;
    for (const tRectInfo& taken : mRects)
        if ((taken.priority == kWindowPriority || taken.priority == priority) && Overlap(area, taken.rect))
            nearby.push_back(&taken);
    return nearby;
}

cVQMIndicatorClipList::tConflict cVQMIndicatorClipList::Conflict(const cJXRect& rect,
                                                                 const tNearby& nearby) const
{
    if (!Inside(rect, mInner))
        return tConflict::kWindow;
    tConflict found = tConflict::kNone;
    for (const tRectInfo* taken : nearby)
    {
        if (!Overlap(rect, taken->rect))
            continue;
        if (taken->priority == kWindowPriority)
            return tConflict::kWindow;
        found = tConflict::kIcon;
    }
    return found;
}

// Lower, higher, right, left: the first of them that is free.
bool cVQMIndicatorClipList::FreeStepAside(cJXRect& rect, const tNearby& nearby) const
{
    constexpr int32 kSteps[4][2] = {{0, kIconStep}, {0, -kIconStep}, {kIconStep, 0}, {-kIconStep, 0}};
    for (const auto& step : kSteps)
    {
        const cJXRect aside = Shifted(rect, step[0], step[1]);
        if (Conflict(aside, nearby) == tConflict::kNone)
        {
            rect = aside;
            return true;
        }
    }
    return false;
}

// Slides from the rectangle towards the inner area's centre, trying a step
// aside wherever only another icon is in the way; the rectangle as it came
// when no free place turns up within 1.75 times the way to the centre.
cJXRect cVQMIndicatorClipList::Place(const cJXRect& rect, uint8 priority) const
{
    const float startX = float(rect.left + rect.right) / 2.0f;
    const float startY = float(rect.top + rect.bottom) / 2.0f;
    const float toX = float(mInner.left + mInner.right) / 2.0f - startX;
    const float toY = float(mInner.top + mInner.bottom) / 2.0f - startY;
    const float distance = std::hypot(toX, toY);
    const float limit = kSlideLimit * distance;
    // Only what lies along the way, steps aside included, can be in it.
    const int32 farX = int32(std::lround(toX * kSlideLimit));
    const int32 farY = int32(std::lround(toY * kSlideLimit));
    constexpr int32 kReach = kIconStep + 1;
    const cJXRect way{
        std::min(rect.left, rect.left + farX) - kReach, std::min(rect.top, rect.top + farY) - kReach,
        std::max(rect.right, rect.right + farX) + kReach, std::max(rect.bottom, rect.bottom + farY) + kReach};
    const tNearby nearby = InTheWay(way, priority);
    for (float travelled = 0.0f; travelled < limit; travelled += kSlideStep)
    {
        const float along = travelled / distance;
        cJXRect candidate = Shifted(rect, int32(std::lround(toX * along)), int32(std::lround(toY * along)));
        const tConflict conflict = Conflict(candidate, nearby);
        if (conflict == tConflict::kNone)
            return candidate;
        if (conflict == tConflict::kIcon && FreeStepAside(candidate, nearby))
            return candidate;
    }
    return rect;
}
