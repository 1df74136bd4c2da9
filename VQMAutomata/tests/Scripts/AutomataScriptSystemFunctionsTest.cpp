/*
 * Calls the automata script functions through the game data registry and checks which requests
 * reach the managers behind them. Call packs the inputs into a parameter set, finds the function
 * by name under the automata node and hands back its output. The recording managers make nothing
 * and only note what they were asked, so the tests compare requests instead of created objects.
 * The fixture puts these managers behind the global pointers and the city before it runs Init.
 */
#include "HBFrame/Halberd/cHBCommandParameterSet.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMAutomata/tests/Fixtures/ListedOccupant.h"
#include "VQMAutomata/tests/Scripts/AutomataScriptSystemWorld.h"
#include "VQMLib/tests/Occupants/NullVQMAutomataControllerManager.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/NullVQMAutomataManager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
// One CreateAutomaton request. Position and key are copies, since the arguments are references
// that need not outlive the call.
struct tScriptCreation
{
    uint32 group;
    cQ3DVector3 position;
    uint32 flags;
    cHBPersistResourceKey key;
    uint8 priority;
};

// Makes no automaton; remembers what it was asked for and answers the
// source building counts it is given.
class cCreationRecordingManager : public cUncounted<cNullVQMAutomataManager>
{
public:
    bool CanCreateGroup(uint32) const override { return true; }
    cIVQMAutomaton* CreateAutomaton(uint32 group, const cQ3DVector3& position, uint32 flags,
                                    const cHBPersistResourceKey& key, cIHBMessageTarget2*, uint8 priority,
                                    const cQ3DVector3*) override
    {
        mCreated.push_back({group, position, flags, key, priority});
        // Null is a valid answer here: the script function still has to return, with a null object
        // as its result.
        return nullptr;
    }
    uint32 GetSourceBuildingCount(uint32 group) override
    {
        const auto found = mSourceBuildings.find(group);
        // Looking up with find keeps a question from adding an entry to the map; a group without
        // one counts 0.
        return found == mSourceBuildings.end() ? 0 : found->second;
    }

    std::vector<tScriptCreation> mCreated;
    std::map<uint32, uint32> mSourceBuildings;
};

// Remembers the template names and occupants of the controllers asked for.
class cNamedControllerManager : public cUncounted<cNullVQMAutomataControllerManager>
{
public:
    cIVQMAutomataController* AddControllerFromTemplateName(cIVQMOccupant* occupant, const cJXString& name,
                                                           const float* position) override
    {
        // The suffixes appear only for pointers that are not null, and x is cut to a whole number:
        // a position starting with 5.0 gives "add smoke at 5".
        mCalls.push_back(std::string("add ") + name.ToChar() + (occupant ? " on occupant" : "") +
                         (position ? " at " + std::to_string(int(position[0])) : ""));
        return nullptr;
    }
    bool RemoveControllersFromOccupantGroup(const cJXString& name, cIVQMOccupant* occupant) override
    {
        mCalls.push_back(std::string("remove group ") + name.ToChar() + (occupant ? " on occupant" : ""));
        return true;
    }

    std::vector<std::string> mCalls;
};

// An occupant that answers the occupant interface, as scripts hand them in.
class cScriptedOccupant : public cListedOccupant
{
public:
    cScriptedOccupant() : cListedOccupant({}) {}
    // A single interface id is answered; for any other the result is false and out stays as it
    // was.
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIVQMOccupant::kIID)
            return false;
        *out = static_cast<cIVQMOccupant*>(this);
        return true;
    }
};

// Builds a string variant, used for names such as "smoke" and for numbers that a script passes as
// text, such as "4002".
cJXVariant ScriptText(const char* text)
{
    cJXString string;
    string.FromChar(text);
    return cJXVariant(string);
}

class AutomataScriptFunctions : public cAutomataScriptSystemWorld
{
protected:
    AutomataScriptFunctions()
    {
        mCity.mpAutomataControllerManager = &mControllers;
        WL::spCity = &mCity;
        WL::spVehicleManager = &mVehicles;
        WL::spAircraftManager = &mAircraft;
        mSystem->Init();
    }
    // The globals point at members of this fixture, which are destroyed right after this body, so
    // they are cleared here.
    ~AutomataScriptFunctions() override
    {
        WL::spCity = nullptr;
        WL::spVehicleManager = nullptr;
        WL::spAircraftManager = nullptr;
    }

    // The result at index 1, or an empty variant when none was stored.
    cJXVariant Call(const char* name, const std::vector<cJXVariant>& inputs)
    {
        cJXAutoRefCount<cHBCommandParameterSet> in{new cHBCommandParameterSet};
        cJXAutoRefCount<cHBCommandParameterSet> out{new cHBCommandParameterSet};
        for (const cJXVariant& input : inputs)
            in->AppendParameter(input);
        // This has to be an EXPECT: a failed ASSERT returns without a value, which does not
        // compile in a function that returns a variant.
        EXPECT_TRUE(mRegistry->DoValueCall(ChildNamed(AutomataNode(), name), in, out)) << name;
        cJXVariant result;
        // The stored variant belongs to the output set, which is released on return, so its value
        // is copied out.
        if (const cIHBVariant* stored = out->GetParameter(1))
            result.CopyFrom(*stored);
        return result;
    }

    cFakeCity mCity;
    cNamedControllerManager mControllers;
    cCreationRecordingManager mVehicles;
    cCreationRecordingManager mAircraft;
};
} // namespace

// A group may come as a number or as hexadecimal text: 16386 and "4002" both mean 0x4002. Without
// a flags input the flags are 0x2000002; given flags gain bit 0x2, so 0x100 becomes 0x102. The key
// takes inputs six to eight and counts only when all three are there, so seven inputs leave it
// empty. Its parts may be hexadecimal text with or without 0x, as "a" and "0xB" show.
TEST_F(AutomataScriptFunctions, CreateAutomatonReadsGroupFlagsAndExemplarKey)
{
    struct tCase
    {
        const char* what;
        std::vector<cJXVariant> inputs;
        uint32 flags;
        cHBPersistResourceKey key;
    };
    const cJXVariant x(1.0), y(2.0), z(3.0);
    const tCase cases[] = {
        {"four inputs, group as hexadecimal text", {ScriptText("4002"), x, y, z}, 0x2000002, {}},
        {"given flags gain the script bit", {uint32(16386), x, y, z, uint32(0)}, 0x2, {}},
        {"seven inputs have no key",
         {uint32(16386), x, y, z, uint32(0x100), uint32(1), uint32(2)},
         0x102,
         {}},
        {"eight inputs give the key",
         {uint32(16386), x, y, z, uint32(0x100), ScriptText("a"), ScriptText("0xB"), uint32(12)},
         0x102,
         {0xA, 0xB, 12}},
    };
    for (const tCase& test : cases)
    {
        SCOPED_TRACE(test.what);
        // The manager is shared by all cases, so the last case's request must go before the count
        // of one is checked.
        mVehicles.mCreated.clear();
        cJXVariant result = Call("create_automaton", test.inputs);
        EXPECT_EQ(result.GetValUnknown(), nullptr) << "nothing was made";
        ASSERT_EQ(mVehicles.mCreated.size(), 1u);
        const tScriptCreation& made = mVehicles.mCreated[0];
        EXPECT_EQ(made.group, 0x4002u);
        EXPECT_EQ(made.flags, test.flags);
        EXPECT_EQ(made.key, test.key);
        EXPECT_EQ(made.priority, 0);
        // 1.0 and 3.0 convert from double to float exactly, so plain equality holds.
        EXPECT_EQ(made.position.x, 1.0f);
        EXPECT_EQ(made.position.z, 3.0f);
    }
}

// Both managers know 0x4002, and the vehicles' 3 wins over the aircraft's 9; 0x1234 is known to
// the aircraft alone and gives their 7. Text is read as decimal here, unlike the group text of
// create_automaton: "4660" is 0x1234. An unknown group and an empty variant both give 0.
TEST_F(AutomataScriptFunctions, SourceBuildingCountTakesTheFirstManagerThatKnowsTheGroup)
{
    mAircraft.mSourceBuildings[0x1234] = 7;
    mVehicles.mSourceBuildings[0x4002] = 3;
    mAircraft.mSourceBuildings[0x4002] = 9;
    const std::pair<cJXVariant, uint32> cases[] = {{uint32(0x1234), 7},
                                                   {uint32(0x4002), 3},
                                                   {uint32(0x999), 0},
                                                   {ScriptText("4660"), 7},
                                                   {cJXVariant(), 0}};
    for (const auto& [group, count] : cases)
        EXPECT_EQ(Call("get_source_building_count", {group}).GetValUint32(), count);
}

// Four calls leave three records: the attach that passes the number 4 in place of an occupant asks
// the manager for nothing. create_controller passes a position and no occupant, the successful
// attach an occupant and no position.
TEST_F(AutomataScriptFunctions, ControllerCallsNeedAnOccupantUnlessTheyPlaceOne)
{
    cScriptedOccupant occupant;
    Call("create_controller", {ScriptText("smoke"), cJXVariant(5.0), cJXVariant(0.0), cJXVariant(1.0)});
    Call("attach_controller", {ScriptText("smoke"), uint32(4)});
    Call("attach_controller", {ScriptText("smoke"), cJXVariant(static_cast<cIHBUnknown*>(&occupant))});
    Call("detach_controller_group", {ScriptText("fires"), cJXVariant(static_cast<cIHBUnknown*>(&occupant))});
    EXPECT_EQ(mControllers.mCalls, (std::vector<std::string>{"add smoke at 5", "add smoke on occupant",
                                                             "remove group fires on occupant"}));

    mCity.mpAutomataControllerManager = nullptr;
    Call("create_controller", {ScriptText("smoke")});
    // The list is not cleared in between, so 3 means that the last call added nothing.
    EXPECT_EQ(mControllers.mCalls.size(), 3u) << "without a controller manager nothing is asked";
}
