#include "HBFrame/Script/HBLua5/tests/LuaFixture.h"

#include <string>
#include <vector>

using Compatibility = LuaFixture;

TEST_F(Compatibility, TagsAreMetatablesWithTheLua4Events)
{
    Open();
    ExpectResults({
        {"return tag(1), tag('s'), tag({}), tag(settag({}, 5))", "-1,-1,-1,5"},
        {"return tag(settag(7, 5)), globals() == _G", "-1,true"},
        {R"(local f = function() end
            settagmethod(7, 'gettable', f)
            return gettagmethod(7, 'index') == f, gettagmethod(7, 'lt'), gettagmethod(99, 'index'))",
         "true,nil,nil"},
        {R"(local first, second = function() end, function() end
            settagmethod(10, 'add', first)
            return settagmethod(10, 'add', second) == first, (pcall(settagmethod, 10, 'bogus', first)))",
         "true,false"},
        {R"(local t = settag({}, 12)
            settagmethod(12, 'index', function(_, key) return key .. '!' end)
            return t.x)",
         "x!"},
        {R"(settagmethod(8, 'add', function() return 'added' end)
            local target = settag({}, 9)
            return copytagmethods(9, 8), tag(target), target + 1)",
         "9,9,added"},
    });
}

TEST_F(Compatibility, TheHostTagOperationsGoThroughTheScriptFunctions)
{
    Open();
    const int tag = Main().NewTag();
    ASSERT_GT(tag, 0);
    Main().PushNewTable();
    EXPECT_EQ(Main().SetTag(tag), 0);
    EXPECT_EQ(Main().Tag(-1), tag);
    Main().SetTop(0);

    Main().PushString("method");
    Main().SetTagMethod(tag, "concat");
    EXPECT_EQ(Main().GetTop(), 0);
    Main().GetTagMethod(tag, "concat");
    EXPECT_STREQ(Main().ToString(-1), "method");
    const int clone = Main().CloneTag(tag);
    EXPECT_GT(clone, tag);
    Main().GetTagMethod(clone, "concat");
    EXPECT_STREQ(Main().ToString(-1), "method");
    Main().SetTop(0);

    int value = 0;
    EXPECT_EQ(Main().PushUserTag(&value, tag), 0);
    EXPECT_EQ(Main().ToUserTag(-1), &value);
    EXPECT_EQ(Main().Tag(-1), tag);
    Main().PushLightUserData(&value);
    EXPECT_EQ(Main().ToUserTag(-1), nullptr) << "only a tagged userdata holds a pointer";
    Main().PushNumber(1);
    EXPECT_EQ(Main().Tag(-1), -1);
}

TEST_F(Compatibility, EveryInterpreterDrawsFromTheOneTagCounter)
{
    Open();
    cHBLua5* other = new cHBLua5;
    other->AddRef();
    ASSERT_TRUE(other->Open(kAllLibraries));
    const int first = Main().NewTag();
    const int second = other->AsIHBLua5Thread()->NewTag();
    EXPECT_EQ(second, first + 1);
    other->Close();
    other->Release();
}

TEST_F(Compatibility, TheOldNamesStandForTheLibraries)
{
    Open();
    ExpectResults({
        {"return sin(90), cos(0), floor(atan2(1, 1) + 0.5), PI == math.pi", "1,1,45,true"},
        {"return strlen('abc'), strupper('a'), getn({1, 2, 3}), mod(7, 3), abs(-2)", "3,A,3,1,2"},
        {"return dostring('return 5'), dostring('error()'), dostring('return +')", "5,nil"},
        {"setglobal('g', 4) return getglobal('g'), _INPUT == io.stdin", "4,true"},
        {"return select(2, pcall(setlinehook)):find(\"`setlinehook' is deprecated\", 1, true) ~= nil",
         "true"},
    });
}

TEST_F(Compatibility, WithoutTheLibrariesItNeedsTheLayerAddsNoFunctions)
{
    Open(kAllLibraries & ~cIHBLua5::kOpenTable);
    EXPECT_EQ(Run("return tag, settag, settagmethod, gettagmethod, newtag, copytagmethods, globals"),
              "nil,nil,nil,nil,nil,nil,nil");
    ASSERT_FALSE(sReports.empty());
    EXPECT_EQ(sReports[0].mStatus, cIHBLua5Thread::kErrorRun);
}

TEST_F(Compatibility, ScriptsCanNeitherStartProgramsNorExit)
{
    Open();
    const char* unsafe = "return os.execute, os.exit, io.popen, execute, exit, os.remove, os.rename, remove, "
                         "rename, require, package, loadlib";
    EXPECT_EQ(Run(unsafe), "nil,nil,nil,nil,nil,nil,nil,nil,nil,nil,nil,nil");

    // Developer sessions may remove and rename files, nothing more.
    mLua->Close();
    Open(kAllLibraries | cIHBLua5::kOpenDeveloperFileFunctions);
    EXPECT_EQ(
        Run("return os.execute, exit, io.popen, os.remove ~= nil, os.rename ~= nil, remove == os.remove, "
            "rename == os.rename"),
        "nil,nil,nil,true,true,true,true");
}
