/*
 * Takes the script system from Init to Shutdown and checks what it holds and offers on the way:
 * scripted groups and controller templates, key commands, registry entries, its saved record, its
 * interfaces and the message it claims. Scripts, key bindings and resources are set up before
 * Init, because that is where the system takes them in. The fakes of the shared world count or
 * list what the system asks of them, which shows whether a step ran twice.
 */
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMAutomata/Controllers/cVQMAutomataController.h"
#include "VQMAutomata/Controllers/tControllerTemplate.h"
#include "VQMAutomata/tests/Scripts/AutomataScriptSystemWorld.h"

#include <gtest/gtest.h>

namespace
{
class AutomataScriptSystem : public cAutomataScriptSystemWorld
{
};

// The three tables refer to each other by name: lot lists smoke, and smoke lists car. One script
// thus shows whether names are resolved across tables. The group id given as text, '1234', is read
// as decimal 1234.
constexpr const char* kCarScript = "automata_group = { car = { group_id = '1234' } }\n"
                                   "attractor = { smoke = { radius = 10, automata = { 'car' } } }\n"
                                   "occupant_group = { lot = { group_id = 7, controllers = { 'smoke' } } }";

// The tests rely on null for a name the system does not know.
cVQMOccupantGroupTemplate* GroupNamed(cIVQMAutomataScriptSystem& system, const char* name)
{
    return system.GetAutomataGroup(cJXString(name));
}
} // namespace

// One failing script also keeps out the groups of a script that is sound by itself: with "broken"
// added, car, lot and smoke are all missing. Init still succeeds, and the default groups and the
// registry functions are there.
TEST_F(AutomataScriptSystem, ScriptedGroupsJoinTheDefaultsOnlyWhenEveryScriptRuns)
{
    for (const bool failing : {false, true})
    {
        SCOPED_TRACE(failing ? "one script fails" : "every script runs");
        // A new system for each pass, so that groups from the passing run cannot answer in the
        // failing one.
        mSystem = new cVQMAutomataScriptSystem;
        AddScript("cars", 1, kCarScript);
        if (failing)
            AddScript("broken", 2, "error('broken')");
        ASSERT_TRUE(mSystem->Init());

        cVQMOccupantGroupTemplate* vehicle = GroupNamed(*mSystem, "vehicle");
        ASSERT_NE(vehicle, nullptr);
        EXPECT_EQ(vehicle->GetGroupID(), 0x4002u);
        EXPECT_EQ(vehicle->mClassID, 0x896E714Au);
        EXPECT_EQ(mSystem->GetAutomataGroup(0x4001)->mClassID, 0x896E75AFu);
        EXPECT_EQ(GroupNamed(*mSystem, "car") != nullptr, !failing);
        EXPECT_EQ(mSystem->GetOccupantGroup(1234) != nullptr, !failing);
        const tControllerTemplate* smoke = mSystem->GetControllerTemplate(cJXString("smoke"));
        ASSERT_EQ(smoke != nullptr, !failing);
        if (smoke)
        {
            EXPECT_EQ(smoke->automataGroups, std::vector<uint32>{1234}) << "linked to the scripted group";
            ASSERT_NE(mSystem->GetOccupantGroup(7), nullptr);
            EXPECT_EQ(mSystem->GetOccupantGroup(7)->mControllerTemplates.size(), 1u);
        }
        EXPECT_NE(AutomataNode(), 0u) << "the functions are offered either way";
    }
}

// Key 0x41 is listed with 5 and then 2 and gets 2, so the lower command wins and not the first
// listed. Command 0 is a valid answer for 0x44. Key 0x99 is listed nowhere and gets 13, the same
// as 0x43, which is bound to it.
TEST_F(AutomataScriptSystem, EachKeyGetsTheLowestCommandListingIt)
{
    mBindings->mBindings = {{0x41, 5}, {0x41, 2}, {0x42, 12}, {0x43, 13}, {0x44, 0}};
    AddScript("cars", 1, kCarScript);
    mSystem->Init();
    const std::pair<uint32, uint32> cases[] = {{0x41, 2}, {0x42, 12}, {0x43, 13}, {0x44, 0}, {0x99, 13}};
    for (const auto& [key, command] : cases)
        EXPECT_EQ(uint32(mSystem->GetDriveCommand(key)), command) << std::hex << key;
}

TEST_F(AutomataScriptSystem, WithoutTheKeyResourceNoKeyHasACommand)
{
    // Emptied before Init, since the key resource is fetched there.
    mResources->mObjects.clear();
    mSystem->Init();
    EXPECT_EQ(mSystem->GetDriveCommand(0x41), cIVQMAutomaton::kDriveCommandNone);
}

TEST_F(AutomataScriptSystem, TheRegistryNodeAndTheTicksLastUntilShutdown)
{
    mSystem->Init();
    const tEntryID node = AutomataNode();
    ASSERT_NE(node, 0u);
    // The system has several base classes, whose addresses can differ, so the node is compared
    // with the pointer to this one interface.
    EXPECT_EQ(mRegistry->GetNode(node), static_cast<cIVQMAutomataScriptSystem*>(mSystem));
    std::vector<std::string> names;
    for (tEntryID child : Children(node))
    {
        names.push_back(NameOf(child));
        EXPECT_TRUE(mRegistry->CheckEntryFlags(child, cIVQMGameDataRegistry::kEntryFlagCall));
        // A void pointer holds no reference to the system, so the entries have to go at Shutdown
        // and not outlive it.
        EXPECT_EQ(mRegistry->GetEntryContext(child), static_cast<void*>(mSystem));
    }
    // The vectors are compared in order, so a changed order of the entries fails as well.
    EXPECT_EQ(names, (std::vector<std::string>{"create_automaton", "create_controller", "attach_controller",
                                               "attach_controller_group", "detach_controller",
                                               "detach_controller_group", "get_source_building_count"}));

    mSystem->Shutdown();
    EXPECT_EQ(AutomataNode(), 0u);
    EXPECT_EQ(mTicks->mTickables, 0);
    EXPECT_EQ(GroupNamed(*mSystem, "vehicle"), nullptr);
    mSystem->Init();
    EXPECT_NE(AutomataNode(), 0u) << "a shut-down system starts again";
}

TEST_F(AutomataScriptSystem, ASecondInitRunsNothingAndAddsNoEntry)
{
    AddScript("cars", 1, kCarScript);
    ASSERT_TRUE(mSystem->Init());
    // Both counts are taken after the first Init, so a difference can come only from the second.
    const size_t rootEntries = Children(mRegistry->GetRootNodeEntry()).size();
    const size_t asked = mResources->mAsked.size();
    ASSERT_TRUE(mSystem->Init());
    EXPECT_EQ(mTicks->mTickables, 1) << "ticks are heard once";
    EXPECT_EQ(Children(mRegistry->GetRootNodeEntry()).size(), rootEntries);
    EXPECT_EQ(Children(AutomataNode()).size(), 7u);
    EXPECT_EQ(mResources->mAsked.size(), asked) << "the key resource is not fetched again";
    EXPECT_NE(GroupNamed(*mSystem, "car"), nullptr);
}

// Versions 0 and 2 lie on either side of the one accepted value, and an empty stream fails because
// it has no version to read.
TEST_F(AutomataScriptSystem, TheRecordIsVersionOneAndNothingElse)
{
    AddScript("cars", 1, kCarScript);
    mSystem->Init();
    cJXMemOStream written;
    ASSERT_TRUE(mSystem->Write(written));
    // The expected bytes come from the same stream class, so the test does not depend on the
    // stream's byte order.
    cJXMemOStream expected;
    expected.SetUint16(1);
    EXPECT_EQ(written.GetBytes(), expected.GetBytes());

    for (const uint16 version : {uint16(0), uint16(2)})
    {
        cJXMemOStream other;
        other.SetUint16(version);
        cJXMemIStream read(other.GetBytes().data(), other.GetBytes().size());
        EXPECT_FALSE(mSystem->Read(read)) << version;
    }
    cJXMemIStream read(written.GetBytes().data(), written.GetBytes().size());
    EXPECT_TRUE(mSystem->Read(read));
    EXPECT_NE(GroupNamed(*mSystem, "car"), nullptr) << "reading changes nothing";
    cJXMemIStream empty(nullptr, 0);
    EXPECT_FALSE(mSystem->Read(empty));
}

// The expected pointers are cast to the base each id stands for, as the bases can have different
// addresses. Id 1 gives the same pointer as the serializable interface, and an unknown id leaves
// out null.
TEST_F(AutomataScriptSystem, AnswersItsFourInterfacesAndClaimsOneWindowMessage)
{
    const std::pair<uint32, void*> cases[] = {
        {0x8A1B6647, static_cast<cIVQMAutomataScriptSystem*>(mSystem)},
        {0x452294AA, static_cast<cIHBMessageTarget2*>(mSystem)},
        {0xE98B2F57, static_cast<cIHBMessageTarget*>(mSystem)},
        {0xE4FDA3D4, static_cast<cIHBSerializable*>(mSystem)},
        {1, static_cast<cIHBSerializable*>(mSystem)},
        {0x12345678, nullptr},
    };
    for (const auto& [iid, expected] : cases)
    {
        void* out = nullptr;
        EXPECT_EQ(mSystem->QueryInterface(iid, &out), expected != nullptr) << std::hex << iid;
        EXPECT_EQ(out, expected) << std::hex << iid;
        // A successful query adds a reference, which is given back here; otherwise the system
        // would never be freed.
        if (out)
            mSystem->Release();
    }
    EXPECT_EQ(mSystem->GetHBCLSID(), 0x4A1B664Eu);
    cHBMessage claimed, other;
    // The two types differ by one, which shows that a near match is not claimed.
    claimed.mType = 0x87163754;
    other.mType = 0x87163755;
    EXPECT_TRUE(mSystem->DoMessage(claimed));
    EXPECT_FALSE(mSystem->DoMessage(other));
}

// A taken name gives null even for another known kind, and the first template stays. An unknown
// kind gives null and leaves no entry behind, so the map ends with one.
TEST_F(AutomataScriptSystem, ControllerTemplatesAreMadeOnceByNameAndKnownKind)
{
    const cJXString smoke("smoke");
    tControllerTemplate* made =
        mSystem->CreateControllerTemplate(smoke, cVQMAutomataController::kAttractorType);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(mSystem->GetControllerTemplate(smoke), made);
    EXPECT_EQ(mSystem->CreateControllerTemplate(smoke, cVQMAutomataController::kGeneratorType), nullptr);
    EXPECT_EQ(mSystem->CreateControllerTemplate(cJXString("other"), 0x1234), nullptr);
    EXPECT_EQ(mSystem->GetControllerTemplateMap().size(), 1u);
}
