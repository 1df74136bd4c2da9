#include "HBFrame/Halberd/cHBCommandServer.h"
#include "HBFrame/Halberd/cIHBCommandDispatcher.h"
#include "HBFrame/Halberd/cIHBCommandParameterSet.h"
#include "HBFrame/Halberd/tests/TestCounted.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Script/HBLua5/HBLua5TaggedBlock.h"
#include "HBFrame/Script/HBLua5/cHBLua5CommandGenerator.h"
#include "HBFrame/Script/HBLua5/tests/LuaFixture.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
// Runs each command through the handler given for its ID; the result is 0.
class cScriptedDispatcher : public cTestCounted<cIHBCommandDispatcher>
{
public:
    using Handler = std::function<void(cIHBCommandParameterSet& in, cIHBCommandParameterSet& out)>;

    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    int32 ExecuteCommand(uint32 id, cIHBCommandParameterSet* in, cIHBCommandParameterSet* out) override
    {
        mCalled.push_back(id);
        if (auto handler = mHandlers.find(id); handler != mHandlers.end())
            handler->second(*in, *out);
        return 0;
    }

    std::map<uint32, Handler> mHandlers;
    std::vector<uint32> mCalled;
};

// The variant's type and text, as "type:text".
std::string Describe(cIHBVariant& value)
{
    cJXString text;
    value.GetValString(text);
    return std::to_string(value.GetType()) + ":" + text.ToChar();
}

class CommandGenerator : public LuaFixture
{
protected:
    CommandGenerator()
    {
        Open();
        mServer->SetCommandDispatcher(&mDispatcher);
        mServer->Init();
        mServer->RegisterCommand(0x10, "Echo", nullptr);
        mGenerator->AddRef();
        // Echo hands its inputs back and notes how they arrived.
        mDispatcher.mHandlers[0x10] = [this](cIHBCommandParameterSet& in, cIHBCommandParameterSet& out)
        {
            mInputs.clear();
            for (uint32 id = in.GetFirstParameterID(); id != cIHBCommandParameterSet::kNoParameterID;
                 id = in.GetNextParameterID(id))
            {
                mInputs.push_back(Describe(in[id]));
                out.SetParameter(id, in[id]);
            }
            out.SetStatusParameterValue(0);
        };
    }
    ~CommandGenerator() override
    {
        mGenerator->Shutdown();
        mGenerator->Release();
        mServer->Shutdown();
    }

    bool Init(const char* table = "vqmapp") { return mGenerator->Init(mServer, mLua, cJXString(table)); }

    cJXAutoRefCount<cHBCommandServer> mServer{new cHBCommandServer};
    cScriptedDispatcher mDispatcher;
    cHBLua5CommandGenerator* mGenerator = new cHBLua5CommandGenerator;
    std::vector<std::string> mInputs;
};

constexpr const char* kFloat64 = "11:";
} // namespace

TEST_F(CommandGenerator, CommandsBecomeFunctionsThatPassArgumentsAndReturnOutputs)
{
    ASSERT_TRUE(Init());
    EXPECT_EQ(Run("return vqmapp.Echo(true, 2.5, 'text', {}, nil, print)"), "0,true,2.5,text,0,0,0");
    const std::string float64 = kFloat64;
    EXPECT_EQ(mInputs, (std::vector<std::string>{"1:1", float64 + "2.5", "32782:text", float64 + "0",
                                                 float64 + "0", float64 + "0"}));

    // Outputs by type; the status parameter is left out.
    mServer->RegisterCommand(0x20, "Typed", nullptr);
    mDispatcher.mHandlers[0x20] = [](cIHBCommandParameterSet&, cIHBCommandParameterSet& out)
    {
        out.SetParameter(0, cJXVariant(uint8(200)));
        out.SetParameter(1, cJXVariant(false));
        out.SetParameter(2, cJXVariant(float(0.5f)));
        out.SetParameter(3, cJXVariant(cJXString("words")));
        out.SetStatusParameterValue(1);
    };
    EXPECT_EQ(Run("return vqmapp.Typed()"), "0,200,false,0.5,words");
    mServer->RegisterCommand(0x30, "Quiet", nullptr);
    mDispatcher.mHandlers[0x30] = [](cIHBCommandParameterSet&, cIHBCommandParameterSet& out)
    { out.SetStatusParameterValue(0); };
    EXPECT_EQ(Run("return vqmapp.Quiet()"), "0");
}

TEST_F(CommandGenerator, TheTableGrowsByTwentyAndReusesFreedSlots)
{
    ASSERT_TRUE(Init());
    EXPECT_EQ(mGenerator->GetCommandTableSize(), 20u);
    for (uint32 id = 0x101; id <= 0x113; ++id)
        mServer->RegisterCommand(id, ("C" + std::to_string(id)).c_str(), nullptr);
    EXPECT_EQ(mGenerator->GetCommandTableSize(), 20u) << "twenty commands fill the first twenty slots";
    mServer->RegisterCommand(0x200, "TwentyFirst", nullptr);
    EXPECT_EQ(mGenerator->GetCommandTableSize(), 40u);

    // The same ID again: the same name is fine, another is refused.
    cJXString name("Echo");
    EXPECT_TRUE(mGenerator->CommandRegistered(0x10, name, name));
    EXPECT_FALSE(mGenerator->CommandRegistered(0x10, cJXString("Other"), name));
    EXPECT_EQ(Run("return vqmapp.Other, type(vqmapp.Echo)"), "nil,function");

    // A function kept by a script answers 2 once its slot holds another command.
    Run("kept = vqmapp.Echo");
    mServer->UnregisterCommand(0x10);
    EXPECT_EQ(Run("return vqmapp.Echo"), "nil");
    mServer->RegisterCommand(0x300, "Newcomer", nullptr);
    EXPECT_EQ(mGenerator->GetCommandTableSize(), 40u) << "the freed slot was reused";
    mDispatcher.mCalled.clear();
    EXPECT_EQ(Run("return kept(1), vqmapp.Newcomer()"), "2,0");
    EXPECT_EQ(mDispatcher.mCalled, (std::vector<uint32>{0x300}));
}

TEST_F(CommandGenerator, FunctionsOutlivingTheGeneratorAnswerTwo)
{
    ASSERT_TRUE(Init());
    Run("kept = vqmapp.Echo");
    mGenerator->Shutdown();
    EXPECT_EQ(Run("return vqmapp.Echo(1), kept(1)"), "2,2") << "the table stays after a shutdown";
    mGenerator->Release();
    mGenerator = new cHBLua5CommandGenerator;
    mGenerator->AddRef();
    EXPECT_EQ(Run("return kept(1)"), "2") << "nor does a destroyed generator get called";
    EXPECT_TRUE(mDispatcher.mCalled.empty());
}

TEST_F(CommandGenerator, AFunctionWithoutItsOwnCellRaisesAnErrorAndScriptsGoOn)
{
    ASSERT_TRUE(Init());
    // Scripts cannot reach the upvalues of a host function.
    EXPECT_EQ(Run("return debug.setupvalue(vqmapp.Echo, 3, nil), vqmapp.Echo()"), "nil,0");

    // The function over anything else in the cell's place.
    static constexpr char kOtherTag = 0;
    void* const wild[] = {reinterpret_cast<void*>(0x10), nullptr};
    const std::function<void(cIHBLua5Thread&)> cells[] = {
        [](cIHBLua5Thread& lua) { lua.PushNil(); },
        [](cIHBLua5Thread& lua) { lua.PushNumber(7); },
        [](cIHBLua5Thread& lua) { lua.PushString("cell"); },
        [&](cIHBLua5Thread& lua) { lua.PushLightUserData(const_cast<void**>(wild)); },
        [](cIHBLua5Thread& lua) { lua.PushNewUserData(sizeof(void*)); },
        [](cIHBLua5Thread& lua)
        { nHBLua5TaggedBlock::NewTaggedBlock(lua.GetContext(), &kOtherTag, sizeof(void*)); },
    };
    for (size_t i = 0; i < std::size(cells); ++i)
        EXPECT_EQ(CallClosure(&cHBLua5CommandGenerator::command_lua_extension,
                              [&](cIHBLua5Thread& lua)
                              {
                                  lua.PushNumber(0);
                                  lua.PushNumber(0x10);
                                  cells[i](lua);
                                  lua.PushLightUserData(&lua);
                              }),
                  ReplacedUpvalueError(3))
            << i;
    EXPECT_EQ(Run("return vqmapp.Echo(5)"), "0,5");
}

TEST_F(CommandGenerator, InitNeedsAServerAnInterpreterAndATableName)
{
    EXPECT_FALSE(mGenerator->Init(mServer, mLua, cJXString("")));
    EXPECT_FALSE(mGenerator->Init(nullptr, mLua, cJXString("vqmapp")));
    EXPECT_FALSE(mGenerator->Init(mServer, nullptr, cJXString("vqmapp")));
    EXPECT_FALSE(mGenerator->Init());
    Run("taken = 5");
    EXPECT_FALSE(Init("taken"));
    EXPECT_EQ(Run("return taken"), "5");
    mServer->RegisterCommand(0x40, "Later", nullptr);
    EXPECT_EQ(mGenerator->GetCommandTableSize(), 0u) << "not registered with the server";

    Run("existing = {kept = 1}");
    ASSERT_TRUE(Init("existing"));
    EXPECT_EQ(Run("return existing.kept, type(existing.Later)"), "1,function");
}

TEST_F(CommandGenerator, ACommandCalledFromACommandDoesNotDisturbTheOuterOne)
{
    ASSERT_TRUE(Init());
    mServer->RegisterCommand(0x50, "Outer", nullptr);
    mDispatcher.mHandlers[0x50] = [this](cIHBCommandParameterSet& in, cIHBCommandParameterSet& out)
    {
        Main().DoString("inner = select(2, vqmapp.Echo('inner'))");
        out.SetParameter(0, in[0]);
    };
    EXPECT_EQ(Run("local results = {vqmapp.Outer('outer')} return results[1], results[2], inner"),
              "0,outer,inner");
}
