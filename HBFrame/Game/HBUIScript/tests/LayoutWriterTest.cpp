/*
 * Turns windows back into layout tags and checks the text, both for windows built from a layout
 * and for windows made directly in code. The main check is a round trip: build, write, build the
 * written tag, write again, and compare the two texts. Other tests look for single attributes that
 * must or must not appear, using small subclasses where a control would not normally report the
 * state wanted. The windows mostly share ID 1, so the list of built sets is emptied before the
 * next one is made.
 */
#include "HBFrame/Game/HBUIScript/HBScriptFamilySteps.h"
#include "HBFrame/Game/HBUIScript/HBScriptTreeViewTables.h"
#include "HBFrame/Game/HBUIScript/HBScriptUnscript.h"
#include "HBFrame/Game/HBUIScript/HBScriptValueWriters.h"
#include "HBFrame/Game/HBUIScript/cHBLegacyControl.h"
#include "HBFrame/Game/HBUIScript/tests/EntryFamilyTestBed.h"
#include "HBFrame/Game/HBUIScript/tests/RecordingFileBrowser.h"
#include "HBFrame/Game/HBUIScript/tests/RecordingGrid.h"
#include "HBFrame/Game/HBUIScript/tests/RecordingOptGrp.h"
#include "HBFrame/HBWin/Controls/cHBWinBMP.h"
#include "HBFrame/HBWin/Controls/cHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cHBWinOptGrp.h"
#include "HBFrame/HBWin/Controls/cHBWinText.h"
#include "HBFrame/HBWin/Files/cHBWinFileBrowser.h"
#include "HBFrame/HBWin/Grid/cHBWinGrid.h"
#include "HBFrame/HBWin/TextEdit/cHBWinLineInput.h"
#include "HBFrame/HBWin/TreeView/cHBWinTreeView.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXUnknownAutoObject.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Works for any window, built or made in code; the string is copied by its length.
std::string Written(cIHBWin* window)
{
    cJXString text;
    unscript_IHBWin(window, text);
    return std::string(text.Data(), text.Strlen());
}

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The families the entry test bed leaves out, by the classes their own
// suites register (directors stay once added, and the first one wins).
class cWriterTestDirector : public cJXCOMDllDirector
{
public:
    cWriterTestDirector()
    {
        AddCls(cIHBWinOptGrp::kCLSID, &Make<cRecordingWinOptGrp>);
        // The tree view is registered as its plain class, so its tests rely on the written tag and
        // not on noted calls.
        AddCls(cHBWinTreeView::kCLSID, &Make<cHBWinTreeView>);
        AddCls(cIHBWinFileBrowser::kCLSID, &Make<cRecordingWinFileBrowser>);
        AddCls(cIHBWinGrid::kCLSID, &Make<cRecordingWinGrid>);
    }
    uint32 GetDirectorID() const override { return 0x7E57D1B7; }

private:
    // One maker for all the classes; T must derive from cIHBWin, through which the pointer is
    // converted.
    template <class T> static cIHBUnknown* Make() { return static_cast<cIHBWin*>(new T); }
};

struct LayoutWriterTest : EntryFamilyTestBed
{
    void SetUp() override
    {
        // Runs once per process and before the base SetUp, as the registry is started in there.
        static const bool sAdded = []
        {
            static cWriterTestDirector sDirector;
            JXGetCOMDllDirector()->AddDirector(&sDirector);
            return true;
        }();
        (void)sAdded;
        EntryFamilyTestBed::SetUp();
    }
    // The tag of the window a layout builds (ID 1).
    std::string WrittenFrom(const std::string& layout)
    {
        // Build looks for ID 1 by default, so the layout must give its window that ID. On failure
        // the empty string makes later searches fail without a null pointer being followed.
        cIHBWin* window = Build<cIHBWin>(layout);
        EXPECT_NE(window, nullptr) << layout;
        return window ? Written(window) : std::string();
    }
    // Writes the built window, builds the written tag, writes again.
    void ExpectRoundTrip(const std::string& layout)
    {
        SCOPED_TRACE(layout);
        // The comparison is between two written texts, never with the layout itself, because
        // writing changes the form: "id=1" comes out as "id=0x00000001".
        const std::string first = WrittenFrom(layout);
        // The first window has to go before the second is built, since both carry ID 1 and the
        // lookup could answer the old one.
        built.clear();
        const std::string second = WrittenFrom(first);
        EXPECT_EQ(first, second);
        built.clear();
    }
};

TEST_F(LayoutWriterTest, ATagBuiltWindowNamesItsClassAndInterfaceByTheirWords)
{
    const std::string text = WrittenFrom("<LEGACY clsid=HBWinText id=1 area=(1,2,30,40) caption=\"Hi\">");
    // rfind from position 0 can match only at the very start, so a result of 0 means that the text
    // begins with this prefix. The other prefix checks work the same way.
    EXPECT_EQ(text.rfind("<LEGACY clsid=HBWinText iid=IHBWinText id=0x00000001 area=(1,2,30,40) ", 0), 0u)
        << text;
    EXPECT_TRUE(Has(text, "caption=\"Hi\" "));
    EXPECT_TRUE(Has(text, "notify=")) << "the text family follows";
    EXPECT_EQ(text.substr(text.size() - 2), ">\n");
}

TEST_F(LayoutWriterTest, AWindowMadeInCodeIsProbedAndReadsBackAsAPlainWindow)
{
    // No layout made this window, so the writer has to find the class and interface words from the
    // object itself.
    cJXAutoRefCount<cHBWin> plain{new cHBWin};
    const std::string text = Written(plain);
    EXPECT_EQ(text.rfind("<LEGACY clsid=HBWin iid=IHBWin area=", 0), 0u) << text;
    EXPECT_FALSE(Has(text, " id=")) << "window ID 0 is not written";
    EXPECT_FALSE(Has(text, "caption"));
    // The ignore-mouse flag is the last of the common attributes; a plain window has no family
    // part after it.
    EXPECT_TRUE(text.ends_with("winflag_ignoremouse=no >\n")) << text;

    plain->SetID(5);
    cJXString tag(Written(plain).c_str());
    EXPECT_TRUE(Has(tag.ToChar(), "id=0x00000005 "));
    // The tag now carries ID 5, so the lookup must ask for 5 and not for the default.
    auto* rebuilt = Build<cIHBWin>(tag.ToChar(), 5);
    ASSERT_NE(rebuilt, nullptr) << "iid=IHBWin reads back";
    EXPECT_EQ(Written(rebuilt), Written(plain));
}

TEST_F(LayoutWriterTest, AnUnknownClassIsWrittenInHexAndTheFirstAnsweredRowGivesTheFamily)
{
    cJXAutoRefCount<cHBWinText> text{new cHBWinText};
    // The stored class ID has no word and is written as a number, while the interface and the
    // "wrapped" attribute still come from the text control that the object really is.
    text->SetParam(cHBLegacyControl::kParamClassID,
                   cJXAutoRefCount<cIHBVariant>(new cJXVariant(0x12345678u)));
    const std::string written = Written(text);
    EXPECT_TRUE(Has(written, "clsid=0x12345678 iid=IHBWinText ")) << written;
    EXPECT_TRUE(Has(written, "wrapped=")) << written;
}

TEST_F(LayoutWriterTest, AnInterfaceTheWindowDoesNotAnswerWritesTheCommonAttributesOnly)
{
    cJXAutoRefCount<cHBWin> plain{new cHBWin};
    // The parameter claims the text interface for a window that does not have it. The claim is
    // written as the iid word, but no text attributes follow, since those need the real interface.
    plain->SetParam(cHBLegacyControl::kParamInterfaceID,
                    cJXAutoRefCount<cIHBVariant>(new cJXVariant(uint32(cIHBWinText::kIID))));
    const std::string written = Written(plain);
    EXPECT_TRUE(Has(written, "clsid=HBWin iid=IHBWinText ")) << written;
    EXPECT_TRUE(written.ends_with("winflag_ignoremouse=no >\n")) << written;
}

TEST_F(LayoutWriterTest, OnlyTheReadersCommentRecordOfEightTextsIsWritten)
{
    // The inner quotes are doubled again on writing, and the bare value k comes back quoted. A
    // comment part that the tag did not give is left out.
    const std::string text =
        WrittenFrom("<LEGACY clsid=HBWinText id=1 comments=\"say \"\"hi\"\"\" commentskd=k>");
    EXPECT_TRUE(Has(text, "comments=\"say \"\"hi\"\"\" commentskd=\"k\" ")) << text;
    EXPECT_FALSE(Has(text, "commentslmd"));

    cJXAutoRefCount<cHBWin> plain{new cHBWin};
    // Puts an arbitrary object under the comments parameter, where the writer must check both its
    // type and its size before using it.
    const auto store = [&](cIHBUnknown* object)
    {
        cJXAutoRefCount<cIHBVariant> param(new cJXVariant);
        param->RefIHBUnknown(object);
        plain->SetParam(cHBLegacyControl::kParamComments, param);
        object->Release();
    };
    // The right type, but three texts where the writer wants eight.
    store(new cJXUnknownAutoObject<cHBLegacyControl::tCommentRecord>(
        cHBLegacyControl::tCommentRecord(3, cJXString("three"))));
    EXPECT_FALSE(Has(Written(plain), "comments"));
    // The right number of elements, but integers and not texts.
    store(new cJXUnknownAutoObject<std::vector<int>>(std::vector<int>(8, 1)));
    EXPECT_FALSE(Has(Written(plain), "comments"));
}

TEST_F(LayoutWriterTest, TheControlHandsOutANewFragmentOnlyWithAWindow)
{
    // Runs the script directly and not through Build, because the test needs the control set to
    // reach the control behind the window.
    cIHBScriptableControlSet* set = scripts->ExecuteScriptString(cJXString("<LEGACY clsid=HBWinText id=1>"));
    ASSERT_NE(set, nullptr);
    // The list takes its reference before the test gives up its own, so the set never drops to
    // zero in between.
    built.emplace_back(set);
    set->Release();
    cIHBLegacyControl* control = nullptr;
    ASSERT_TRUE(set->GetByID(1)->QueryInterface(cIHBLegacyControl::kIID, reinterpret_cast<void**>(&control)));
    cIHBString* fragment = nullptr;
    ASSERT_TRUE(control->GetScriptFragment(&fragment));
    ASSERT_NE(fragment, nullptr);
    // The fragment must be the same text the writer gives for the control's window. The fragment
    // and the control each come with a reference that the test releases.
    EXPECT_EQ(std::string(fragment->ToChar()), Written(control->GetControl()));
    fragment->Release();
    control->Release();

    cJXAutoRefCount<cHBLegacyControl> empty{new cHBLegacyControl};
    // The fixture's address serves only as a recognisable non-null value and is never followed as
    // a string. Finding it unchanged shows that a control without a window leaves the output
    // alone.
    cIHBString* untouched = reinterpret_cast<cIHBString*>(this);
    EXPECT_FALSE(empty->GetScriptFragment(&untouched));
    EXPECT_EQ(untouched, reinterpret_cast<cIHBString*>(this));
}

TEST_F(LayoutWriterTest, EveryFamilyWritesWhatReadsBackTheSame)
{
    // One or more layouts for each family, with values away from the defaults where possible. In
    // the tree case the nodes are written in name order, so n1 comes before its parent n2 and the
    // second build must cope with a child listed first. A new attribute of a family belongs in its
    // layout here, otherwise its way back is not tested.
    const char* const layouts[] = {
        "<LEGACY clsid=HBWin id=1 area=(5,5,10,10) fillcolor=(1,2,3) winflag_visible=no captionres={1,2} "
        "comments=\"c\" commentsmm=\"m\">",
        "<LEGACY clsid=HBWinText id=1 area=(0,0,50,20) caption=\"a \"\"b\"\"\" align=center wrapped=no "
        "forecolor=(1,2,3) bkgcolor=(4,5,6) gutters=(2,-1) textoffsets=(1,1) autofit>",
        "<LEGACY clsid=HBWinFlatRect id=1 style=left style=top style=nofill colorleft=(9,8,7) "
        "colorbottom=(1,1,1)>",
        "<LEGACY clsid=HBWinOutline id=1 area=(0,0,20,20) colordark=(1,2,3) colorlight=(4,5,6) style=sunken "
        "style=fill node=(0,0) node=(10,0) node=(5,8)>",
        "<LEGACY clsid=HBWinTextTicker id=1 area=(0,0,90,20) speed=3 frequency=40>",
        "<LEGACY clsid=HBWinBMP id=1 image={11,22} imagerect=(0,0,4,4) notify=yes transparentbkg=yes "
        "alpha=127>",
        "<LEGACY clsid=HBWinGen id=1 image={11,22} blttype=edge userdata=9 sizeable=yes titlebar=no fill=no "
        "sidebar=yes gutters=(3,4)>",
        "<LEGACY clsid=HBWinFolders id=1 listelement=\"One\" listelement=\"Two words\">",
        "<LEGACY clsid=HBWinSlider id=1 minmaxvalue=(-5,50) direction=vertical image={1,2} initvalue=7>",
        "<LEGACY clsid=HBWinScrollbar id=1 minmaxvalue=(0,90) direction=horizontal pagesize=10 linesize=2 "
        "linepagecount=(3,4) initvalue=5>",
        "<LEGACY clsid=HBWinSpinner id=1 fill=yes autonumber=yes initvalue=4 minmax=(1,9) stepsize=2 "
        "digits=left "
        "align=right colorfontnormal=(1,2,3) gutters=(2,3) coloroutlinel=(7,7,7)>",
        "<LEGACY clsid=HBWinOptGrp id=1 maincaption=yes outline=yes gutters=(2,2) captiontextresid={3,4} "
        "labelfontcolornormal=(1,2,3) initselection=0 autofilltype=automatic autofillsize=3>",
        "<LEGACY clsid=HBWinOptGrp id=1 autofit option=\"5:One:0::\" option=\"6:Two:0::\" initselection=6>",
        "<LEGACY clsid=HBWinSpinner id=1 minmax=(-9,9) stepsize=-2 initvalue=-3>",
        "<LEGACY clsid=HBWinBtn id=1 tips=yes tipres={77,78}>",
        "<LEGACY clsid=HBWinListBox id=1 outline=yes>",
        "<LEGACY clsid=HBWinListBox id=1 vscrollbar=yes colorfontnormal=(1,2,3) highlightcolor=(4,5,6) "
        "outlinecolor=(1,1,1)(2,2,2) sunken=yes gutters=(1,2) sort=no listelement=\"b\" listelement=\"a\" "
        "initselection=1>",
        "<LEGACY clsid=HBWinCombo id=1 area=(0,0,90,20) editable=yes colorfontnormal=(1,2,3) "
        "outlinecolor=(3,3,3) "
        "buttongutter=2 gutters=(1,1) listelement=\"x\" listelement=\"y y\" initselection=1>",
        "<LEGACY clsid=HBWinLineInput id=1 colorfontnormal=(1,2,3) colorLT=(4,4,4) fillcolorhilite=(9,9,9) "
        "gutters=(1,2,3,4) filled=yes editable=no style=outline3d fillalphahilite=127 charlimit=20>",
        "<LEGACY clsid=HBWinTextEdit id=1 wrapped=no enableclipboard=no passwordmode=yes "
        "colorfontnormal=(1,2,3) "
        "caretcolor=(5,5,5) outlinecolor=(6,6,6) maxtext=99 gutters=(2,3) overwrite=yes caretperiod=400 "
        "maxundo=5>",
        "<LEGACY clsid=HBWinTreeView id=1 displayroot=yes rowheight=18 roottext=\"Top\" "
        "image=\"b:{00000001,00000002}:(0,0,8,8)\" image=\"a:{00000003,00000004}:(0,0,8,8)\" rooticon=\"a\" "
        "node=\"n2:Two:Root:first:b:Default:a:a:(1,2,3):(4,5,6):(7,8,9):(0,0,0):main9:yes:no\" "
        "node=\"n1:One:n2:last:a:a:a:a:(1,2,3):(4,5,6):(7,8,9):(0,0,0):main9:no:yes\">",
        "<LEGACY clsid=HBWinBtn id=1 image={5,6} colorfontnormal=(1,2,3) toggle=on showcaption=yes fill=no "
        "tipsdelay=no style=standard gutters=(1,2,3,4) tiptext=\"tip\" tipres={7,8} tipoffsets=(2,3) "
        "tipflag=0x00000002 align=left btnclicksnd={9,10}>",
        "<LEGACY clsid=HBWinFileBrowser id=1 defaultpath=\"/tmp\" defaultselectiontype=file "
        "defaultselectionname=\"a\" filesortprimary=bynamedescending directorysort=bottomascending "
        "column1data=name column2data=empty filenamealignment=center rowheight=17 linegridenabled=yes "
        "backdirtext=\"Up\" backgroundimage={1,2} filter=\"Cities:3:{00000004,00000005}\" "
        "filter=\"All:0:{00000000,00000000}\">",
        "<LEGACY clsid=HBWinGrid id=1 fontcolor=(1,2,3) textalign=2 gutters=(1,2,3,4) dcolwidth=40 "
        "drowheight=12 fedit=yes fcolgrid=yes wingridcell=\"2,5,00000000,00000012,00000003\" "
        "wingridcell=\"1,5,00040000,\"\"a,b\"\"\" wingridcol=\"3,0,55 \" wingridrow=\"1,4,22 \">",
    };
    // These images must exist before the loop builds anything. Keys without an image, such as
    // {11,22}, have to survive the round trip as well.
    resources->Add(1, 2, 8, 8);
    resources->Add(3, 4, 16, 16);
    for (const char* layout : layouts)
        ExpectRoundTrip(layout);
}

// Parts of the written tag that must be there, and parts that must not.
struct tWrittenCase
{
    std::string layout;
    std::vector<std::string> present;
    std::vector<std::string> absent;
};

// A free function that gets the fixture passed in, so the tests can hand it a table. Each window
// is dropped before the next case, as they all have ID 1.
void ExpectWritten(LayoutWriterTest& bed, const std::vector<tWrittenCase>& cases)
{
    for (const tWrittenCase& c : cases)
    {
        SCOPED_TRACE(c.layout);
        // A window that fails to build gives an empty text, so its `present` parts fail too, while
        // its `absent` parts alone would pass.
        const std::string text = bed.WrittenFrom(c.layout);
        for (const std::string& part : c.present)
            EXPECT_TRUE(Has(text, part)) << part << " in " << text;
        for (const std::string& part : c.absent)
            EXPECT_FALSE(Has(text, part)) << part << " in " << text;
        bed.built.clear();
    }
}

TEST_F(LayoutWriterTest, BasicFamiliesWriteTheirWordsFlagsAndCounts)
{
    // Where a part ends in " >" it also pins that nothing follows it. An outline without nodes is
    // written with the four corners of its area, here 20 by 10, and a caption key of {0,0} counts
    // as not set.
    ExpectWritten(
        *this, {
                   {"<LEGACY clsid=HBWinFlatRect id=1 style=left style=top>", {"style=left style=top >"}, {}},
                   {"<LEGACY clsid=HBWinFlatRect id=1>", {}, {"style="}},
                   {"<LEGACY clsid=HBWinText id=1 align=center>", {"align=center "}, {}},
                   {"<LEGACY clsid=HBWinGen id=1 titlebar=no>", {"titlebar=no "}, {}},
                   {"<LEGACY clsid=HBWinGen id=1>", {"titlebar=yes fill=yes outline=yes paint=yes "}, {}},
                   {"<LEGACY clsid=HBWinBMP id=1 alpha=127>", {"alpha=127 "}, {}},
                   {"<LEGACY clsid=HBWinBMP id=1>", {}, {"alpha="}},
                   {"<LEGACY clsid=HBWinOutline id=1 area=(0,0,20,10)>",
                    {"node=(0,0) node=(0,10) node=(20,10) node=(20,0) >"},
                    {}},
                   {"<LEGACY clsid=HBWinOptGrp id=1 captiontextresid={0,0}>", {}, {"captiontextresid"}},
                   {"<LEGACY clsid=HBWinSpinner id=1 area=(0,0,20,20)>", {"autonumbercurrency=no "}, {}},
                   {"<LEGACY clsid=HBWinFolders id=1>", {}, {"listelement"}},
               });
}

TEST_F(LayoutWriterTest, CodeMadeControlsWriteOnlyWhatTheyHold)
{
    // Reports an alignment that has no word, which makes the writer fall back to the hexadecimal
    // number. The slider below takes the other way: a direction without a word is left out.
    struct cNineAligned : cHBWinText
    {
        bool GetAlignment(unsigned& alignment) override
        {
            alignment = 9;
            return true;
        }
    };
    cJXAutoRefCount<cHBWinText> text{new cNineAligned};
    EXPECT_TRUE(Has(Written(text), "align=0x00000009 "));

    struct cUnsetSlider : cRecordingWinSlider
    {
        bool GetDirection(tSliderWindowDirection& direction) override
        {
            direction = tSliderWindowDirection(0);
            return true;
        }
    };
    cJXAutoRefCount<cIHBWin> slider{static_cast<cIHBWin*>(new cUnsetSlider)};
    EXPECT_FALSE(Has(Written(slider), "direction=")) << "direction 0 has no word";

    cJXAutoRefCount<cHBWinOptGrp> group{new cHBWinOptGrp};
    // Type 0 is written as "automatic" together with its size. Type 1 is "manual", and its size is
    // not written although the same 3 was passed.
    group->SetAutoFillType(0, 3);
    EXPECT_TRUE(Has(Written(group), "autofilltype=automatic autofillsize=3 "));
    group->SetAutoFillType(1, 3);
    const std::string manual = Written(group);
    EXPECT_TRUE(Has(manual, "autofilltype=manual ")) << manual;
    EXPECT_FALSE(Has(manual, "autofillsize"));

    // Clamped before it becomes a byte: 1.5 and NaN would be undefined.
    cJXAutoRefCount<cHBWinBMP> bitmap{new cHBWinBMP};
    // Half of 255 is 127.5, which is cut to 127 and not rounded up.
    bitmap->SetAlphaBlending(true, 0.5f);
    EXPECT_TRUE(Has(Written(bitmap), "alpha=127 "));
    // Values below 0 and NaN give 0, values above 1 give 255, and exactly 1 reaches the full 255.
    for (const auto& [factor, byte] : {std::pair{1.5f, 255}, {-1.0f, 0}, {std::nanf(""), 0}, {1.0f, 255}})
        EXPECT_EQ(AlphaFactorByte(factor), byte) << factor;
}

TEST_F(LayoutWriterTest, TextEntryAndListFamiliesWriteTheirStateAndItems)
{
    // A list box with no selection still writes -1, and items come out in the order they were
    // added. The combo box must not write its arrow rectangle when the tag did not give one.
    ExpectWritten(
        *this,
        {
            {"<LEGACY clsid=HBWinListBox id=1 initselection=-1>", {"initselection=-1 "}, {"listelement"}},
            {"<LEGACY clsid=HBWinListBox id=1 listelement=\"one\" listelement=\"two\" listelement=\"three\">",
             {"listelement=\"one\" listelement=\"two\" listelement=\"three\" "},
             {}},
            {"<LEGACY clsid=HBWinLineInput id=1 fillalphahilite=127>", {"fillalphahilite=127 "}, {}},
            {"<LEGACY clsid=HBWinCombo id=1 area=(0,0,90,20)>", {}, {"combodownarrowrect"}},
        });

    // The control keeps its flags consistent (wrapping clears the
    // horizontal bar), so the flag word is given as it stands.
    struct cFlagWordEditor : cRecordingWinTextEdit
    {
        // Returns the test's word in place of the control's own flags, so any combination can be
        // written.
        int GetFlags() override { return mnWord; }
        int mnWord = 0x11FF;
    };
    cJXAutoRefCount<cFlagWordEditor> editor{new cFlagWordEditor};
    // Sets the flag word and returns only the editor's own part of the tag. The 23 is the length
    // of the marker with its closing space, so the marker and the number must be changed together.
    const auto editorFlags = [&](int flags)
    {
        editor->mnWord = flags;
        const std::string text = Written(editor);
        return text.substr(text.find("winflag_ignoremouse=no ") + 23);
    };
    // The nine low bits of 0x11FF give the nine words from "editable" to "allowundo" as yes.
    // Clipboard and password mode do not appear, as "singleline" is followed directly by
    // "initvalue".
    EXPECT_EQ(editorFlags(0x11FF).rfind(
                  "editable=yes wrapped=yes hscrollbar=yes vscrollbar=yes outline=yes opaque=yes "
                  "caretvisible=yes allowinsert=yes allowundo=yes singleline=no initvalue=\"\" ",
                  0),
              0u);
    // Without bit 0x1000 the clipboard is written as disabled, and with bit 0x2000 the password
    // mode appears. Each is written only when it departs from the first word.
    EXPECT_TRUE(Has(editorFlags(0x01FF), "singleline=no enableclipboard=no initvalue="));
    EXPECT_TRUE(Has(editorFlags(0x31FF), "singleline=no passwordmode=yes initvalue="));
    editor->SetInsertMode(true);
    EXPECT_TRUE(Has(editorFlags(0x11FF), "overwrite=no "));

    auto* input = Build<cIHBWinLineInput>("<LEGACY clsid=HBWinLineInput id=2>", 2);
    ASSERT_NE(input, nullptr);
    input->SetText(cJXString("abcdefgh"));
    // The setter takes a start and a length, but the tag holds a start and an end: 2 and 2 + 3 =
    // 5.
    input->SetSelection(2, 3);
    EXPECT_TRUE(Has(Written(input->AsIHBWin()), "selection=(2,5) "));
}

TEST_F(LayoutWriterTest, TreeNodesComeInNameOrderWithTheirFallbacks)
{
    resources->Add(1, 2, 8, 8);
    // The tag gives the nodes as b, a, c, and a names b as its parent before the name order would
    // reach it. Image fields left empty come back as "Default", so node a has its own picture
    // followed by three defaults.
    const std::string text =
        WrittenFrom("<LEGACY clsid=HBWinTreeView id=1 image=\"pic:{00000001,00000002}:(0,0,8,8)\" "
                    "node=\"b:B:Root:first:::::(1,2,3):(4,5,6):(7,8,9):(0,0,0):nofont:no:no\" "
                    "node=\"a:A:b:last:pic::::(1,2,3):(4,5,6):(7,8,9):(0,0,0):main9:no:no\" "
                    "node=\"c:C:Root:a:::::(1,2,3):(4,5,6):(7,8,9):(0,0,0):main9:no:no\">");
    const size_t a = text.find("node=\"a:A:b:last:pic:Default:Default:Default:");
    const size_t b = text.find("node=\"b:B:Root:first:Default:Default:Default:Default:");
    const size_t c = text.find("node=\"c:C:Root:");
    // The order is compared only after all three are found, since npos is the largest value and
    // would make the comparison misleading.
    ASSERT_NE(a, std::string::npos) << text;
    ASSERT_NE(b, std::string::npos) << text;
    ASSERT_NE(c, std::string::npos) << text;
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    EXPECT_TRUE(Has(text.substr(b), ":main9:")) << "an unmapped font is main9";
    EXPECT_TRUE(Has(text, "image=\"pic:{00000001,00000002}:(0,0,8,8)\" "));
}

// A name whose first image record does not load stands for the first record
// of that name that does: the key written with its area is that record's,
// not a later one's.
TEST_F(LayoutWriterTest, ATreeImageNameWritesTheKeyOfTheImageItStandsFor)
{
    resources->Add(1, 2, 8, 8);
    resources->Add(3, 3, 8, 8);
    // Three ways for a record not to load: a malformed number, a complete key without an image,
    // and a key of one number.
    for (const char* unloaded : {"{1_,2}", "{9,9}", "{1}"})
    {
        const std::string layout = std::string("<LEGACY clsid=HBWinTreeView id=1 image=\"leaf:") + unloaded +
                                   ":(2,2,6,6)\" image=\"leaf:{1,2}:(1,1,5,5)\" "
                                   "image=\"leaf:{3,3}:(0,0,4,4)\" rooticon=leaf>";
        SCOPED_TRACE(layout);
        const std::string text = WrittenFrom(layout);
        // Key and area must come from the same record: (1,1,5,5) belongs to the second one, which
        // is the first that loads. Neither (2,2,6,6) nor (0,0,4,4) may appear with this key.
        EXPECT_TRUE(Has(text, "image=\"leaf:{00000001,00000002}:(1,1,5,5)\" ")) << text;
        EXPECT_TRUE(Has(text, "rooticon=\"leaf\" ")) << text;
        ExpectRoundTrip(layout);
    }
}

TEST_F(LayoutWriterTest, ATreeMadeInCodeWritesItsSettingsAndRootOnly)
{
    cJXAutoRefCount<cHBWinTreeView> tree{new cHBWinTreeView};
    const std::string text = Written(tree);
    // The settings and the root's text, colours and states are written even when nothing was set;
    // images, root icon, root font and nodes need something stored.
    for (const char* part : {"displayroot=", "highlightcolor=", "roottext=\"\" ", "rootcolorforeground=",
                             "rootcolorbackgroundhilited=", "rootexpanded=", "rootselected="})
        EXPECT_TRUE(Has(text, part)) << part;
    for (const char* part : {"image=", "rooticon", "rootfont", "node="})
        EXPECT_FALSE(Has(text, part)) << part;

    // Tables of the reader's kind only: a number where a table belongs is none.
    using namespace TreeViewTable;
    // A name whose index has no image behind it is still written, with a key of zeros.
    StoreOwnedParam(tree, kImageIndexByName, tNameToIndex{{"lost", 0}});
    // The writer must look at the kind of the stored value; treating this number as the address of
    // a table would read memory that is not one.
    tree->SetParam(kNodeIDByName, cJXAutoRefCount<cIHBVariant>(new cJXVariant(uint64(0x1234))));
    const std::string tabled = Written(tree);
    EXPECT_TRUE(Has(tabled, "image=\"lost:{00000000,00000000}:(")) << tabled;
    EXPECT_FALSE(Has(tabled, "node="));
}

TEST_F(LayoutWriterTest, ButtonsWriteTheirFlagsAlwaysAndTheirKeysWhenSet)
{
    cJXAutoRefCount<cHBWinBtn> made{new cHBWinBtn};
    const std::string plain = Written(made);
    const size_t start = plain.find("winflag_ignoremouse=no ") + 23;
    // Comparing the whole stretch between the common attributes and "gutters" fixes the order of
    // the flags and shows that no further one is written among them.
    EXPECT_EQ(plain.substr(start, plain.find("gutters=") - start),
              "toggle=off triggerondown=off showcaption=no fill=yes autosize=yes wrapcaption=no "
              "shiftcaption=yes tips=no tipsdelay=no tipstimeout=no ")
        << plain;
    EXPECT_TRUE(Has(plain, "tiptext=\"\" tipoffsets=("));
    EXPECT_TRUE(Has(plain, "tipflag=0x"));

    // Zero keys are treated differently: the image key is written even as {0,0}, while the tip and
    // sound keys are then taken as not set.
    auto* button = Build<cIHBWinBtn>("<LEGACY clsid=HBWinBtn id=1 fill=no image={0,0} tipres={0,0} "
                                     "btnclicksnd={0,0} btnupsnd={0,0}>");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->GetBtnFlag(cIHBWinBtn::BtnNoFill));
    // Caption style 3 has no "align" word, so the attribute must be missing below.
    button->SetCaptionStyle(3);
    const std::string keyed = Written(button->AsIHBWin());
    EXPECT_TRUE(Has(keyed, "image={00000000,00000000} ")) << keyed;
    EXPECT_TRUE(Has(keyed, "fill=no "));
    for (const char* part : {"tipres", "btnclicksnd", "btnupsnd", "align="})
        EXPECT_FALSE(Has(keyed, part)) << part;
    built.clear();

    // Reports a style beyond those with words, so the writer has to leave the attribute out.
    struct cFifthStyle : cHBWinBtn
    {
        int GetStyle() override { return 5; }
    };
    cJXAutoRefCount<cHBWinBtn> odd{new cFifthStyle};
    EXPECT_FALSE(Has(Written(odd), "style=")) << "style 5 has no word";
}

TEST_F(LayoutWriterTest, ABrowserWritesItsWordsAndFiltersWithTheirIcons)
{
    const std::string text = WrittenFrom(
        "<LEGACY clsid=HBWinFileBrowser id=1 defaultselectiontype=dir filenamefont=main9 "
        "fileextensionfont=main9 drivenamefont=main9 backgroundimage={1,2} filenamealignment=left "
        "fileextensionalignment=right drivenamealignment=default column1data=icon column2data=name "
        "column3data=extension filter=\"Maps:4:{00000007,00000008}\" filter=\"All:0\">");
    // The filters are cut off first because their number depends on the layout; the leading space
    // keeps the search from matching inside another word.
    const std::string attributes = text.substr(0, text.find(" filter="));
    const std::string own = attributes.substr(attributes.find("winflag_ignoremouse=no ") + 23);
    // Each attribute has one equals sign, so this counts the browser's own attributes. It must be
    // raised when the writer gains one that this layout causes to be written.
    EXPECT_EQ(std::count(own.begin(), own.end(), '='), 49) << own;
    EXPECT_TRUE(Has(text, "filter=\"Maps:4:{00000007,00000008}\" filter=\"All:0:{00000000,00000000}\" >"))
        << text;
}

TEST_F(LayoutWriterTest, GridRecordsFlagsAndFormatNumbersReadBack)
{
    // "fnone" and the single flags are written either way, but "fdefault" and "fall" appear only
    // when their bits are all set. That is why "fall=yes" further down brings "fdefault=yes" with
    // it.
    const std::string plain = WrittenFrom("<LEGACY clsid=HBWinGrid id=1 fedit=yes>");
    EXPECT_TRUE(Has(plain, "fnone=no fedit=yes fhscroll=no "));
    EXPECT_TRUE(plain.ends_with("fhlcelldata=no colgridclr=(0,0,0) rowgridclr=(0,0,0) >\n")) << plain;
    for (const char* part : {"fdefault=", "fall=", "wingrid"})
        EXPECT_FALSE(Has(plain, part)) << part;
    built.clear();

    // The name has to be mapped to a font number before the grid is built, so that the cell's
    // "Mono" can be resolved and later written by name again.
    controls->SetFontMapping(kDefaultFontID + 7, cJXAutoRefCount<cIHBString>(new cJXString("Mono")));
    const std::string text = WrittenFrom(
        "<LEGACY clsid=HBWinGrid id=1 fall=yes wingridcell=\"2,5,00000000,00000012,00000003\" "
        "wingridcell=\"1,5,00041000,\"\"a,b\"\",Mono,0x14,0x40000000,2,3,4\" wingridrow=\"1,4,22\">");
    EXPECT_TRUE(Has(text, "fdefault=yes fall=yes ")) << text;
    // Both cells are in row 5 and come out by column, 1 before 2, though the tag has them the
    // other way round. The format numbers get the 0x prefix because a bare 00000014 would be read
    // back as decimal 14.
    EXPECT_TRUE(Has(text, "wingridcell=\"1,5,00041000,\"\"a,b\"\",Mono,0x00000014,0x40000000,0x00000002,"
                          "0x00000003,0x00000004\" wingridcell=\"2,5,00000000,00000012,00000003\" "
                          "wingridrow=\"1,4,22 \" "))
        << text;
    built.clear();
    // The second cell joins a resource key with a format that has no font and plain decimal
    // numbers, so both forms of number must settle to the same text.
    ExpectRoundTrip("<LEGACY clsid=HBWinGrid id=1 fall=yes wingridcell=\"1,5,00041000,\"\"a,b\"\",Mono,0x14,"
                    "0x40000000,2,3,4\" wingridcell=\"3,3,00001000,00000001,00000002,nofont,1,2,3,4,5\">");
}
} // namespace
