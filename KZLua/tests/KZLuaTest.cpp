/*
 * Runs small Lua scripts against an interpreter whose registry is the fake one, and compares the
 * results as comma-separated text. The shared fixture builds the tree first and opens the
 * interpreter last; the tests then change the registry from C++ or the mirror from Lua and look at
 * the other side. Some go past scripts and use the stack interfaces directly. The last two tests
 * do without the fixture, to check class creation and opening with no registry.
 */
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Objects/cJXUnknown.h"
#include "HBFrame/Script/HBLua5/HBLua5TaggedBlock.h"
#include "HBFrame/Script/HBLua5/tests/LuaFixture.h"
#include "KZLua/cKZLua.h"
#include "KZLua/cKZLuaCOMDirector.h"
#include "KZLua/tests/FakeGameDataRegistry.h"

#include <functional>
#include <string>

namespace
{
using tEntryID = cIVQMGameDataRegistry::tEntryID;

// Adds nothing: the tests only need distinct objects whose addresses they can compare.
class cCityObject : public cJXUnknown
{
};

// A registry with a city node holding a value and a call, and a nameless
// node, all there before the interpreter opens.
class GameLua : public cLuaFixture<cKZLua>
{
protected:
    GameLua()
    {
        // Objects of the test's own: no release may destroy them.
        mCityObject.AddRef();
        mOtherObject.AddRef();
        // The test's own reference, given back in the destructor, so that mRegistry stays usable
        // whatever the framework and the interpreter release.
        mRegistry->AddRef();
        // Must come before Open, which subscribes only if it finds the registry service.
        mFramework.Start(mRegistry);
        mCity = mRegistry->AddNode(&mCityObject, "city", mRegistry->GetRootNodeEntry());
        mMoney = mRegistry->AddValue("money", mCity, cJXVariant(int32(1200)));
        mAdd = mRegistry->AddCall("add", mCity,
                                  [](cIHBCommandParameterSet& in, cIHBCommandParameterSet& out)
                                  {
                                      // Adds as floating point, so 2 and 3.5 give 5.5.
                                      out.SetParameter(
                                          0, cJXVariant(in[0].GetValFloat64() + in[1].GetValFloat64()));
                                      out.SetStatusParameterValue(0);
                                  });
        mNameless = mRegistry->AddNode(&mOtherObject, "", mCity);
        Open();
    }
    ~GameLua() override
    {
        // Closed while the registry is still referenced, because the interpreter may hold a
        // pointer to it.
        mLua->Close();
        mRegistry->Release();
    }

    TestFramework mFramework;
    cFakeGameDataRegistry* mRegistry = new cFakeGameDataRegistry;
    cCityObject mCityObject;
    cCityObject mOtherObject;
    tEntryID mCity = 0;
    tEntryID mMoney = 0;
    tEntryID mAdd = 0;
    tEntryID mNameless = 0;
};
} // namespace

TEST_F(GameLua, TheWholeRegistryIsMirroredWhenOpenReturns)
{
    // Exactly one target: the interpreter subscribed itself during Open.
    EXPECT_EQ(mRegistry->TargetCount(), 1u);
    EXPECT_EQ(Run("return type(vqmgame), type(vqmgame.city), type(vqmgame.city._e), vqmgame.city.money()"),
              "table,table,userdata,1200");
    // The names money, add and _e are string keys, so the one userdata key with a table behind it
    // is the nameless node.
    EXPECT_EQ(
        Run("local n = 0 for key, value in pairs(vqmgame.city) do "
            "if type(key) == 'userdata' and key ~= '_e' and type(value) == 'table' then n = n + 1 end end "
            "return n"),
        "1")
        << "a nameless entry is keyed by its entry";
    EXPECT_TRUE(mLua->Open(kAllLibraries)) << "a second open changes nothing";
    EXPECT_EQ(mRegistry->TargetCount(), 1u);
}

TEST_F(GameLua, ValuesAreReadWithoutArgumentsAndWrittenWithThem)
{
    // Two arguments show both halves of a write: 5 is stored, while the last argument is what
    // comes back. The stored type changes from the integer 1200 to a float, since the script's
    // number replaces the whole variant.
    EXPECT_EQ(Run("return vqmgame.city.money(5, 'second')"), "second");
    EXPECT_EQ(mRegistry->ValueOf(mMoney).GetType(), tagJXVariant::kFloat64);
    EXPECT_EQ(mRegistry->ValueOf(mMoney).GetValFloat64(), 5.0);
    // An explicit nil counts as an argument, so this writes nil instead of reading.
    EXPECT_EQ(Run("vqmgame.city.money(nil) return vqmgame.city.money() == nil, vqmgame.city.money(true)"),
              "true,true");
    // A node object given to a value comes back as its mirror table.
    EXPECT_EQ(Run("vqmgame.city.money(vqmgame.city) return vqmgame.city.money() == vqmgame.city"), "true");
    // The registry receives the node's object, not the Lua table; reading it back finds the table
    // again through the object's entry.
    EXPECT_EQ(mRegistry->ValueOf(mMoney).RefIHBUnknown(), &mCityObject);
    EXPECT_EQ(Run("vqmgame.city.money({}) return vqmgame.city.money()"), "nil") << "a plain table is no node";
}

TEST_F(GameLua, CallsReturnTheirOutputs)
{
    EXPECT_EQ(Run("return vqmgame.city.add(2, 3.5)"), "5.5");
    // Added after Open, so these calls reach the mirror by single notifications and not by the
    // report made on subscribing.
    mRegistry->AddCall("quiet", mCity,
                       [](cIHBCommandParameterSet&, cIHBCommandParameterSet& out)
                       { out.SetStatusParameterValue(0); });
    // Counting the results tells no result from a single nil, which would both look empty
    // otherwise.
    EXPECT_EQ(Run("return select('#', vqmgame.city.quiet())"), "0");
    mRegistry->AddCall("self", mCity,
                       [this](cIHBCommandParameterSet&, cIHBCommandParameterSet& out)
                       { out.SetParameter(0, cJXVariant(static_cast<cIHBUnknown*>(&mCityObject))); });
    EXPECT_EQ(Run("return vqmgame.city.self() == vqmgame.city"), "true");

    // From a coroutine the result lands on the coroutine's stack.
    EXPECT_EQ(Run("return coroutine.resume(coroutine.create(function() return vqmgame.city.self() == "
                  "vqmgame.city, vqmgame.city.money() end))"),
              "true,true,1200");
}

TEST_F(GameLua, RemovedEntriesLeaveFunctionsThatDoNothing)
{
    // Globals keep the table and its functions reachable once the mirror has dropped them.
    Run("kept = vqmgame.city kept_money = kept.money kept_add = kept.add");
    mRegistry->Remove(mCity);
    // The kept table has lost its money field, and the kept functions do no harm: a read gives
    // nil, a write still returns its argument 7 though nothing is stored, and a call returns no
    // results.
    EXPECT_EQ(
        Run("return vqmgame.city, kept.money, kept_money(), kept_money(7), select('#', kept_add(1, 2))"),
        "nil,nil,nil,7,0");
    // The node's table is no longer kept for its entry.
    mLua->GetRegistryTable();
    // The ID serves only as a lookup key here; the entry it named is already destroyed.
    mLua->PushLightUserData(reinterpret_cast<void*>(mCity));
    mLua->RawGet(-2);
    EXPECT_TRUE(mLua->IsNil(-1));
}

TEST_F(GameLua, AFunctionWithoutItsOwnUpvalueRaisesAnErrorAndTheGameGoesOn)
{
    // Scripts cannot reach the upvalues of a host function.
    EXPECT_EQ(Run("return debug.setupvalue(vqmgame.city.money, 1, nil), vqmgame.city.money()"), "nil,1200");

    // The registry functions over anything else in their upvalue's place.
    static constexpr char kOtherTag = 0;
    // In order: no upvalue, nil, a number, the right registry and entry but as bare pointers, a
    // userdata block without a tag, and a block under another tag. Even correct pointers must be
    // refused when they do not come in the expected block.
    const std::function<void(cIHBLua5Thread&)> upvalues[] = {
        [](cIHBLua5Thread&) {},
        [](cIHBLua5Thread& lua) { lua.PushNil(); },
        [](cIHBLua5Thread& lua) { lua.PushNumber(3); },
        [this](cIHBLua5Thread& lua)
        {
            lua.PushLightUserData(mRegistry);
            lua.PushLightUserData(reinterpret_cast<void*>(mMoney));
            lua.PushNil();
        },
        [](cIHBLua5Thread& lua) { lua.PushNewUserData(64); },
        [](cIHBLua5Thread& lua) { nHBLua5TaggedBlock::NewTaggedBlock(lua.GetContext(), &kOtherTag, 24); },
    };
    // Both functions meet all six cases, and each of the twelve calls must end in the same error
    // about upvalue 1.
    for (tHBLua5CFunction function : {&cKZLua::GDRExchangeExtention, &cKZLua::GDRCallExtention})
        for (size_t i = 0; i < std::size(upvalues); ++i)
            EXPECT_EQ(CallClosure(function, upvalues[i]), ReplacedUpvalueError(1)) << i;
    // The mirror's own closures still work after those errors.
    EXPECT_EQ(Run("return vqmgame.city.add(2, 3), vqmgame.city.money()"), "5,1200");
}

TEST_F(GameLua, TheRegistryShuttingDownTakesTheMirrorAway)
{
    // Kept in a global because the table it came from disappears with the mirror.
    Run("kept_money = vqmgame.city.money");
    mRegistry->ShutDown();
    EXPECT_EQ(Run("return vqmgame, kept_money()"), "nil,nil");
    EXPECT_EQ(mLua->GetGCThreshold(), 0) << "a full collection ran";
    // The registry still accepts entries after shutting down; with its target list empty, nothing
    // may bring vqmgame back.
    mRegistry->AddValue("late", mRegistry->GetRootNodeEntry(), cJXVariant(int32(1)));
    EXPECT_EQ(Run("return vqmgame"), "nil") << "no longer subscribed";
}

TEST_F(GameLua, MirrorTablesLeadBackToTheirEntries)
{
    cKZLua& lua = *mLua;
    lua.GetGlobal("vqmgame");
    lua.PushString("city");
    // The stack now holds the root's table at 1 and the city's at 2, which are -2 and -1 below.
    lua.GetTable(-2);
    EXPECT_EQ(lua.ToDataRegistryEntryID(mRegistry, -1), mCity);
    EXPECT_EQ(lua.ToDataRegistryNode(mRegistry, -1), &mCityObject);
    EXPECT_EQ(lua.ToDataRegistryEntryID(mRegistry, -2), 0u) << "the root's table has no entry";
    // Looking for an entry must leave the stack as it was, also when it finds none.
    const int top = lua.GetTop();
    EXPECT_EQ(lua.ToDataRegistryValue(mRegistry, 1), nullptr);
    EXPECT_EQ(lua.GetTop(), top);
    lua.SetTop(0);

    // Right after a protected call that returned a mirror table.
    ASSERT_EQ(lua.LoadStringA("return vqmgame.city"), 0);
    ASSERT_EQ(lua.CallProtected(0, 1), 0);
    EXPECT_EQ(lua.ToDataRegistryNode(mRegistry, -1), &mCityObject);
    lua.SetTop(0);
    // Something that is not a table gives 0 and no error.
    lua.PushNumber(3);
    EXPECT_EQ(lua.ToDataRegistryEntryID(mRegistry, -1), 0u);
}

TEST_F(GameLua, TheOlderStackInterfaceForwardsToTheMainThread)
{
    // Held by the older interface, so every call below goes through its overrides and not the
    // thread's own methods.
    cIKZLua& lua = *mLua;
    EXPECT_EQ(lua.AsIHBLua5(), static_cast<cIHBLua5*>(mLua));
    ASSERT_EQ(lua.DoString("holes = {1, nil, 3}"), 0);
    lua.GetGlobal("holes");
    // The hole at 2 does not end the count: the result is 3, not 1. A value that is not a table
    // counts as 0.
    EXPECT_EQ(lua.GetN(-1), 3);
    lua.PushNumber(1);
    EXPECT_EQ(lua.GetN(-1), 0);
    lua.SetTop(0);

    ASSERT_EQ(lua.DoString("function broken() error('broken') end"), 0);
    lua.GetGlobal("broken");
    EXPECT_EQ(lua.CallProtected(0, 0), cIHBLua5Thread::kErrorRun);
    EXPECT_EQ(lua.GetTop(), 0) << "the message is popped";
    ASSERT_FALSE(sReports.empty());
    // The message is gone from the stack, so the traceback has to be looked for in what was
    // reported.
    EXPECT_NE(sReports.back().mMessage.find("stack traceback"), std::string::npos);

    lua.PushNumber(2.5);
    // The argument is unused; what matters is that the returned reference brings 2.5 back.
    const int ref = lua.Ref(0);
    lua.GetRef(ref);
    EXPECT_EQ(lua.ToNumber(-1), 2.5);
    lua.Unref(ref);
}

TEST(GameLuaClasses, TheDirectorMakesTheScriptingClasses)
{
    cKZLuaCOMDirector* director = GetKZLuaCOMDirector();
    EXPECT_EQ(director->GetDirectorID(), 0xCA107F8Bu);
    cIKZLua* first = nullptr;
    cIKZLua* second = nullptr;
    // The IDs are written out as numbers, so a changed constant in the classes would show up here.
    // Each request makes a new object, even though both IDs stand for the same class.
    ASSERT_TRUE(director->GetClassObject(0xEA10C4A2, cIKZLua::kIID, reinterpret_cast<void**>(&first)));
    ASSERT_TRUE(director->GetClassObject(0x4B2811AA, cIKZLua::kIID, reinterpret_cast<void**>(&second)));
    EXPECT_NE(first, second);
    first->Release();
    second->Release();

    for (uint32 classID : {0x2BD13FB4u, 0x2B2810F7u})
    {
        cIHBUnknown* made = nullptr;
        ASSERT_TRUE(director->GetClassObject(classID, cIHBUnknown::kIID, reinterpret_cast<void**>(&made)));
        made->Release();
        // With an interface the object does not know, the factory reports failure and drops the
        // object it had just made, so nothing is left to release.
        EXPECT_FALSE(director->GetClassObject(classID, 0x12345678, reinterpret_cast<void**>(&made)));
    }
}

TEST(GameLuaWithoutRegistry, OpensWithoutAMirror)
{
    // No framework is started in this test, so Open finds no registry service; it must still
    // succeed and simply leave vqmgame unset.
    cKZLua* lua = new cKZLua;
    lua->AddRef();
    EXPECT_TRUE(lua->Open(0x7E));
    lua->GetGlobal("vqmgame");
    EXPECT_TRUE(lua->IsNil(-1));
    lua->Close();
    lua->Release();
}
