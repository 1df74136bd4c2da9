#include "VQM000App/Dispatch/cVQMIndicatorClipList.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <tuple>
#include <utility>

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

// std::lround, without the library call the search makes at every step:
// below 2^23 a float's fraction is exact.
int32 NearestPixel(float value)
{
    if (!(std::fabs(value) < 8388608.0f))
        return int32(std::lround(value));
    const int32 whole = int32(value);
    const float fraction = value - float(whole);
    return fraction >= 0.5f ? whole + 1 : fraction <= -0.5f ? whole - 1 : whole;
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

// Lower, higher, right, left.
constexpr int32 kAsideSteps[4][2] = {{0, cVQMIndicatorClipList::kIconStep},
                                     {0, -cVQMIndicatorClipList::kIconStep},
                                     {cVQMIndicatorClipList::kIconStep, 0},
                                     {-cVQMIndicatorClipList::kIconStep, 0}};
} // namespace

// An icon's slide towards the inner area's centre in 2-pixel steps. Each
// step's offset is computed on its own, exactly as a walk through every step
// computes it, and moves monotonically along each axis: so the steps at
// which a rectangle stays on one side of an edge, or overlaps another
// rectangle, form one run, and the search may jump to the run's end.
class cVQMIndicatorClipList::cSlide
{
public:
    static constexpr int32 kUnbounded = std::numeric_limits<int32>::max();

    cSlide(float toX, float toY, float distance, float limit)
        : mToX(toX), mToY(toY), mDistance(distance), mSteps(StepsBelow(limit))
    {
    }

    int32 Steps() const { return mSteps; }

    cJXRect At(const cJXRect& rect, int32 step) const
    {
        return Shifted(rect, Offset(mToX, step), Offset(mToY, step));
    }

    // The first step from from on at which the offset along the axis is no
    // longer inside the open span (low, high), or the end; kUnbounded and its
    // negation leave a side open.
    int32 Leaves(bool alongX, int32 from, int32 low, int32 high) const
    {
        const float to = alongX ? mToX : mToY;
        if (to > 0.0f && high != kUnbounded)
            return FirstReaching(to, from, high);
        if (to < 0.0f && low != -kUnbounded)
            return FirstReaching(to, from, low);
        return mSteps;
    }

    // The steps, first to last, at which the rectangle widened by reach on
    // every side may overlap other: generous by a pixel and two steps for
    // the rounding; first above last when there are none.
    std::pair<int32, int32> StepsNear(const cJXRect& rect, const cJXRect& other, int32 reach) const
    {
        double first = 0.0, last = double(mSteps - 1);
        NarrowToAxis(mToX, other.left - rect.right - reach, other.right - rect.left + reach, first, last);
        NarrowToAxis(mToY, other.top - rect.bottom - reach, other.bottom - rect.top + reach, first, last);
        const double bound = double(mSteps) + 2.0;
        first = std::clamp(std::floor(first) - 2.0, -bound, bound);
        last = std::clamp(std::ceil(last) + 2.0, -bound, bound);
        return {std::max(0, int32(first)), std::min(mSteps - 1, int32(last))};
    }

private:
    // Keeps the steps at which the offset along the axis may lie within
    // (low, high), give or take a pixel.
    void NarrowToAxis(float to, int32 low, int32 high, double& first, double& last) const
    {
        const double perStep = double(to) * kSlideStep / double(mDistance);
        const double wideLow = double(low) - 1.0, wideHigh = double(high) + 1.0;
        if (perStep == 0.0)
        {
            if (!(wideLow < 0.0 && 0.0 < wideHigh))
                std::tie(first, last) = std::pair(1.0, 0.0);
            return;
        }
        const double a = wideLow / perStep, b = wideHigh / perStep;
        first = std::max(first, std::min(a, b));
        last = std::min(last, std::max(a, b));
    }

    int32 Offset(float to, int32 step) const
    {
        const float along = float(step) * kSlideStep / mDistance;
        return NearestPixel(to * along);
    }

    // The first step from from on whose offset has come as far as value,
    // moving the way to points: estimated from the straight line, then
    // settled on the rounded offsets themselves.
    int32 FirstReaching(float to, int32 from, int32 value) const
    {
        const auto reached = [&](int32 step)
        { return to > 0.0f ? Offset(to, step) >= value : Offset(to, step) <= value; };
        const double half = to > 0.0f ? 0.5 : -0.5;
        const double estimate = (double(value) - half) * double(mDistance) / (double(to) * kSlideStep);
        int32 step = int32(std::clamp(std::ceil(estimate), double(from), double(mSteps)));
        while (step > from && reached(step - 1))
            --step;
        while (step < mSteps && !reached(step))
            ++step;
        return step;
    }

    // How many steps travel less than the limit.
    static int32 StepsBelow(float limit)
    {
        if (!(limit > 0.0f))
            return 0;
        int32 steps = int32(std::ceil(limit / kSlideStep));
        while (steps > 0 && float(steps - 1) * kSlideStep >= limit)
            --steps;
        while (float(steps) * kSlideStep < limit)
            ++steps;
        return steps;
    }

    float mToX, mToY, mDistance;
    int32 mSteps;
};

// What can touch an icon sliding along, or its steps aside, step by step:
// each rectangle in the way joins at the first step it may and leaves after
// the last, so a step is tested against a few rectangles, not all of them.
class cVQMIndicatorClipList::cSweep
{
public:
    cSweep(const cSlide& slide, const cJXRect& rect, const tNearby& nearby)
    {
        for (const tRectInfo* taken : nearby)
        {
            const auto [first, last] = slide.StepsNear(rect, taken->rect, kIconStep + 1);
            if (first <= last)
                mComing.push_back({first, last, taken});
        }
        std::sort(mComing.begin(), mComing.end(),
                  [](const cEntry& a, const cEntry& b) { return a.first < b.first; });
    }

    // Steps only go forwards.
    const tNearby& Near(int32 step)
    {
        for (; mNext < mComing.size() && mComing[mNext].first <= step; ++mNext)
            mPresent.push_back(mComing[mNext]);
        std::erase_if(mPresent, [step](const cEntry& entry) { return entry.last < step; });
        mNear.clear();
        for (const cEntry& entry : mPresent)
            mNear.push_back(entry.taken);
        return mNear;
    }

private:
    struct cEntry
    {
        int32 first, last;
        const tRectInfo* taken;
    };

    std::vector<cEntry> mComing;
    size_t mNext = 0;
    std::vector<cEntry> mPresent;
    tNearby mNear;
};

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

// The first step aside that is free.
bool cVQMIndicatorClipList::FreeStepAside(cJXRect& rect, const tNearby& nearby) const
{
    for (const auto& step : kAsideSteps)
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
    const cSlide slide(toX, toY, distance, limit);
    cSweep sweep(slide, rect, nearby);
    for (int32 step = 0; step < slide.Steps();)
    {
        const tNearby& near = sweep.Near(step);
        cJXRect candidate = slide.At(rect, step);
        const tConflict conflict = Conflict(candidate, near);
        if (conflict == tConflict::kNone)
            return candidate;
        if (conflict == tConflict::kIcon && FreeStepAside(candidate, near))
            return candidate;
        step = NextStepToTry(slide, rect, step, near);
    }
    return rect;
}

// Steps held by a window fail whatever else is near; steps held by anything
// fail too while every step aside is held as well.
int32 cVQMIndicatorClipList::NextStepToTry(const cSlide& slide, const cJXRect& rect, int32 step,
                                           const tNearby& nearby) const
{
    constexpr int32 kNoCeiling = cSlide::kUnbounded;
    const int32 byWindows = BlockedUntil(slide, rect, step, nearby, tConflict::kWindow, kNoCeiling);
    int32 byAnything =
        std::max(byWindows, BlockedUntil(slide, rect, step, nearby, tConflict::kIcon, kNoCeiling));
    for (const auto& aside : kAsideSteps)
    {
        if (byAnything <= byWindows)
            break;
        byAnything = std::min(byAnything, BlockedUntil(slide, Shifted(rect, aside[0], aside[1]), step, nearby,
                                                       tConflict::kAny, byAnything));
    }
    return std::max({step + 1, byWindows, byAnything});
}

int32 cVQMIndicatorClipList::BlockedUntil(const cSlide& slide, const cJXRect& rect, int32 step,
                                          const tNearby& nearby, tConflict blockers, int32 ceiling) const
{
    constexpr int32 kOpen = cSlide::kUnbounded;
    const cJXRect at = slide.At(rect, step);
    int32 until = step;
    if (blockers != tConflict::kIcon)
    {
        if (at.left < mInner.left)
            until = std::max(until, slide.Leaves(true, step, -kOpen, mInner.left - rect.left));
        if (at.right > mInner.right)
            until = std::max(until, slide.Leaves(true, step, mInner.right - rect.right, kOpen));
        if (at.top < mInner.top)
            until = std::max(until, slide.Leaves(false, step, -kOpen, mInner.top - rect.top));
        if (at.bottom > mInner.bottom)
            until = std::max(until, slide.Leaves(false, step, mInner.bottom - rect.bottom, kOpen));
    }
    for (const tRectInfo* taken : nearby)
    {
        if (until >= ceiling)
            break;
        const bool window = taken->priority == kWindowPriority;
        if ((blockers == tConflict::kWindow && !window) || (blockers == tConflict::kIcon && window) ||
            !Overlap(at, taken->rect))
            continue;
        const cJXRect& other = taken->rect;
        const int32 acrossX = slide.Leaves(true, step, other.left - rect.right, other.right - rect.left);
        if (acrossX > until)
            until = std::max(until, std::min(acrossX, slide.Leaves(false, step, other.top - rect.bottom,
                                                                   other.bottom - rect.top)));
    }
    return until;
}
