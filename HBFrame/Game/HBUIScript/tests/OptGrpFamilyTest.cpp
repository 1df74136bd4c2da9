/*
 * Feeds tag text to option groups and checks both the state they end in and the setter calls they
 * received on the way. A director registered for the group's class ID supplies a recording group,
 * which is how the tests can search calls by their noted text. Images and caption texts come from
 * the inherited `resources`, so a test adds them before it builds the group that names them. The
 * last tests go the other way: optionswalk writes a group's options as attributes, and that text
 * is compared or built into a second group.
 */
#include "HBFrame/Game/HBUIScript/HBScriptOptionsWalk.h"
#include "HBFrame/Game/HBUIScript/HBScriptParamFetch.h"
#include "HBFrame/Game/HBUIScript/tests/FamilyTestBed.h"
#include "HBFrame/Game/HBUIScript/tests/RecordingOptGrp.h"
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Parameter under which a group keeps the two numbers of its caption text resource, as bytes. The
// tests expect it even when the text itself cannot be loaded.
constexpr uint32 kCaptionTextKeyParam = 0x4A4AF4AC;

// Makes a cRecordingWinOptGrp whenever a group is created through cIHBWinOptGrp::kCLSID. Without
// it, Group could not return its result as the recording type.
class cOptGrpTestDirector : public cJXCOMDllDirector
{
public:
    cOptGrpTestDirector()
    {
        AddCls(cIHBWinOptGrp::kCLSID,
               []() -> cIHBUnknown* { return static_cast<cIHBWin*>(new cRecordingWinOptGrp); });
    }
    uint32 GetDirectorID() const override { return 0x7E57D1A6; }
};

struct OptGrpFamilyTest : FamilyTestBed
{
    void SetUp() override
    {
        // SetUp runs before each test, but a static local is initialised once per process, so the
        // director is added a single time. The director is static too, because the pointer handed
        // to AddDirector has to outlive the fixture.
        static const bool sAdded = []
        {
            static cOptGrpTestDirector sDirector;
            JXGetCOMDllDirector()->AddDirector(&sDirector);
            return true;
        }();
        (void)sAdded;
        FamilyTestBed::SetUp();
    }

    // The ID goes into the tag and is also what Build is given to find the window. Tests that keep
    // several groups at once pass 2 or 3 for the later ones; those that clear `built` in between
    // can reuse 1.
    cRecordingWinOptGrp* Group(const std::string& attributes, uint32 id = 1)
    {
        return Build<cRecordingWinOptGrp>(
            "<LEGACY clsid=HBWinOptGrp id=" + std::to_string(id) + " " + attributes + ">", id);
    }

    static std::string Caption(cIHBWin* window)
    {
        cIHBString& caption = window->GetCaption();
        return std::string(caption.Data(), caption.Strlen());
    }
    // GetOptBtn writes directly into the smart pointer, which then gives the reference back when
    // it goes away. For an ID the group does not hold, the result is empty and tests as false.
    static cJXAutoRefCount<cIHBWinBtn> Option(cIHBWinOptGrp* group, unsigned id)
    {
        cJXAutoRefCount<cIHBWinBtn> option;
        group->GetOptBtn(id, reinterpret_cast<cIHBWinBtn**>(option.AsPPVoidParam()));
        return option;
    }
    // The option's image slot as (group, instance), (-1, -1) when it has none.
    static std::pair<int64, int64> ImageKey(cIHBWinBtn* option)
    {
        // The pair is wider than the key so that -1 cannot be mistaken for a real number:
        // 0xFFFFFFFF as a uint32 widens to 4294967295. An option built without an image is
        // expected to give (0,0), not (-1,-1).
        uint32 group = 0;
        uint32 instance = 0;
        if (!GetHBWinImage(option->AsIHBWin(), group, instance, 0))
            return {-1, -1};
        return {group, instance};
    }
};

TEST_F(OptGrpFamilyTest, FlagsTakeOnlyTheNumberOneAsOn)
{
    struct Case
    {
        const char* attributes;
        int flag;
        bool on;
    };
    // A bare 2 is a number other than one and turns the label off. The quoted "0" is text, not a
    // number, so the label stays on as it does in the empty tag.
    const Case cases[] = {
        {"", cIHBWinOptGrp::OptGrpLabel, true},
        {"maincaption=2", cIHBWinOptGrp::OptGrpLabel, false},
        {"maincaption=\"0\"", cIHBWinOptGrp::OptGrpLabel, true},
        {"itemcaption=no", cIHBWinOptGrp::OptGrpShowCaptions, false},
        {"drawfill=yes", cIHBWinOptGrp::OptGrpFill, true},
        {"outline=off", cIHBWinOptGrp::OptGrpOutline, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        cRecordingWinOptGrp* group = Group(c.attributes);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->GetOptGrpFlag(c.flag), c.on);
        built.clear();
    }
}

// "outlinecolor" (0x40B) and "initselection" (0x501) are words of other
// families; a layout may always give the number instead.
TEST_F(OptGrpFamilyTest, PatternValuesCountOnlyWhenEveryNumberReads)
{
    // Numbers are cut to a byte: the gutter 260 becomes 4 and the colour part 256 becomes 0. 1035
    // is 0x40B in decimal.
    cRecordingWinOptGrp* complete =
        Group("gutters=(260,3) labelfontcolornormal=(1,2,3) buttonfontcolordisabled=(0,0,256) "
              "1035=\"(1,1,1)(4,5,6)(0,0,0)(9,9,9)\"");
    ASSERT_NE(complete, nullptr);
    // Colours are noted in decimal with 0xFF as the top byte: (1,2,3) is 0xFF010203, or
    // 4278256131. The disabled colour (0,0,256) comes out as plain 0xFF000000, or 4278190080.
    for (const char* call : {"SetGutters(4,3)", "SetFontColor(0,4278256131)", "SetFontColor(4,4278190080)",
                             "SetOutlineColors(4278255873,4278453510,4278190080,4278782217)"})
        EXPECT_TRUE(complete->Called(call)) << call;

    // The group fills unset colours itself, from the control manager, so
    // only a colour the layout gave has its own value.
    cRecordingWinOptGrp* incomplete =
        Group("gutters=(1) labelfontcolornormal=(1,2) 1035=\"(1,1,1)(4,5,6)(0,0,0)(9,9)\" "
              "buttonfontcolornormal=x",
              2);
    // Each pattern falls short in its own way: one gutter of two, two colour parts of three,
    // eleven outline numbers of twelve, and a word where numbers belong. One unreadable number
    // drops the whole pattern, including the three complete colours of the outline.
    ASSERT_NE(incomplete, nullptr);
    EXPECT_TRUE(incomplete->CallsOf("SetGutters").empty());
    EXPECT_TRUE(incomplete->CallsOf("SetOutlineColors").empty());
    for (const std::string& call : incomplete->CallsOf("SetFontColor"))
        EXPECT_EQ(call.find("4278256131"), std::string::npos) << call;
}

TEST_F(OptGrpFamilyTest, AutoFillTypes)
{
    struct Case
    {
        const char* attributes;
        std::vector<std::string> calls;
    };
    // Manual passes size 0 even when a size of 40 is given, while automatic calls the setter only
    // when it has a size. The quoted "manual" is text and not the keyword, so it makes no call.
    // The whole list is compared, so an extra call fails too.
    const Case cases[] = {
        {"autofilltype=manual", {"SetAutoFillType(1,0)"}},
        {"autofilltype=manual autofillsize=40", {"SetAutoFillType(1,0)"}},
        {"autofilltype=automatic", {}},
        {"autofilltype=automatic autofillsize=40", {"SetAutoFillType(0,40)"}},
        {"autofilltype=\"manual\"", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        cRecordingWinOptGrp* group = Group(c.attributes);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->CallsOf("SetAutoFillType"), c.calls);
        built.clear();
    }
    // A manual group gets size 1 from the group itself.
    cRecordingWinOptGrp* manual = Group("autofilltype=manual");
    ASSERT_NE(manual, nullptr);
    // Starting at -1 shows up a getter that writes nothing. The direct call passes size 0, as the
    // tag does, and the group answers with 1.
    int type = -1;
    int size = -1;
    manual->SetAutoFillType(1, 0);
    manual->GetAutoFillType(type, size);
    EXPECT_EQ(size, 1);
}

TEST_F(OptGrpFamilyTest, FontsImagesAndCaptionResourcesAreKeptForTheWriter)
{
    // Keys inside braces are read as hexadecimal, so {1a,2} finds the text added under 0x1A and 2.
    resources->Add(5, 6, 4, 4);
    resources->AddText(0x1A, 2, "Sizes");
    cRecordingWinOptGrp* found =
        Group("labelfont=" + std::to_string(kDefaultFontID) +
              " buttonfont=\"Bold\" backimage=\"{5,6}\" captiontextresid=\"{1a,2}\"");
    ASSERT_NE(found, nullptr);
    // front() picks out the first call, so later calls to the same setter do not matter. It needs
    // at least one noted call, since front() on an empty vector is undefined.
    EXPECT_EQ(found->CallsOf("SetLabelFont").front(), "SetLabelFont(1)");
    EXPECT_EQ(Uint32Param(found, kParamFontSlot), uint32(kDefaultFontID));
    cJXString name;
    ASSERT_TRUE(GetHBWinFont(found, name, 1));
    EXPECT_STREQ(name.ToChar(), "Bold");
    EXPECT_TRUE(found->Called("SetBackBMP(1)"));
    EXPECT_EQ(BytesParam(found, kParamImageSlot), KeyBytes({5, 6}));
    EXPECT_EQ(Caption(found), "Sizes");
    EXPECT_EQ(BytesParam(found, kCaptionTextKeyParam), KeyBytes({0x1A, 2}));

    // What does not load is still recorded; an unknown font number is no font.
    cRecordingWinOptGrp* missing = Group("labelfont=7 backimage=\"{7,8}\" captiontextresid=\"{9,a}\"", 2);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->CallsOf("SetLabelFont").front(), "SetLabelFont(0)");
    // The key {7,8} names no image that was added, so the setter is not called, yet the slot still
    // holds the key for writing the layout out again.
    EXPECT_TRUE(missing->CallsOf("SetBackBMP").empty());
    EXPECT_EQ(BytesParam(missing, kParamImageSlot), KeyBytes({7, 8}));
    EXPECT_EQ(BytesParam(missing, kCaptionTextKeyParam), KeyBytes({9, 0xA}));

    // {7} lacks its second number and the x in {9,x} is no hexadecimal digit. Unlike a complete
    // key that finds nothing, a key that does not read is not recorded at all.
    cRecordingWinOptGrp* halfKey = Group("backimage=\"{7}\" captiontextresid=\"{9,x}\"", 3);
    ASSERT_NE(halfKey, nullptr);
    EXPECT_TRUE(BytesParam(halfKey, kParamImageSlot).empty());
    EXPECT_TRUE(BytesParam(halfKey, kCaptionTextKeyParam).empty());
}

TEST_F(OptGrpFamilyTest, OptionRecordsReadFiveColonSeparatedFields)
{
    resources->Add(0xA, 0xB, 8, 8);
    struct Case
    {
        const char* record;
        std::vector<std::string> calls;
        std::pair<int64, int64> imageKey;
    };
    // The fields are ID, caption, a number passed on as the second argument, image key and area. A
    // missing or unreadable area becomes (0,0,1,1). In the record with the extra colon, "m" lands
    // in the number field and reads as 0, "all" lands in the image field, and {a,b} lands in the
    // area field, so none of them takes effect. Without a readable ID no option is added.
    const Case cases[] = {
        {"5:Small:0:{a,b}:(1,2,3,4)", {"OptBtnAdd(5,0,1,1,2,3,4)", "caption:Small"}, {0xA, 0xB}},
        {"5:Small:3::", {"OptBtnAdd(5,3,0,0,0,1,1)", "caption:Small"}, {0, 0}},
        // Without the colons the caption ends up where the area belongs.
        {"5:Small", {"OptBtnAdd(5,0,0,0,0,1,1)", "caption:"}, {0, 0}},
        // Extra colons shift the rest; what does not read counts as absent.
        {"5:S:m:all:{a,b}:(1,2,3,4)", {"OptBtnAdd(5,0,0,0,0,1,1)", "caption:S"}, {0, 0}},
        {"5:Small:0:{a}:(1,2,3)", {"OptBtnAdd(5,0,0,0,0,1,1)", "caption:Small"}, {0, 0}},
        {"x:Small:0::", {}, {-1, -1}},
        {":Small:0::", {}, {-1, -1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.record);
        cRecordingWinOptGrp* group = Group(std::string("option=\"") + c.record + "\"");
        ASSERT_NE(group, nullptr);
        // Additions come first and captions are appended after them, so their order relative to
        // each other is not checked.
        std::vector<std::string> calls = group->CallsOf("OptBtnAdd");
        for (const std::string& caption : group->CallsOf("caption:"))
            calls.push_back(caption);
        EXPECT_EQ(calls, c.calls);
        cJXAutoRefCount<cIHBWinBtn> option = Option(group, 5);
        // (-1,-1) also stands for an option that was not added, which separates it from one that
        // exists without an image.
        const std::pair<int64, int64> imageKey = option ? ImageKey(option) : std::pair<int64, int64>(-1, -1);
        EXPECT_EQ(imageKey, c.imageKey);
        built.clear();
    }
}

TEST_F(OptGrpFamilyTest, OptionsAreAddedBeforeTheyAreMovedSizedOrSelected)
{
    // The move, the size and the selection (1281, which is 0x501) stand before the option they
    // refer to, so they can work only if options are added first. option=6 is a bare number and no
    // record, and "7:(1)" lacks its second coordinate.
    cRecordingWinOptGrp* group = Group("optionmoveto=\"5:(10,20)\" optionsetsize=\"5:(30,12)\" "
                                       "1281=5 option=\"5:A:0::\" option=\"5:B:0:{1,2}:\" "
                                       "option=6 option=\"7:C:0::\" optionmoveto=\"7:(1)\" autofit");
    ASSERT_NE(group, nullptr);
    // The second record of ID 5 adds nothing but names its image.
    EXPECT_EQ(group->CallsOf("caption:"), (std::vector<std::string>{"caption:A", "caption:B", "caption:C"}));
    cJXAutoRefCount<cIHBWinBtn> five = Option(group, 5);
    ASSERT_TRUE(five);
    EXPECT_EQ(Caption(five->AsIHBWin()), "A");
    EXPECT_EQ(ImageKey(five), (std::pair<int64, int64>{1, 2}));
    EXPECT_EQ(group->GetValue(), 5u);
    EXPECT_TRUE(Option(group, 7));
    EXPECT_FALSE(Option(group, 6));
    EXPECT_TRUE(group->Called("AutoSize()"));
    EXPECT_TRUE(Param(group, kParamAutoFit)->AsBool());

    // No option has ID 9, so the selection is passed over and the value stays 0. The autofit
    // parameter is read without a null check, so it has to be recorded as false when the tag
    // leaves the word out.
    cRecordingWinOptGrp* unfitted = Group("option=\"5:A:0::\" 1281=9", 2);
    ASSERT_NE(unfitted, nullptr);
    EXPECT_EQ(unfitted->GetValue(), 0u);
    EXPECT_FALSE(Param(unfitted, kParamAutoFit)->AsBool());
}

TEST_F(OptGrpFamilyTest, WrittenOptionsReadBackIntoAnEqualGroup)
{
    resources->Add(0x1ABC, 0, 8, 8);
    resources->Add(0xA, 0xB, 8, 8);
    cRecordingWinOptGrp* original = Group(
        "option=\"3:Low:0:{1abc,0}:(0,0,64,8)\" option=\"4:Mid:0:{a,b}:(8,2,24,8)\" option=\"9:High:0::\" "
        "optionmoveto=\"4:(40,5)\" optionsetsize=\"4:(50,14)\" optionsetsize=\"9:(33,11)\"");
    ASSERT_NE(original, nullptr);
    cJXString written;
    // EnumChildren calls optionswalk for the buttons of the group, and each call appends to
    // `written`, so one string collects all the options. Keys are written with eight hexadecimal
    // digits, and option 4 keeps its image area of (8,2,24,8) although the button was moved and
    // resized.
    original->EnumChildren(cIHBWinBtn::kIID, &optionswalk, &written);
    EXPECT_NE(std::string(written.ToChar()).find("option=\"4:Mid:0:{0000000a,0000000b}:(8,2,24,8)\" "),
              std::string::npos)
        << written.ToChar();
    EXPECT_NE(std::string(written.ToChar()).find("option=\"9:High:0::\" "), std::string::npos)
        << written.ToChar();

    // The written text serves directly as the attributes of a new tag. The copy takes ID 2 because
    // the original is still needed for the comparison.
    cRecordingWinOptGrp* copy = Group(written.ToChar(), 2);
    ASSERT_NE(copy, nullptr);
    for (const unsigned id : {3u, 4u, 9u})
    {
        SCOPED_TRACE(id);
        cJXAutoRefCount<cIHBWinBtn> before = Option(original, id);
        cJXAutoRefCount<cIHBWinBtn> after = Option(copy, id);
        ASSERT_TRUE(before);
        ASSERT_TRUE(after);
        EXPECT_EQ(Caption(after->AsIHBWin()), Caption(before->AsIHBWin()));
        EXPECT_EQ(ImageKey(after), ImageKey(before));
        cJXRect imageBefore, imageAfter;
        before->GetImageArea(imageBefore);
        after->GetImageArea(imageAfter);
        EXPECT_EQ(imageAfter, imageBefore);
        EXPECT_EQ(after->AsIHBWin()->GetArea(), before->AsIHBWin()->GetArea());
    }
}

TEST_F(OptGrpFamilyTest, TheWalkerSkipsMissingButtonsAndDropsQuotesFromCaptions)
{
    // The text already present must survive: with a null button the walker returns true and
    // appends nothing.
    cJXString written("x ");
    EXPECT_TRUE(optionswalk(nullptr, 1, nullptr, &written));
    EXPECT_STREQ(written.ToChar(), "x ");

    cRecordingWinOptGrp* group = Group("option=\"5:A:0::\"");
    ASSERT_NE(group, nullptr);
    cJXAutoRefCount<cIHBWinBtn> option = Option(group, 5);
    ASSERT_TRUE(option);
    // Quotes within the caption would end the quoted attribute early when the text is read back,
    // so the walker has to leave them out.
    option->AsIHBWin()->SetCaption(cJXString("say \"hi\""));
    // SetArea takes edges, while the written size is a width and a height: 12 - 2 = 10 and 9 - 3 =
    // 6.
    option->AsIHBWin()->SetArea(2, 3, 12, 9);
    written = cJXString();
    optionswalk(group, 5, static_cast<cIHBWinBtn*>(option), &written);
    EXPECT_STREQ(written.ToChar(),
                 "option=\"5:say hi:0::\" optionmoveto=\"5:(2,3)\" optionsetsize=\"5:(10,6)\" ");

    written = cJXString();
    optionswalk(group, 0, static_cast<cIHBWinBtn*>(option), &written);
    EXPECT_STREQ(written.ToChar(), "") << "a group refuses ID 0, so it is no option";
}
} // namespace
