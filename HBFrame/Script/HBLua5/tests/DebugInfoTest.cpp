#include "HBFrame/Script/HBLua5/cHBLua5DebugInfo.h"
#include "HBFrame/Script/HBLua5/tests/LuaFixture.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
constexpr const char* kDebugWalkScript = "local count = 3\n"
                                         "local function inner(a)\n"
                                         "  local t = {}\n"
                                         "  coroutine.yield(count)\n"
                                         "end\n"
                                         "inner(5)\n";

std::string DebugText(const cJXString& text)
{
    return std::string(text.Data(), text.Strlen());
}

// Each variable as "class type name=value".
std::vector<std::string> DescribeVariables(const std::list<cHBLua5DebugInfo::VariableData>& variables)
{
    std::vector<std::string> described;
    for (const cHBLua5DebugInfo::VariableData& variable : variables)
    {
        cJXString variableClass, type, value;
        cHBLua5DebugInfo::ConvertToString(variable.mClass, variableClass);
        cHBLua5DebugInfo::ConvertToString(variable.mType, type);
        cJXVariant copy(variable.mValue);
        cJXVariant::ConvertToString(copy, value);
        described.push_back(DebugText(variableClass) + " " + DebugText(type) + " " +
                            DebugText(variable.mName) + "=" + DebugText(value));
    }
    return described;
}

class DebugInfo : public LuaFixture
{
protected:
    DebugInfo()
    {
        Open();
        Main().LoadBuffer(kDebugWalkScript, std::strlen(kDebugWalkScript), "@scripts/walk.lua");
        mID = mLua->CreateThread(&mThread, cIHBLua5::kThreadKeep, cIHBLua5::kDefaultThreadClassID);
    }
    ~DebugInfo() override
    {
        if (mThread)
            mThread->Release();
    }

    int mID = -1;
    cIHBLua5Thread* mThread = nullptr;
};

TEST_F(DebugInfo, AThreadNeverStartedHasNoCallStackAndNoScriptName)
{
    ASSERT_GT(mID, 0);
    cJXString name("unchanged");
    int line = -7;
    std::list<cHBLua5DebugInfo::CallStackEntry> stack(1);
    EXPECT_FALSE(cHBLua5DebugInfo::GetCurrentScriptNameAndLine(mThread, 0, name, line));
    EXPECT_FALSE(cHBLua5DebugInfo::GetCallStackEntryList(mThread, stack));
    EXPECT_TRUE(stack.empty());
    EXPECT_EQ(DebugText(name), "unchanged");
    EXPECT_EQ(line, -7);
}

TEST_F(DebugInfo, ASuspendedThreadShowsWhereItStandsAndItsVariables)
{
    ASSERT_TRUE(mLua->ResumeThread(mID, 0, nullptr));

    std::list<cHBLua5DebugInfo::CallStackEntry> stack;
    ASSERT_TRUE(cHBLua5DebugInfo::GetCallStackEntryList(mThread, stack));
    std::vector<std::string> levels;
    for (const cHBLua5DebugInfo::CallStackEntry& entry : stack)
        levels.push_back(DebugText(entry.mScriptName) + ":" + std::to_string(entry.mCurrentLine) + " " +
                         DebugText(entry.mFunctionName) + "@" + std::to_string(entry.mLineDefined));
    EXPECT_EQ(levels, (std::vector<std::string>{"=[C]:-1 yield@-1", "@scripts/walk.lua:4 inner@2",
                                                "@scripts/walk.lua:6 @0"}));
    EXPECT_FALSE(cHBLua5DebugInfo::IsScriptNameLocal(stack.front().mScriptName));
    EXPECT_TRUE(cHBLua5DebugInfo::IsScriptNameLocal(stack.back().mScriptName));

    cJXString name;
    int line = 0;
    ASSERT_TRUE(cHBLua5DebugInfo::GetCurrentScriptNameAndLine(mThread, 1, name, line));
    EXPECT_EQ(DebugText(name), "scripts/walk.lua");
    EXPECT_EQ(line, 4);

    const int top = mThread->GetTop();
    std::list<cHBLua5DebugInfo::VariableData> variables;
    EXPECT_FALSE(cHBLua5DebugInfo::GetVariableDataList(
        mThread, 1, cHBLua5DebugInfo::kVariableLocal | cHBLua5DebugInfo::kVariableUpvalue, variables, true));
    EXPECT_EQ(DescribeVariables(variables),
              (std::vector<std::string>{"local number a=5", "local table t=", "Upvalue number count=3"}));
    cHBLua5DebugInfo::GetVariableDataList(mThread, 1, cHBLua5DebugInfo::kVariableUpvalue, variables, false);
    EXPECT_EQ(DescribeVariables(variables), (std::vector<std::string>{"Upvalue number count="}));
    cHBLua5DebugInfo::GetVariableDataList(mThread, 9, cHBLua5DebugInfo::kVariableLocal, variables, true);
    EXPECT_TRUE(variables.empty());
    EXPECT_EQ(mThread->GetTop(), top);
}

TEST(DebugInfoTexts, NameEveryClassAndTypeAndFallBackForOthers)
{
    const std::pair<int, const char*> classes[] = {
        {1, "local"}, {2, "global"}, {4, "Upvalue"}, {3, "<unknown>"}};
    for (const auto& [value, expected] : classes)
    {
        cJXString text;
        cHBLua5DebugInfo::ConvertToString(cHBLua5DebugInfo::VariableClass(value), text);
        EXPECT_EQ(DebugText(text), expected);
    }
    const std::pair<int, const char*> types[] = {{0, "nil"},    {2, "light user data"}, {7, "user data"},
                                                 {8, "thread"}, {-1, "<unknown>"},      {9, "<unknown>"}};
    for (const auto& [value, expected] : types)
    {
        cJXString text;
        cHBLua5DebugInfo::ConvertToString(cIHBLua5Thread::eType(value), text);
        EXPECT_EQ(DebugText(text), expected);
    }
}
} // namespace
