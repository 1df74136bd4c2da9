/*
 * Checks how a legacy control turns a script parameter list into a window. Most tests fill a
 * ParameterList, pass it through the fixture's Make, and then read the result back from the
 * window: its flags, area and caption, and the values stored on it as params. The control must
 * stay referenced while its window is examined, because by default the window leaves the tree with
 * it. Other tests cover the parent and window procedure set beforehand, captions drawn from the
 * display, and the vocabulary that controls share. A last test, outside the fixture, exercises the
 * dummy window procedure alone.
 */
#include "HBFrame/Game/HBScript/cIHBScriptVocab.h"
#include "HBFrame/Game/HBUIScript/HBScriptProperties.h"
#include "HBFrame/Game/HBUIScript/cHBDummyWinProc.h"
#include "HBFrame/Game/HBUIScript/cHBLegacyControl.h"
#include "HBFrame/Game/HBUIScript/tests/LayoutTestBed.h"
#include "HBFrame/Jaxell/Objects/cJXUnknownAutoObject.h"
#include "Platform/Tools/MacDisplay.h"
#include "Platform/Tools/MacDisplaySource.h"
#include "Platform/Tools/cMacDisplaySource.h"
#include "Platform/Tools/tests/ScopedEnvironment.h"
#include "Platform/Tools/tests/ScratchFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace
{
constexpr uint32 kClsid = 0xFFFFFFFF;
constexpr uint32 kIid = 0xFFFFFFFE;
constexpr uint32 kId = 0x100;
constexpr uint32 kArea = 0x101;
constexpr uint32 kPos = 0x102;
constexpr uint32 kSize = 0x103;
constexpr uint32 kFillColor = 0x104;
constexpr uint32 kCaption = 0x105;
constexpr uint32 kCaptionRes = 0x106;
constexpr uint32 kTransparent = 0x107;
constexpr uint32 kComments = 0x108;
// Last of eight consecutive comment ids, 0x108 to 0x10F. A comment's slot is its id less 0x108, so
// this one lands in slot 7.
constexpr uint32 kCommentsKd = 0x10F;
constexpr uint32 kVisible = 0xF01A;
constexpr uint32 kEnabled = 0xF01B;
constexpr uint32 kPlainWin = 0xE2BA00EE;
constexpr uint32 kButtonInterface = 0x8810;
// Buttons fit themselves to their caption unless told not to.
constexpr uint32 kAutoSize = 0xA03;

// A family of the test's own for cTestPlainWin, noting the window and the
// pass of each call.
constexpr uint32 kRecordedInterface = 0x7E57A011;
std::vector<std::pair<cIHBWin*, bool>> gFamilyCalls;

// Appends in call order, so a test can compare both the number and the sequence of passes. The
// parameter list is ignored.
void RecordingFamily(cIHBWin* window, cHBScriptParameterList&, bool firstPass)
{
    gFamilyCalls.emplace_back(window, firstPass);
}

// Registers the recording family before each test and empties the shared call list, so counts such
// as the two calls expected for an unknown class include nothing from an earlier test.
struct LegacyControlTest : LayoutTestBed
{
    void SetUp() override
    {
        LayoutTestBed::SetUp();
        cHBLegacyControl::AddFamily(cTestPlainWin::kCLSID, kRecordedInterface, &RecordingFamily);
        gFamilyCalls.clear();
    }

    // A control that has made its window from the parameters.
    cJXAutoRefCount<cHBLegacyControl> Make(ParameterList& parameters)
    {
        // SetParameters makes the window before it returns, so a caller can ask for GetControl at
        // once. Anything that has to reach the window while it is being made, such as a parent or
        // a window procedure, must be set first; tests needing that build their control by hand.
        cJXAutoRefCount<cHBLegacyControl> control(new cHBLegacyControl);
        control->SetParameters(*parameters);
        return control;
    }
};

TEST_F(LegacyControlTest, AButtonTagMakesAButtonThroughItsFamily)
{
    ParameterList parameters;
    parameters.Number(kClsid, cHBWinBtn::kCLSID)
        .Number(kId, 0x10)
        .Text(kArea, "(0,0,80,24)")
        .Text(kCaption, "OK")
        .Number(kAutoSize, 0);
    auto control = Make(parameters);
    cIHBWin* window = control->GetControl();
    ASSERT_NE(window, nullptr);
    auto* button = dynamic_cast<cRecordingWinBtn*>(window);
    ASSERT_NE(button, nullptr);

    EXPECT_EQ(control->GetID(), 16u);
    EXPECT_EQ(window->GetArea(), (cJXRect{0, 0, 80, 24}));
    EXPECT_STREQ(window->GetCaption().Data(), "OK");
    EXPECT_TRUE(window->GetFlag(cIHBWin::Visible));
    EXPECT_TRUE(window->GetFlag(cIHBWin::AcceptFocus));
    EXPECT_FALSE(window->GetFlag(cIHBWin::Raisable));
    EXPECT_EQ(window->GetParentWin(), main) << "without a parent control the window joins the main window";
    EXPECT_EQ(Uint32Param(window, cHBLegacyControl::kParamClassID), cHBWinBtn::kCLSID);
    EXPECT_EQ(Uint32Param(window, cHBLegacyControl::kParamInterfaceID), kButtonInterface);
    EXPECT_FALSE(button->CallsOf("SetStyle").empty()) << "the button family styled it";
}

TEST_F(LegacyControlTest, TheFamilyRunsBeforeInitAndAfterTheWindowJoinedItsParent)
{
    ParameterList parameters;
    parameters.Number(kClsid, cTestPlainWin::kCLSID);
    auto control = Make(parameters);
    cIHBWin* window = control->GetControl();
    ASSERT_NE(window, nullptr);
    // Both passes must see the same window, the first pass flagged true and the second false.
    // Comparing the whole list also catches an extra or missing call.
    const std::vector<std::pair<cIHBWin*, bool>> calls = {{window, true}, {window, false}};
    EXPECT_EQ(gFamilyCalls, calls);
}

TEST_F(LegacyControlTest, CommonKeywordsReadOnlyValuesOfTheirForm)
{
    // One parameter form with the check for its effect. Each case gets a fresh list that already
    // holds the class id, so its add function supplies only the keywords under test.
    struct Case
    {
        const char* what;
        std::function<void(ParameterList&)> add;
        std::function<void(cIHBWin*)> check;
    };
    const Case cases[] = {
        {"colour numbers keep their low 8 bits", [](ParameterList& p) { p.Text(kFillColor, "(300,0,0)"); },
         [](cIHBWin* w)
         {
             uint8 r, g, b;
             w->GetFillColor(r, g, b);
             // 300 is 0x12C, and its low byte 0x2C is 44: the number wraps and is not clamped to
             // 255.
             EXPECT_EQ(r, 44);
         }},
        {"blanks after commas are skipped", [](ParameterList& p) { p.Text(kFillColor, "(255, 7, 9)"); },
         [](cIHBWin* w)
         {
             uint8 r, g, b;
             w->GetFillColor(r, g, b);
             EXPECT_EQ((std::array<uint8, 3>{r, g, b}), (std::array<uint8, 3>{255, 7, 9}));
         }},
        {"a blank before a comma spoils the colour",
         [](ParameterList& p) { p.Text(kFillColor, "(255 ,7,9)"); },
         [](cIHBWin* w)
         {
             uint8 r, g, b;
             w->GetFillColor(r, g, b);
             // Only red is compared. It would be 255 had the text been accepted, so any other
             // value shows that the colour was not applied.
             EXPECT_NE(r, 255);
         }},
        {"a flag given as text is ignored", [](ParameterList& p) { p.Text(kVisible, "no"); },
         [](cIHBWin* w) { EXPECT_TRUE(w->GetFlag(cIHBWin::Visible)); }},
        {"a flag given as a number applies", [](ParameterList& p) { p.Number(kVisible, 0); },
         [](cIHBWin* w) { EXPECT_FALSE(w->GetFlag(cIHBWin::Visible)); }},
        {"the enabled flag is read after Init", [](ParameterList& p) { p.Number(kEnabled, 0); },
         [](cIHBWin* w) { EXPECT_FALSE(w->GetFlag(cIHBWin::Enabled)); }},
        {"the first id with a number wins",
         [](ParameterList& p) { p.Text(kId, "seven").Number(kId, 5).Number(kId, 6); },
         [](cIHBWin* w) { EXPECT_EQ(w->GetID(), 5u); }},
        {"area wins over pos and size",
         [](ParameterList& p) { p.Text(kArea, "( 1, 2, 30, 40)").Text(kPos, "(5,5)").Text(kSize, "(9,9)"); },
         [](cIHBWin* w) {
             // The four numbers are the rectangle's edges, not a position with a size: 30 and 40
             // come back as right and bottom. The blank after the opening bracket does no harm.
             EXPECT_EQ(w->GetArea(), (cJXRect{1, 2, 30, 40}));
         }},
        {"an area of three numbers counts as absent",
         [](ParameterList& p) { p.Text(kArea, "(1,2,30)").Text(kPos, "(5,6)").Text(kSize, "(10,20)"); },
         [](cIHBWin* w) {
             // With the area rejected, position and size are used and added up to edges: 5 + 10
             // gives right 15, and 6 + 20 gives bottom 26.
             EXPECT_EQ(w->GetArea(), (cJXRect{5, 6, 15, 26}));
         }},
        {"a bare transparent sets the buffer-transparency flag",
         [](ParameterList& p) { p.Bare(kTransparent); },
         [](cIHBWin* w) { EXPECT_TRUE(w->GetFlag(cIHBWin::PBuffTrans)); }},
    };
    for (const Case& c : cases)
    {
        // Names the running case in any failure message, since all cases share the same
        // assertions.
        SCOPED_TRACE(c.what);
        ParameterList parameters;
        parameters.Number(kClsid, kPlainWin);
        c.add(parameters);
        auto control = Make(parameters);
        ASSERT_NE(control->GetControl(), nullptr);
        c.check(control->GetControl());
    }
}

TEST_F(LegacyControlTest, NoUsableClassMakesNoWindow)
{
    ParameterList none;
    ParameterList zero;
    zero.Number(kClsid, 0);
    ParameterList text;
    text.Text(kClsid, "HBWinBtn");
    // A missing class id, a zero one and one given as text must all end alike: no window and an id
    // of 0. The class name as text is not looked up.
    for (ParameterList* parameters : {&none, &zero, &text})
    {
        auto control = Make(*parameters);
        EXPECT_EQ(control->GetControl(), nullptr);
        EXPECT_EQ(control->GetID(), 0u);
    }
    EXPECT_EQ(main->GetChildCount(), 1u) << "only the test bed's parent";
}

TEST_F(LegacyControlTest, AnUnknownClassFallsBackToAClassOfTheSameInterface)
{
    ParameterList parameters;
    // No class has this id, so the window is found through the interface id, for which the fixture
    // registered cTestPlainWin.
    parameters.Number(kClsid, 0x12345678).Number(kIid, kRecordedInterface);
    auto control = Make(parameters);
    ASSERT_NE(dynamic_cast<cTestPlainWin*>(control->GetControl()), nullptr);
    // The window records the class id that was asked for, not that of the class that stood in. The
    // family still runs both of its passes.
    EXPECT_EQ(Uint32Param(control->GetControl(), cHBLegacyControl::kParamClassID), 0x12345678u);
    EXPECT_EQ(gFamilyCalls.size(), 2u);
}

TEST_F(LegacyControlTest, CommentsAndCaptionKeysAreLeftOnTheWindow)
{
    ParameterList parameters;
    parameters.Number(kClsid, kPlainWin)
        .Text(kComments, "first")
        .Text(kCommentsKd, "last")
        .Text(kCaption, "kept")
        .Text(kCaptionRes, "{A554AE8,12}");
    auto control = Make(parameters);
    cIHBWin* window = control->GetControl();
    ASSERT_NE(window, nullptr);

    cJXAutoRefCount<cIHBVariant> value = Param(window, cHBLegacyControl::kParamComments);
    ASSERT_NE(value, nullptr);
    // The static_cast is unchecked, so the type named here must match exactly what the control
    // stored: a vector of cJXString.
    auto* record = static_cast<cJXUnknownAutoObject<std::vector<cJXString>>*>(value->GetValUnknown());
    ASSERT_NE(record, nullptr);
    std::vector<std::string> comments;
    for (const cJXString& comment : record->Get())
        comments.emplace_back(comment.Data());
    // The record always has eight slots. Comments that were not given stay as empty strings, so
    // the position still tells which id a text came from.
    EXPECT_EQ(comments, (std::vector<std::string>{"first", "", "", "", "", "", "", "last"}));

    EXPECT_STREQ(window->GetCaption().Data(), "kept") << "a text that cannot be loaded leaves the caption";
    // Twelve bytes: four that do not come from the text, then the group and the instance, each
    // with its low byte first. A554AE8 becomes E8 4A 55 0A, and 12 is read as hexadecimal, giving
    // 12 00 00 00 rather than 0C.
    const std::vector<uint8> key = {0x0B, 0x96, 0x26, 0x20, 0xE8, 0x4A, 0x55, 0x0A, 0x12, 0, 0, 0};
    EXPECT_EQ(BytesParam(window, cHBLegacyControl::kParamCaptionKey), key);
    // The same key without its first four bytes.
    const std::vector<uint8> groupInstance = {0xE8, 0x4A, 0x55, 0x0A, 0x12, 0, 0, 0};
    EXPECT_EQ(BytesParam(window, cHBLegacyControl::kParamCaptionGroupInstance), groupInstance);
}

TEST_F(LegacyControlTest, ACaptionKeyOfTheWrongFormCountsAsAbsent)
{
    ParameterList parameters;
    parameters.Number(kClsid, kPlainWin).Text(kCaptionRes, "{A554AE8}");
    auto control = Make(parameters);
    EXPECT_TRUE(BytesParam(control->GetControl(), cHBLegacyControl::kParamCaptionKey).empty());
    // The two values differ when the key is malformed: the full key reads back empty, while the
    // group and instance are still there as eight zero bytes.
    EXPECT_EQ(BytesParam(control->GetControl(), cHBLegacyControl::kParamCaptionGroupInstance),
              std::vector<uint8>(8, 0));
}

// A display of one 1920 x 1080 screen.
class cWideDisplaySource : public cMacDisplaySource
{
public:
    int NumDisplays() override { return 1; }
    bool Bounds(int, MacPreferences::Rect& rect) override
    {
        rect = {0, 0, 1920, 1080};
        return true;
    }
    std::vector<MacResItem> Modes(int) override { return {{1920, 1080, 32}, {1280, 720, 32}}; }
    MacResItem CurrentMode(int) override { return {1920, 1080, 32}; }
};

TEST_F(LegacyControlTest, ResolutionCaptionsComeFromTheDisplayWhileItHasThem)
{
    struct Case
    {
        const char* captionres;
        std::string caption;
    };
    // Returns a copy of the caption as a std::string, because the control, and its window with it,
    // goes away when the lambda ends. The starting caption "old" shows whether the key replaced
    // it.
    auto captionOf = [this](const char* captionres)
    {
        ParameterList parameters;
        parameters.Number(kClsid, kPlainWin).Text(kCaption, "old").Text(kCaptionRes, captionres);
        auto control = Make(parameters);
        return std::string(control->GetControl()->GetCaption().Data());
    };
    // Before the display is known it lists no resolutions: captions stay.
    EXPECT_EQ(captionOf("{A554AE8,CA7E17D9}"), "old");

    ScratchFolder folder;
    ScopedEnvironment environment;
    // Has to come before Initialize, so that configuration looked up through this variable is
    // found in the scratch folder and not in the user's own directory.
    environment.Set("XDG_CONFIG_HOME", folder.Path().c_str());
    cWideDisplaySource source;
    MacDisplay::UseDisplaySource(&source);
    ASSERT_EQ(MacDisplay::Initialize(), 0);
    int width = 0;
    int height = 0;
    // The expected caption is built from what the display itself reports, so the test does not
    // depend on how resolutions are ordered.
    ASSERT_TRUE(MacDisplay::GetNthNativeResolution(1, width, height));
    // The second key replaces "old" with an empty caption, which differs from leaving it alone.
    // The third has a known instance but a group one higher, and so changes nothing.
    const Case cases[] = {
        {"{A554AE8,CA7E17D9}", std::to_string(width) + "x" + std::to_string(height)},
        {"{A554AE8,AB6C442}", ""},
        {"{A554AE9,CA7E17D9}", "old"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(captionOf(c.captionres), c.caption) << c.captionres;
    // Takes back the address of the local source before it goes out of scope.
    MacDisplay::UseDisplaySource(nullptr);
}

TEST_F(LegacyControlTest, OwnedWindowsLeaveTheTreeWithTheirControl)
{
    ParameterList parameters;
    parameters.Number(kClsid, kPlainWin).Number(kId, 40);
    // The returned reference is not kept, so the control dies at the end of this statement and
    // takes window 40 out of the main window.
    Make(parameters);
    EXPECT_EQ(main->GetChildWindowFromID(40), nullptr);

    auto control = Make(parameters);
    // Once ownership is given up, dropping the control leaves the window in the tree, where it can
    // still be found by its id.
    control->SetOwnControl(false);
    cIHBWin* window = control->GetControl();
    control = nullptr;
    EXPECT_EQ(main->GetChildWindowFromID(40), window);
}

TEST_F(LegacyControlTest, ParentControlAndWindowProcedureReachTheWindow)
{
    cJXAutoRefCount<cHBLegacyControl> parentControl(new cHBLegacyControl);
    // Gives the control a window that the test bed already made, instead of having it create one
    // from parameters.
    parentControl->ForceControl(parent);
    cJXAutoRefCount<cIHBWinProc> procedure(new cHBDummyWinProc);

    cJXAutoRefCount<cHBLegacyControl> control(new cHBLegacyControl);
    // Parent and procedure are set before SetParameters, which is the call that makes the window.
    control->SetParent(parentControl);
    control->UseWinProc(procedure);
    ParameterList parameters;
    parameters.Number(kClsid, cTestGenericWin::kCLSID);
    control->SetParameters(*parameters);

    auto* generic = static_cast<cTestGenericWin*>(control->GetControl());
    EXPECT_EQ(generic->GetParentWin(), parent);
    EXPECT_EQ(generic->GetWinProc(), procedure);
    parentControl = nullptr;
    EXPECT_EQ(parent->GetParentWin(), main) << "the parent control never owns its window";
}

TEST_F(LegacyControlTest, TheSharedVocabularyLivesWithTheControls)
{
    cJXAutoRefCount<cHBLegacyControl> first(new cHBLegacyControl);
    cIHBScriptVocab* vocabulary = first->GetControlVocabulary();
    ASSERT_NE(vocabulary, nullptr);
    cJXAutoRefCount<cHBLegacyControl> second(new cHBLegacyControl);
    EXPECT_EQ(second->GetControlVocabulary(), vocabulary);

    cIHBVariant* value = nullptr;
    // A successful lookup hands back a value that the caller must release, hence the Release after
    // each one before the pointer is reused.
    ASSERT_TRUE(vocabulary->GetTranslation(cJXString("WINFLAG_ACCEPTFOCUS"), &value));
    EXPECT_EQ(value->AsUint32(), 0xF025u);
    value->Release();
    // A family cannot renumber a common word.
    cHBLegacyControl::AddWord("center", 7);
    ASSERT_TRUE(vocabulary->GetTranslation(cJXString("center"), &value));
    // The word keeps its value 0xF008; the 7 offered by AddWord is ignored.
    EXPECT_EQ(value->AsUint32(), 0xF008u);
    value->Release();

    first = nullptr;
    second = nullptr;
    // With both earlier controls dropped, the old vocabulary pointer is no longer used. A new
    // control is asked for its own, which must again know the common words.
    cJXAutoRefCount<cHBLegacyControl> later(new cHBLegacyControl);
    ASSERT_NE(later->GetControlVocabulary(), nullptr);
    ASSERT_TRUE(later->GetControlVocabulary()->GetTranslation(cJXString("clsid"), &value));
    value->Release();
}

TEST(DummyWinProcTest, AcceptsOnlyTheInitAndShutdownNotices)
{
    cJXAutoRefCount<cIHBWinProc> procedure(new cHBDummyWinProc);
    // The window is null in all four calls, so the answer depends on the message number alone.
    // 0xA2BF8AD2, directly after the two accepted numbers, marks the upper end of what is taken.
    EXPECT_TRUE(procedure->DoWinMsg(nullptr, 0xA2BF8AD0, 0, 0, 0));
    EXPECT_TRUE(procedure->DoWinMsg(nullptr, 0xA2BF8AD1, 0, 0, 0));
    EXPECT_FALSE(procedure->DoWinMsg(nullptr, 0xA2BF8AD2, 0, 0, 0));
    EXPECT_FALSE(procedure->DoWinMsg(nullptr, 7, 0, 0, 0));
}
} // namespace
