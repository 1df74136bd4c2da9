/*
 * Checks how a command line is split into arguments, searched for switches and edited. The object
 * keeps its text next to the argument list: construction and copying preserve the text exactly,
 * spacing included, while inserting or erasing rebuilds it from the arguments. Lookups that return
 * a value write to it only when they succeed, which the tests observe by filling it with a marker
 * word beforehand.
 */
#include "HBFrame/Jaxell/Objects/cJXCmdLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Reads the arguments back through the interface alone, so it also works on copies made from
// another implementation.
std::vector<std::string> Arguments(const cIHBCmdLine& line)
{
    std::vector<std::string> args;
    for (int32 i = 0; i < line.argc(); ++i)
        args.emplace_back(line.argv(i));
    return args;
}

std::string Text(const cIHBCmdLine& line)
{
    cJXString text;
    EXPECT_TRUE(line.GetCommandLineText(text));
    return text.ToChar();
}

struct SplitCase
{
    const char* text;
    std::vector<std::string> args;
};

TEST(CmdLine, SplitsTextAndKeepsItExactly)
{
    // Space, tab and newline separate arguments, but a carriage return does not. Quotes protect
    // the blanks between them; they are removed only when they enclose the argument from its
    // start, so -x:"a b" keeps its quotes for the switch lookup to handle. An opening quote at the
    // end of the text gives an empty argument.
    const SplitCase cases[] = {
        {"  one   two  ", {"one", "two"}},
        {"", {}},
        {" \t\n ", {}},
        {"a\tb\nc", {"a", "b", "c"}},
        {"a\rb c\r", {"a\rb", "c\r"}},
        {"-x:\"a b\" c", {"-x:\"a b\"", "c"}},
        {"\"a b\"", {"a b"}},
        {"x \"", {"x", ""}},
        {"\"\" y", {"", "y"}},
        {"a\"b c\"d e", {"a\"b c\"d", "e"}},
        {"/app/Quellmark -l:English -intro:off -f", {"/app/Quellmark", "-l:English", "-intro:off", "-f"}},
    };
    for (const SplitCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        const cJXCmdLine line(c.text);
        EXPECT_EQ(Arguments(line), c.args);
        EXPECT_EQ(Text(line), c.text);
    }
}

struct ValueCase
{
    const char* text;
    const char* name;
    bool stripQuotes;
    bool found;
    const char* value;
};

TEST(CmdLine, ValueFormTakesTheFirstQualifyingArgument)
{
    // The first argument in line order wins, whichever prefix it has. A switch with nothing after
    // its colon does not qualify, but a lone quote does, and stripping it leaves an empty value.
    // The closing mark need not match the opening one: 'abc" still becomes abc.
    const ValueCase cases[] = {
        {"-x:1 /X:2", "x", true, true, "1"},
        {"/X:2 -x:1", "x", true, true, "2"},
        {"\\Intro:Off", "INTRO", false, true, "Off"},
        {"-x:\"a b\" c", "x", true, true, "a b"},
        {"-x:\"a b\" c", "x", false, true, "\"a b\""},
        {"-x:'abc\"", "x", true, true, "abc"},
        {"-x:'", "x", true, true, ""},
        {"-x:'", "x", false, true, "'"},
        {"-x:''", "x", true, true, ""},
        {"-name:", "name", true, false, "unchanged"},
        {"-name:v", "", true, false, "unchanged"},
        {"+x:1 x:1 -xy:1 -x=1", "x", true, false, "unchanged"},
    };
    for (const ValueCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.text) + " / " + c.name);
        const cJXCmdLine line(c.text);
        // A marker value shows that a failed lookup leaves the caller's string alone.
        cJXString value("unchanged");
        EXPECT_EQ(line.IsSwitchPresent(cJXString(c.name), value, c.stripQuotes), c.found);
        EXPECT_STREQ(value.ToChar(), c.value);
    }
}

TEST(CmdLine, NameFormsOfSwitches)
{
    // The arguments are prog 0, -name 1, /Other:v 2, \third 3 and a bare dash 4.
    const cJXCmdLine line("prog -name /Other:v \\third -");
    struct Case
    {
        const char* name;
        int32 first;
        int32 index;
        bool present;
    };
    // The index lookup wants the bare switch, so /Other:v gives -1, while the presence check
    // accepts the form with a value too. A negative start behaves like 0, and part of a name such
    // as "nam" does not match.
    const Case cases[] = {
        {"name", 0, 1, true},   {"NAME", 0, 1, true},   {"name", 2, -1, true}, {"other", 0, -1, true},
        {"Third", -5, 3, true}, {"Third", 4, -1, true}, {"nam", 0, -1, false}, {"v", 0, -1, false},
    };
    for (const Case& c : cases)
    {
        const cJXString name(c.name);
        EXPECT_EQ(line.GetIndexOfSwitch(name, c.first), c.index) << c.name << " from " << c.first;
        EXPECT_EQ(line.IsSwitchPresent(name), c.present) << c.name;
    }
}

TEST(CmdLine, OneLetterFormTakesOnlyTheDash)
{
    struct Case
    {
        const char* text;
        bool stripQuotes;
        bool found;
        const char* value;
    };
    // The value is all that follows the letter, so -F:w gives ":w" with its colon. The first match
    // wins even when its value is empty, as in "-f -fw". A lone quote is not stripped here, unlike
    // in the form with a name and colon.
    const Case cases[] = {
        {"/f \\f", true, false, "unchanged"},
        {"-fabc", true, true, "abc"},
        {"-F:w", true, true, ":w"},
        {"-f -fw", true, true, ""},
        {"x -fw -fz", true, true, "w"},
        {"-f\"a b\"", true, true, "a b"},
        {"-f\"a b\"", false, true, "\"a b\""},
        {"-f\"\"", true, true, ""},
        {"-f\"", true, true, "\""},
        {"-g", true, false, "unchanged"},
    };
    for (const Case& c : cases)
    {
        const cJXCmdLine line(c.text);
        cJXString value("unchanged");
        EXPECT_EQ(line.IsSwitchPresent('f', value, c.stripQuotes), c.found) << c.text;
        EXPECT_STREQ(value.ToChar(), c.value) << c.text;
    }

    // The index form does accept all three prefixes but needs the letter alone, so from 0 it
    // passes over -fw at index 0 and finds /f at 1.
    const cJXCmdLine line("-fw /f \\F -f");
    EXPECT_EQ(line.GetIndexOfSwitch('f', 0), 1);
    EXPECT_EQ(line.GetIndexOfSwitch('f', 2), 2);
    EXPECT_EQ(line.GetIndexOfSwitch('F', 3), 3);
    EXPECT_EQ(line.GetIndexOfSwitch('f', 4), -1);
}

TEST(CmdLine, FindsWholeArgumentsAndSubstrings)
{
    const cJXCmdLine line("Alpha beta \"\" alphabet");
    struct Case
    {
        const char* s;
        bool caseSensitive;
        int32 whole;
        int32 part;
    };
    // Case-sensitive "alpha" misses "Alpha" and equals no whole argument, but is part of
    // "alphabet" at 3. The empty string equals only the empty argument at 2, yet is contained in
    // the very first one.
    const Case cases[] = {
        {"alpha", false, 0, 0}, {"alpha", true, -1, 3}, {"BETA", false, 1, 1},
        {"bet", true, -1, 1},   {"", true, 2, 0},       {"gamma", false, -1, -1},
    };
    for (const Case& c : cases)
    {
        const cJXString s(c.s);
        EXPECT_EQ(line.Find(s, c.caseSensitive), c.whole) << c.s;
        EXPECT_EQ(line.FindSubString(s, c.caseSensitive), c.part) << c.s;
    }
}

TEST(CmdLine, OutOfRangeIndexGivesEmptyText)
{
    const cJXCmdLine line("a b");
    // One before the start, one past the end and far beyond: each gives an empty string, not a
    // null pointer, so callers can use the result without a check.
    for (int32 index : {-1, 2, 1000})
    {
        EXPECT_STREQ(line.argv(index), "");
        EXPECT_EQ(line[index].Strlen(), 0u);
    }
    EXPECT_STREQ(line[1].ToChar(), "b");
}

TEST(CmdLine, InsertAndEraseRebuildTheText)
{
    cJXCmdLine line("a b c");
    // An argument with blanks gets quotes in the rebuilt text; otherwise it would split in two
    // when parsed again.
    EXPECT_TRUE(line.InsertArgument(cJXString("two words"), 1));
    EXPECT_EQ(Text(line), "a \"two words\" b c");
    // Insert positions outside the list are moved to its nearest end: 99 appends and -3 puts the
    // argument first.
    EXPECT_TRUE(line.InsertArgument(cJXString("end"), 99));
    EXPECT_TRUE(line.InsertArgument(cJXString("tab\there"), -3));
    EXPECT_EQ(Arguments(line), (std::vector<std::string>{"tab\there", "a", "two words", "b", "c", "end"}));
    EXPECT_EQ(Text(line), "\"tab\there\" a \"two words\" b c end");

    // Splitting the rebuilt text gives the arguments back.
    EXPECT_EQ(Arguments(cJXCmdLine(Text(line).c_str())), Arguments(line));

    // An index past the end erases the last argument, here "end". A negative one is refused, so
    // erasing is not the mirror image of inserting.
    EXPECT_TRUE(line.EraseArgument(10));
    EXPECT_TRUE(line.EraseArgument(0));
    EXPECT_EQ(Text(line), "a \"two words\" b c");
    EXPECT_FALSE(line.EraseArgument(-1));
    EXPECT_EQ(line.argc(), 4);

    cJXCmdLine empty("");
    EXPECT_FALSE(empty.EraseArgument(0));
    EXPECT_TRUE(empty.InsertArgument(cJXString("only"), 5));
    EXPECT_EQ(Text(empty), "only");
}

TEST(CmdLine, CopiesKeepTextAndArgumentsApart)
{
    cJXCmdLine original("  -a   \"b c\"  ");
    // The object lives on the stack, so this reference must stay held: the count goes to 1 here,
    // to 2 with the query and back to 1 with the release. Reaching zero would delete an object
    // that did not come from new.
    original.AddRef();
    // One copy is made through the interface and one from the class itself; both must carry over
    // the original spacing and not a rebuilt text.
    const cJXCmdLine fromInterface(static_cast<const cIHBCmdLine&>(original));
    const cJXCmdLine copy(original);
    for (const cJXCmdLine* line : {&fromInterface, &copy})
    {
        EXPECT_EQ(Text(*line), "  -a   \"b c\"  ");
        EXPECT_EQ(Arguments(*line), (std::vector<std::string>{"-a", "b c"}));
    }

    cJXCmdLine assigned("x");
    assigned = original;
    EXPECT_EQ(Arguments(assigned), Arguments(original));

    void* found = nullptr;
    EXPECT_TRUE(original.QueryInterface(cIHBCmdLine::kIID, &found));
    EXPECT_EQ(found, static_cast<cIHBCmdLine*>(&original));
    EXPECT_EQ(original.Release(), 1u);
    EXPECT_FALSE(original.QueryInterface(0x12345678, &found));
}
} // namespace
