/*
 * Exercises cCueList: the choice that keeps recent picks out, the index order over available and
 * recent items, and the record forms it reads and writes. The helpers build expected bytes with
 * the same stream class the writer is given, so both sides share one byte order. Each test fills
 * its own lists and reads them back through GetValueByIndex.
 */
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "HBFrame/Sound/CueMan/cCueList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<uint8> ListWords(std::initializer_list<uint32> words)
{
    cJXMemOStream stream;
    for (uint32 word : words)
        stream.SetUint32(word);
    return stream.GetBytes();
}

std::vector<uint8> ListTextRecord(const std::string& text)
{
    // The text follows its length in bytes as one word, so "7-3" becomes the word 3 and then three
    // characters.
    std::vector<uint8> bytes = ListWords({uint32(text.size())});
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

std::vector<int32> ListItems(cCueList& list)
{
    std::vector<int32> items(list.NumItems());
    for (uint32 i = 0; i < items.size(); ++i)
        list.GetValueByIndex(i, &items[i]);
    return items;
}
} // namespace

TEST(CueList, ChoicesDoNotRepeatTheRecentOnes)
{
    cCueList list;
    for (int32 item : {1, 2, 3})
        list.Add(item);
    // Lengths not set explicitly are expected to be half the count, rounded down and at least 1: 3
    // items give 1, 4 give 2.
    EXPECT_EQ(list.HistoryLength(), 1);
    int32 last = list.Choose();
    for (int i = 0; i < 50; ++i)
    {
        const int32 chosen = list.Choose();
        // A history of 1 bars just the previous pick, so an item may return after one other; hence
        // the comparison with last alone.
        EXPECT_NE(chosen, last);
        last = chosen;
    }
    EXPECT_EQ(list.NumItems(), 3u);
    cCueList empty;
    EXPECT_EQ(empty.Choose(), 0);
    list.SetCriterion(-2);
    list.Choose();
    EXPECT_EQ(list.NumItems(), 3u) << "a negative history keeps nothing out";
}

TEST(CueList, TheHistoryFollowsTheCountUntilSetExplicitly)
{
    cCueList list;
    for (int32 item : {1, 2, 3, 4})
        list.Add(item);
    EXPECT_EQ(list.HistoryLength(), 2);
    // After this call the count goes to 5 and back to 4, where the automatic length would be 2,
    // yet the 5 stays.
    list.SetCriterion(5);
    list.Add(5);
    list.Remove(1);
    EXPECT_EQ(list.HistoryLength(), 5);
    EXPECT_EQ(ListItems(list), (std::vector<int32>{2, 3, 4, 5}));
}

TEST(CueList, IndexesRunOverTheAvailableItemsThenTheRecentOnes)
{
    cCueList list;
    for (int32 item : {1, 2, 3})
        list.Add(item);
    // With a history of 2, two picks out of three items leave one available at index 0, followed
    // by the two picks at 1 and 2.
    list.SetCriterion(2);
    const int32 first = list.Choose();
    const int32 second = list.Choose();
    int32 value = 0;
    ASSERT_TRUE(list.GetValueByIndex(1, &value)) << "one available item";
    EXPECT_EQ(value, first) << "the oldest recent item";
    ASSERT_TRUE(list.GetValueByIndex(2, &value));
    EXPECT_EQ(value, second);
    EXPECT_FALSE(list.GetValueByIndex(3, &value));
    EXPECT_FALSE(list.RemoveByIndex(3));
}

TEST(CueList, RecordsAreReadInTheFirstFormTheirSizeFits)
{
    struct tRecordCase
    {
        const char* name;
        std::vector<uint8> record;
        bool read;
        std::vector<int32> items;
        int32 history;
    };
    // Several forms can fit the same size, so the order of the attempts shows: {1, 0} could be a
    // count of 1 with item 0, but must read as version 1 with no items. {1, 7} cannot hold 7
    // items, so it falls to the counted form. Ranges include both ends, and a failed read leaves
    // the list empty with a history of 10.
    const tRecordCase cases[] = {
        {"text", ListTextRecord("1,5-7,0x10"), true, {1, 5, 6, 7, 16}, 2},
        {"version 1, empty", ListWords({1, 0}), true, {}, 1},
        {"counted", ListWords({1, 7}), true, {7}, 1},
        {"version 1", ListWords({1, 2, 9, 8}), true, {9, 8}, 1},
        {"a range beyond the bound", ListTextRecord("1-5000"), false, {}, 10},
        {"an empty range", ListTextRecord("7-3"), true, {}, 1},
        {"no form", ListWords({5, 5}), false, {}, 10},
        {"too short", {1, 0}, false, {}, 10},
    };
    for (const tRecordCase& test : cases)
    {
        cCueList list;
        EXPECT_EQ(list.ReadRecord(test.record), test.read) << test.name;
        EXPECT_EQ(ListItems(list), test.items) << test.name;
        EXPECT_EQ(list.HistoryLength(), test.history) << test.name;
    }
}

TEST(CueList, TheWriterWritesVersion1WithTheRecentItemsLast)
{
    cCueList list;
    for (int32 item : {4, 5})
        list.Add(item);
    list.SetCriterion(1);
    const int32 chosen = list.Choose();
    cJXMemOStream stream;
    ASSERT_TRUE(list.WriteResource(stream, 0, nullptr));
    // The pick has moved to the recent items, so the other one is written first.
    const int32 other = chosen == 4 ? 5 : 4;
    EXPECT_EQ(stream.GetBytes(), ListWords({1, 2, uint32(other), uint32(chosen)}));
    cCueList back;
    ASSERT_TRUE(back.ReadRecord(stream.GetBytes()));
    EXPECT_EQ(ListItems(back), (std::vector<int32>{other, chosen}));
}
