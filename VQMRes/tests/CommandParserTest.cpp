/*
 * Runs command lines through a small language built on cCommandParser and checks the variables
 * they leave, the commands they reach and the messages of the errors they end in. The fixture
 * begins a parse before each test; Run feeds it lines, ErrorOf turns a thrown cParseError into
 * text, and Value reads a variable back. Lines act on one parser throughout a test, so later
 * checks often rest on what earlier lines set, defined or left open.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMRes/Parser/cBlockCommandT.h"
#include "VQMRes/Parser/cCommandParser.h"
#include "VQMRes/Parser/cParseError.h"
#include "VQMRes/Parser/cSimpleCommandT.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace nKZRes;

namespace
{
// A concrete language: a block "group" whose sub-command "item" takes the
// switch -size and records what it saw, and a top-level "note".
class cRecordingParser : public cCommandParser
{
public:
    void RegisterCommands() override;

    // In the order the commands ran; a test sees everything since its start.
    std::vector<std::string> mSeen;
};

class cItemCommand : public cSimpleCommandT<cRecordingParser>
{
public:
    using cSimpleCommandT<cRecordingParser>::Parse;
    void Parse(tArgumentList& arguments, cRecordingParser* parser) override
    {
        tIndexList indices;
        std::string seen = "item";
        // indices is read only after a true answer; without the switch the record is plain "item".
        if (FindSwitchArgumentIndices(indices, arguments, "size", 1))
            seen += " size " + std::string(arguments[indices[0]].ToChar());
        parser->mSeen.push_back(seen);
    }
};

class cGroupBlock : public cBlockCommandT<cRecordingParser>
{
public:
    using cBlockCommandT<cRecordingParser>::Parse;
    using cBlockCommandT<cRecordingParser>::EndBlock;
    // Registered with the block and not with the parser, so item is unknown outside a group.
    void RegisterCommands() override { RegisterCommand("item", new cItemCommand); }
    void Parse(tArgumentList&, cRecordingParser* parser) override
    {
        StartBlock(parser);
        parser->mSeen.push_back("group");
    }
    void EndBlock(cRecordingParser* parser) override { parser->mSeen.push_back("end group"); }
};

void cRecordingParser::RegisterCommands()
{
    cCommandParser::RegisterCommands();
    RegisterCommand("group", new cGroupBlock);
    // The same class as item, but offered at top level, so that the two places can be compared.
    RegisterCommand("note", new cItemCommand);
}

class CommandParser : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test gets a parser of its own, so no variable or macro passes from one test to
        // another.
        mParser = new cRecordingParser;
        mParser->Init();
        mParser->ParseBegin();
    }

    void Run(std::initializer_list<const char*> lines)
    {
        // The first line that throws ends the run; the lines after it are not parsed.
        for (const char* line : lines)
            mParser->ParseCommand(line);
    }
    // The message of the error the lines end in; empty when none.
    std::string ErrorOf(std::initializer_list<const char*> lines)
    {
        // What the lines did before the error stays done: a block opened by the first is still
        // open afterwards.
        try
        {
            Run(lines);
        }
        catch (const cParseError& error)
        {
            return error.What();
        }
        return "";
    }
    std::string Value(const char* name)
    {
        const char* value = mParser->Variable(name);
        // Tells a variable that is not set from one whose text is empty.
        return value ? value : "<none>";
    }

    cJXAutoRefCount<cRecordingParser> mParser;
};

TEST_F(CommandParser, SetCommandsStoreTextNumbersColorsAndVectors)
{
    // 2.5*3 is 7.5, which seti stores as 8. In the colour with four components, -mult leaves the
    // alpha at 0.5 and -add raises it to 0.75; being below 1, it is written.
    const struct
    {
        const char* line;
        const char* value;
    } cases[] = {
        {"set x 5 + 1", "5"},
        {"seti x 2.5*3", "8"},
        {"setf x 1/4", "0.25"},
        {"setc x (1 0.5 0.25)", "1 0.5 0.25"},
        {"setc x (1 0.5 0.25) -alpha 0.5", "1 0.5 0.25 0.5"},
        {"setc x (0.5 0.5 0.5) -scale 2", "1 1 1"},
        {"setc x (0.5 0.5 0.5 0.5) -mult (2 1 1 1) -add (0 0 0 0.25)", "1 0.5 0.5 0.75"},
        {"setv3 x (1 2 3) -add (1 1 1)", "2 3 4"},
        {"setv3 x (1 2 3) -scale 2 -mult (1 0 -1)", "2 0 -6"},
    };
    for (const auto& c : cases)
    {
        Run({c.line});
        EXPECT_EQ(Value("x"), c.value) << c.line;
    }
    EXPECT_EQ(ErrorOf({"set x"}), "not enough arguments");
}

TEST_F(CommandParser, VariableReferencesStayOneOperand)
{
    // w holds the text 1+1. Between blanks it counts as one operand, so $w * 2 is 2 * 2 = 4; in
    // $w*2 it joins the text around it, and 1+1*2 is 3.
    Run({"set w 1+1", "setf a ($w * 2)", "setf b ($w*2)", "setf c $w", "set d '${w}b'", "set e x$w"});
    EXPECT_EQ(Value("a"), "4");
    EXPECT_EQ(Value("b"), "3");
    EXPECT_EQ(Value("c"), "2");
    EXPECT_EQ(Value("d"), "1+1b");
    EXPECT_EQ(Value("e"), "x1+1");
    // A $ with no name behind it is reported as an unknown variable with an empty name.
    EXPECT_EQ(ErrorOf({"set f $ x"}), "Unknown variable: ''");
    EXPECT_EQ(ErrorOf({"set f $"}), "Unknown variable: ''");
    EXPECT_EQ(ErrorOf({"set f $nothing"}), "Unknown variable: 'nothing'");
}

TEST_F(CommandParser, NamespacesQualifyNamesAndFallBackOutwards)
{
    // Inside n, $a finds n:a, while $g is not in n and is found outside it.
    Run({"set g 1", "namespace n", "set a 5", "set from_inside $a", "set global_seen $g", "end"});
    EXPECT_EQ(Value("n:a"), "5");
    EXPECT_EQ(Value("n:from_inside"), "5");
    EXPECT_EQ(Value("n:global_seen"), "1");
    EXPECT_EQ(Value("a"), "<none>");
    // Lookup goes outwards only: once the block has ended, a is reached by its full name alone.
    EXPECT_EQ(ErrorOf({"set y $a"}), "Unknown variable: 'a'");
    Run({"set y $n:a"});
    EXPECT_EQ(Value("y"), "5");
    // The colon belongs to the prefix; "n" alone would erase every variable that begins with that
    // letter.
    mParser->PurgeNamespace("n:");
    EXPECT_EQ(Value("n:a"), "<none>");
    EXPECT_EQ(Value("g"), "1");
    EXPECT_EQ(ErrorOf({"namespace"}), "Expected (one) namespace name");
}

TEST_F(CommandParser, MacrosReplayTheirLinesWithValues)
{
    // Parameters are replaced in the variable's name as well as in its value. The braces in %{x}
    // end the name before _done.
    Run({"define m (x y)", "set %x %y", "set last '%{x}_done'", "enddef", "create m (v 7)"});
    EXPECT_EQ(Value("v"), "7");
    EXPECT_EQ(Value("last"), "v_done");

    // The index runs from 0 to 2 and n is the count. A count of -2 runs no lines and is no error.
    // Plain set keeps 0/3 as text.
    Run({"define row (i n)", "set row%i %i/%n", "enddef", "arrayCreate row 3", "arrayCreate row -2"});
    EXPECT_EQ(Value("row0"), "0/3");
    EXPECT_EQ(Value("row2"), "2/3");
    EXPECT_EQ(Value("row3"), "<none>");

    // The unknown %b does not stop the definition; the error comes when bad is created and names
    // the macro's second line.
    Run({"define bad (a)", "set ok %a", "set x %b", "enddef"});
    const struct
    {
        const char* line;
        const char* message;
    } errors[] = {
        {"create m (v)", "Wrong number of arguments"},
        {"create m", "wrong number of arguments"},
        {"create nothing ()", "Unknown definition: 'nothing'"},
        {"create bad (1)", "Unknown parameter: 'b' in definition bad:2"},
        {"arrayCreate row", "Wrong number of arguments"},
        {"enddef", "Found enddef without matching define"},
    };
    for (const auto& c : errors)
        EXPECT_EQ(ErrorOf({c.line}), c.message) << c.line;
    EXPECT_EQ(ErrorOf({"define a (x)", "define b (y)"}), "Nested definitions not allowed");
    // The failed define leaves a still being recorded, and ParseEnd drops it. The new parse no
    // longer knows m either, though it was defined in full.
    mParser->ParseEnd();
    mParser->ParseBegin();
    EXPECT_EQ(ErrorOf({"create m (v 7)"}), "Unknown definition: 'm'");
}

TEST_F(CommandParser, RunawayNestingEndsInAnError)
{
    const std::string tooDeep = "Commands nested deeper than 100 levels";
    // Searched for within the message, which may hold more text than this when the error comes out
    // of macros.
    EXPECT_NE(ErrorOf({"define self (a)", "create self (%a)", "enddef", "create self (1)"}).find(tooDeep),
              std::string::npos);
    EXPECT_NE(ErrorOf({"define ping (a)", "create pong (%a)", "enddef", "define pong (a)", "create ping (%a)",
                       "enddef", "create ping (1)"})
                  .find(tooDeep),
              std::string::npos);
    // 200 evals, one inside the other, are twice the allowed depth.
    std::string eval = "set x 1";
    for (int i = 0; i < 200; ++i)
        eval = "eval (" + eval + ")";
    EXPECT_EQ(ErrorOf({eval.c_str()}), tooDeep);
    // Also shows that the depth falls back after an error: had the levels above stayed counted,
    // these lines would fail too.
    Run({"eval (eval (set x 2))", "eval ''"});
    EXPECT_EQ(Value("x"), "2");
}

// Each file would exhaust memory or run for hours without the parse's bounds,
// here lowered so that reaching them is quick. The bounds are per parse: the
// case after the doubling macros starts afresh.
TEST_F(CommandParser, RunawayGrowthEndsInAnError)
{
    std::vector<std::string> doubling{"set a x"};
    // The length doubles from 1: sixteen lines reach 65536 characters, and the seventeenth would
    // make 131072.
    doubling.insert(doubling.end(), 17, "set a $a$a");
    std::vector<std::string> doublingMacros{"define m0 (i n)", "set z %i", "enddef"};
    for (int level = 1; level <= 30; ++level)
    {
        const std::string previous = "create m" + std::to_string(level - 1) + " (%i %n)";
        // Each level runs the one below twice, so m30 would run m0 2^30 times. It nests only about
        // 30 deep, so the depth bound does not stop it and the line count must.
        doublingMacros.insert(doublingMacros.end(),
                              {"define m" + std::to_string(level) + " (i n)", previous, previous, "enddef"});
    }
    doublingMacros.push_back("create m30 (0 0)");
    // The first set and ten doublings make a 1024 characters long. Storing it 3000 times takes
    // over 3000000 bytes but far fewer than 20000 lines, so the byte bound is the one reached.
    std::vector<std::string> manyLongValues(doubling.begin(), doubling.begin() + 11);
    manyLongValues.insert(manyLongValues.end(),
                          {"define keep (i n)", "set v%i $a", "enddef", "arrayCreate keep 3000"});
    // In the line of many references, c has 8000 characters and is allowed; nine copies make
    // 72000, which is too long.
    const struct
    {
        const char* what;
        std::vector<std::string> lines;
        std::string message;
    } cases[] = {
        {"a self-doubling variable", doubling, "Value longer than 65536 characters"},
        {"one line of many references",
         {"set c " + std::string(8000, 'x'), "set d $c$c$c$c$c$c$c$c$c"},
         "Value longer than 65536 characters"},
        {"a huge array",
         {"define one (i n)", "set z %i", "enddef", "arrayCreate one 2000000000"},
         "More than 20000 lines run in one parse"},
        {"macros that each create the next twice", doublingMacros, "More than 20000 lines run in one parse"},
        {"many long values", manyLongValues, "More than 1000000 bytes of substituted text in one parse"},
    };
    // The bound on lines comes first, then the one on substituted bytes.
    mParser->SetParseLimits({20000, 1000000});
    for (const auto& c : cases)
    {
        mParser->ParseBegin();
        std::string message;
        try
        {
            for (const std::string& line : c.lines)
                mParser->ParseCommand(line.c_str());
        }
        catch (const cParseError& error)
        {
            message = error.What();
        }
        // Compares only the beginning, as more text may follow. A case that raises no error still
        // fails, because its message is empty.
        EXPECT_EQ(message.substr(0, c.message.size()), c.message) << c.what;
        mParser->ParseEnd();
    }

    // The built-in bounds.
    mParser->SetParseLimits({});
    mParser->ParseBegin();
    // The array's size alone exceeds the bound, so the error must come before its first element
    // sets the variable.
    EXPECT_EQ(ErrorOf({"define one (i n)", "set first %i", "enddef", "arrayCreate one 2000000000"}),
              "More than 1000000 lines run in one parse");
    EXPECT_EQ(Value("first"), "<none>") << "refused before running";
}

TEST_F(CommandParser, BlocksOfferSubCommandsUntilEnd)
{
    Run({"note -size 1", "group", "item -size 3", "end", "note"});
    EXPECT_EQ(mParser->mSeen,
              (std::vector<std::string>{"item size 1", "group", "item size 3", "end group", "item"}));
    EXPECT_EQ(ErrorOf({"item"}), "Unknown command 'item'");
    EXPECT_EQ(ErrorOf({"group", "item -colour 2"}), "Unexpected switch: -colour");
    // Closes the group that the failed item left open; the end further down then finds no block.
    Run({"end"});
    // The switch that item refuses inside the group raises no error at top level, though both
    // names run the same class.
    EXPECT_EQ(ErrorOf({"note -colour 2"}), "");
    EXPECT_EQ(ErrorOf({"end"}), "Not inside a block!");
}

TEST_F(CommandParser, ANewParseStartsOutsideTheBlocksTheLastLeftOpen)
{
    Run({"group", "item -size 3"});
    // Called without a ParseEnd before it: beginning a parse must by itself forget the open group.
    mParser->ParseBegin();
    EXPECT_EQ(ErrorOf({"item"}), "Unknown command 'item'");
    EXPECT_EQ(ErrorOf({"end"}), "Not inside a block!");
}

TEST_F(CommandParser, SmallBuiltInsCheckTheirArguments)
{
    // An empty line and a comment after blanks are accepted and do nothing.
    Run({"version 3", "trace on", "", "   # nothing"});
    EXPECT_EQ(mParser->Version(), 3);
    // The version belongs to one parse and goes back to 0 with the next.
    mParser->ParseBegin();
    EXPECT_EQ(mParser->Version(), 0);
    const struct
    {
        const char* line;
        const char* message;
    } errors[] = {
        {"list", "unimplemented"},
        {"version", "wrong number of arguments"},
        {"trace", "wrong number of arguments"},
        {"eval a b", "Wrong number of arguments"},
        {"nosuch 1", "Unknown command 'nosuch'"},
        {"set x 'a", "Missing end quote"},
    };
    for (const auto& c : errors)
        EXPECT_EQ(ErrorOf({c.line}), c.message) << c.line;
}

TEST_F(CommandParser, AnswersItsTwoInterfaces)
{
    void* out = nullptr;
    EXPECT_TRUE(mParser->QueryInterface(cICommandParser::kIID, &out));
    // out carries no type, so it must be the address of the cICommandParser part, which need not
    // be that of the whole object.
    EXPECT_EQ(out, static_cast<cICommandParser*>(mParser));
    // Gives back the reference that the successful query handed out.
    static_cast<cICommandParser*>(out)->Release();
    EXPECT_FALSE(mParser->QueryInterface(0x7E57FFFF, &out));
}
} // namespace
