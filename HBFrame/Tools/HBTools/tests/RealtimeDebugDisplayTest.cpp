/*
 * Tests the debug display service and its entries without a window. The service tests record what
 * reaches the message server in a cServerNotes: additions, Show and Hide are posted and arrive
 * with Deliver, while a removal is sent at once. The entry tests call IsDirty directly, which
 * answers whether the content changed and, when it did, remembers the new content.
 */
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Tools/HBTools/cHBRTDEntry.h"
#include "HBFrame/Tools/HBTools/cHBRTDValueEntry.h"
#include "HBFrame/Tools/HBTools/tests/ToolsTestBed.h"

#include <gtest/gtest.h>

namespace
{
using RealtimeDebugDisplay = ToolsTestBed;

TEST_F(RealtimeDebugDisplay, IsFoundAsTheFrameworksDebugDisplay)
{
    EXPECT_EQ(JX::RDD(), static_cast<cIHBRealtimeDebugDisplay*>(display));
}

TEST_F(RealtimeDebugDisplay, RemovingALineAddedTwiceTakesOnlyTheFirstAndTellsAtOnce)
{
    cJXString line("fps");
    cJXString other("other");
    display->AddLine(&line);
    display->AddLine(&other);
    display->AddLine(&line);
    // Registered after the three additions but before Deliver, so their posted messages are still
    // counted.
    cServerNotes notes(server, {cIHBRealtimeDebugDisplay::kMsgChanged});
    Deliver();
    EXPECT_EQ(Changes(notes), 3u);
    const cHBRTDEntry* second = display->GetEntries()[2];

    ASSERT_TRUE(display->RemoveLine(&line));
    // Sent, not posted: the change arrived without a delivery.
    EXPECT_EQ(Changes(notes), 4u);
    // Of line, other, line the first is gone; comparing the pointer proves that the later entry is
    // the same object and was not rebuilt.
    ASSERT_EQ(display->GetEntries().size(), 2u);
    EXPECT_EQ(display->GetEntries()[0]->GetSource(), &other);
    EXPECT_EQ(display->GetEntries()[1], second);
}

TEST_F(RealtimeDebugDisplay, RemovingWhatNoEntryShowsFailsAndSendsNothing)
{
    cJXString line("fps");
    // Same text but another object: entries are matched by the string's address.
    cJXString unknown("fps");
    float values[2] = {};
    display->AddLine(&line);
    display->AddStripMeter(values, 2);
    // Delivers the changes of the two additions first, so the notes below start from nothing.
    Deliver();
    cServerNotes notes(server, {cIHBRealtimeDebugDisplay::kMsgChanged});

    EXPECT_FALSE(display->RemoveLine(&unknown));
    // The kinds are told apart: a strip meter is no bar graph.
    EXPECT_FALSE(display->RemoveBarGraph(values));
    Deliver();
    EXPECT_EQ(Changes(notes), 0u);
    EXPECT_EQ(display->GetEntries().size(), 2u);
}

TEST_F(RealtimeDebugDisplay, RemovesStripMetersAddedWithAndWithoutLabels)
{
    float plain[3] = {};
    float labelled[2] = {};
    cJXString first("first");
    cJXString second("second");
    cIHBString* labels[] = {&first, &second};
    display->AddStripMeter(plain, 3);
    display->AddStripMeter(labelled, 2, labels, 2);
    // The cast relies on value arrays being held in a cHBRTDValueEntry.
    const auto* entry = static_cast<const cHBRTDValueEntry*>(display->GetEntries()[1]);
    ASSERT_EQ(entry->GetLabels().size(), 2u);
    // The labels are copies: the caller's strings may change or go.
    first.FromChar("changed");
    EXPECT_STREQ(entry->GetLabels()[0].ToChar(), "first");

    EXPECT_TRUE(display->RemoveStripMeter(labelled));
    EXPECT_TRUE(display->RemoveStripMeter(plain));
    EXPECT_TRUE(display->GetEntries().empty());
}

TEST_F(RealtimeDebugDisplay, ShowAndHidePostTheirMessages)
{
    cServerNotes notes(server, {cIHBRealtimeDebugDisplay::kMsgShow, cIHBRealtimeDebugDisplay::kMsgHide});
    display->Show();
    EXPECT_TRUE(display->IsVisible());
    display->Hide();
    EXPECT_FALSE(display->IsVisible());
    // Nothing may arrive before Deliver, and the two must then come in the order of the calls.
    EXPECT_TRUE(notes.mMessages.empty());
    Deliver();
    ASSERT_EQ(notes.mMessages.size(), 2u);
    EXPECT_EQ(notes.mMessages[0].mType, cIHBRealtimeDebugDisplay::kMsgShow);
    EXPECT_EQ(notes.mMessages[1].mType, cIHBRealtimeDebugDisplay::kMsgHide);
}

TEST(RealtimeDebugEntry, ALineIsDirtyOnlyWhenItsTextChanged)
{
    cJXString text("12 fps");
    cHBRTDEntry* entry = new cHBRTDEntry(&text);
    EXPECT_TRUE(entry->IsDirty());
    // The call before took the text as seen, so the same text is no longer dirty.
    EXPECT_FALSE(entry->IsDirty());
    text.FromChar("13 fps");
    EXPECT_TRUE(entry->IsDirty());
    EXPECT_FALSE(entry->IsDirty());
    entry->Release();
}

TEST(RealtimeDebugEntry, ABarGraphIsDirtyWhenAValueMovesByMoreThanOne)
{
    struct tCase
    {
        float moved;
        bool dirty;
    };
    // A move of exactly one is not enough: 20 to 21 is not dirty, 20 to 21.5 or 18.5 is.
    const tCase cases[] = {{1.0f, false}, {-1.0f, false}, {0.5f, false}, {1.5f, true}, {-1.5f, true}};
    for (const tCase& test : cases)
    {
        // Fresh values and a fresh entry for each case, so no remembered value carries over.
        float values[3] = {10.0f, 20.0f, 30.0f};
        cHBRTDEntry* entry = new cHBRTDValueEntry(cHBRTDEntry::kKindBarGraph, values, 3, nullptr, 0);
        EXPECT_TRUE(entry->IsDirty()) << "nothing seen yet";
        values[1] += test.moved;
        EXPECT_EQ(entry->IsDirty(), test.dirty) << test.moved;
        entry->Release();
    }
}

TEST(RealtimeDebugEntry, ADirtyBarGraphRemembersTheValuesItSaw)
{
    float values[1] = {0.0f};
    cHBRTDEntry* entry = new cHBRTDValueEntry(cHBRTDEntry::kKindBarGraph, values, 1, nullptr, 0);
    entry->IsDirty();
    // Small steps that add up are drawn once they moved past the threshold.
    values[0] = 0.8f;
    // Still measured from 0, as an answer of false remembers nothing; 1.6 then differs by 1.6 and
    // becomes the new base, from which 2.4 is only 0.8 away.
    EXPECT_FALSE(entry->IsDirty());
    values[0] = 1.6f;
    EXPECT_TRUE(entry->IsDirty());
    values[0] = 2.4f;
    EXPECT_FALSE(entry->IsDirty());
    entry->Release();
}
} // namespace
