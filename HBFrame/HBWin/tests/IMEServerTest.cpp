/*
 * Checks the records the input-method server keeps while the test announces changes in place of a
 * back end. An announcement carries the address of a record; the server copies its contents,
 * bounds the caret and selection, and hands out its own copy through two getters. Start and end
 * messages switch the active state, and an end empties the matching record. The message server is
 * started before the input-method server, and the tests change their buffers after announcing to
 * prove that nothing is shared.
 */
#include "HBFrame/HBWin/Input/cHBWinIMEProxy.h"
#include "HBFrame/HBWin/Input/cHBWinIMEServer.h"
#include "HBFrame/Halberd/cHBMessageServer.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Text/JXCodePage.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using tUnits = std::vector<uint16>;
// 日本語 and 漢字 in UTF-16 units.
const tUnits kNihongo = {0x65E5, 0x672C, 0x8A9E};
// Candidates carry no length and are measured up to a closing zero, so these lists end in one. The
// composition text above needs none because its record states the length.
const tUnits kKanji = {0x6F22, 0x5B57, 0};
const tUnits kKana = {0x304B, 0x3093, 0};

// What the input-method windows show: the units converted from UTF-16.
std::string ShownText(const uint16* text, uint32 length)
{
    cJXString shown;
    ConvertStringEncoding(text, length, kJXCodePageUTF16, shown);
    return shown.ToChar();
}

// Reads through each pointer without a null check, so it relies on the server storing an empty
// string for a null candidate.
std::vector<std::string> ShownCandidates(const cHBIMECandidateListData& record)
{
    std::vector<std::string> shown;
    for (uint32 i = 0; i < record.count; ++i)
        shown.push_back(
            ShownText(record.candidates[i], uint32(std::char_traits<uint16>::length(record.candidates[i]))));
    return shown;
}

// Message server 1 and the input-method server, started; the test plays the
// back end.
struct IMEServer : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(framework.Start(messages));
        ASSERT_TRUE(framework.Start(ime));
    }
    void Announce(uint32 type, const void* record = nullptr)
    {
        messages->MessageSend(cHBMessage{type, reinterpret_cast<uint64>(record), 0, 0});
    }
    // Asks the server anew at each call, so the checks after an announcement see the current
    // record.
    const cHBIMECompositionStringData& Composition() { return *ime->GetCompositionStringData(); }
    const cHBIMECandidateListData& Candidates() { return *ime->GetCandidateListData(); }

    TestFramework framework;
    cJXAutoRefCount<cHBMessageServer> messages{new cHBMessageServer};
    cJXAutoRefCount<cHBWinIMEServer> ime{new cHBWinIMEServer};
};

TEST_F(IMEServer, KnowsNoInputMethodAndStartsEnabledAndEmpty)
{
    cJXAutoRefCount<cIHBWinIMEServer> found;
    // Looked up through the framework rather than taken from ime, which shows that starting the
    // server also makes it available as a system service.
    ASSERT_TRUE(framework->GetSystemService(0x2AC45447, 0x2AC44AE7, found.AsPPVoidParam()));
    EXPECT_FALSE(found->IsIMEAvailable());
    EXPECT_TRUE(found->GetEnabled());
    EXPECT_TRUE(found->GetCompositionEnabled());
    EXPECT_FALSE(found->GetCompositionActive());
    EXPECT_FALSE(found->GetCandidateListActive());
    EXPECT_EQ(Composition().text, nullptr);
    EXPECT_EQ(Composition().attributes, nullptr);
    EXPECT_EQ(Composition().length, 0u);
    EXPECT_EQ(Composition().language, 0u) << "no language manager";
    EXPECT_EQ(Candidates().candidates, nullptr);
    EXPECT_EQ(Candidates().count, 0u);

    EXPECT_TRUE(found->SetEnabled(false)) << "answers the previous value";
    // Returns false because the call before turned the server off. It also leaves it on again, so
    // the change made by Shutdown can be seen.
    EXPECT_FALSE(found->SetEnabled(true));
    EXPECT_TRUE(found->Shutdown());
    EXPECT_FALSE(found->GetEnabled());
}

TEST_F(IMEServer, KeepsACopyOfTheCompositionABackEndAnnounces)
{
    tUnits text = kNihongo;
    std::vector<uint8> attributes = {1, 2, 3};
    // The values after the two pointers are length 3, caret 2 and language 17.
    cHBIMECompositionStringData record{text.data(), attributes.data(), 3, 2, 17};

    Announce(cIHBWinIMEServer::kCompositionStart);
    EXPECT_TRUE(ime->GetCompositionActive());
    Announce(cIHBWinIMEServer::kCompositionString, &record);
    // The back end reuses its buffers for the next update.
    text[0] = 'x';
    attributes[0] = 0;
    // Shared buffers would show an x in front and a first attribute of 0 here.
    EXPECT_EQ(ShownText(Composition().text, Composition().length), "日本語");
    EXPECT_EQ(tUnits(Composition().attributes, Composition().attributes + 3), (tUnits{1, 2, 3}));
    EXPECT_EQ(Composition().caret, 2u);
    EXPECT_EQ(Composition().language, 17u);

    // The record still points at the altered text, so this also shows that a caret message takes
    // over the caret and leaves the text alone.
    record.caret = 1;
    Announce(cIHBWinIMEServer::kCompositionCaret, &record);
    EXPECT_EQ(Composition().caret, 1u);
    EXPECT_EQ(ShownText(Composition().text, Composition().length), "日本語") << "a caret move keeps the text";

    Announce(cIHBWinIMEServer::kCompositionEnd);
    EXPECT_FALSE(ime->GetCompositionActive());
    EXPECT_EQ(Composition().text, nullptr);
    EXPECT_EQ(Composition().attributes, nullptr);
    EXPECT_EQ(Composition().length, 0u);
    EXPECT_EQ(Composition().caret, 0u);
}

TEST_F(IMEServer, KeepsACopyOfTheCandidatesABackEndAnnounces)
{
    tUnits first = kKanji;
    const tUnits empty = {0};
    // A null pointer and an empty string sit between two real candidates. Both must be kept as
    // empty entries, or the later indices would shift.
    const uint16* candidates[] = {first.data(), nullptr, empty.data(), kKana.data()};
    cHBIMECandidateListData record{candidates, 4, 3, 20};

    Announce(cIHBWinIMEServer::kCandidateListStart);
    EXPECT_TRUE(ime->GetCandidateListActive());
    Announce(cIHBWinIMEServer::kCandidateListData, &record);
    first[0] = 'x';
    ASSERT_EQ(Candidates().count, 4u);
    EXPECT_EQ(ShownCandidates(Candidates()), (std::vector<std::string>{"漢字", "", "", "かん"}));
    EXPECT_EQ(Candidates().selection, 3u);
    EXPECT_EQ(Candidates().language, 20u);

    record.selection = 1;
    Announce(cIHBWinIMEServer::kCandidateListSelection, &record);
    EXPECT_EQ(Candidates().selection, 1u);
    // Four candidates give the valid selections 0 to 3. Asking for 3 is accepted, but the record
    // stays at 1 until the back end announces a change.
    EXPECT_FALSE(ime->SetCandidateListSelection(4)) << "no fifth candidate";
    EXPECT_TRUE(ime->SetCandidateListSelection(3));
    EXPECT_EQ(Candidates().selection, 1u) << "the back end owns the selection";

    Announce(cIHBWinIMEServer::kCandidateListEnd);
    EXPECT_FALSE(ime->GetCandidateListActive());
    EXPECT_EQ(Candidates().candidates, nullptr);
    EXPECT_EQ(Candidates().count, 0u);
}

TEST_F(IMEServer, KeepsCaretsAttributesAndSelectionsWithinTheRecord)
{
    const std::vector<uint8> attributes = {1, 1, 2, 2, 3};
    // Each case pairs an announced record with the length, presence of attributes and caret
    // expected in the copy. Caret 9 in a text of 3 units becomes 3. A length of 5 without text
    // becomes 0, which drops the attributes and pulls the caret to 0.
    const struct
    {
        const char* what;
        cHBIMECompositionStringData record;
        uint32 length;
        bool attributes;
        uint32 caret;
    } compositions[] = {
        {"caret past the end", {kNihongo.data(), attributes.data(), 3, 9, 0}, 3, true, 3},
        {"no attributes", {kNihongo.data(), nullptr, 3, 1, 0}, 3, false, 1},
        {"length without text", {nullptr, attributes.data(), 5, 2, 0}, 0, false, 0},
    };
    for (const auto& c : compositions)
    {
        Announce(cIHBWinIMEServer::kCompositionString, &c.record);
        EXPECT_EQ(Composition().length, c.length) << c.what;
        EXPECT_EQ(Composition().attributes != nullptr, c.attributes) << c.what;
        EXPECT_EQ(Composition().caret, c.caret) << c.what;
    }
    // The last case above left an empty text, so caret 40 is pulled back to 0.
    cHBIMECompositionStringData moved{nullptr, nullptr, 0, 40, 0};
    Announce(cIHBWinIMEServer::kCompositionCaret, &moved);
    EXPECT_EQ(Composition().caret, 0u) << "a caret move past the end";

    const uint16* candidates[] = {kKanji.data(), kKana.data()};
    // Selection 2 is one past the end of two candidates. It falls back to 0 and is not pulled to
    // the last entry, unlike a caret.
    cHBIMECandidateListData listed{candidates, 2, 2, 0};
    Announce(cIHBWinIMEServer::kCandidateListData, &listed);
    EXPECT_EQ(Candidates().count, 2u);
    EXPECT_EQ(Candidates().selection, 0u) << "a selection past the last candidate";
    // Moves the selection to 1 first, so that the fall back to 0 after the invalid 7 is a visible
    // change.
    listed.selection = 1;
    Announce(cIHBWinIMEServer::kCandidateListSelection, &listed);
    listed.selection = 7;
    Announce(cIHBWinIMEServer::kCandidateListSelection, &listed);
    EXPECT_EQ(Candidates().selection, 0u);
    // A count of 5 without a list must be stored as 0, or readers would walk a null array.
    cHBIMECandidateListData withoutList{nullptr, 5, 0, 0};
    Announce(cIHBWinIMEServer::kCandidateListData, &withoutList);
    EXPECT_EQ(Candidates().count, 0u);
    EXPECT_EQ(Candidates().candidates, nullptr);
    // Messages without a record must be ignored; the test passes here by getting through both
    // calls.
    Announce(cIHBWinIMEServer::kCandidateListData, nullptr);
    Announce(cIHBWinIMEServer::kCompositionString, nullptr);
}

TEST_F(IMEServer, SettingTheTextKeepsOneAttributePerUnit)
{
    const std::vector<uint8> attributes = {2, 3};
    cHBIMECompositionStringData record{kNihongo.data(), attributes.data(), 2, 2, 0};
    Announce(cIHBWinIMEServer::kCompositionString, &record);

    // Growing from 2 to 3 units pads the attributes {2, 3} with a 0 and leaves the caret at 2.
    // Shrinking to 1 unit afterwards pulls the caret to 1 and keeps the first attribute.
    EXPECT_TRUE(ime->SetCompositionString(kNihongo.data(), 3));
    ASSERT_EQ(Composition().length, 3u);
    EXPECT_EQ(tUnits(Composition().attributes, Composition().attributes + 3), (tUnits{2, 3, 0}));
    EXPECT_EQ(Composition().caret, 2u);
    EXPECT_TRUE(ime->SetCompositionString(kNihongo.data(), 1));
    EXPECT_EQ(Composition().caret, 1u);
    EXPECT_EQ(Composition().attributes[0], 2u);

    // A null text empties the record whatever length is passed with it.
    EXPECT_TRUE(ime->SetCompositionString(nullptr, 3));
    EXPECT_EQ(Composition().text, nullptr);
    EXPECT_EQ(Composition().attributes, nullptr);
    EXPECT_EQ(Composition().length, 0u);
}

TEST_F(IMEServer, ABackEndMayAnnounceTheServersOwnRecords)
{
    ime->SetCompositionString(kNihongo.data(), 3);
    // Source and destination are the same buffers here, so the server must not clear its copy
    // before it has read the announced one.
    Announce(cIHBWinIMEServer::kCompositionString, ime->GetCompositionStringData());
    EXPECT_EQ(ShownText(Composition().text, Composition().length), "日本語");
    // No candidates were announced before, so this hands the server its own empty record.
    Announce(cIHBWinIMEServer::kCandidateListData, ime->GetCandidateListData());
    EXPECT_EQ(Candidates().count, 0u);
}
} // namespace
