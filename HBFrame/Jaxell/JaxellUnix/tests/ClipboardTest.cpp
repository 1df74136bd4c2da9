/*
 * Checks the clipboard manager and its clipboards through the calls a program would make. The
 * fixture starts a manager, which then holds one clipboard with ID 0, and shuts it down after each
 * test; further clipboards are added under IDs of the test's choice. Texts and typed data are
 * stored through the manager or directly on a clipboard, then read back, counted and listed. The
 * tests also pin the answers for unknown IDs and for calls that address all clipboards at once.
 */
#include "HBFrame/Jaxell/JaxellUnix/cHBClipboardManager.h"
#include "HBFrame/Jaxell/JaxellUnix/cHBClipboardManagerClipboard.h"
#include "HBFrame/Jaxell/JaxellUnix/cHBClipboardManagerClipboardData.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{
constexpr uint32 kText = cIHBClipboard::kTextDataType;
constexpr uint32 kAny = cIHBClipboardManager::kAnyClipboard;
constexpr uint32 kAll = cIHBClipboardManager::kAllClipboards;

class ClipboardTest : public ::testing::Test
{
protected:
    ClipboardTest() { mManager.Init(); }
    ~ClipboardTest() override { mManager.Shutdown(); }

    cIHBClipboard& Default() { return *mManager.GetClipboard(0); }

    cJXAutoRefCount<cIHBClipboard> AddClipboard(uint32 id)
    {
        cJXAutoRefCount<cIHBClipboard> clipboard(new cHBClipboardManagerClipboard);
        clipboard->SetID(id);
        mManager.AddClipboard(clipboard);
        return clipboard;
    }

    static cJXAutoRefCount<cIHBClipboardData> MakeData(uint32 type)
    {
        return cJXAutoRefCount<cIHBClipboardData>(new cHBClipboardManagerClipboardData(type, nullptr));
    }

    // Turns a failed read into a visible word, so that a missing text and an empty one compare
    // differently.
    std::string Text(uint32 id)
    {
        cJXString text;
        return mManager.GetClipboardText(text, id) ? text.ToChar() : "<none>";
    }

    cHBClipboardManager mManager;
};
} // namespace

TEST_F(ClipboardTest, TextComesBackFromTheDefaultAndAnyClipboard)
{
    EXPECT_EQ(mManager.GetClipboardCount(), 1u);
    EXPECT_EQ(Text(kAny), "<none>");
    EXPECT_EQ(mManager.GetClipboardWithDataTypeAvailable(kText), cIHBClipboardManager::kNoClipboard);
    EXPECT_TRUE(mManager.SetClipboardText(cJXString("copied"), 1, 0));
    EXPECT_EQ(Text(0), "copied");
    EXPECT_EQ(Text(kAny), "copied");
    EXPECT_EQ(Text(5), "<none>");
    EXPECT_EQ(mManager.GetClipboardWithDataTypeAvailable(kText), 0u);
}

TEST_F(ClipboardTest, ChangeCountsFollowEveryChangeOfTheContents)
{
    struct Step
    {
        const char* name;
        void (*act)(cIHBClipboard&);
        uint32 countAfter;
        uint32 typesAfter;
    };
    // The steps share one clipboard, so both numbers build on the rows above: the fourth finds 2
    // types at count 4, adds 2 for their removal and 1 for the text, and ends at 7. Inserting a
    // row shifts the later counts.
    const Step steps[] = {
        {"first text", [](cIHBClipboard& c) { c.SetClipboardText(cJXString("one"), 0); }, 1, 1},
        // One for the replaced text, one for the new.
        {"second text", [](cIHBClipboard& c) { c.SetClipboardText(cJXString("two"), 0); }, 3, 1},
        {"another type", [](cIHBClipboard& c) { c.SetClipboardData(MakeData(9), 0); }, 4, 2},
        // Clearing first removes both items, then the text is stored.
        {"text, clearing first", [](cIHBClipboard& c) { c.SetClipboardText(cJXString("three"), 1); }, 7, 1},
        {"nothing, clearing first", [](cIHBClipboard& c) { c.SetClipboardData(nullptr, 1); }, 9, 0},
        {"nothing on an empty clipboard", [](cIHBClipboard& c) { c.SetClipboardData(nullptr, 1); }, 9, 0},
        {"clear an absent type", [](cIHBClipboard& c) { c.Clear(kText); }, 9, 0},
        {"raw text", [](cIHBClipboard& c) { EXPECT_FALSE(c.SetClipboardText(nullptr, 0, 0, 1)); }, 9, 0},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        step.act(Default());
        EXPECT_EQ(Default().GetChangeCount(), step.countAfter);
        // A null list asks only for the number of types, so no room has to be given.
        uint32 count = 0;
        EXPECT_EQ(Default().GetAvailableClipboardDataTypes(nullptr, count), step.typesAfter);
    }
}

TEST_F(ClipboardTest, TypesAreListedInAscendingOrderWithinTheRoomGiven)
{
    auto second = AddClipboard(4);
    Default().SetClipboardData(MakeData(30), 0);
    Default().SetClipboardData(MakeData(10), 0);
    second->SetClipboardData(MakeData(20), 0);

    uint32 types[3] = {};
    // Goes in as the room in types: with room for 1 of the 2 types, the lowest one, 10, is
    // delivered.
    uint32 count = 1;
    EXPECT_EQ(Default().GetAvailableClipboardDataTypes(types, count), 1u);
    EXPECT_EQ(types[0], 10u);
    count = 3;
    EXPECT_EQ(mManager.GetAvailableClipboardDataTypes(types, count, kAll), 3u);
    // Ascending within a clipboard only: 10 and 30 come from clipboard 0, then 20 from clipboard
    // 4.
    EXPECT_EQ(std::vector<uint32>(types, types + 3), (std::vector<uint32>{10, 30, 20}));
    count = 2;
    EXPECT_EQ(mManager.GetAvailableClipboardDataTypes(types, count, kAll), 2u);
    count = 7;
    // No clipboard has ID 99, and the answer is the count handed in. types has just 3 places,
    // fewer than the 7 claimed, so this check relies on nothing being written.
    EXPECT_EQ(mManager.GetAvailableClipboardDataTypes(types, count, 99), 7u);
    EXPECT_EQ(mManager.GetClipboardWithDataTypeAvailable(20), 4u);
}

TEST_F(ClipboardTest, AddingAnUsedIDShutsTheOlderClipboardDown)
{
    auto older = AddClipboard(3);
    older->SetClipboardText(cJXString("old"), 0);
    // The reference in older keeps the replaced clipboard alive, so that its contents can still be
    // asked after this.
    auto newer = AddClipboard(3);
    EXPECT_EQ(mManager.GetClipboardCount(), 2u);
    EXPECT_EQ(mManager.GetClipboard(3), static_cast<cIHBClipboard*>(newer));
    // Shutting down cleared the older one.
    EXPECT_FALSE(older->IsClipboardDataTypeAvailable(kText));

    EXPECT_TRUE(mManager.RemoveClipboard(newer));
    EXPECT_FALSE(mManager.RemoveClipboard(newer));
    EXPECT_FALSE(mManager.RemoveClipboard(3));
    EXPECT_EQ(mManager.GetClipboard(3), nullptr);
}

TEST_F(ClipboardTest, EveryClipboardTakesAnAllClipboardsChange)
{
    auto second = AddClipboard(8);
    // Applying to all answers false, as no single clipboard's answer stands for it.
    EXPECT_FALSE(mManager.SetClipboardText(cJXString("both"), 0, kAll));
    EXPECT_EQ(Text(0), "both");
    EXPECT_EQ(Text(8), "both");
    EXPECT_TRUE(mManager.ClearClipboard(kText, 8));
    EXPECT_EQ(Text(8), "<none>");
    // Clearing everywhere answers false as well, so the line below checks the effect.
    EXPECT_FALSE(mManager.ClearClipboard(kText, kAll));
    EXPECT_FALSE(mManager.IsClipboardDataTypeAvailable(kText, kAny));

    cIHBClipboard* listed[4] = {};
    uint32 count = 4;
    EXPECT_EQ(mManager.GetClipboards(listed, count), 2u);
    EXPECT_EQ(listed[1], static_cast<cIHBClipboard*>(second));
    // GetClipboards hands out a counted reference with each pointer, which the caller has to give
    // back.
    listed[0]->Release();
    listed[1]->Release();
    // Takes the default clipboard too and, unlike the changes above, answers true.
    EXPECT_TRUE(mManager.RemoveClipboard(kAll));
    EXPECT_EQ(mManager.GetClipboardCount(), 0u);
}

TEST_F(ClipboardTest, RawTextIsNotExchanged)
{
    char buffer[8] = "raw";
    uint32 length = sizeof buffer;
    EXPECT_FALSE(mManager.SetClipboardText(buffer, 3, 1, 1, 0));
    EXPECT_FALSE(mManager.GetClipboardText(buffer, length, 1, 0));
    EXPECT_EQ(Default().GetChangeCount(), 0u);
    EXPECT_EQ(length, sizeof buffer);
}
