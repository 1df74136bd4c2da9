/*
 * Checks both directions of layout text: the writers that append attributes to a tag, and the
 * fetchers that read fonts, keys and images from a window's parameters so that they can be
 * written. The writers are compared with exact text, and font names are also sent through the real
 * interpreter to see that they come back unchanged. The fetchers are tested with parameters of the
 * right and the wrong shape; when they answer false, the caller's variables must keep their old
 * values.
 */
#include "HBFrame/Game/HBScript/cHBScriptParameter.h"
#include "HBFrame/Game/HBScript/cHBScriptTerp.h"
#include "HBFrame/Game/HBScript/cIHBScriptInterpretingTarget.h"
#include "HBFrame/Game/HBScript/cIHBScriptTarget.h"
#include "HBFrame/Game/HBUIScript/HBScriptParamFetch.h"
#include "HBFrame/Game/HBUIScript/HBScriptResources.h"
#include "HBFrame/Game/HBUIScript/HBScriptValueWriters.h"
#include "HBFrame/Game/HBUIScript/tests/LayoutTestBed.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
// Starts with text already in the string, so a writer that replaced it instead of appending would
// be caught.
std::string Written(const std::function<void(cJXString&)>& write)
{
    cJXString text("LEGACY ");
    write(text);
    return std::string(text.ToChar());
}

TEST(ValueWriters, EachFormAppendsOneAttributeExactlyAsTheReaderParsesIt)
{
    const cJXString quote("say \"hi\" now");
    // Each form ends in a blank, so attributes can be written one after another. Hexadecimal
    // numbers are padded to eight lower-case digits, with 0x for a plain number and without it
    // inside the braces of a key. A symbol is quoted when it holds a blank, a quoted text even
    // when empty, and a quote inside either is doubled.
    const std::pair<std::function<void(cJXString&)>, const char*> cases[] = {
        {[](cJXString& t) { script_tag_simple(t, "autofit"); }, "autofit "},
        {[](cJXString& t) { script_tag_int(t, "id", -7); }, "id=-7 "},
        {[](cJXString& t) { script_tag_hex(t, "id", 0x1ABC); }, "id=0x00001abc "},
        {[](cJXString& t) { script_tag_pair(t, "pos", -1, 0); }, "pos=(-1,0) "},
        {[](cJXString& t) { script_tag_quad(t, "area", 1, -2, 3, 4); }, "area=(1,-2,3,4) "},
        {[](cJXString& t) { script_tag_color(t, "forecolor", 255, 0, 16); }, "forecolor=(255,0,16) "},
        {[](cJXString& t) { script_tag_binary(t, "wrapped", true); }, "wrapped=yes "},
        {[](cJXString& t) { script_tag_binary(t, "wrapped", false); }, "wrapped=no "},
        {[](cJXString& t) { script_tag_symbol(t, "font", cJXString("main9")); }, "font=main9 "},
        {[](cJXString& t) { script_tag_symbol(t, "font", cJXString("DejaVu Sans")); },
         "font=\"DejaVu Sans\" "},
        {[&](cJXString& t) { script_tag_symbol(t, "font", quote); }, "font=\"say \"\"hi\"\" now\" "},
        {[](cJXString& t) { script_tag_quoted(t, "caption", cJXString("two words")); },
         "caption=\"two words\" "},
        {[](cJXString& t) { script_tag_quoted(t, "caption", cJXString()); }, "caption=\"\" "},
        {[&](cJXString& t) { script_tag_quoted(t, "caption", quote); }, "caption=\"say \"\"hi\"\" now\" "},
        {[](cJXString& t) { script_tag_textkey(t, "captionres", 0x1ABC, 0); },
         "captionres={00001abc,00000000} "},
        {[](cJXString& t) { script_tag_imagekey(t, "image", 0xFFFFFFFF, 2); }, "image={ffffffff,00000002} "},
        {[](cJXString& t) { script_tag_optgrpopt(t, "optionmoveto", 3, -4, 5); },
         "optionmoveto=\"3:(-4,5)\" "},
    };
    for (const auto& [write, expected] : cases)
        EXPECT_EQ(Written(write), std::string("LEGACY ") + expected);
}

// Keeps the text of the last value the interpreter applied.
class cValueKeeper : public cIHBScriptTarget, public cIHBScriptInterpretingTarget
{
public:
    // Each answer is cast to the interface asked for before it goes into the untyped pointer,
    // because the two bases lie at different addresses in the object. No reference is added, as
    // this object does not count them.
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid == cIHBScriptTarget::kIID || iid == cIHBUnknown::kIID)
            *out = static_cast<cIHBScriptTarget*>(this);
        else if (iid == cIHBScriptInterpretingTarget::kIID)
            *out = static_cast<cIHBScriptInterpretingTarget*>(this);
        else
            return false;
        return true;
    }
    // Constant counts: the object lives on the test's stack and must not be deleted by a Release.
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    bool ScriptBegin(cIHBScriptTerp*) override { return true; }
    bool ScriptEnd(cIHBScriptTerp*, bool) override { return true; }
    bool ScriptLiteral(cIHBScriptTerp*, cIHBString*) override { return true; }
    bool BeginExecuteTag(cIHBScriptTerp*, uint32) override { return true; }
    bool EndExecuteTag(cIHBScriptTerp*, uint32) override { return true; }
    bool ApplyProperty(cIHBScriptTerp*, uint32, cIHBVariant* value) override
    {
        // Cleared first, so a null value or one without a string form leaves an empty text and not
        // the one before.
        mText.clear();
        cJXString text;
        if (value && value->GetValString(text))
            mText.assign(text.Data(), text.Strlen());
        return true;
    }

    std::string mText;
};

TEST(ValueWriters, EveryFontNameReadsBackAsItWasWritten)
{
    cJXAutoRefCount<cHBScriptTerp> terp(new cHBScriptTerp);
    // The interpreter needs to know both words before it can read a tag made of them.
    terp->AddToken(cJXString("tag"), 1u);
    terp->AddToken(cJXString("font"), 2u);
    cValueKeeper keeper;
    terp->SetScriptTarget(static_cast<cIHBScriptTarget*>(&keeper));
    // Names with characters that mean something in a tag, such as >, = and quotes, with white
    // space, and the empty name.
    for (const std::string name : {"main9", "DejaVu Sans", "a>b", "x=y", "<b>", "say \"hi\"", "\"", "\"\"",
                                   "end\"", "tab\there", "line\nbreak", ""})
    {
        cJXString text("<tag ");
        script_tag_symbol(text, "font", cJXString(name.c_str()));
        text.Append(">", 1);
        // Sets apart a name read back as empty from a property that was not applied at all; the
        // empty name would otherwise pass by accident.
        keeper.mText = "not read";
        EXPECT_TRUE(terp->ExecuteScriptString(text)) << text.ToChar();
        EXPECT_EQ(keeper.mText, name) << text.ToChar();
    }
    // The keeper is destroyed before the interpreter, being declared after it, so the interpreter
    // must let go of it here.
    terp->SetScriptTarget(nullptr);
}

struct WindowParamFetch : LayoutTestBed
{
    // The top bit is set, so the signed decimal form (-2147483647) and the hexadecimal form
    // (0x80000001) are easy to tell apart in the tests.
    static constexpr int32 kUnmappedFont = int32(0x80000001);

    void SetUp() override
    {
        LayoutTestBed::SetUp();
        controls->SetFontMapping(kDefaultFontID + 1, cJXAutoRefCount<cIHBString>(new cJXString("main9")));
    }
    // The holder keeps the new variant for the length of the call and then gives up its reference,
    // so the window's own is what remains.
    void Put(uint32 id, cIHBVariant* value) { window->SetParam(id, cJXAutoRefCount<cIHBVariant>(value)); }

    cJXAutoRefCount<cHBWin> window{new cHBWin};
};

TEST_F(WindowParamFetch, FontSlotsGiveTheMappedNameTheIDInDecimalOrTheStoredName)
{
    // Slots are consecutive parameters starting at kParamFontSlot. The number is stored unsigned
    // but written as signed: 2147483649 less 4294967296 is -2147483647.
    Put(kParamFontSlot, new cJXVariant(uint32(kUnmappedFont)));
    Put(kParamFontSlot + 1, new cJXVariant(uint32(kDefaultFontID + 1)));
    Put(kParamFontSlot + 2, new cJXVariant(cJXString("Label Bold")));
    // A floating-point value, which must not be cut down to a font ID.
    Put(kParamFontSlot + 3, new cJXVariant(1.5));
    const std::pair<uint32, const char*> slots[] = {{0, "-2147483647"}, {1, "main9"}, {2, "Label Bold"}};
    for (const auto& [slot, expected] : slots)
    {
        cJXString text("unchanged");
        EXPECT_TRUE(GetHBWinFont(window, text, slot));
        EXPECT_STREQ(text.ToChar(), expected) << slot;
    }
    cJXString text("unchanged");
    EXPECT_FALSE(GetHBWinFont(window, text, 3)); // neither a number nor a name
    EXPECT_FALSE(GetHBWinFont(window, text, 4)); // no such slot
    EXPECT_FALSE(GetHBWinFont(nullptr, text, 0));
    EXPECT_STREQ(text.ToChar(), "unchanged");
}

TEST_F(WindowParamFetch, AControlsOwnFontIsWrittenInHexadecimalAndTheDefaultFontNotAtAll)
{
    cJXString text("unchanged");
    // False here tells the caller to write no font attribute; the text is left alone.
    EXPECT_FALSE(GetHBWinFont(kDefaultControlFontID, text));
    EXPECT_STREQ(text.ToChar(), "unchanged");
    // The same unmapped ID that a slot gives in decimal comes out in hexadecimal in this form.
    EXPECT_TRUE(GetHBWinFont(kUnmappedFont, text));
    EXPECT_STREQ(text.ToChar(), "0x80000001");
    EXPECT_TRUE(GetHBWinFont(kDefaultFontID + 1, text));
    EXPECT_STREQ(text.ToChar(), "main9");
    // Once the default font has a name it is written like the others, so the mapping counts before
    // the rule that leaves the default out.
    controls->SetFontMapping(kDefaultControlFontID, cJXAutoRefCount<cIHBString>(new cJXString("main8")));
    EXPECT_TRUE(GetHBWinFont(kDefaultControlFontID, text));
    EXPECT_STREQ(text.ToChar(), "main8");
}

TEST_F(WindowParamFetch, AResourceKeyNeedsExactlyTwelveRawBytes)
{
    SetResourceKeyParam(window, 0x100, {0x2026960B, 0x1ABC, 7});
    // Eight bytes are room for two of the three parts of a key.
    const uint32 eight[2] = {1, 2};
    Put(0x101, new cJXVariant(eight, sizeof eight, 0));
    // Twelve elements, but typed as numbers and 48 bytes long; a check of the element count alone
    // would accept it.
    const uint32 twelveNumbers[12] = {};
    Put(0x102, new cJXVariant(twelveNumbers, sizeof twelveNumbers, tagJXVariant::kUint32));

    cHBPersistResourceKey key;
    ASSERT_TRUE(GetResourceKeyParam(window, 0x100, key));
    EXPECT_EQ(key, (cHBPersistResourceKey{0x2026960B, 0x1ABC, 7}));
    const cHBPersistResourceKey untouched(1, 2, 3);
    // 0x103 was not set at all. The key is put back each round, so a partial write in any of the
    // three would show.
    for (const uint32 parameter : {0x101u, 0x102u, 0x103u})
    {
        key = untouched;
        EXPECT_FALSE(GetResourceKeyParam(window, parameter, key)) << parameter;
        EXPECT_EQ(key, untouched);
    }
    EXPECT_FALSE(GetResourceKeyParam(nullptr, 0x100, key));
}

TEST_F(WindowParamFetch, AnImageSlotNeedsAnArrayOfTwoNumbers)
{
    const uint32 key[2] = {0x1ABC, 0x22};
    // Eight raw bytes: the group, then the instance.
    Put(kParamImageSlot, new cJXVariant(key, sizeof key, 0));
    Put(kParamImageSlot + 1, new cJXVariant(uint32(5)));
    // Four bytes hold the group but not the instance; reading on would go past the end of the
    // value.
    Put(kParamImageSlot + 2, new cJXVariant(key, 4, 0)); // too short to hold both

    uint32 group = 0;
    uint32 instance = 0;
    ASSERT_TRUE(GetHBWinImage(window, group, instance, 0));
    EXPECT_EQ(group, 0x1ABCu);
    EXPECT_EQ(instance, 0x22u);
    // Slot 1 is a single number and no array, slot 2 is too short and slot 3 was not set. The 9s
    // show that neither half is written when the fetch fails.
    for (const uint32 slot : {1u, 2u, 3u})
    {
        group = instance = 9;
        EXPECT_FALSE(GetHBWinImage(window, group, instance, slot)) << slot;
        EXPECT_EQ(group, 9u);
        EXPECT_EQ(instance, 9u);
    }
}
} // namespace
