/*
 * Runs command texts through a command server and checks what reaches the dispatcher, what prints
 * back and what generators are told. The fixture registers a small table; the server splits a text
 * into a name and arguments, and the recording dispatcher keeps the resulting ID with its input
 * texts and returns a status that the server passes on. A result of 2 is what these tests expect
 * for a command that did not run. The last test works on a parameter set alone, without a server.
 */
#include "HBFrame/Halberd/cHBCommandParameterSet.h"
#include "HBFrame/Halberd/cHBCommandServer.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include "HBFrame/Halberd/tests/TestCounted.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
// The return value copies the characters, because the local cJXString they come from is destroyed
// on return.
std::string Text(cIHBVariant& value)
{
    cJXString text;
    value.GetValString(text);
    return text.ToChar();
}

// Records each call's command and input texts, and answers with a status
// when one is set.
class cRecordingDispatcher : public cTestCounted<cIHBCommandDispatcher>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    // Inputs are walked by parameter ID up to kNoParameterID, not by position, since the IDs in a
    // set may have gaps.
    int32 ExecuteCommand(uint32 id, cIHBCommandParameterSet* in, cIHBCommandParameterSet* out) override
    {
        std::vector<std::string> inputs;
        for (uint32 p = in->GetFirstParameterID(); p != cIHBCommandParameterSet::kNoParameterID;
             p = in->GetNextParameterID(p))
            inputs.push_back(Text((*in)[p]));
        mCalls.emplace_back(id, inputs);
        if (out)
            out->SetStatusParameterValue(mStatus);
        return mStatus;
    }

    int32 mStatus = 0;
    std::vector<std::pair<uint32, std::vector<std::string>>> mCalls;
};

// Records the commands it is told about.
class cRecordingGenerator : public cTestCounted<cIHBCommandGenerator>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    // The ID is written in decimal, so command 0x10 named SetMoney is recorded as "+16SetMoney".
    bool CommandRegistered(uint32 id, const cIHBString& name, const cIHBString&) override
    {
        mEvents.push_back("+" + std::to_string(id) + name.ToChar());
        return true;
    }
    bool CommandUnregistered(uint32 id, const cIHBString& name, const cIHBString&) override
    {
        mEvents.push_back("-" + std::to_string(id) + name.ToChar());
        return true;
    }

    std::vector<std::string> mEvents;
};

struct CommandServer : ::testing::Test
{
    CommandServer()
    {
        server->SetCommandDispatcher(&dispatcher);
        server->Init();
        // The entry with the empty name ends the table although the count passed is 4. Command
        // 0x40 behind it is not registered either, which leaves 0x10 and 0x20 for the tests.
        cIHBCommandServer::cHBCommandInfo table[] = {{0x10, "SetMoney", "amount"},
                                                     {0x20, "Say", nullptr},
                                                     {0x30, "", "ignored"},
                                                     {0x40, "Never", nullptr}};
        server->RegisterCommands(table, 4);
    }
    // The destructor body runs before the members are destroyed, so the dispatcher still exists
    // during Shutdown. Afterwards the members go in reverse order, dispatcher before server.
    ~CommandServer() override { server->Shutdown(); }

    cJXAutoRefCount<cHBCommandServer> server{new cHBCommandServer};
    cRecordingDispatcher dispatcher;
};

using Call = std::pair<uint32, std::vector<std::string>>;
} // namespace

TEST_F(CommandServer, TextRunsTheNamedCommandWithTextArguments)
{
    dispatcher.mStatus = 7;
    EXPECT_EQ(
        server->ExecuteCommand("setmoney 500 \"two words\"", cIHBCommandServer::kNulTerminated, nullptr), 7);
    EXPECT_EQ(server->ExecuteCommand("  SAY\thello  ", cIHBCommandServer::kNulTerminated, nullptr), 7);
    // A length of 5 cuts the text to "Say h", so the argument that arrives is "h". The lines
    // before it show names matched without regard to case and a tab accepted as a separator.
    EXPECT_EQ(server->ExecuteCommand("Say hello world", 5, nullptr), 7);
    EXPECT_EQ(dispatcher.mCalls,
              (std::vector<Call>{{0x10, {"500", "two words"}}, {0x20, {"hello"}}, {0x20, {"h"}}}));
}

TEST_F(CommandServer, TextsThatNameNoCommandAreNotRun)
{
    // Quotes make "Say hi" a single token, which is then looked up as one name with a space in it
    // and not found. Names also have to match in full.
    for (const char* text : {"Unknown 1 2", "   ", "", "Never2", "\"Say hi\""})
        EXPECT_EQ(server->ExecuteCommand(text, cIHBCommandServer::kNulTerminated, nullptr), 2) << text;
    EXPECT_EQ(server->ExecuteCommand(nullptr, 0, nullptr), 2);
    EXPECT_TRUE(dispatcher.mCalls.empty());

    // Without a dispatcher even a registered ID gives 2.
    server->SetCommandDispatcher(nullptr);
    EXPECT_EQ(server->ExecuteCommand(0x10, nullptr, nullptr), 2);
}

TEST_F(CommandServer, ArgumentsPastTheTokenLimitAreIgnored)
{
    // The name and 300 arguments make 301 tokens, of which 256 are kept: the name and 255
    // arguments. Numbering starts at 0, so the last one kept is "254".
    std::string text = "Say";
    for (int i = 0; i < 300; ++i)
        text += " " + std::to_string(i);
    server->ExecuteCommand(text.c_str(), cIHBCommandServer::kNulTerminated, nullptr);
    ASSERT_EQ(dispatcher.mCalls.size(), 1u);
    EXPECT_EQ(dispatcher.mCalls[0].second.size(), 255u);
    EXPECT_EQ(dispatcher.mCalls[0].second.back(), "254");
}

TEST_F(CommandServer, FormattedTextsAreCutAndEmptyOnesRefused)
{
    // The formatted text is cut at 510 characters. "Say " takes four of them, which leaves 506 of
    // the 600 x's.
    const std::string longWord(600, 'x');
    server->ExecuteCommandFormatted("Say %s", nullptr, longWord.c_str());
    ASSERT_EQ(dispatcher.mCalls.size(), 1u);
    EXPECT_EQ(dispatcher.mCalls[0].second[0].size(), 510u - 4u);
    EXPECT_EQ(server->ExecuteCommandFormatted("%s", nullptr, ""), 2);
}

TEST_F(CommandServer, CommandsPrintBackWithQuotesWhereNeeded)
{
    uint32 id = 0;
    cIHBCommandParameterSet* in = nullptr;
    ASSERT_TRUE(
        server->ConvertStringToCommand("SAY \"a b\" c\td", cIHBCommandServer::kNulTerminated, id, in));
    // The conversion hands out a reference of its own. Once held has taken another, that first one
    // is given back, and held alone keeps the set alive to the end of the test.
    cJXAutoRefCount<cIHBCommandParameterSet> held(in);
    in->Release();
    EXPECT_EQ(id, 0x20u);
    EXPECT_EQ((*in)[0].GetType(), 0x800E);

    // The name prints as it was registered, not as it was typed, and the tab comes back as a
    // space. Quotes return just around the argument that contains a space.
    cJXString text;
    ASSERT_TRUE(server->ConvertCommandToString(id, in, text));
    EXPECT_STREQ(text.ToChar(), "Say \"a b\" c d");
    // The status counts as one more value and prints last. The output form leaves out the command
    // name.
    in->SetStatusParameterValue(3);
    ASSERT_TRUE(server->ConvertCommandOutputToString(in, text));
    EXPECT_STREQ(text.ToChar(), "\"a b\" c d 3");
    EXPECT_FALSE(server->ConvertCommandToString(0x99, in, text));
}

TEST_F(CommandServer, RegistrationKeepsTheFirstAndTellsGenerators)
{
    // A taken ID, the ID 0 and a null name are each refused, and the first registration of 0x10
    // stays as it was.
    EXPECT_FALSE(server->RegisterCommand(0x10, "Other", nullptr));
    EXPECT_FALSE(server->RegisterCommand(0, "Zero", nullptr));
    EXPECT_FALSE(server->RegisterCommand(0x50, nullptr, nullptr));
    cJXString name, description;
    ASSERT_TRUE(server->GetCommandInfo(0x10, name, &description));
    EXPECT_STREQ(name.ToChar(), "SetMoney");
    EXPECT_STREQ(description.ToChar(), "amount");
    std::vector<uint32> ids;
    server->EnumerateCommands(ids);
    EXPECT_EQ(ids, (std::vector<uint32>{0x10, 0x20}));

    cRecordingGenerator generator;
    server->RegisterCommandGenerator(&generator);
    // The second registration has no effect: the commands already present are reported to the
    // generator once, in ID order, and later changes once each.
    server->RegisterCommandGenerator(&generator);
    server->RegisterCommand(0x05, "Pause", nullptr);
    server->UnregisterCommand(0x20);
    EXPECT_FALSE(server->UnregisterCommand(0x20));
    EXPECT_EQ(generator.mEvents, (std::vector<std::string>{"+16SetMoney", "+32Say", "+5Pause", "-32Say"}));
    // The generator lives on the stack and is destroyed before the fixture's server, so it has to
    // be unregistered here. The count of 1 shows that the double registration left no extra
    // reference behind.
    server->UnregisterCommandGenerator(&generator);
    EXPECT_EQ(generator.mRefCount, 1u);
}

TEST_F(CommandServer, BareNamesGiveTheirIDs)
{
    // The text has to be a bare name, with blanks around it allowed: "Say hi" gives 0 although Say
    // exists. 0 can mean "none" because registration refuses that ID.
    const struct
    {
        const char* text;
        uint32 id;
    } cases[] = {{"say", 0x20}, {"  SetMoney ", 0x10}, {"Say hi", 0}, {"Nobody", 0}, {"", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(server->GetCommandIDFromCommandString(c.text, cIHBCommandServer::kNulTerminated), c.id)
            << c.text;
    EXPECT_EQ(server->GetCommandIDFromCommandString(nullptr, 0), 0u);
}

TEST(CommandParameterSet, CountsIDsAndComparisons)
{
    cJXAutoRefCount<cHBCommandParameterSet> set(new cHBCommandParameterSet);
    // IDs 7 and 0 are set, and raising the count to 3 adds the missing parameter behind the
    // highest ID, as 8. The set then holds 0, 7 and 8, and asking for the successor of the absent
    // 3 gives no ID.
    set->SetParameter(7, cJXVariant(cJXString("Seven")));
    set->SetParameter(0, cJXVariant(int32(0)));
    set->SetParameterCount(3);
    EXPECT_EQ(set->GetParameterCount(), 3u);
    EXPECT_EQ(set->GetNextParameterID(7), 8u);
    EXPECT_EQ(set->GetNextParameterID(8), 0xFFFFFFFFu);
    EXPECT_EQ(set->GetNextParameterID(3), 0xFFFFFFFFu);
    EXPECT_EQ(set->GetParameter(3), nullptr);
    // Indexing an absent ID does not add it; different absent IDs yield the same object, whereas
    // GetParameter returns null.
    EXPECT_EQ(&(*set)[3], &(*set)[4]);

    EXPECT_TRUE(set->CompareParameterString(7, "seven", false));
    EXPECT_FALSE(set->CompareParameterString(7, "seven", true));
    // No parameter was set under 0xFFFFFFFE, yet the comparison succeeds through the text stored
    // under 7.
    EXPECT_TRUE(set->CompareParameterString(0xFFFFFFFE, "SEVEN", false));
    // 0xFF accepts parameter 8, which was never given a value, but still fails for 9, which does
    // not exist.
    EXPECT_TRUE(set->ValidateParameter(8, 0xFF));
    EXPECT_TRUE(set->ValidateParameter(0, tagJXVariant::kSint32));
    EXPECT_FALSE(set->ValidateParameter(0, tagJXVariant::kUint32));
    EXPECT_FALSE(set->ValidateParameter(9, 0xFF));

    set->SetParameterCount(0);
    EXPECT_EQ(set->GetFirstParameterID(), 0xFFFFFFFFu);
    // The highest possible ID is in use, so there is no ID behind it to grow into and the count
    // stays at 1 instead of reaching 5.
    set->SetParameter(0xFFFFFFFF, cJXVariant(int32(1)));
    set->SetParameterCount(5);
    EXPECT_EQ(set->GetParameterCount(), 1u);
}
