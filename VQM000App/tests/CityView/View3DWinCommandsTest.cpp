/*
 * Drives a live 3D view through its commands, cheat codes and catalogue items, then checks what
 * they did to the tool stack, camera, filter, render properties and posted messages. The base
 * fixture publishes an established city in a global and offers helpers that send one command or
 * cheat and read the outcome. Reading the tool stack empties it, so a test that looks at the stack
 * twice starts its second half with no tools. The disaster tests add a resource manager and an
 * effects manager, and build their menu entries as exemplars before invoking them.
 */
#include "HBFrame/HBWin/tests/RecordingSndSys.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "VQM000App/CityView/DemolishTool/cVQMViewInputControlDemolish.h"
#include "VQM000App/CityView/DisasterTools/cVQMViewInputControlEffectDisaster.h"
#include "VQM000App/CityView/DisasterTools/cVQMViewInputControlTorch.h"
#include "VQM000App/CityView/NetworkTools/cVQMViewInputControlNetworkIntxTool.h"
#include "VQM000App/CityView/QueryTool/cVQMViewInputControlQuery.h"
#include "VQM000App/CityView/Window/VQMRenderPropertyOverrides.h"
#include "VQM000App/Renderer/cVQMRenderProperties.h"
#include "VQM000App/tests/CityView/View3DWinFixture.h"
#include "VQMLib/Occupants/cVQMDefaultOccupantFilter.h"
#include "VQMLib/Occupants/cVQMRealisticOccupantFilter.h"
#include "VQMLib/Occupants/cVQMViewFilterInformation.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/tests/Occupants/FakeVisualEffects.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr uint32 kQueryToolCommand = 0x6A935CF3;
constexpr uint32 kDemolishToolCommand = 0x6A935D36;
constexpr uint32 kCancelCommand = 0x6A935CF1;
constexpr uint32 kScrollLeftCommand = 0x6A935CD8;
constexpr uint32 kScrollLeftOnceCommand = 0x2A9484DA;
constexpr uint32 kScrollUpCommand = 0x6A935CDD;
constexpr uint32 kScrollRightOnceCommand = 0x2A9484FF;
// The scroll test runs a full round for each of these four, because any one of them must stop both
// axes.
constexpr uint32 kScrollStopCommands[] = {0x2A948275, 0x2A948272, 0x2A94826E, 0x2A94826B};
constexpr uint32 kQuitGameCommand = 0x6A935E3C;
constexpr uint32 kSizeOfCheat = 0xCA7BC5B5;
constexpr uint32 kTastyZotsCheat = 0xAA7A2746;
constexpr uint32 kZoneriaCheat = 0x6A7A276E;
constexpr uint32 kTerrainQueryCheat = 0x8AB730AE;
constexpr uint32 kRenderPropCheat = 0x88F3D4BB;
constexpr uint32 kRPCheat = 0x88F3D4BC;

class ViewCommands : public View3DWin
{
protected:
    ViewCommands()
    {
        StartLiveView();
        // The target is the middle of the city, so a scroll step has 512 units of room in each
        // direction and does not start at an edge.
        mCamera->SetCitySize(1024.0f, 1024.0f);
        mCamera->SetViewTargetPosition(cQ3DVector3{512.0f, 0.0f, 512.0f});
        mCity.SetEstablished(true);
        WL::spCity = &mCity;
    }
    ~ViewCommands() override
    {
        // Tests point these globals at their own locals and leave the clearing to this destructor,
        // so the next test does not begin with pointers to objects that are gone.
        WL::spRenderProperties = nullptr;
        WL::spSS = nullptr;
    }

    // The status the command left, or nothing when it left none.
    std::optional<int32> Run(uint32 command)
    {
        // The counted pointers release both sets when the function returns, so the status has to
        // be read out as a plain number before then.
        cJXAutoRefCount<cIHBCommandParameterSet> in, out;
        mServer->CreateCommandParameterSet(reinterpret_cast<cIHBCommandParameterSet**>(in.AsPPVoidParam()));
        mServer->CreateCommandParameterSet(reinterpret_cast<cIHBCommandParameterSet**>(out.AsPPVoidParam()));
        // The view is expected to return false whether or not it ran the command, so the return
        // value tells nothing and the outcome is read from the output set instead.
        EXPECT_FALSE(mView->ProcessCommand(command, *in, *out));
        const cIHBVariant* status = out->GetParameter(cIHBCommandParameterSet::kStatusParameterID);
        // A missing status is kept apart from a status of zero: nothing here means the view wrote
        // none.
        if (!status)
            return std::nullopt;
        return status->GetValSint32();
    }
    // The id picks the cheat, while the line carries the whole typed text, its first word
    // included. The result says whether the cheat was taken.
    bool Cheat(uint32 id, const char* line) { return mView->ProcessCheatCode(id, cJXString(line)); }
    // Zero stands for an empty stack, but the controls from MakeControl also report zero. Tests
    // that use those compare the pointer or the whole stack instead.
    uint32 TopToolID()
    {
        cIVQMViewInputControl* top = mView->GetCurrentViewInputControl();
        return top ? top->GetID() : 0;
    }
    // The tools from the top down, each taken off to see the next.
    std::vector<uint32> TakeStackIDs()
    {
        std::vector<uint32> ids;
        // The loop ends only because each pass removes the tool it has just read. Afterwards the
        // view has no tool left.
        while (cIVQMViewInputControl* top = mView->GetCurrentViewInputControl())
        {
            ids.push_back(top->GetID());
            mView->RemoveCurrentViewInputControl(true);
        }
        return ids;
    }
    std::vector<uint64> PostedData1(uint32 type) const
    {
        std::vector<uint64> data;
        // The values keep the order of posting, so a test can check the sequence as well as the
        // contents.
        for (const cIHBMessage2Standard* message : mMessages.Posted(type))
            data.push_back(message->GetData1());
        return data;
    }

    cFakeCity mCity;
};
} // namespace

TEST_F(ViewCommands, QueryAndDemolitionToolsAreNotStackedTwice)
{
    // The second run finds the tool already on top and must leave a stack of one. Taking the stack
    // also clears it for the demolition half.
    Run(kQueryToolCommand);
    Run(kQueryToolCommand);
    EXPECT_EQ(TakeStackIDs(), std::vector<uint32>{cVQMViewInputControlQuery::kToolID});

    Run(kDemolishToolCommand);
    Run(kDemolishToolCommand);
    EXPECT_EQ(TakeStackIDs(), std::vector<uint32>{cVQMViewInputControlDemolish::kToolID});

    // Over a stacking tool the query tool goes on top; over one that does
    // not stack, that tool goes first.
    cRecordingViewControl* stacking = MakeControl("stacking");
    mView->SetCurrentViewInputControl(stacking, cIVQMView3DWin::kPushControl);
    cRecordingViewControl* lone = MakeControl("lone");
    // This control is pushed over the stacking one, so the query command meets it first.
    lone->mbStacks = false;
    mView->SetCurrentViewInputControl(lone, cIVQMView3DWin::kPushControl);
    // Throws away what the two pushes logged, so the first entry checked below comes from the
    // query command.
    TakeLog();
    Run(kQueryToolCommand);
    // The zero is the stacking control, still under the query tool, and the lone one is gone.
    // Taking the stack may log more entries, but the check below reads only the first.
    EXPECT_EQ(TakeStackIDs(), (std::vector<uint32>{cVQMViewInputControlQuery::kToolID, 0}));
    EXPECT_EQ(TakeLog().front(), "lone Deactivate");
}

TEST_F(ViewCommands, ToolCommandsWaitForAnEstablishedCity)
{
    mCity.SetEstablished(false);
    for (uint32 command : {kQueryToolCommand, kDemolishToolCommand, 0x6A935CF7u, 0x6A935DC0u, 0x6A935D39u})
    {
        Run(command);
        EXPECT_EQ(TopToolID(), 0u) << std::hex << command;
    }
    // The same item starts the intersection tool once the city is established, as a later test
    // shows, so here it is the city's state that refuses it.
    mView->InvokeCatalogItemCommand(cVQMViewCommands::kNetworkCategory, 0x6A47002A, false);
    EXPECT_EQ(TopToolID(), 0u);
}

TEST_F(ViewCommands, AHeldScrollKeyKeepsItsDirectionUntilAStop)
{
    cQ3DVector3 before, after;
    // Each round presses up again, so every stop command has a held direction to end.
    for (uint32 stop : kScrollStopCommands)
    {
        Run(kScrollUpCommand);
        mCamera->GetViewTargetPosition(before);
        // Left comes while up is held and must not take over or add to it: X stays 0 and Z stays
        // -1.
        Run(kScrollLeftCommand);
        Run(kScrollLeftOnceCommand);
        mCamera->GetViewTargetPosition(after);
        EXPECT_EQ(mView->Scroller().GetKeyboardScrollDirectionX(), 0) << std::hex << stop;
        EXPECT_EQ(mView->Scroller().GetKeyboardScrollDirectionZ(), -1) << std::hex << stop;
        // Exact comparison of floats is right here, since the camera must not have been moved at
        // all.
        EXPECT_TRUE(after.x == before.x && after.z == before.z) << "a single step while a key is held";
        Run(stop);
        EXPECT_EQ(mView->Scroller().GetKeyboardScrollDirectionX(), 0) << std::hex << stop;
        EXPECT_EQ(mView->Scroller().GetKeyboardScrollDirectionZ(), 0) << std::hex << stop;
    }
    // The last stop has cleared both directions, so the single step that was ignored above must
    // now move the target. Either coordinate may change, as the test does not fix how screen right
    // maps to the city's axes.
    mCamera->GetViewTargetPosition(before);
    Run(kScrollRightOnceCommand);
    mCamera->GetViewTargetPosition(after);
    EXPECT_TRUE(after.x != before.x || after.z != before.z) << "a single step with no key held";
}

TEST_F(ViewCommands, CancelTakesEveryToolAway)
{
    mView->SetCurrentViewInputControl(MakeControl("below"), cIVQMView3DWin::kPushControl);
    mView->SetCurrentViewInputControl(MakeControl("top"), cIVQMView3DWin::kPushControl);
    Run(kCancelCommand);
    EXPECT_EQ(mView->GetCurrentViewInputControl(), nullptr);
    // Cancelling again with an empty stack must do no harm.
    Run(kCancelCommand);
    EXPECT_EQ(mView->GetCurrentViewInputControl(), nullptr);
}

TEST_F(ViewCommands, CommandsTheViewRunsLeaveTheStatusToTheDispatcher)
{
    // No status means the view ran the command; an id it does not know comes back as not run.
    EXPECT_EQ(Run(0x6A935CB7), std::nullopt) << "zoom in";
    EXPECT_EQ(Run(0x6A935CD5), std::nullopt) << "the lot tool's turn";
    EXPECT_EQ(Run(0x12345678), cIHBCommandServer::kCommandNotRun);
    // Without a dialog to ask in, the shell's quit goes its own way.
    EXPECT_EQ(Run(kQuitGameCommand), cIHBCommandServer::kCommandNotRun);
}

TEST_F(ViewCommands, ExpandedToolTipsSwitchBackAndForth)
{
    VQMPreferences preferences;
    WL::spPreferences = &preferences;
    // The first run expects true, so the option has to start switched off. Three runs show that it
    // turns both ways.
    for (const bool expanded : {true, false, true})
    {
        Run(0x6AA9FE51);
        EXPECT_EQ(bool(preferences.mbExpandedToolTips), expanded);
    }
    // The preferences are a local and the fixture does not clear this global, so it must be reset
    // before the test returns.
    WL::spPreferences = nullptr;
}

TEST_F(ViewCommands, SizeOfTakesOnlyAFiniteNumberAndClampsIt)
{
    struct Case
    {
        const char* line;
        bool taken;
        float magnification;
    };
    // The rows share one camera and depend on their order. 100 is cut to 64 and 0.1 raised to 0.9,
    // then 2.5 is taken as it is. The refused lines after it must leave that 2.5 alone, including
    // 1e999, which is too large for a double, and 3x, which has a letter after its number.
    for (const Case& size :
         {Case{"SizeOf 100", true, 64.0f}, Case{"SizeOf 0.1", true, 0.9f}, Case{"SizeOf 2.5", true, 2.5f},
          Case{"SizeOf", false, 2.5f}, Case{"SizeOf nan", false, 2.5f}, Case{"SizeOf inf", false, 2.5f},
          Case{"SizeOf 1e999", false, 2.5f}, Case{"SizeOf big", false, 2.5f}, Case{"SizeOf 3x", false, 2.5f}})
    {
        EXPECT_EQ(Cheat(kSizeOfCheat, size.line), size.taken) << size.line;
        EXPECT_FLOAT_EQ(mCamera->GetCustomMagnification(), size.magnification) << size.line;
    }
}

TEST_F(ViewCommands, RenderPropSetsByNameAndAnnouncesOnlyWhatItSet)
{
    cJXAutoRefCount<cVQMRenderProperties> properties(new cVQMRenderProperties);
    WL::spRenderProperties = properties;
    // The names are asked of the properties themselves, so the test does not depend on their
    // spelling.
    const std::string shadows = properties->NameFromBoolPropertyID(cIVQMRenderProperties::kRenderShadows);
    const std::string quality = properties->NameFromIntPropertyID(cIVQMRenderProperties::kShadowQuality);
    const std::string threshold =
        properties->NameFromFloatPropertyID(cIVQMRenderProperties::kRenderModelThreshold);
    const bool shadowsAtFirst = properties->BoolValue(cIVQMRenderProperties::kRenderShadows);

    // A boolean name with no value flips the property. The long and the short cheat word share
    // this, so the second flip brings back the starting value.
    EXPECT_TRUE(Cheat(kRPCheat, ("RP " + shadows).c_str()));
    EXPECT_EQ(properties->BoolValue(cIVQMRenderProperties::kRenderShadows), !shadowsAtFirst);
    EXPECT_TRUE(Cheat(kRenderPropCheat, ("RenderProp " + shadows).c_str()));
    EXPECT_EQ(properties->BoolValue(cIVQMRenderProperties::kRenderShadows), shadowsAtFirst);
    EXPECT_TRUE(Cheat(kRPCheat, ("RP " + shadows + " true").c_str()));
    EXPECT_TRUE(properties->BoolValue(cIVQMRenderProperties::kRenderShadows));
    EXPECT_TRUE(Cheat(kRPCheat, ("RP " + quality + " 3").c_str()));
    EXPECT_EQ(properties->IntValue(cIVQMRenderProperties::kShadowQuality), 3);
    EXPECT_TRUE(Cheat(kRPCheat, ("RP " + threshold + " 0.25").c_str()));
    EXPECT_FLOAT_EQ(properties->FloatValue(cIVQMRenderProperties::kRenderModelThreshold), 0.25f);
    // One message for each successful line: two flips, the explicit true, the 3 and the 0.25.
    EXPECT_EQ(mMessages.Posted(kVQMRenderPropertiesChangedMessage).size(), 5u);

    // Unknown names, a float that is no number and a missing name change
    // nothing and announce nothing.
    EXPECT_TRUE(Cheat(kRPCheat, "RP NoSuchProperty"));
    // The cheat still counts as taken although the value is refused. Only a line with no name at
    // all returns false.
    EXPECT_TRUE(Cheat(kRPCheat, ("RP " + threshold + " 1e999").c_str()));
    EXPECT_FLOAT_EQ(properties->FloatValue(cIVQMRenderProperties::kRenderModelThreshold), 0.25f);
    EXPECT_FALSE(Cheat(kRPCheat, "RP"));
    EXPECT_EQ(mMessages.Posted(kVQMRenderPropertiesChangedMessage).size(), 5u);
}

TEST_F(ViewCommands, GlobalEffectTriggersAnnounceTheirFirstAssertAndLastRetract)
{
    // Collects the trigger and its new state from each matching message, then empties the record
    // so that the next call sees only what came later.
    auto announced = [this]
    {
        std::vector<std::pair<uint64, uint64>> seen;
        for (const auto& message : mMessages.mSent)
            if (message->GetType() == cVQMViewCityLink::kGlobalEffectTriggerMessage)
                seen.emplace_back(message->GetData1(), message->GetData2());
        mMessages.mSent.clear();
        return seen;
    };
    // The asserts are counted. Two asserts and one retract leave one outstanding, so the trigger
    // stays on and only the first assert is announced.
    mView->AssertGlobalEffectTrigger(7);
    mView->AssertGlobalEffectTrigger(7);
    mView->RetractGlobalEffectTrigger(7);
    EXPECT_EQ(announced(), (std::vector<std::pair<uint64, uint64>>{{7, 1}}));
    EXPECT_TRUE(mView->GetGlobalEffectTriggerState(7));
    // This retract matches the second assert, brings the count to zero and is announced as state
    // 0.
    mView->RetractGlobalEffectTrigger(7);
    EXPECT_EQ(announced(), (std::vector<std::pair<uint64, uint64>>{{7, 0}}));
    // A retract with nothing asserted must neither announce anything nor push the count below
    // zero, where a later assert could go unnoticed.
    mView->RetractGlobalEffectTrigger(7);
    EXPECT_TRUE(announced().empty());
    EXPECT_FALSE(mView->GetGlobalEffectTriggerState(7));
}

TEST_F(ViewCommands, NetworkItemsOfTheIntersectionHalfStartTheIntersectionTool)
{
    // The lower half is the same as in the item below, so only the upper half 0x1234 keeps this
    // one from starting a tool.
    mView->InvokeCatalogItemCommand(cVQMViewCommands::kNetworkCategory, 0x1234002A, false);
    EXPECT_EQ(mView->GetCurrentViewInputControl(), nullptr) << "neither in the table nor an intersection";
    mView->InvokeCatalogItemCommand(cVQMViewCommands::kNetworkCategory, 0x6A47002A, false);
    auto* tool = dynamic_cast<cVQMViewInputControlNetworkIntxTool*>(mView->GetCurrentViewInputControl());
    ASSERT_NE(tool, nullptr);
    // The rule is the lower half of the item's id: 0x6A47002A gives 0x002A.
    EXPECT_EQ(tool->GetRuleID(), 0x002Au);
}

TEST_F(ViewCommands, GlobalTerrainOperationsPlayTheZoomsSoundAndAskForErosion)
{
    cRecordingSndSys sounds(1);
    WL::spSS = &sounds;
    mCamera->SetZoomAndRotation(3, 0);
    mView->Commands().RunGlobalTerrainTool(5);
    mView->Commands().RunGlobalTerrainTool(6);
    mView->Commands().RunGlobalTerrainTool(9);
    // The same sound three times, because it goes with zoom 3 and not with the operation.
    EXPECT_EQ(sounds.mPlayed, (std::vector<uint32>{0x0A8B96F1, 0x0A8B96F1, 0x0A8B96F1}));
    // Three operations ran but only two requests were posted, so one of them asks for no erosion.
    EXPECT_EQ(PostedData1(cVQMViewCommands::kErosionRequestMessage), (std::vector<uint64>{0, 1}));
}

TEST_F(ViewCommands, FilterCheatsTurnOverOneOptionOfTheRealisticFilter)
{
    // The cast is unchecked, so this may be called only once a cheat has put the realistic filter
    // in place.
    auto options = [this]
    {
        auto* filter = static_cast<cVQMRealisticOccupantFilter*>(mView->City().GetViewFilter());
        return std::vector<bool>{filter->GetKeepInactiveLotTextures(), filter->GetKeepGroup5001(),
                                 filter->GetKeepAllProps()};
    };
    // Starting from a default filter makes the first cheat replace the filter as well as set an
    // option.
    cVQMViewFilterInformation other;
    other.mpFilter = cJXAutoRefCount<cIVQMOccupantFilter>(new cVQMDefaultOccupantFilter);
    mView->SetCurrentViewFilterInfo(other);
    EXPECT_TRUE(Cheat(kTastyZotsCheat, "TastyZots"));
    EXPECT_EQ(options(), (std::vector<bool>{true, true, true})) << "from another kind of filter";
    EXPECT_TRUE(Cheat(kTastyZotsCheat, "TastyZots"));
    // From here on each cheat flips its own option and leaves the others: TastyZots the second,
    // Zoneria the first. The third stays true throughout.
    EXPECT_EQ(options(), (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(Cheat(kZoneriaCheat, "Zoneria"));
    EXPECT_EQ(options(), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(Cheat(kTastyZotsCheat, "TastyZots"));
    EXPECT_EQ(options(), (std::vector<bool>{false, true, true}));
}

TEST_F(ViewCommands, TerrainQueryIsOnUnlessToldOff)
{
    // A bare line means on, and the word off is taken in either case. The third row follows an
    // off, so it shows that on really switches it back.
    for (const auto& [line, on] : std::vector<std::pair<const char*, bool>>{{"TerrainQuery", true},
                                                                            {"TerrainQuery OFF", false},
                                                                            {"TerrainQuery on", true},
                                                                            {"TerrainQuery off", false}})
    {
        EXPECT_TRUE(Cheat(kTerrainQueryCheat, line));
        EXPECT_EQ(mView->GetTerrainQueryEnabled(), on) << line;
    }
    EXPECT_FALSE(Cheat(0x12345678, "Nothing"));
}

// A tool of an established city asked for too early says why it does not
// start, until the city is established.
TEST_F(ViewCommands, ToolsOfAnUnestablishedCitySayWhyTheyDoNotStart)
{
    mCity.SetEstablished(false);
    for (uint32 command : {0x6A935DC0u, 0x6A935CF7u, 0x6A935D36u})
    {
        // Without this, the message from the previous command would satisfy the check for the next
        // one.
        mView->CursorTexts().ClearPlayerMessage();
        Run(command);
        EXPECT_EQ(mView->GetCurrentViewInputControl(), nullptr);
        EXPECT_NE(std::string(mView->CursorTexts().GetPlayerMessage().ToChar()).find("Establish the city"),
                  std::string::npos)
            << std::hex << command;
    }
    mCity.SetEstablished(true);
    // The message from the last refused command is still showing. Changing the city's flag does
    // not tell the view, so the event is raised by hand and must wipe the text.
    mView->City().DoCityEstablished();
    EXPECT_EQ(mView->CursorTexts().GetPlayerMessage().Strlen(), 0u);
}

namespace
{
// The disasters menu's entries: the torch, and exemplars of the disasters'
// group that name an effect or an effect group.
class DisasterMenuCommands : public ViewCommands
{
protected:
    DisasterMenuCommands()
    {
        WL::spRM = mResources;
        WL::spEffectsManager = &mEffects;
    }
    ~DisasterMenuCommands() override
    {
        // The destructor body runs before the members are destroyed, so the globals are cleared
        // while both managers still exist.
        WL::spEffectsManager = nullptr;
        WL::spRM = nullptr;
    }

    // Registers an exemplar without properties under the disasters' group and returns it for the
    // test to fill in. An id never passed here has no exemplar at all.
    cFakeExemplar& Entry(uint32 id)
    {
        const cHBPersistResourceKey key{cIKZResExemplar::kType, 0x29B6C670, id};
        cFakeExemplar& exemplar = mExemplars.emplace_back(key);
        mResources->mObjects[key] = &exemplar;
        return exemplar;
    }
    void Invoke(uint32 id)
    {
        mView->InvokeCatalogItemCommand(cVQMViewCommands::kDisasterCategory, id, false);
    }
    std::vector<std::string> MadeEffects() const
    {
        std::vector<std::string> names;
        for (const auto& effect : mEffects.mMade)
            names.push_back(effect->mName);
        return names;
    }

    cJXAutoRefCount<cRecordingResourceManager> mResources{new cRecordingResourceManager};
    // A deque does not move its elements when it grows at the end, so the pointers in the resource
    // manager and the references handed out stay valid as entries are added. A vector would break
    // both.
    std::deque<cFakeExemplar> mExemplars;
    cFakeEffectsManager mEffects;
};
} // namespace

TEST_F(DisasterMenuCommands, TheTorchReplacesEveryTool)
{
    // The query tool would go on top of this control; the torch must clear it away and stand
    // alone.
    mView->SetCurrentViewInputControl(MakeControl("stacking"), cIVQMView3DWin::kPushControl);
    Invoke(0xA9DE8784);
    EXPECT_EQ(TakeStackIDs(), std::vector<uint32>{cVQMViewInputControlTorch::kToolID});
}

TEST_F(DisasterMenuCommands, AnEntryMakesItsEffectToolByNameOrElseByGroup)
{
    // The effects manager now knows only the two listed names, so an entry gets its tool only by
    // asking for exactly one of them.
    mEffects.mKnowAll = false;
    mEffects.mKnown = {"quake_control", "00000042:00000007"};
    cKZPropertyHolder& named = Entry(1).mProperties;
    // This entry has a type, a name and a group. The name wins: "quake" becomes "quake_control",
    // and group 0x42 goes unused.
    cKZPropertyHelp::SetPropertyValue(&named, 0x4A08C701, uint32(0x42963812));
    cKZPropertyHelp::SetPropertyValue(&named, 0x4A08C700, cJXString("quake"));
    cKZPropertyHelp::SetPropertyValue(&named, 0x4A08C702, uint32(0x42));
    // With only a group, the effect's name is built from it in eight hex digits, 00000042,
    // followed by 00000007. Having no type property, the entry gets the default type 0x6A7B4397.
    cKZPropertyHelp::SetPropertyValue(&Entry(2).mProperties, 0x4A08C702, uint32(0x42));
    struct
    {
        uint32 id;
        std::vector<std::string> made;
        uint32 type;
    } const cases[] = {{1, {"quake_control"}, 0x42963812}, {2, {"00000042:00000007"}, 0x6A7B4397}};
    for (const auto& c : cases)
    {
        // Both the effects made and the tool stack are emptied between cases, so the second cannot
        // pass on what the first left behind.
        mEffects.mMade.clear();
        Invoke(c.id);
        auto* tool = dynamic_cast<cVQMViewInputControlEffectDisaster*>(mView->GetCurrentViewInputControl());
        ASSERT_NE(tool, nullptr) << c.id;
        EXPECT_EQ(MadeEffects(), c.made) << c.id;
        EXPECT_EQ(tool->GetDisasterType(), c.type) << c.id;
        TakeStackIDs();
    }
}

TEST_F(DisasterMenuCommands, AnEntryWithoutAnEffectOrAnExemplarMakesNothing)
{
    // Entry 3 has a type but neither an effect name nor a group, and entry 4 was never registered.
    // Both must end without a tool.
    cKZPropertyHelp::SetPropertyValue(&Entry(3).mProperties, 0x4A08C701, uint32(0x42963812));
    for (uint32 id : {3u, 4u})
    {
        Invoke(id);
        EXPECT_EQ(TopToolID(), 0u) << id;
    }
}
