#include "HBFrame/Halberd/cHBCommandParameterSet.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "KZLua/tests/FakeGameDataRegistry.h"
#include "VQMAutomata/Helpers/VQMHexFromVariant.h"
#include "VQMAutomata/States/tAutomataStateAttachAnim.h"
#include "VQMAutomata/tests/Fixtures/GroupScriptSystem.h"
#include "VQMAutomata/tests/Fixtures/StateTestAutomaton.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeCity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using tRegistryEntry = cIVQMGameDataRegistry::tEntryID;

// What the registry knows an automaton by.
cIHBUnknown* Identity(cStateTestAutomaton* automaton)
{
    return static_cast<cIVQMAutomaton*>(automaton);
}

// A registry service with one automaton entered in it.
class AutomatonRegistry : public ::testing::Test
{
protected:
    AutomatonRegistry()
    {
        mRegistry->AddRef();
        mFramework.Start(mRegistry);
        mAutomaton->RegisterInGameDataRegistry();
        mNode = mRegistry->GetEntryID(Identity(mAutomaton));
    }
    ~AutomatonRegistry() override
    {
        mAutomaton->Shutdown();
        WL::spCity = nullptr;
        mRegistry->Release();
    }

    std::vector<std::string> ChildNames(tRegistryEntry node)
    {
        struct tNames
        {
            cFakeGameDataRegistry* registry;
            std::vector<std::string> names;
        } visit{mRegistry, {}};
        mRegistry->VisitImmediateChildren(
            node,
            [](tRegistryEntry child, void* data)
            {
                auto& names = *static_cast<tNames*>(data);
                names.names.push_back(names.registry->GetEntryName(child)->ToChar());
                return true;
            },
            &visit);
        return visit.names;
    }
    tRegistryEntry Child(const std::string& name)
    {
        const std::vector<std::string> names = ChildNames(mNode);
        for (size_t index = 0; index < names.size(); ++index)
            if (names[index] == name)
                return ChildAt(index);
        return 0;
    }
    tRegistryEntry ChildAt(size_t wanted)
    {
        std::pair<size_t, tRegistryEntry> visit{wanted, 0};
        mRegistry->VisitImmediateChildren(
            mNode,
            [](tRegistryEntry child, void* data)
            {
                auto& state = *static_cast<std::pair<size_t, tRegistryEntry>*>(data);
                if (state.first-- == 0)
                    state.second = child;
                return state.second == 0;
            },
            &visit);
        return visit.second;
    }
    void Call(const std::string& name, const std::vector<cJXVariant>& parameters)
    {
        cJXAutoRefCount<cHBCommandParameterSet> in{new cHBCommandParameterSet};
        cJXAutoRefCount<cHBCommandParameterSet> out{new cHBCommandParameterSet};
        for (const cJXVariant& parameter : parameters)
            in->AppendParameter(parameter);
        ASSERT_TRUE(mRegistry->DoValueCall(Child(name), in, out)) << name;
    }
    static cJXVariant Text(const char* text)
    {
        cJXString string;
        string.FromChar(text);
        return cJXVariant(string);
    }

    TestFramework mFramework;
    cFakeGameDataRegistry* mRegistry = new cFakeGameDataRegistry;
    cJXAutoRefCount<cStateTestAutomaton> mAutomaton{new cStateTestAutomaton};
    tRegistryEntry mNode = 0;
};
} // namespace

TEST(AutomatonHexParameterTest, TextIsHexadecimalAndOtherValuesAreNumbers)
{
    struct tCase
    {
        const char* text;
        uint32 value;
    };
    const tCase cases[] = {{"0x1A", 0x1A},
                           {"  ff", 0xFF},
                           {"12zz", 0x12},
                           {"zz", 0},
                           {"", 0},
                           {"0X7fFf", 0x7FFF},
                           {"123456789", 0x23456789},
                           {"\t0xABCDEF01 ", 0xABCDEF01}};
    for (const tCase& test : cases)
    {
        cJXString text;
        text.FromChar(test.text);
        EXPECT_EQ(VQMHexFromVariant(cJXVariant(text)), test.value) << test.text;
    }
    EXPECT_EQ(VQMHexFromVariant(cJXVariant(uint32(12))), 12u) << "a number is taken as it stands";
    EXPECT_EQ(VQMHexFromVariant(cJXVariant(2.0)), 2u);
}

TEST_F(AutomatonRegistry, AnAutomatonOffersItsPositionAndSixCallsOnce)
{
    ASSERT_NE(mNode, 0u);
    EXPECT_EQ(mRegistry->GetParentNodeEntry(mNode), mRegistry->GetRootNodeEntry())
        << "without a script system the root holds it";
    const std::vector<std::string> expected{"x",           "y",         "z",        "fade_out",  "remove",
                                            "attach_anim", "play_anim", "play_sfx", "push_state"};
    EXPECT_EQ(ChildNames(mNode), expected);
    EXPECT_TRUE(mRegistry->CheckEntryFlags(Child("push_state"), cIVQMGameDataRegistry::kEntryFlagCall));

    mAutomaton->RegisterInGameDataRegistry();
    EXPECT_EQ(ChildNames(mNode).size(), expected.size()) << "a second registration adds nothing";
    EXPECT_EQ(ChildNames(mRegistry->GetRootNodeEntry()).size(), 1u);

    mAutomaton->Shutdown();
    EXPECT_EQ(mRegistry->GetEntryID(Identity(mAutomaton)), 0u);
    EXPECT_TRUE(ChildNames(mRegistry->GetRootNodeEntry()).empty());
}

TEST_F(AutomatonRegistry, TheAutomatonGoesUnderTheScriptSystemsNodeWhenItHasOne)
{
    cFakeCity city;
    cGroupScriptSystem scripts;
    city.mpAutomataScriptSystem = &scripts;
    WL::spCity = &city;
    const tRegistryEntry scriptNode = mRegistry->AddNode(&scripts, "automata", mRegistry->GetRootNodeEntry());
    cJXAutoRefCount<cStateTestAutomaton> second{new cStateTestAutomaton};

    second->RegisterInGameDataRegistry();

    const tRegistryEntry node = mRegistry->GetEntryID(Identity(second));
    EXPECT_EQ(mRegistry->GetParentNodeEntry(node), scriptNode);
    second->Shutdown();
}

TEST_F(AutomatonRegistry, PositionValuesReadAndWriteTheStoredPositionOnly)
{
    mAutomaton->Place({10.0f, 2.0f, 30.0f});
    cJXVariant value;
    ASSERT_TRUE(mRegistry->DoValueExchange(Child("z"), value, false));
    EXPECT_FLOAT_EQ(value.GetValFloat32(), 30.0f);

    cJXVariant written(12.5f);
    auto exchange = nsIVQMGameDataRegistry::GenericValueExchnageFuncFloat32;
    EXPECT_TRUE(exchange(mRegistry->GetValue(Child("x")), written, true, mRegistry));
    EXPECT_FLOAT_EQ(mAutomaton->Position().x, 12.5f);
    EXPECT_FLOAT_EQ(mAutomaton->Position().z, 30.0f);
}

TEST_F(AutomatonRegistry, PushStateTakesAnOptionalTimeInSeconds)
{
    Call("push_state", {cJXVariant(uint32(11))});
    ASSERT_EQ(mAutomaton->GetBehavior(), tAutomataState::kTypeRandomWalk);
    EXPECT_FLOAT_EQ(mAutomaton->GetState()->timeout, -1.0f);
    EXPECT_TRUE(mAutomaton->GetState()->controller == nullptr);
    EXPECT_FALSE(mAutomaton->GetState()->final);
    mAutomaton->PopState();

    Call("push_state", {cJXVariant(uint32(11)), cJXVariant(2.5)});
    ASSERT_EQ(mAutomaton->GetBehavior(), tAutomataState::kTypeRandomWalk);
    mAutomaton->DoStateTick(2499.0f);
    EXPECT_EQ(mAutomaton->GetBehavior(), tAutomataState::kTypeRandomWalk);
    mAutomaton->DoStateTick(1.5f);
    EXPECT_EQ(mAutomaton->GetState(), nullptr) << "ends after 2500 ms";
}

TEST_F(AutomatonRegistry, AnimationCallsTakeHexKeysOrAName)
{
    Call("play_anim", {Text("0x29A5D1EC"), Text("6A"), cJXVariant(uint32(0x500))});
    Call("play_anim", {Text("wave")});
    Call("play_anim", {Text("wave"), Text("again")});
    EXPECT_EQ(mAutomaton->mCalls, (std::vector<std::string>{"anim key 29a5d1ec 6a 500", "anim wave"}))
        << "two parameters do nothing";

    Call("attach_anim", {Text("0x29A5D1EC"), Text("0x6A"), Text("0x501")});
    auto* attached =
        tAutomataState::As<tAutomataStateAttachAnim>(mAutomaton->GetState(), tAutomataState::kTypeAttachAnim);
    ASSERT_NE(attached, nullptr);
    EXPECT_EQ(attached->playMode, 1u);
    EXPECT_TRUE(attached->handled);
    EXPECT_FLOAT_EQ(attached->timeout, -1.0f);
    EXPECT_TRUE(attached->model != nullptr);
    // The attached model refers back to its automaton; popping breaks the
    // cycle an automaton that never started would otherwise keep.
    mAutomaton->PopState();
}

TEST_F(AutomatonRegistry, SoundAndRemovalCalls)
{
    Call("play_sfx", {Text("0")});
    Call("play_sfx", {Text("0x8A38")});
    EXPECT_EQ(mAutomaton->mCalls, (std::vector<std::string>{"start sfx " + std::to_string(0x8A38)}));

    Call("remove", {});
    EXPECT_TRUE(mAutomaton->GetMarkedForRemove());
    EXPECT_FLOAT_EQ(mAutomaton->GetOpacity(), 0.0f) << "gone at once";

    cJXAutoRefCount<cStateTestAutomaton> fading{new cStateTestAutomaton};
    fading->RegisterInGameDataRegistry();
    mNode = mRegistry->GetEntryID(Identity(fading));
    Call("fade_out", {});
    EXPECT_TRUE(fading->GetMarkedForRemove());
    fading->UpdateOpacity(1.0f);
    EXPECT_GT(fading->GetOpacity(), 0.5f) << "fading, not gone";
    fading->Shutdown();
}

TEST_F(AutomatonRegistry, CallsOfAnEntryWithoutAnAutomatonDoNothing)
{
    cJXAutoRefCount<cHBCommandParameterSet> in{new cHBCommandParameterSet};
    in->AppendParameter(cJXVariant(uint32(11)));
    const tRegistryEntry loose = mRegistry->AddChildEntry(nullptr, "push_state", cVQMAutomaton::sPushState,
                                                          mRegistry->GetRootNodeEntry(),
                                                          cIVQMGameDataRegistry::kEntryFlagCall, nullptr);
    EXPECT_TRUE(mRegistry->DoValueCall(loose, in, in));
    EXPECT_EQ(mAutomaton->GetState(), nullptr);
}
