#include "HBFrame/Jaxell/JaxellUnix/tests/TempFolder.h"
#include "HBFrame/Script/HBLua5/cHBLuaScriptServer.h"
#include "HBFrame/Script/HBLua5/cIHBLua5.h"
#include "HBFrame/Script/HBLua5/cIHBLua5Thread.h"

#include <string>

namespace
{
class ScriptServerTest : public TempFolder
{
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        mServer->AddRef();
    }
    void TearDown() override
    {
        mServer->Release();
        TempFolder::TearDown();
    }

    bool Run(const std::string& name, const char* arguments)
    {
        return mServer->RunScriptFile(JXPath(name), cJXString(arguments));
    }

    // The text of a global of the server's interpreter, "nil" when unset.
    std::string Global(const char* name)
    {
        cIHBLua5Thread& main = *mServer->GetInterpreter()->AsIHBLua5Thread();
        main.GetGlobalTable();
        main.PushString(name);
        main.GetTable(-2);
        const char* text = main.IsString(-1) ? main.ToString(-1) : "nil";
        std::string value(text);
        main.Pop(2);
        return value;
    }

    cHBLuaScriptServer* mServer = new cHBLuaScriptServer;
};

TEST_F(ScriptServerTest, RunsAFileWithItsArgumentTextOnlyWhileRunning)
{
    WriteBytes("test script.lua", "seen = (seen or '') .. '[' .. ... .. ']'\n");
    EXPECT_FALSE(Run("test script.lua", "before start"));

    ASSERT_TRUE(mServer->Init());
    EXPECT_TRUE(Run("test script.lua", "-fast 3"));
    EXPECT_TRUE(Run("test script.lua", ""));
    EXPECT_EQ(Global("seen"), "[-fast 3][]");

    mServer->Shutdown();
    EXPECT_EQ(mServer->GetInterpreter(), nullptr);
    EXPECT_FALSE(Run("test script.lua", "after shutdown"));
}

TEST_F(ScriptServerTest, MissingBrokenAndFailingScriptsAnswerFalseAndLeaveTheStackAlone)
{
    ASSERT_TRUE(mServer->Init());
    WriteBytes("broken.lua", "this is not lua");
    WriteBytes("failing.lua", "error('stop')");
    for (const char* name : {"absent.lua", "broken.lua", "failing.lua"})
    {
        EXPECT_FALSE(Run(name, "x")) << name;
        EXPECT_EQ(mServer->GetInterpreter()->AsIHBLua5Thread()->GetTop(), 0) << name;
    }
}
} // namespace
