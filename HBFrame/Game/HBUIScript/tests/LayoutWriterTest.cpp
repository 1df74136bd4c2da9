#include "HBFrame/Game/HBUIScript/HBScriptUnscript.h"
#include "HBFrame/Game/HBUIScript/cHBLegacyControl.h"
#include "HBFrame/Game/HBUIScript/tests/FamilyTestBed.h"
#include "HBFrame/HBWin/cHBWin.h"
#include "HBFrame/HBWin/cHBWinText.h"
#include "HBFrame/Jaxell/cJXUnknownAutoObject.h"
#include "HBFrame/Jaxell/cJXVariant.h"

#include <gtest/gtest.h>

namespace
{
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

struct LayoutWriterTest : FamilyTestBed
{
    // The tag of the window a layout builds (ID 1).
    std::string WrittenFrom(const std::string& layout)
    {
        cIHBWin* window = Build<cIHBWin>(layout);
        EXPECT_NE(window, nullptr) << layout;
        return window ? Written(window) : std::string();
    }
    // Writes the built window, builds the written tag, writes again.
    void ExpectRoundTrip(const std::string& layout)
    {
        SCOPED_TRACE(layout);
        const std::string first = WrittenFrom(layout);
        built.clear();
        const std::string second = WrittenFrom(first);
        EXPECT_EQ(first, second);
        built.clear();
    }
};

TEST_F(LayoutWriterTest, ATagBuiltWindowNamesItsClassAndInterfaceByTheirWords)
{
    const std::string text = WrittenFrom("<LEGACY clsid=HBWinText id=1 area=(1,2,30,40) caption=\"Hi\">");
    EXPECT_EQ(text.rfind("<LEGACY clsid=HBWinText iid=IHBWinText id=0x00000001 area=(1,2,30,40) ", 0), 0u)
        << text;
    EXPECT_TRUE(Has(text, "caption=\"Hi\" "));
    EXPECT_TRUE(Has(text, "notify=")) << "the text family follows";
    EXPECT_EQ(text.substr(text.size() - 2), ">\n");
}

TEST_F(LayoutWriterTest, AWindowMadeInCodeIsProbedAndReadsBackAsAPlainWindow)
{
    cJXAutoRefCount<cHBWin> plain{new cHBWin};
    const std::string text = Written(plain);
    EXPECT_EQ(text.rfind("<LEGACY clsid=HBWin iid=IHBWin area=", 0), 0u) << text;
    EXPECT_FALSE(Has(text, " id=")) << "window ID 0 is not written";
    EXPECT_FALSE(Has(text, "caption"));
    EXPECT_TRUE(text.ends_with("winflag_ignoremouse=no >\n")) << text;

    plain->SetID(5);
    cJXString tag(Written(plain).c_str());
    EXPECT_TRUE(Has(tag.ToChar(), "id=0x00000005 "));
    auto* rebuilt = Build<cIHBWin>(tag.ToChar(), 5);
    ASSERT_NE(rebuilt, nullptr) << "iid=IHBWin reads back";
    EXPECT_EQ(Written(rebuilt), Written(plain));
}

TEST_F(LayoutWriterTest, AnUnknownClassIsWrittenInHexAndTheFirstAnsweredRowGivesTheFamily)
{
    cJXAutoRefCount<cHBWinText> text{new cHBWinText};
    text->SetParam(cHBLegacyControl::kParamClassID,
                   cJXAutoRefCount<cIHBVariant>(new cJXVariant(0x12345678u)));
    const std::string written = Written(text);
    EXPECT_TRUE(Has(written, "clsid=0x12345678 iid=IHBWinText ")) << written;
    EXPECT_TRUE(Has(written, "wrapped=")) << written;
}

TEST_F(LayoutWriterTest, AnInterfaceTheWindowDoesNotAnswerWritesTheCommonAttributesOnly)
{
    cJXAutoRefCount<cHBWin> plain{new cHBWin};
    plain->SetParam(cHBLegacyControl::kParamInterfaceID,
                    cJXAutoRefCount<cIHBVariant>(new cJXVariant(uint32(cIHBWinText::kIID))));
    const std::string written = Written(plain);
    EXPECT_TRUE(Has(written, "clsid=HBWin iid=IHBWinText ")) << written;
    EXPECT_TRUE(written.ends_with("winflag_ignoremouse=no >\n")) << written;
}

TEST_F(LayoutWriterTest, OnlyTheReadersCommentRecordOfEightTextsIsWritten)
{
    const std::string text =
        WrittenFrom("<LEGACY clsid=HBWinText id=1 comments=\"say \"\"hi\"\"\" commentskd=k>");
    EXPECT_TRUE(Has(text, "comments=\"say \"\"hi\"\"\" commentskd=\"k\" ")) << text;
    EXPECT_FALSE(Has(text, "commentslmd"));

    cJXAutoRefCount<cHBWin> plain{new cHBWin};
    const auto store = [&](cIHBUnknown* object)
    {
        cJXAutoRefCount<cIHBVariant> param(new cJXVariant);
        param->RefIHBUnknown(object);
        plain->SetParam(cHBLegacyControl::kParamComments, param);
        object->Release();
    };
    store(new cJXUnknownAutoObject<cHBLegacyControl::tCommentRecord>(
        cHBLegacyControl::tCommentRecord(3, cJXString("three"))));
    EXPECT_FALSE(Has(Written(plain), "comments"));
    store(new cJXUnknownAutoObject<std::vector<int>>(std::vector<int>(8, 1)));
    EXPECT_FALSE(Has(Written(plain), "comments"));
}

TEST_F(LayoutWriterTest, TheControlHandsOutANewFragmentOnlyWithAWindow)
{
    cIHBScriptableControlSet* set = scripts->ExecuteScriptString(cJXString("<LEGACY clsid=HBWinText id=1>"));
    ASSERT_NE(set, nullptr);
    built.emplace_back(set);
    set->Release();
    cIHBLegacyControl* control = nullptr;
    ASSERT_TRUE(set->GetByID(1)->QueryInterface(cIHBLegacyControl::kIID, reinterpret_cast<void**>(&control)));
    cIHBString* fragment = nullptr;
    ASSERT_TRUE(control->GetScriptFragment(&fragment));
    ASSERT_NE(fragment, nullptr);
    EXPECT_EQ(std::string(fragment->ToChar()), Written(control->GetControl()));
    fragment->Release();
    control->Release();

    cJXAutoRefCount<cHBLegacyControl> empty{new cHBLegacyControl};
    cIHBString* untouched = reinterpret_cast<cIHBString*>(this);
    EXPECT_FALSE(empty->GetScriptFragment(&untouched));
    EXPECT_EQ(untouched, reinterpret_cast<cIHBString*>(this));
}

TEST_F(LayoutWriterTest, EveryFamilyWritesWhatReadsBackTheSame)
{
    const char* const layouts[] = {
        "<LEGACY clsid=HBWinText id=1 area=(0,0,50,20) caption=\"a \"\"b\"\"\" align=center wrapped=no "
        "forecolor=(1,2,3) gutters=(2,-1) autofit>",
        "<LEGACY clsid=HBWinFlatRect id=1 style=left style=top colorleft=(9,8,7)>",
        "<LEGACY clsid=HBWin id=1 area=(5,5,10,10) fillcolor=(1,2,3) winflag_visible=no>",
    };
    for (const char* layout : layouts)
        ExpectRoundTrip(layout);
}
} // namespace
