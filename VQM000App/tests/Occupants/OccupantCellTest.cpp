#include "VQM000App/Occupants/cVQMOccupantCell.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace
{
using CellBox = cVQMOccupantCell::Box;

// What the cell stands for: the query box strictly overlaps each entry's box
// on every axis; a query with NaN never does.
bool OverlapsEvery(const std::vector<CellBox>& entries, const CellBox& query)
{
    for (int axis = 0; axis < 3; ++axis)
        if (std::isnan(query.min[axis]) || std::isnan(query.max[axis]))
            return false;
    for (const CellBox& entry : entries)
        for (int axis = 0; axis < 3; ++axis)
            if (!(entry.min[axis] < query.max[axis] && query.min[axis] < entry.max[axis]))
                return false;
    return true;
}

// Corners on a coarse grid, so that boxes often share a side with the cell's
// reach; now and then a NaN.
CellBox RandomBox(std::mt19937& random, int longest)
{
    std::uniform_int_distribution<int> corner(0, 6);
    std::uniform_int_distribution<int> length(1, longest);
    std::bernoulli_distribution nan(0.02);
    CellBox box{};
    for (int axis = 0; axis < 3; ++axis)
    {
        box.min[axis] = float(corner(random));
        box.max[axis] = box.min[axis] + float(length(random));
    }
    if (nan(random))
        box.max[corner(random) % 3] = std::nanf("");
    return box;
}

// Pushes, rewrites and erasures in any order keep the cell's answer that of
// its entries: a rewrite or erasure of the box that set a side of the reach
// loosens it again, any other leaves it.
TEST(OccupantCell, AnswersLikeItsEntriesThroughPushesRewritesAndErasures)
{
    std::mt19937 random(0x0CE11);
    constexpr int kEntryLength = 6;
    constexpr int kQueryLength = 8;
    cVQMOccupantCell cell;
    std::vector<CellBox> entries;
    int overlapped = 0;
    for (int step = 0; step < 20000; ++step)
    {
        // A few entries at a time, so that their boxes still share a part.
        const int operation = std::uniform_int_distribution<int>(entries.size() < 4 ? 0 : 3, 9)(random);
        if (entries.empty() || operation < 3)
        {
            entries.push_back(RandomBox(random, kEntryLength));
            cell.Push(uintptr_t(step) << 3, entries.back());
        }
        else if (operation < 8)
        {
            const size_t i = std::uniform_int_distribution<size_t>(0, entries.size() - 1)(random);
            entries[i] = RandomBox(random, kEntryLength);
            cell.Set(i, uintptr_t(step) << 3, entries[i]);
        }
        else
        {
            const size_t i = std::uniform_int_distribution<size_t>(0, entries.size() - 1)(random);
            entries.erase(entries.begin() + long(i));
            cell.Erase(i);
        }
        ASSERT_EQ(cell.size(), entries.size());
        for (int query = 0; query < 4; ++query)
        {
            const CellBox box = RandomBox(random, kQueryLength);
            const bool expected = OverlapsEvery(entries, box);
            ASSERT_EQ(cell.AllStrictlyOverlap(box), expected) << "at step " << step;
            overlapped += expected;
        }
    }
    // Both answers were asked for often.
    EXPECT_GT(overlapped, 2000);
    EXPECT_LT(overlapped, 78000);
}
} // namespace
