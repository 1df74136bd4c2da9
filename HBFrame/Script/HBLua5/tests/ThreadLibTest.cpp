/*
 * Tests the coroutine library by running Lua chunks and comparing their results as text, first
 * with plain threads and then with thread objects of test classes made by class ID. Scripts refer
 * to threads by number, and the expected texts contain those numbers. Each test has its own
 * interpreter, so IDs start again at 1, but within a test they run on from chunk to chunk. The
 * class tests also record which thread objects are detached and in what order.
 */
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Script/HBLua5/tests/LuaFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
class ThreadLib : public LuaFixture
{
protected:
    ThreadLib() { Open(); }
};
} // namespace

// In the first chunk 5 is doubled to 10 at the yield, and 10 + 1 = 11 is the result. That resume
// ends the thread, so its ID becomes invalid. With the flags 'xlz' the ended thread stays known as
// "dead", and a further resume is refused with a message.
TEST_F(ThreadLib, ThreadsLiveUntilTheResumeThatEndsThemUnlessKept)
{
    EXPECT_EQ(Run(R"(
        local t = coroutine.create(function(x) local y = coroutine.yield(x * 2) return y + 1 end)
        local first = {coroutine.resume(t, 5)}
        local between = coroutine.status(t)
        local second = {coroutine.resume(t, 10)}
        return t, first[1], first[2], between, second[1], second[2], coroutine.status(t), coroutine.valid(t))"),
              "1,true,10,suspended,true,11,invalid,false");
    EXPECT_EQ(Run(R"(
        local t = coroutine.create(function() return 'once' end, 'xlz')
        local first = {coroutine.resume(t)}
        return t, first[2], coroutine.status(t), coroutine.valid(t), coroutine.resume(t))"),
              "2,once,dead,true,false,cannot resume dead coroutine");
    EXPECT_EQ(Run("return coroutine.destroy(2), coroutine.status(2), coroutine.create(function() end)"),
              "true,invalid,3")
        << "IDs are never reused";
    // Thread 3 was made by the main thread without flags and has parent -1; the class of an
    // unknown ID is 0.
    EXPECT_EQ(Run("return coroutine.class(3), coroutine.parent(3), coroutine.class(99)"), "724046071,-1,0");
}

TEST_F(ThreadLib, RefusedResumesGiveFalseAndTheReason)
{
    // The cases share one interpreter, so a new case that creates a thread shifts the IDs expected
    // in later ones. Here t is 1, parent 2 and child 3. A text that is not a number counts as ID
    // 0, the running main thread, and a call without arguments gives false and no message.
    const std::vector<cScriptCase> cases = {
        {"return coroutine.resume(99)", "false,Resuming Lua thread with invalid ID: 99."},
        {"return coroutine.resume('not a number')", "false,Lua thread 0 is already running."},
        {"return coroutine.resume()", "false"},
        {R"(local t
            t = coroutine.create(function() return coroutine.resume(t) end)
            return coroutine.resume(t))",
         "true,false,Lua thread 1 is already running."},
        {R"(local parent = coroutine.create(function()
                child = coroutine.create(function() return 'ran' end, 'pR')
                coroutine.yield()
                return coroutine.resume(child)
            end)
            coroutine.resume(parent)
            local refused, message = coroutine.resume(child)
            local parentOf = coroutine.parent(child)
            return refused, message, parentOf, coroutine.resume(parent))",
         "false,Lua thread 3 is only resumable by its parent.,2,true,true,ran"},
    };
    ExpectResults(cases);
}

TEST_F(ThreadLib, DestroyRefusesTheMainThreadStrangersAndRunningThreads)
{
    // IDs run on through the cases: t is 1, outer 2, inner 3, parent 4 and child 5. In the last
    // case parent has already finished, but it was made with 'l' and is still there to be
    // destroyed, which takes its child along.
    const std::vector<cScriptCase> cases = {
        {"return coroutine.destroy(0)", "false,Destruction of the main Lua thread is disallowed."},
        {"return coroutine.destroy()", "false,Destruction of the main Lua thread is disallowed."},
        {"return coroutine.destroy(55)", "false,Bad Lua thread ID: 55"},
        // Destroying itself stops the coroutine at once.
        {R"(local t = coroutine.create(function() coroutine.destroy() error('not reached') end)
            local results = {coroutine.resume(t)}
            return results[1], results[2], coroutine.valid(t))",
         "true,true,false"},
        // An ancestor that is still running cannot go.
        {R"(local outer = coroutine.create(function()
                local inner = coroutine.create(function(id) return coroutine.destroy(id) end)
                return coroutine.resume(inner, coroutine.id())
            end)
            return coroutine.resume(outer))",
         "true,true,false,Lua thread 2 is already running."},
        {R"(local parent = coroutine.create(function()
                child = coroutine.create(function() end, 'p')
            end, 'l')
            coroutine.resume(parent)
            local refused, message = coroutine.destroy(child)
            return refused, message, coroutine.destroy(parent), coroutine.valid(child))",
         "false,Lua thread 5 can only be killed by itlself or its parent.,true,false"},
    };
    ExpectResults(cases);
}

// After the two results of pcall, the thread's own view follows: its ID is -1, it is not valid and
// its status is "invalid", yet its code still runs and returns values through the resume.
TEST_F(ThreadLib, AThreadDestroyedWhileItRunsStaysAliveUntilItsResumeReturns)
{
    // Inside a protected call the coroutine cannot stop, so it runs on
    // unregistered; a full collection must not take it away.
    EXPECT_EQ(Run(R"(
        local t = coroutine.create(function()
            local ok, destroyed = pcall(coroutine.destroy)
            collectgarbage('collect')
            return ok, destroyed, coroutine.id(), coroutine.valid(), coroutine.status()
        end)
        local results = {coroutine.resume(t)}
        collectgarbage('collect')
        return unpack(results))"),
              "true,true,true,-1,false,invalid");
}

// The error text comes back as an ordinary result: f(1) gives 2 and f(2) gives "boom", which ends
// thread 1. The refused third call returns its own arguments, 3 and 4, followed by the reason.
TEST_F(ThreadLib, WrappedThreadsReturnErrorsAndRefusalsInsteadOfRaising)
{
    EXPECT_EQ(Run(R"(
        local f = coroutine.wrap(function(a) coroutine.yield(a + 1) error('boom', 0) end)
        local first = f(1)
        local second = f(2)
        return first, second, f(3, 4))"),
              "2,boom,3,4,Resuming Lua thread with invalid ID: 1.");
}

TEST_F(ThreadLib, ArgumentsAreCheckedWhereTheyMatter)
{
    // Creates thread 1, left suspended for the cases below that ask about ID 1.
    Run("coroutine.create(function() end)");
    // coroutine.status goes by its last argument: ('x', 1) answers for thread 1, while (1, 'x')
    // raises an error. Without an argument it answers for the calling thread. A class ID that
    // nobody can make gives -1 instead of an error.
    const std::vector<cScriptCase> cases = {
        {"return pcall(coroutine.create, print)", "false,Lua function is expected as the first parameter."},
        {"return (pcall(coroutine.create, function() end, 5))", "false"},
        {"return coroutine.create(function() end, '', 12345)", "-1"},
        {"return coroutine.status('x', 1)", "suspended"},
        {"return select(2, pcall(coroutine.status, 1, 'x')):find('numeric thread ID') ~= nil", "true"},
        {"return coroutine.resume(coroutine.create(function() return coroutine.status() end))",
         "true,running"},
        {"return coroutine.valid(-1), coroutine.valid(1), coroutine.id('ignored')", "false,true,0"},
    };
    ExpectResults(cases);
}

namespace
{
// IDs in the order of detachment. It is global because the thread objects are made through a class
// ID and cannot be handed a pointer to the test.
std::vector<int> gDestroyed;

// A thread object that notes when it is detached, or refuses to be.
template <bool kVetoes> class cNotingThread : public cHBLua5Thread
{
public:
    // Returning false refuses the destruction, so the base class is not called and nothing is
    // noted.
    bool OnDestroy() override
    {
        if (kVetoes)
            return false;
        gDestroyed.push_back(GetID());
        return cHBLua5Thread::OnDestroy();
    }
};

// Runs gOnDestroy as it is detached, as a script's thread object may.
std::function<void()> gOnDestroy;
class cReapingThread : public cHBLua5Thread
{
public:
    // The callback runs before the base class detaches this thread, so it can destroy other
    // threads while this destruction is still under way.
    bool OnDestroy() override
    {
        if (gOnDestroy)
            gOnDestroy();
        return cHBLua5Thread::OnDestroy();
    }
};

constexpr uint32 kNotingClass = 0x7E5710A1;
constexpr uint32 kVetoingClass = 0x7E5710A2;
constexpr uint32 kReapingClass = 0x7E5710A3;

template <class T> bool MakeThread(uint32 iid, void** out)
{
    // The local reference keeps the new object alive while QueryInterface hands out its own.
    cJXAutoRefCount<cHBLua5Thread> made(new T());
    return made->QueryInterface(iid, out);
}

class cThreadClasses : public cJXCOMDllDirector
{
public:
    cThreadClasses()
    {
        AddCls(cHBLua5Thread::kCLSID, &MakeThread<cHBLua5Thread>);
        AddCls(kNotingClass, &MakeThread<cNotingThread<false>>);
        AddCls(kVetoingClass, &MakeThread<cNotingThread<true>>);
        AddCls(kReapingClass, &MakeThread<cReapingThread>);
    }
    uint32 GetDirectorID() const override { return 0x7E57D2; }
};

class ThreadClasses : public LuaFixture
{
protected:
    // The registry and the director must be ready before a script asks for a thread class. The
    // director is added once per process, whereas gDestroyed is emptied for each test.
    ThreadClasses()
    {
        mFramework->GetCOMObject()->RealInit();
        static bool sAdded = false;
        static cThreadClasses sClasses;
        if (!sAdded)
            JXGetCOMDllDirector()->AddDirector(&sClasses);
        sAdded = true;
        gDestroyed.clear();
        Open();
    }
    ~ThreadClasses() override
    {
        // Closes the interpreter while the framework still exists: mFramework is destroyed before
        // the base destructor, which calls Close as well, gets its turn.
        mLua->Close();
        mFramework->GetCOMObject()->RealShutdown();
    }

    TestFramework mFramework;
};
} // namespace

// parent is 1, a is 2, a1 is 3 and b is 4. Destroying parent takes b first, then a1 before a, and
// parent last.
TEST_F(ThreadClasses, ThreadObjectsAreMadeByClassAndDescendantsGoFirstNewestFirst)
{
    const std::string noting = std::to_string(kNotingClass);
    EXPECT_EQ(Run("local C = " + noting + R"(
        parent = coroutine.create(function()
            a = coroutine.create(function()
                a1 = coroutine.create(function() end, 'p', C)
                coroutine.yield()
            end, 'pl', C)
            coroutine.resume(a)
            b = coroutine.create(function() end, 'p', C)
            coroutine.yield()
        end, 'l', C)
        coroutine.resume(parent)
        return parent, a, a1, b, coroutine.class(a), coroutine.parent(a1), coroutine.create(function() end, '', 0x7E5710FF))"),
              "1,2,3,4," + noting + ",2,-1");
    EXPECT_EQ(Run("return coroutine.destroy(parent)"), "true");
    EXPECT_EQ(gDestroyed, (std::vector<int>{4, 3, 2, 1}));

    // The veto is reported with the same text as a stranger's attempt. The ID is 5 because the
    // failed creation above, which gave -1, used up no number.
    EXPECT_EQ(Run("local t = coroutine.create(function() end, 'l', " + std::to_string(kVetoingClass) +
                  ") return coroutine.destroy(t)"),
              "false,Lua thread 5 can only be killed by itlself or its parent.");
}

TEST_F(ThreadClasses, AThreadDestroyedByAnotherOnesObjectIsPassedOver)
{
    EXPECT_EQ(Run("local C, R = " + std::to_string(kNotingClass) + ", " + std::to_string(kReapingClass) + R"(
        parent = coroutine.create(function()
            a = coroutine.create(function() end, 'p', C)
            b = coroutine.create(function() end, 'p', R)
            coroutine.yield()
        end, 'l', C)
        coroutine.resume(parent)
        return parent, a, b)"),
              "1,2,3");
    // Destroying parent reaches b, the newest, first, and b's object then destroys a. When the
    // turn of a comes it is already gone and must be skipped, so 2 is noted once, ahead of 1.
    gOnDestroy = [this] { mLua->DestroyThread(2); };
    EXPECT_EQ(Run("return coroutine.destroy(parent), coroutine.valid(1), coroutine.valid(2)"),
              "true,false,false");
    // The callback captures this test object and must not outlive it.
    gOnDestroy = nullptr;
    EXPECT_EQ(gDestroyed, (std::vector<int>{2, 1}));
}
