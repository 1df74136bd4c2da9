#pragma once
#include "HBFrame/Script/HBLua5/cHBLua5.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// An interpreter opened with every library and a reporter that records
// what it hears. Scripts run on the main thread; their results come back
// as text.
template <class tInterpreter> class cLuaFixture : public ::testing::Test
{
protected:
    static constexpr int kAllLibraries = 0x7E;

    struct cReport
    {
        int mThreadID;
        int mStatus;
        std::string mMessage;
    };

    cLuaFixture() { mLua->AddRef(); }
    ~cLuaFixture() override
    {
        mLua->Close();
        mLua->Release();
        sReports.clear();
    }

    void Open(int flags = kAllLibraries)
    {
        mLua->SetErrorReporter(&Record, false);
        ASSERT_TRUE(mLua->Open(flags));
    }

    cIHBLua5Thread& Main() { return *mLua->AsIHBLua5Thread(); }

    // A chunk and the results that Run should give for it.
    struct cScriptCase
    {
        const char* mScript;
        const char* mResults;
    };

    // The cases run in order on the one interpreter.
    void ExpectResults(const std::vector<cScriptCase>& cases)
    {
        for (const cScriptCase& c : cases)
            EXPECT_EQ(Run(c.mScript), c.mResults) << c.mScript;
    }

    // Runs the chunk and gives its results as "tostring" texts joined by
    // commas, or "error <status>" when it failed; the stack is emptied.
    std::string Run(const std::string& script)
    {
        Main().SetTop(0);
        const int status = Main().DoString(script.c_str());
        std::string results = status == 0 ? "" : "error " + std::to_string(status);
        for (int i = 1; i <= Main().GetTop(); ++i)
            results += (i > 1 ? "," : "") + Text(i);
        Main().SetTop(0);
        return results;
    }

    // Makes function a C closure over the upvalues that push leaves on the
    // stack (as a damaged closure would hold them), calls it under pcall
    // and gives pcall's results.
    template <class tPush> std::string CallClosure(tHBLua5CFunction function, tPush push)
    {
        Main().SetTop(0);
        push(Main());
        Main().PushCClosure(function, Main().GetTop());
        Main().SetGlobal("closure_under_test");
        return Run("return pcall(closure_under_test)");
    }
    // What a closure answers when its upvalue n is not what it made.
    static std::string ReplacedUpvalueError(int n)
    {
        return "false,upvalue " + std::to_string(n) + " of this function was replaced";
    }

    // The value at index as "tostring" gives it.
    std::string Text(int index)
    {
        Main().GetGlobal("tostring");
        Main().PushValue(index);
        Main().Call(1, 1);
        std::string text = Main().ToString(-1);
        Main().Pop(1);
        return text;
    }

    static void Record(cIHBLua5Thread* thread, int status, const char* message)
    {
        sReports.push_back({thread ? thread->GetID() : -2, status, message});
    }

    static inline std::vector<cReport> sReports;
    tInterpreter* mLua = new tInterpreter;
};

using LuaFixture = cLuaFixture<cHBLua5>;
