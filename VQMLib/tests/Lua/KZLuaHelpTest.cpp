/*
 * Tests the helpers between the game and its Lua scripts: reading tables into C++ values, walking
 * tables, and running or replacing scripts kept as resources. The fixture opens an interpreter,
 * registers the script functions and leaves the table "t" at stack index 1, which most reads refer
 * to. Script errors are collected in sReports. Stack positions carry over between the steps of a
 * test, so the checks of GetTop also guard the steps after them.
 */
#include "VQMLib/Lua/KZLuaHelp.h"
#include "HBFrame/Script/HBLua5/HBLua5ScriptLength.h"
#include "HBFrame/Script/HBLua5/tests/LuaFixture.h"
#include "KZLua/cKZLua.h"
#include "VQMLib/Lua/KZLuaTableRef.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Lua/ScriptResources.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
constexpr uint32 kGroup = 0x4A5E8F3F;
// The smallest int32, expected when a number does not fit the signed range or is no number at all.
constexpr int32 kOut = int32(0x80000000u);

// A script is stored under the hash of its name, so tests and helpers meet at the same key only if
// the name is spelled alike.
cHBPersistResourceKey ScriptKey(uint32 group, const char* name)
{
    return {KZLuaHelp::kScriptResourceType, group, VQMGetResourceIDFromString(name)};
}

// The game's interpreter with the helpers' script functions, a resource
// manager of scripts, and the table "t" at stack index 1.
class LuaHelp : public cLuaFixture<cKZLua>
{
protected:
    // The interpreter must be open before functions are registered. The stack is emptied after the
    // setup script, so that "t" lands at index 1.
    LuaHelp()
    {
        mResources->AddRef();
        WL::spRM = mResources;
        Open();
        mLua->Register(&KZLuaHelp::LUAExtension_print, "print");
        mLua->Register(&KZLuaHelp::LUAExtension_dofile_from_resource, "_dofile_from_resource");
        // The values sit at the edges of the conversions: neg is below the unsigned range, big is
        // above the signed one, nan is neither, and range has one element more than a range needs.
        mLua->DoString("t = {name = 'abc', n = 2.7, neg = -1, big = 3e9, nan = 0/0, flag = false, one = 1, "
                       "sub = {}, list = {5}, range = {1, 9, 20}, lone = 3.6, empty = {}}");
        mLua->SetTop(0);
        mLua->GetGlobal("t");
    }
    ~LuaHelp() override
    {
        WL::spRM = nullptr;
        mResources->Release();
    }

    cIKZLua* Lua() { return mLua; }

    cScriptResources* mResources = new cScriptResources;
};

struct FieldCase
{
    const char* mName;
    bool mRead;
    // A double holds each expected int32 and uint32 exactly, so both tables of cases can share the
    // type.
    double mValue;
};
} // namespace

TEST_F(LuaHelp, FieldsReadAsTextNumbersAndTruthValues)
{
    cJXString text("old");
    EXPECT_TRUE(KZLuaHelp::ReadTableField(Lua(), "name", text, 1));
    EXPECT_STREQ(text.ToChar(), "abc");
    EXPECT_TRUE(KZLuaHelp::ReadTableField(Lua(), "n", text, 1));
    EXPECT_STREQ(text.ToChar(), "2.7");
    EXPECT_FALSE(KZLuaHelp::ReadTableField(Lua(), "missing", text, 1));
    // A missing field empties the text instead of keeping the earlier one.
    EXPECT_STREQ(text.ToChar(), "");
    EXPECT_FALSE(KZLuaHelp::ReadTableField(Lua(), "sub", text, 1)) << "a table has no text";

    // Conversions test their range first.
    const FieldCase unsignedCases[] = {{"neg", true, 0xFFFFFFFF}, {"nan", true, 0}, {"missing", false, 0}};
    for (const FieldCase& c : unsignedCases)
    {
        // Starts at 7, so the 0 expected for a missing field shows that the output is written even
        // when the read fails.
        uint32 value = 7;
        EXPECT_EQ(KZLuaHelp::ReadTableField(Lua(), c.mName, value, 1), c.mRead) << c.mName;
        EXPECT_EQ(value, uint32(c.mValue)) << c.mName;
    }
    // 2.7 is cut to 2. 3e9 is above 2147483647 and gives kOut, as does the value that is no
    // number.
    const FieldCase signedCases[] = {
        {"n", true, 2}, {"big", true, kOut}, {"nan", true, kOut}, {"missing", false, 0}};
    for (const FieldCase& c : signedCases)
    {
        int32 value = 7;
        EXPECT_EQ(KZLuaHelp::ReadTableField(Lua(), c.mName, value, 1), c.mRead) << c.mName;
        EXPECT_EQ(value, int32(c.mValue)) << c.mName;
    }
    float number = 1;
    EXPECT_TRUE(KZLuaHelp::ReadTableField(Lua(), "n", number, 1));
    EXPECT_EQ(number, 2.7f);

    bool flag = true;
    EXPECT_TRUE(KZLuaHelp::ReadTableField(Lua(), "flag", flag, 1));
    EXPECT_FALSE(flag);
    // Set again so that the false below comes from the failed read and not from the one before.
    flag = true;
    EXPECT_FALSE(KZLuaHelp::ReadTableField(Lua(), "one", flag, 1)) << "1 is no boolean";
    EXPECT_FALSE(flag);

    // What is not a table reads like a missing field, without a script error.
    Lua()->PushNumber(5);
    EXPECT_FALSE(KZLuaHelp::ReadTableField(Lua(), "name", number, -2)) << "-2 counts the pushed name";
    // The name is pushed before the index is used. With "t" at 1, the number 5 at 2 and the name
    // at 3, -2 means the number and -3 the table.
    EXPECT_TRUE(KZLuaHelp::ReadTableField(Lua(), "n", number, -3));
    EXPECT_EQ(Lua()->GetTop(), 2);
    EXPECT_TRUE(sReports.empty());

    // Lookups go through metamethods, whose errors are reported instead of
    // ending the process.
    mLua->DoString("setmetatable(t, {__index = function(_, key) if key == 'inherited' then return 'yes' end "
                   "error('undeclared ' .. key) end}) "
                   "setmetatable(_G, {__index = function(_, key) error('undeclared global ' .. key) end})");
    EXPECT_TRUE(KZLuaHelp::ReadTableField(Lua(), "inherited", text, 1));
    EXPECT_STREQ(text.ToChar(), "yes");
    EXPECT_FALSE(KZLuaHelp::ReadTableField(Lua(), "undeclared", text, 1));
    EXPECT_FALSE(KZLuaHelp::GetGlobal(Lua(), "nowhere"));
    // One report each for the undeclared field and the undeclared global; the inherited field was
    // answered without an error.
    EXPECT_EQ(sReports.size(), 2u);
    EXPECT_EQ(Lua()->GetTop(), 2);
}

TEST_F(LuaHelp, ArraysRoundInsideTablesAndTruncateAlone)
{
    // The returned 2.7 stays at stack index 2 and is read as a lone number further down; the
    // tables are pushed above it.
    mLua->DoString("holes = {1, nil, 3} reals = {2.7, -1.5} return 2.7");
    // Four elements for a table of three: the vector shrinks to the table's length, and the old 9
    // shows where nil was skipped.
    std::vector<float> floats{9, 9, 9, 9};
    Lua()->GetGlobal("holes");
    EXPECT_TRUE(KZLuaHelp::ReadTableAsArray(Lua(), floats, -1));
    EXPECT_EQ(floats, (std::vector<float>{1, 9, 3})) << "a nil element keeps its value";

    std::vector<int32> integers;
    Lua()->GetGlobal("reals");
    EXPECT_TRUE(KZLuaHelp::ReadTableAsArray(Lua(), integers, -1));
    // Signed integers from a table are rounded: 2.7 to 3 and -1.5 to -2.
    EXPECT_EQ(integers, (std::vector<int32>{3, -2}));
    EXPECT_TRUE(KZLuaHelp::ReadTableAsArray(Lua(), integers, 2));
    EXPECT_EQ(integers, (std::vector<int32>{2})) << "the lone number 2.7";
    std::vector<uint32> words;
    EXPECT_TRUE(KZLuaHelp::ReadTableAsArray(Lua(), words, -1));
    // Unsigned values from the same table are cut instead: 2.7 to 2, and -1.5 to -1, which wraps
    // to 0xFFFFFFFF.
    EXPECT_EQ(words, (std::vector<uint32>{2, 0xFFFFFFFF}));

    std::vector<cJXString> texts{cJXString("kept")};
    KZLuaHelp::GetField(Lua(), "empty", 1);
    // An empty table counts as nothing read, and the vector keeps its old contents.
    EXPECT_FALSE(KZLuaHelp::ReadTableAsArray(Lua(), texts, -1));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_STREQ(texts[0].ToChar(), "kept");

    // However long a script says a table is, only a sane length is read.
    mLua->DoString("getn = function() return 1e9 end");
    // Index 3 is the "holes" table, which was read without trouble above. Replacing the global
    // getn changes the length the helper sees, and 1e9 is refused before the vector grows.
    EXPECT_FALSE(KZLuaHelp::ReadTableAsArray(Lua(), floats, 3));
}

// A range takes its ends from the first two elements. A single element or a lone number serves as
// both ends, and further elements are ignored.
TEST_F(LuaHelp, RangesListsAndMaps)
{
    std::pair<int32, int32> integers;
    EXPECT_TRUE(KZLuaHelp::ReadTableRange(Lua(), "list", integers, 1));
    EXPECT_EQ(integers, std::make_pair(5, 5));
    EXPECT_TRUE(KZLuaHelp::ReadTableRange(Lua(), "range", integers, 1));
    EXPECT_EQ(integers, std::make_pair(1, 9));
    EXPECT_TRUE(KZLuaHelp::ReadTableRange(Lua(), "lone", integers, 1));
    // 3.6 is rounded to 4 for integers, while the float range below keeps it.
    EXPECT_EQ(integers, std::make_pair(4, 4));
    std::pair<float, float> floats;
    EXPECT_TRUE(KZLuaHelp::ReadTableRange(Lua(), "lone", floats, 1));
    EXPECT_EQ(floats, std::make_pair(3.6f, 3.6f));
    EXPECT_FALSE(KZLuaHelp::ReadTableRange(Lua(), "missing", floats, 1));
    EXPECT_FALSE(KZLuaHelp::ReadTableRange(Lua(), "empty", floats, 1));
    EXPECT_EQ(Lua()->GetTop(), 1);

    // The list lands at index 2 and the map at index 3, on top of "t".
    mLua->DoString("return {'a', 'b', {}}, {a = 1.6, [10] = 2, [{}] = 3}");
    std::list<cJXString> texts;
    EXPECT_TRUE(KZLuaHelp::ReadTableAsList(Lua(), texts, 2));
    // The table inside the list has no text and is left out, without failing the read.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_STREQ(texts.back().ToChar(), "b");
    std::map<std::string, int32> map;
    EXPECT_TRUE(KZLuaHelp::ReadTableAsMap(Lua(), map, -1));
    // Number keys become text, so 10 is found as "10", and 1.6 is rounded to 2. The entry whose
    // key is a table is dropped.
    EXPECT_EQ(map, (std::map<std::string, int32>{{"a", 2}, {"10", 2}}));
    EXPECT_FALSE(KZLuaHelp::ReadTableAsMap(Lua(), map, 1000)) << "nothing there";
}

// A table ref pushes the global it names and leaves it on the stack when it goes out of scope, so
// popping it is up to the user.
TEST_F(LuaHelp, TableRefsWalkEveryPair)
{
    mLua->DoString("pairs2 = {x = 1, y = 2} notable = 5");
    mLua->SetTop(0);
    int count = 0;
    {
        KZLuaTableRef ref(Lua(), "pairs2");
        EXPECT_EQ(ref.GetIndex(), 1);
        // begin is false for an empty table, so the body runs only when there is a pair to look
        // at.
        for (bool more = ref.begin(); more; more = ref.next())
            ++count;
        EXPECT_TRUE(ref.IsDone());
    }
    EXPECT_EQ(count, 2);
    EXPECT_EQ(Lua()->GetTop(), 1) << "the table stays for the user to pop";
    Lua()->Pop(1);

    // A global that is no table is taken off the stack again and gives index -1, on which begin
    // finds nothing.
    KZLuaTableRef none(Lua(), "notable");
    EXPECT_EQ(none.GetIndex(), -1);
    EXPECT_FALSE(none.begin());
    EXPECT_EQ(Lua()->GetTop(), 0);

    Lua()->NewTable();
    KZLuaTableRef empty(Lua(), -1);
    // The relative index is turned into an absolute one, because -1 would mean another value as
    // soon as the walk pushes a key.
    EXPECT_EQ(empty.GetIndex(), 1);
    EXPECT_FALSE(empty.begin());
}

// The results tell three outcomes apart: 0 for a script that ran or was empty, 1 for an error
// while running, 2 for one that is absent or too long.
TEST_F(LuaHelp, ResourceScriptsRunByKeyOrByFileName)
{
    EXPECT_EQ(KZLuaHelp::LoadResourceScript(Lua(), ScriptKey(kGroup, "absent"), "absent"), 2);
    mResources->AddScript(ScriptKey(kGroup, "empty"), "");
    EXPECT_EQ(KZLuaHelp::LoadResourceScript(Lua(), ScriptKey(kGroup, "empty"), "empty"), 0);
    mResources->AddScript(ScriptKey(kGroup, "Setup"), "setup_ran = true return 1, 2");
    const int top = Lua()->GetTop();
    // Folder and extension are stripped before hashing, so "scripts/Setup.lua" finds the script
    // stored as "Setup".
    EXPECT_EQ(KZLuaHelp::LoadResourceScript(Lua(), kGroup, cJXString("scripts/Setup.lua")), 0);
    EXPECT_EQ(Lua()->GetTop(), top) << "the results are dropped";
    EXPECT_EQ(Run("return setup_ran"), "true");

    mResources->AddScript(ScriptKey(kGroup, "Broken"), "error('no')");
    EXPECT_EQ(KZLuaHelp::LoadResourceScript(Lua(), kGroup, cJXString("Broken.lua")), 1);
    ASSERT_EQ(sReports.size(), 1u);
    EXPECT_EQ(sReports[0].mMessage.rfind("[string \"Broken\"]:1:", 0), 0u)
        << "the file name is the chunk name";

    // Over the limit nothing runs, not even the beginning.
    mResources->AddScript(ScriptKey(kGroup, "Huge"),
                          "huge_ran = true --" + std::string(kHBLua5MaxScriptBytes - 17, 'x'));
    // The text before the filler is 18 bytes long, so the script has one byte more than the limit.
    EXPECT_EQ(KZLuaHelp::LoadResourceScript(Lua(), kGroup, cJXString("Huge.lua")), 2);
    EXPECT_EQ(Run("return huge_ran"), "nil");
    mResources->AddScript(ScriptKey(kGroup, "Largest"),
                          "largest_ran = true --" + std::string(kHBLua5MaxScriptBytes - 21, 'x'));
    // Here the text before the filler is 21 bytes long, so the script is exactly as long as the
    // limit and still runs.
    EXPECT_EQ(KZLuaHelp::LoadResourceScript(Lua(), kGroup, cJXString("Largest.lua")), 0);
    EXPECT_EQ(Run("return largest_ran"), "true");

    // Letter case is part of the name.
    EXPECT_NE(VQMGetResourceIDFromString("Setup"), VQMGetResourceIDFromString("setup"));
    EXPECT_EQ(VQMGetResourceIDFromString(""), 0xFFB704CEu);
}

TEST_F(LuaHelp, PrintShowsNothingButWantsTexts)
{
    EXPECT_EQ(Run("print(1, 'two', nil, {}) return 'printed'"), "printed");
    // pcall catches the error raised for a __tostring that returns a table, so its message can be
    // compared.
    EXPECT_EQ(
        Run("local ok, message = pcall(print, setmetatable({}, {__tostring = function() return {} end})) "
            "return message"),
        "`tostring' must return a string to `print'");
}

// The number is read as hexadecimal, with or without quotes, and letter case in the header does
// not matter. The header must stand at the very start, and 14 bytes of header plus 10 of filler
// just reach the minimum of 24.
TEST(PackageHeaders, AScriptNeedsItsHeaderAndEnoughText)
{
    // Lifts the short headers over the minimum length, so that these cases are decided by the
    // header alone.
    const std::string padding(40, ' ');
    struct Case
    {
        std::string mText;
        uint32 mPackage;
    } cases[] = {
        {"--#-package:1#" + std::string(10, 'x'), 1}, // 24 bytes
        {"--#-package:1#" + std::string(9, 'x'), 0},  // 23 bytes: too short
        {"--#-package:0#" + padding, 0},              // package 0 is none
        {"--#-package:a0000001 -other#" + padding, 0xA0000001},
        {"--#-PACKAGE:\"10\"" + padding, 0x10}, // to the end of the text examined
        {"--#-packages:1#" + padding, 0},
        {"-- #-package:1#" + padding, 0},
        {"--#-package:1" + std::string(600, ' ') + "#", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KZLuaHelp::GetPackageNumber(c.mText.data(), uint32(c.mText.size())), c.mPackage) << c.mText;
    // A null text gives 0 even with a length beside it, so it is not read.
    EXPECT_EQ(KZLuaHelp::GetPackageNumber(nullptr, 100), 0u);
}

// Numbers are compared as signed, so 0x80000000 runs before 2. Only one script runs for each
// number, scripts without a header are skipped, and the result counts the scripts that failed.
TEST_F(LuaHelp, PackageScriptsRunInSignedOrderTheRequestedFirst)
{
    // Each script notes its name; one of them fails.
    const auto add = [&](const char* name, const char* header, const char* body = "")
    {
        // The name is added to "ran" before the body runs, so a failing script appears in the
        // order too.
        mResources->AddScript(ScriptKey(kGroup, name),
                              std::string(header) + "\nran = (ran or '') .. '" + name + " ' " + body);
    };
    add("second", "--#-package:2#           ");
    add("tenth", "--#-package:10#          ");
    add("tenth_again", "--#-package:10#          ");
    add("negative", "--#-package:80000000#    ");
    add("plain", "-- no header at all       ");
    add("failing", "--#-package:20#          ", "error('failed')");
    // Would overwrite the whole list of names if scripts of another group were run.
    mResources->AddScript(ScriptKey(kGroup + 1, "other_group"), "--#-package:1#           \nran = 'wrong'");

    EXPECT_EQ(KZLuaHelp::LoadPackageScripts(Lua(), kGroup, 0x10), 1u);
    // 0x10 was asked for, so "tenth" comes first and is not run again in its place after "second".
    // The group is still in its global afterwards.
    EXPECT_EQ(Run("return ran, current_resource_group_id_ca636e36"),
              "tenth negative second failing ," + std::to_string(kGroup));
    // The interpreter keeps its globals between the two loads, so the names have to be cleared.
    Run("ran = nil");
    EXPECT_EQ(KZLuaHelp::LoadPackageScripts(Lua(), kGroup, 0x99), 1u)
        << "an unknown request runs nothing first";
    EXPECT_EQ(Run("return ran"), "negative second tenth failing ");
}

TEST_F(LuaHelp, ScriptsLoadOtherScriptsOfTheirGroupByName)
{
    // A group above 0x7FFFFFFF must come back whole from its global.
    constexpr uint32 kHighGroup = 0xCA000001;
    // Has no package header, so the package loader passes it by and it can only run through the
    // call in "main".
    mResources->AddScript(ScriptKey(kHighGroup, "helper"), "helper_ran = true");
    mResources->AddScript(
        ScriptKey(kHighGroup, "main"),
        "--#-package:1#           \nresults = {_dofile_from_resource('helper.lua'), "
        "_dofile_from_resource(5), _dofile_from_resource('absent'), _dofile_from_resource()}");
    EXPECT_EQ(KZLuaHelp::LoadPackageScripts(Lua(), kHighGroup, 0), 0u);
    // A script that ran gives 0. A number, an absent name and a missing argument each give nil and
    // do not stop the calling script.
    EXPECT_EQ(Run("return helper_ran, results[1], results[2], results[3], results[4]"), "true,0,nil,nil,nil");
    // A coroutine has a Lua stack of its own, so the function must work on the state that called
    // it. The leading true comes from resume.
    EXPECT_EQ(Run("return coroutine.resume(coroutine.create(function() return "
                  "_dofile_from_resource('helper') end))"),
              "true,0")
        << "from a coroutine too";
}

TEST_F(LuaHelp, LooseFilesReplaceOnlyScriptsThatExist)
{
    // The process number in the name keeps test runs at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kzluahelp_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before the folder is read.
    const auto write = [&](const char* name, const std::string& text)
    { std::ofstream(folder / name) << text; };
    write("known.lua", "replaced = true");
    write("unknown.lua", "never = true");
    write("empty.lua", "");
    write("notes.txt", "not a script");
    mResources->AddScript(ScriptKey(kGroup, "known"), "original = true");
    mResources->AddScript(ScriptKey(kGroup, "empty"), "kept = true");

    // Only "known" counts: "unknown" has no resource to replace, the empty file leaves its script
    // alone, and notes.txt has another extension.
    EXPECT_EQ(KZLuaHelp::UpdateResourcesFromDirectory(kGroup, cJXString(folder.c_str())), 1u);
    EXPECT_EQ(mResources->TextOf(ScriptKey(kGroup, "known")), "replaced = true");
    EXPECT_EQ(mResources->TextOf(ScriptKey(kGroup, "empty")), "kept = true");
    EXPECT_EQ(mResources->TextOf(ScriptKey(kGroup, "unknown")), "");
    // A folder that does not exist gives 0 instead of an exception.
    EXPECT_EQ(KZLuaHelp::UpdateResourcesFromDirectory(kGroup, cJXString("/nonexistent/folder")), 0u);
    std::filesystem::remove_all(folder);
}
