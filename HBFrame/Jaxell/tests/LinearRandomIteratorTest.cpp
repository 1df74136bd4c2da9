#include "HBFrame/Jaxell/Memory/LinearRandomIterator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

namespace
{
// Draws that always answer the same share of n, and keep each n asked for.
struct ScriptedDraw
{
    uint32 operator()(uint32 n)
    {
        asked->push_back(n);
        return last ? n - 1 : value;
    }
    std::vector<uint32>* asked;
    bool last = false;
    uint32 value = 0;
};

std::vector<int32> Pass(LinearRandomIterator& iterator)
{
    std::vector<int32> visited;
    int32 index = 0;
    while (iterator.Next(index))
        visited.push_back(index);
    return visited;
}
} // namespace

TEST(LinearRandomIterator, VisitsEveryIndexOnceInBothModesAndIsFinishedUntilReset)
{
    std::vector<uint32> asked;
    for (const bool strideMode : {true, false})
        for (const int32 size : {1, 2, 10, 97, 1000, 4096})
        {
            SCOPED_TRACE(::testing::Message() << (strideMode ? "stride " : "list ") << size);
            LinearRandomIterator iterator(ScriptedDraw{&asked, false, 7});
            iterator.SetStrideMode(strideMode);
            iterator.SetSize(size);
            int32 index = 0;
            EXPECT_FALSE(iterator.Next(index)) << "nothing before the first reset";
            iterator.Reset(true);
            std::vector<int32> visited = Pass(iterator);
            ASSERT_EQ(visited.size(), size_t(size));
            std::vector<bool> seen(size_t(size), false);
            for (int32 v : visited)
            {
                ASSERT_TRUE(v >= 0 && v < size);
                EXPECT_FALSE(seen[size_t(v)]);
                seen[size_t(v)] = true;
            }
            EXPECT_EQ(iterator.mState, LinearRandomIterator::kFinished);
            EXPECT_FALSE(iterator.Next(index));
            iterator.Reset(false);
            std::vector<int32> inOrder(static_cast<size_t>(size));
            std::iota(inOrder.begin(), inOrder.end(), 0);
            // Without shuffling a stride keeps its start and a list starts over in order.
            EXPECT_EQ(Pass(iterator), strideMode ? visited : inOrder);
        }
}

TEST(LinearRandomIterator, StrideModeStepsByAPrimeFromTheDrawnStart)
{
    std::vector<uint32> asked;
    LinearRandomIterator iterator(ScriptedDraw{&asked, false, 14});
    iterator.SetSize(10);
    iterator.Reset(true);
    EXPECT_EQ(iterator.mStride, 3);
    EXPECT_EQ(asked, std::vector<uint32>{10});
    EXPECT_EQ(Pass(iterator), (std::vector<int32>{7, 0, 3, 6, 9, 2, 5, 8, 1, 4}));
}

TEST(LinearRandomIterator, ListModeSwapsEachPlaceWithADrawnLaterOne)
{
    std::vector<uint32> asked;
    LinearRandomIterator iterator(ScriptedDraw{&asked, true});
    iterator.SetStrideMode(false);
    iterator.SetSize(4);
    iterator.Reset(true);
    EXPECT_EQ(asked, (std::vector<uint32>{4, 3, 2}));
    EXPECT_EQ(Pass(iterator), (std::vector<int32>{3, 0, 1, 2}));
}

TEST(LinearRandomIterator, EmptyCappedAndDamagedStatesStayWithinTheIndices)
{
    std::vector<uint32> asked;
    LinearRandomIterator empty(ScriptedDraw{&asked});
    for (const int32 size : {0, -5})
    {
        empty.SetSize(size);
        empty.Reset(true);
        EXPECT_EQ(empty.mState, LinearRandomIterator::kFinished);
        EXPECT_EQ(empty.mStride, 0);
        EXPECT_TRUE(empty.mbListStale);
        EXPECT_TRUE(Pass(empty).empty());
    }

    LinearRandomIterator capped(ScriptedDraw{&asked, true});
    capped.SetSize(200000);
    capped.Reset(true);
    EXPECT_EQ(capped.mSize, LinearRandomIterator::kMaxStrideSize);
    EXPECT_EQ(capped.mStride, 32051) << "32611 divides the size";
    const std::vector<int32> visited = Pass(capped);
    EXPECT_EQ(visited.size(), size_t(LinearRandomIterator::kMaxStrideSize));
    std::vector<bool> seen(visited.size(), false);
    for (int32 v : visited)
        seen[size_t(v)] = true;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), LinearRandomIterator::kMaxStrideSize);

    LinearRandomIterator damaged(ScriptedDraw{&asked});
    damaged.SetStrideMode(false);
    damaged.SetSize(3);
    damaged.Reset(false);
    damaged.mIndices[1] = 99;
    EXPECT_EQ(Pass(damaged), std::vector<int32>{0});
    damaged.Reset(false);
    damaged.SetSize(5);
    EXPECT_EQ(Pass(damaged).size(), 3u) << "the list made for three ends the pass";
}
