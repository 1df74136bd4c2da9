/*
 * Checks that iterators stay usable while their list changes under them: when their element is
 * removed, when elements are added at their position, and when the list is destroyed first.
 * Iterators come from the list and are given back with Release.
 */
#include "VQMLib/Utility/cVQMSafeList.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Collects the elements with an iterator of its own, leaving the positions of the test's iterators
// alone.
std::vector<int> Walk(cVQMSafeList<int>& list)
{
    std::vector<int> seen;
    cVQMSafeListIterator<int>* it = list.GetIterator();
    for (int value = 0; it->GetNext(value);)
        seen.push_back(value);
    it->Release();
    return seen;
}

TEST(SafeList, IteratorsOnARemovedElementMoveToTheNext)
{
    cVQMSafeList<int> list;
    for (int value : {1, 2, 3})
        list.Append(value);
    cVQMSafeListIterator<int>* onTwo = list.GetIterator();
    // A new iterator stands on the first element, so one step puts it on 2. Two iterators share
    // that element to show that both are moved.
    onTwo->Advance();
    cVQMSafeListIterator<int>* alsoOnTwo = list.GetIterator();
    alsoOnTwo->Advance();
    cVQMSafeListIterator<int>* onOne = list.GetIterator();

    EXPECT_TRUE(list.Remove(2));
    EXPECT_FALSE(list.Remove(7));
    EXPECT_EQ(onTwo->Current(), 3);
    EXPECT_EQ(alsoOnTwo->Current(), 3);
    EXPECT_EQ(onOne->Current(), 1);
    EXPECT_TRUE(list.Remove(3));
    // 3 was the last element, so its iterators move to the end, where Current gives 0.
    EXPECT_TRUE(onTwo->AtEnd());
    EXPECT_EQ(onTwo->Current(), 0);
    EXPECT_EQ(list.Count(), 1u);
    for (auto* it : {onTwo, alsoOnTwo, onOne})
        it->Release();
    // Release also takes an iterator off the list's count.
    EXPECT_EQ(list.IteratorCount(), 0u);
}

TEST(SafeList, AddingAfterAnIteratorStepsItBack)
{
    cVQMSafeList<int> list;
    for (int value : {1, 2, 3})
        list.Append(value);
    cVQMSafeListIterator<int>* it = list.GetIterator();
    it->Advance();
    list.AddAfter(it, 9);
    EXPECT_EQ(Walk(list), (std::vector<int>{1, 2, 9, 3}));
    // The iterator stood on 2; 9 went in behind 2, and the iterator then moved back to 1.
    EXPECT_EQ(it->Current(), 1) << "one step back";
    it->Rewind();
    list.AddAfter(it, 8);
    EXPECT_EQ(Walk(list), (std::vector<int>{1, 8, 2, 9, 3}));
    EXPECT_EQ(it->Current(), 1) << "no element before the first";
    while (!it->AtEnd())
        it->Advance();
    // With the iterator at the end, or with none at all, the element is appended.
    list.AddAfter(it, 7);
    list.AddAfter(nullptr, 6);
    EXPECT_EQ(Walk(list), (std::vector<int>{1, 8, 2, 9, 3, 7, 6}));
    EXPECT_EQ(list.Count(), 7u);
    it->Release();
}

TEST(SafeList, IteratorsOutlivingTheirListAnswerTheEnd)
{
    // Declared outside the block so that it survives the list, which is destroyed at the closing
    // brace.
    cVQMSafeListIterator<int>* it = nullptr;
    {
        cVQMSafeList<int> list;
        list.Append(1);
        it = list.GetIterator();
        EXPECT_TRUE(it->IsAttached());
    }
    EXPECT_FALSE(it->IsAttached());
    EXPECT_TRUE(it->AtEnd());
    it->Rewind();
    int value = 0;
    EXPECT_FALSE(it->GetNext(value));
    // A detached iterator must still be released.
    it->Release();
}
} // namespace
