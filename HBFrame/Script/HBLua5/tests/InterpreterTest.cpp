#include "HBFrame/Script/HBLua5/tests/LuaFixture.h"

#include <cstring>

namespace
{
class Interpreter : public LuaFixture
{
};

// Pushes a function compiled from the text on the main thread.
void PushFunction(cIHBLua5Thread& thread, const char* text)
{
    ASSERT_EQ(thread.LoadStringA(text), 0);
}
} // namespace

TEST_F(Interpreter, OpensWithTheMainThreadRunningAsThreadZero)
{
    Open();
    EXPECT_FALSE(mLua->Open(kAllLibraries)) << "already open";
    EXPECT_EQ(Main().GetID(), 0);
    EXPECT_TRUE(Main().IsValid());
    EXPECT_EQ(mLua->GetThread(0), &Main());
    EXPECT_EQ(Main().Status(), cIHBLua5Thread::kStatusRunning);
    EXPECT_EQ(Run("return coroutine.id(), coroutine.status(), coroutine.status(1)"), "0,running,invalid");

    // Closing detaches the main thread; the interpreter can open again.
    mLua->Close();
    EXPECT_EQ(Main().GetID(), -1);
    EXPECT_FALSE(Main().IsValid());
    EXPECT_EQ(Main().Status(), cIHBLua5Thread::kStatusInvalid);
    Open();
    EXPECT_EQ(Main().GetID(), 0);
}

TEST_F(Interpreter, HostThreadsLiveUntilTheResumeThatEndsThemUnlessKept)
{
    Open();
    PushFunction(Main(), "local a = ... ; local b = coroutine.yield(a + 1) ; return b * 2");
    cIHBLua5Thread* kept = nullptr;
    ASSERT_EQ(mLua->CreateThread(&kept, cIHBLua5::kThreadKeep, cIHBLua5::kDefaultThreadClassID), 1);
    PushFunction(Main(), "return 'done'");
    EXPECT_EQ(mLua->CreateThread(nullptr, 0, cIHBLua5::kDefaultThreadClassID), 2);
    EXPECT_EQ(Main().GetTop(), 0) << "both functions were taken";

    EXPECT_EQ(kept->Status(), cIHBLua5Thread::kStatusSuspended);
    Main().PushNumber(4);
    int results = 0;
    ASSERT_TRUE(mLua->ResumeThread(1, 1, &results));
    ASSERT_EQ(results, 1);
    EXPECT_EQ(Main().ToNumber(-1), 5);
    Main().SetTop(0);
    Main().PushNumber(10);
    ASSERT_TRUE(mLua->ResumeThread(1, 1, &results));
    EXPECT_EQ(Text(1), "20");
    Main().SetTop(0);
    EXPECT_EQ(kept->Status(), cIHBLua5Thread::kStatusDead);
    EXPECT_TRUE(kept->IsValid());

    ASSERT_TRUE(mLua->ResumeThread(2, 0, nullptr));
    EXPECT_EQ(Main().GetTop(), 0) << "without a count the results are popped";
    EXPECT_EQ(mLua->GetThread(2), nullptr);
    EXPECT_EQ(Run("return coroutine.status(2)"), "invalid");

    // A dead thread cannot run again; destroying it frees its ID for good.
    EXPECT_FALSE(mLua->ResumeThread(1, 0, nullptr));
    EXPECT_EQ(sReports.back().mMessage, "cannot resume dead coroutine");
    EXPECT_TRUE(mLua->DestroyThread(1));
    EXPECT_FALSE(kept->IsValid());
    EXPECT_EQ(kept->Status(), cIHBLua5Thread::kStatusInvalid);
    kept->Release();
    PushFunction(Main(), "return");
    EXPECT_EQ(mLua->CreateThread(nullptr, 0, cIHBLua5::kDefaultThreadClassID), 3);
}

TEST_F(Interpreter, AFailedResumeIsReportedWithTheThread)
{
    Open();
    PushFunction(Main(), "error('broken', 0)");
    cIHBLua5Thread* thread = nullptr;
    ASSERT_EQ(mLua->CreateThread(&thread, 0, cIHBLua5::kDefaultThreadClassID), 1);
    int results = 0;
    EXPECT_FALSE(mLua->ResumeThread(1, 0, &results));
    EXPECT_EQ(results, 1);
    EXPECT_STREQ(Main().ToString(-1), "broken");
    ASSERT_EQ(sReports.size(), 1u);
    EXPECT_EQ(sReports[0].mStatus, cIHBLua5Thread::kErrorRun);
    EXPECT_EQ(sReports[0].mThreadID, -1) << "the thread object, detached by the failure";
    EXPECT_FALSE(thread->IsValid());
    thread->Release();

    EXPECT_FALSE(mLua->ResumeThread(7, 0, nullptr));
    EXPECT_EQ(sReports.back().mMessage, "Resuming Lua thread with invalid ID: 7.");
    EXPECT_EQ(sReports.back().mThreadID, -2) << "no thread object";
    EXPECT_FALSE(mLua->ResumeThread(0, 0, nullptr));
    EXPECT_EQ(sReports.back().mMessage, "Lua thread 0 is already running.");
}

TEST_F(Interpreter, ProtectedCallsUseTheTracebackOnlyWhenReporting)
{
    Open();
    PushFunction(Main(), "error('deep')");
    Main().PushNumber(1);
    Main().Insert(1);
    EXPECT_EQ(Main().CallProtected(0, 0, 0, false), cIHBLua5Thread::kErrorRun);
    ASSERT_EQ(sReports.size(), 1u);
    EXPECT_NE(sReports[0].mMessage.find("stack traceback"), std::string::npos);
    EXPECT_EQ(Main().GetTop(), 2) << "the handler was removed, the message kept";
    EXPECT_EQ(Main().ToNumber(1), 1);

    mLua->SetErrorReporter(nullptr, false);
    Main().SetTop(0);
    PushFunction(Main(), "error('deep')");
    EXPECT_EQ(Main().CallProtected(0, 0, 0, true), cIHBLua5Thread::kErrorRun);
    EXPECT_EQ(Main().GetTop(), 0);

    // Without the debug library there is no handler at all.
    mLua->Close();
    Open(0x2C);
    PushFunction(Main(), "error('plain', 0)");
    EXPECT_EQ(Main().CallProtected(0, 0, 0, true), cIHBLua5Thread::kErrorRun);
    EXPECT_EQ(sReports.back().mMessage, "plain");
    PushFunction(Main(), "error({})");
    EXPECT_EQ(Main().CallProtected(0, 0, 0, true), cIHBLua5Thread::kErrorRun);
    EXPECT_EQ(sReports.back().mMessage, "<unknown description>");
}

TEST_F(Interpreter, LoadsReportTheirStatusesAndRefuseByteCode)
{
    Open();
    EXPECT_EQ(Main().LoadStringA("return +"), cIHBLua5Thread::kErrorSyntax);
    EXPECT_EQ(sReports.size(), 1u);
    EXPECT_EQ(Main().GetTop(), 1) << "the message stays";
    EXPECT_EQ(Main().LoadFile("/nonexistent/script.lua"), cIHBLua5Thread::kErrorFile);
    EXPECT_NE(Main().ToString(-1), nullptr);
    Main().SetTop(0);

    // Running code: the results stay; errors reach the reporter through _ALERT.
    EXPECT_EQ(Run("return 1, 'two'"), "1,two");
    sReports.clear();
    EXPECT_EQ(Run("error('x', 0)"), "error 1");
    ASSERT_EQ(sReports.size(), 1u);
    EXPECT_EQ(sReports[0].mStatus, cIHBLua5Thread::kErrorRun);
    EXPECT_EQ(sReports[0].mMessage, "x");
    EXPECT_EQ(Main().DoBuffer("x = ", 4, "chunk"), cIHBLua5Thread::kErrorSyntax);

    // A precompiled chunk never loads, whichever way it comes.
    const char byteCode[] = "\x1bLua\x51\x00\x01\x04\x08\x04\x08\x00";
    EXPECT_EQ(Main().LoadBuffer(byteCode, sizeof byteCode - 1, "=bytes"), cIHBLua5Thread::kErrorSyntax);
    EXPECT_STREQ(Main().ToString(-1), "=bytes: precompiled chunks are not accepted");
    Run("dumped = string.dump(function() return 1 end)");
    EXPECT_EQ(Run("return loadstring(dumped, '=dumped')"),
              "nil,=dumped: precompiled chunks are not accepted");
    EXPECT_EQ(Run("local given return load(function() if not given then given = true return dumped end end)"),
              "nil,=(load): precompiled chunks are not accepted");
    EXPECT_EQ(Run("return loadstring('return 2')()"), "2");
}

TEST_F(Interpreter, ReportersCanBeDefaultOrNone)
{
    mLua->Open(kAllLibraries);
    EXPECT_EQ(mLua->GetErrorReporter(), &cHBLua5::default_error_reporter);
    mLua->SetErrorReporter(&Record, true);
    EXPECT_EQ(mLua->GetErrorReporter(), &Record);
    mLua->SetErrorReporter(nullptr, true);
    EXPECT_EQ(mLua->GetErrorReporter(), &cHBLua5::default_error_reporter);
    mLua->SetErrorReporter(nullptr, false);
    EXPECT_EQ(mLua->GetErrorReporter(), nullptr);

    cJXString report;
    cHBLua5::FormatErrorReport(&Main(), cIHBLua5Thread::kErrorSyntax, "bad", report);
    const std::string rule(91, '=');
    EXPECT_EQ(std::string(report.ToChar()),
              "HBLua5 script error !\n\n  Thread ID :\t0\n Error Type :\tSyntax\n\n" + rule + "\nbad\n" +
                  rule + "\n\n");
    cHBLua5::FormatErrorReport(nullptr, 9, "", report);
    EXPECT_NE(std::string(report.ToChar()).find("Thread ID :\tUnknown\n Error Type :\tUnknown\n"),
              std::string::npos);
}

TEST_F(Interpreter, SettingTheThresholdAtOrBelowTheCountCollects)
{
    Open();
    EXPECT_GT(mLua->GetGCThreshold(), mLua->GetGCCount());
    Run("garbage = {} for i = 1, 20000 do garbage[i] = {i} end garbage = nil");
    const int before = mLua->GetGCCount();
    mLua->SetGCThreshold(before + 1000);
    EXPECT_EQ(mLua->GetGCCount(), before) << "above the count nothing happens";
    mLua->SetGCThreshold(0);
    EXPECT_EQ(mLua->GetGCThreshold(), 0);
    EXPECT_LT(mLua->GetGCCount(), before);
}

TEST_F(Interpreter, StackOperationsWorkOnTheThreadsOwnState)
{
    Open();
    EXPECT_EQ(Main().GetUpValueIndex(1), -10003);
    Main().PushNumber(-1);
    Main().PushNumber(3e9);
    EXPECT_EQ(Main().ToUint32(-2), 0xFFFFFFFFu);
    EXPECT_EQ(Main().ToSint32(-1), int32(0x80000000u));
    Main().PushLString("a\0b", 3);
    EXPECT_EQ(Main().Strlen(-1), 3u);
    Main().PushLString("ignored", -5);
    EXPECT_EQ(Main().Strlen(-1), 0u);
    EXPECT_EQ(Main().Type(10), cIHBLua5Thread::kTypeNone);
    EXPECT_STREQ(Main().TypeName(cIHBLua5Thread::kTypeTable), "table");

    Main().PushString("kept");
    const int ref = Main().Ref();
    Main().GetRef(ref);
    EXPECT_STREQ(Main().ToString(-1), "kept");
    Main().Unref(ref);
    Main().PushNumber(7);
    Main().SetGlobal("seven");
    EXPECT_EQ(Run("return seven"), "7");
}
