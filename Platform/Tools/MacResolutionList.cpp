/*
 * Filters and orders video modes into the lists offered to the player, keeping no state between
 * calls. Build makes the general list, and BuildNative narrows such a list to a few sizes of one
 * shape. BuildNative takes that shape from the first 32-bit entry, so it relies on the display's
 * largest mode coming first, as Build leaves it.
 */
#include "Platform/Tools/MacResolutionList.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace
{
constexpr MacResItem kScreenSizes[] = {{800, 600, 32}, {1024, 768, 32}, {1280, 1024, 32}, {1600, 1200, 32}};
constexpr size_t kMaxNative = 4;
constexpr float kSameAspect = 0.01f;
constexpr float kNearAspect = 0.2f;

bool Contains(const std::vector<MacResItem>& list, const MacResItem& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Wider first, then taller: agrees with "at least as wide and as tall"
// wherever that decides, and is a strict order for sorting.
void SortLargestFirst(std::vector<MacResItem>& list)
{
    // Modes that differ only in depth compare as equal here, and the stable sort keeps them in the
    // order they came in.
    std::stable_sort(list.begin(), list.end(),
                     [](const MacResItem& a, const MacResItem& b)
                     { return a.width != b.width ? a.width > b.width : a.height > b.height; });
}

float AspectOf(const MacResItem& item)
{
    return float(item.width) / float(item.height);
}

// Moves the entries whose shape lies within tolerance of aspect.
void MoveByAspect(std::vector<MacResItem>& from, std::vector<MacResItem>& to, float aspect, float tolerance)
{
    // For 1920 x 1080 (1.778), 1366 x 768 (1.779) lies within 0.01, 1680 x 1050 (1.600) only
    // within 0.2, and 1280 x 1024 (1.250) within neither.
    auto near = [&](const MacResItem& item) { return std::fabs(AspectOf(item) - aspect) < tolerance; };
    // Copying first and then erasing by the same test means that a second, wider pass cannot add
    // an entry twice.
    std::copy_if(from.begin(), from.end(), std::back_inserter(to), near);
    from.erase(std::remove_if(from.begin(), from.end(), near), from.end());
}

void FillFromStandardSizes(std::vector<MacResItem>& natives)
{
    for (const MacResItem& size : kScreenSizes)
    {
        // With 1920 x 1080 alone in natives, this adds 800 x 600, 1024 x 768 and 1280 x 1024, then
        // stops at four.
        if (natives.size() >= kMaxNative)
            break;
        if (!Contains(natives, size))
            natives.push_back(size);
    }
}

// Keeps the smallest and the three closest in shape.
void KeepClosestFour(std::vector<MacResItem>& natives, float aspect)
{
    // The list must arrive sorted largest first with more than four entries: then back() is the
    // smallest, and the resize below only drops entries.
    MacResItem smallest = natives.back();
    natives.pop_back();
    std::stable_sort(natives.begin(), natives.end(),
                     [aspect](const MacResItem& a, const MacResItem& b)
                     { return std::fabs(AspectOf(a) - aspect) < std::fabs(AspectOf(b) - aspect); });
    natives.resize(kMaxNative - 1);
    natives.push_back(smallest);
}
} // namespace

std::vector<MacResItem> MacResolutionList::Build(const std::vector<MacResItem>& modes, int displayWidth,
                                                 int displayHeight, bool skip1680x944)
{
    std::vector<MacResItem> list;
    for (const MacResItem& mode : modes)
    {
        if (skip1680x944 && mode.width == 1680 && mode.height == 944)
            continue;
        bool fits = mode.width <= displayWidth && mode.height <= displayHeight;
        bool largeEnough = mode.width >= 800 && mode.height >= 600 && mode.depth >= 32;
        if (fits && largeEnough && !Contains(list, mode))
            list.push_back(mode);
    }
    SortLargestFirst(list);
    // The standard sizes go last, unsorted and without the fit test, so a 1280 x 800 display is
    // still offered 1600 x 1200.
    for (const MacResItem& size : kScreenSizes)
        if (!Contains(list, size))
            list.push_back(size);
    return list;
}

std::vector<MacResItem> MacResolutionList::BuildNative(const std::vector<MacResItem>& resolutions)
{
    std::vector<MacResItem> candidates;
    // The height test keeps AspectOf from dividing by zero.
    std::copy_if(resolutions.begin(), resolutions.end(), std::back_inserter(candidates),
                 [](const MacResItem& item) { return item.depth == 32 && item.height > 0; });
    std::vector<MacResItem> natives;
    // With no candidates the 0 has no effect: both moves find nothing, and the standard sizes
    // alone fill the list.
    const float aspect = candidates.empty() ? 0.0f : AspectOf(candidates.front());
    MoveByAspect(candidates, natives, aspect, kSameAspect);
    if (natives.size() <= 3)
        MoveByAspect(candidates, natives, aspect, kNearAspect);
    SortLargestFirst(natives);
    if (natives.size() <= 3)
    {
        FillFromStandardSizes(natives);
        SortLargestFirst(natives);
    }
    if (natives.size() > kMaxNative)
    {
        KeepClosestFour(natives, aspect);
        SortLargestFirst(natives);
    }
    std::reverse(natives.begin(), natives.end());
    return natives;
}
