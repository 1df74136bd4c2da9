/*
 * Feeds pages as strings to cHTMLDocument::ParseSGMLElements and checks what the document then
 * holds: its texts, head data, colours, fonts and anchors. Nothing is laid out or drawn here, so
 * the fixture gives the document neither a window nor a web system. Several tests parse more than
 * once on the same document, and so also depend on a new page replacing the one before. Texts are
 * compared through BodyTexts, which flattens the element tree into a list of strings.
 */
#include "HBFrame/HBWWW/cHTMLAnchor.h"
#include "HBFrame/HBWWW/cHTMLBODY.h"
#include "HBFrame/HBWWW/cHTMLDocument.h"
#include "HBFrame/HBWWW/cHTMLLink.h"
#include "HBFrame/HBWWW/cHTMLTextSegment.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace
{
using tTexts = std::vector<std::string>;

struct HTMLStructure : ControlTestBed
{
    cJXAutoRefCount<cHTMLDocument> document{new cHTMLDocument};

    void SetUp() override
    {
        ControlTestBed::SetUp();
        document->Init(nullptr, nullptr, cJXString("vqm://pages/"));
    }
    void TearDown() override
    {
        // The document goes down while the test bed it was set up on still stands, the reverse of
        // SetUp.
        document->Shutdown();
        ControlTestBed::TearDown();
    }
    // The texts of the page's text segments, at any depth, in page order.
    tTexts BodyTexts()
    {
        tTexts texts;
        // After a rejected page there may be no body. The list is then empty, which is what the
        // failing cases expect.
        if (document->Body())
            CollectTexts(*document->Body(), texts);
        return texts;
    }
    static void CollectTexts(const cHTMLContainerElement& container, tTexts& texts)
    {
        for (size_t index = 0; index < container.GetChildCount(); ++index)
        {
            const cHTMLElement* child = container.GetChild(index);
            // The type is checked before the cast. Leaves of other kinds are skipped, and
            // neighbouring segments stay separate entries, so "x<script>s</script>z" gives "x" and
            // "z", not "xz".
            if (child->GetObjectType() == cHTMLElement::kHTMLObjectTextSegment)
                texts.push_back(static_cast<const cHTMLTextSegment*>(child)->GetText().ToChar());
            else if (child->IsContainer())
                CollectTexts(*static_cast<const cHTMLContainerElement*>(child), texts);
        }
    }
};

TEST_F(HTMLStructure, TellsHTMLFromPlainTextAndBuildsTheBody)
{
    // The cases share one document, so their order matters: the xhtml page comes after one that
    // left "x" in the body, and its empty list shows that a rejected page keeps no old text.
    const struct
    {
        const char* page;
        bool parses;
        tTexts texts;
    } cases[] = {
        {"<HTML><BODY>x</BODY></HTML>", true, {"x"}},
        {"<!-- c -->lead <html><body>x", true, {"x"}},
        {"<BODY>x</BODY>", true, {"<BODY>x</BODY>"}},
        {"just &lt;text&gt;", true, {"just <text>"}},
        {"<!DOCTYPE html><html>x", true, {"x"}},
        {"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\n<HTML><BODY>x", true, {"x"}},
        {"<!DOCTYPE xhtml><html>x", false, {}},
        {"<!DOCTYPE html>x<body>", false, {}},
        // No HEAD and no BODY; text in the head is dropped.
        {"<html>one<p>two</p>", true, {"one", "two"}},
        {"<html><head>gone<title>T</title></head><body>x", true, {"x"}},
        {"<html><body>a</body>b</html>", true, {"a", "b"}},
        {"<html><title></title><body>x", true, {"x"}},
        {"<html><script>y</script><body><noscript>n</noscript>x<script>s</script>z", true, {"x", "z"}},
        {"<html><body>a<li>b<dir>c", true, {"a", "b", "c"}},
        // A rule that fails ends the body.
        {"<html><body>a<noscript>b", true, {"a"}},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(document->ParseSGMLElements(cJXString(c.page)), c.parses) << c.page;
        EXPECT_EQ(BodyTexts(), c.texts) << c.page;
    }
}

TEST_F(HTMLStructure, ReadsTheHeadAndTheBodysAttributes)
{
    ASSERT_TRUE(document->ParseSGMLElements(cJXString(
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\"><html><head><title>Tip</title>"
        "<link href=a.css><base href=\"vqm://tips/\"><link rev=up title=Up href=b.html>"
        "<meta name=x><meta name=y content=z></head>"
        "<body bgcolor=\"#336699\" text=red link=lime bgproperties=fixed>x")));
    EXPECT_STREQ(document->GetHTMLVersion().ToChar(), "4.01");
    EXPECT_STREQ(document->GetDTDLanguage().ToChar(), "EN");
    EXPECT_STREQ(document->GetTitle().ToChar(), "Tip");
    // Of the two METAs, the one with a name but no content is not counted.
    EXPECT_EQ(document->GetMETACount(), 1u);
    ASSERT_EQ(document->GetLINKCount(), 2u);
    // BASE changes what follows it only.
    EXPECT_STREQ(document->GetLINK(0).mAbsoluteHREF->ToChar(), "vqm://pages/a.css");
    EXPECT_STREQ(document->GetLINK(1).mAbsoluteHREF->ToChar(), "vqm://tips/b.html");
    // The first LINK has neither REL nor REV and counts as forward; REV turns the second one
    // round.
    EXPECT_TRUE(document->GetLINK(0).mbForward);
    EXPECT_FALSE(document->GetLINK(1).mbForward);
    cJXString base;
    EXPECT_TRUE(document->GetBaseURL(base));
    EXPECT_STREQ(base.ToChar(), "vqm://tips/");

    cHTMLBODY* body = document->Body();
    ASSERT_NE(body, nullptr);
    // The background stays the page's own value; the text and link colours
    // are the screen's (0xFFRRGGBB on the test screen).
    EXPECT_EQ(body->mBackgroundColor, cJXColor(0xFF336699));
    EXPECT_EQ(body->GetLinkColor(), 0xFF00FF00u);
    // BODY has no VLINK here, so the visited colour is the document's default, while LINK=lime
    // replaces the unvisited one.
    EXPECT_EQ(body->GetVisitedLinkColor(), cHTMLDocument::sVisitedLinkColor.load());
    EXPECT_TRUE(body->mbFixedBackground);
    ASSERT_EQ(body->GetChildCount(), 1u);
    EXPECT_EQ(static_cast<cHTMLTextSegment*>(body->GetChild(0))->GetColor(), 0xFFFF0000u);
}

TEST_F(HTMLStructure, APlainTextPageIsOnePreformattedSegment)
{
    // Without an HTML tag or DOCTYPE the page is plain text, so "<P>" is not read as a tag and
    // starts no paragraph.
    ASSERT_TRUE(document->ParseSGMLElements(cJXString("<P>a\n  b")));
    ASSERT_EQ(document->Body()->GetChildCount(), 1u);
    auto* segment = static_cast<cHTMLTextSegment*>(document->Body()->GetChild(0));
    EXPECT_TRUE(segment->GetFont().mbPreformatted);
    // The font it was made in is back.
    EXPECT_FALSE(document->GetCurrentFont().mbPreformatted);
}

TEST_F(HTMLStructure, DeepNestingStaysWithinTheLimit)
{
    // 100000 levels of "<div><b>" open 200000 elements. The text inside must survive that, and the
    // resulting tree must be shallow enough for CollectTexts, which recurses once per container
    // level.
    const struct
    {
        int depth;
        const char* open;
        const char* close;
        tTexts texts;
    } cases[] = {
        {100000, "<div><b>", "</b></div>", {"deep", "after"}},
        // Tables nested past their own limit go with their content.
        {2000, "<table><tr><td><ul><li>", "</ul></td></tr></table>", {"after"}},
    };
    for (const auto& c : cases)
    {
        std::string page = "<html><body>";
        for (int level = 0; level < c.depth; ++level)
            page += c.open;
        page += "deep";
        for (int level = 0; level < c.depth; ++level)
            page += c.close;
        page += "after";
        // On a thread of the default stack size, as a loader's would be.
        bool parsed = false;
        // The join comes before parsed and the document are read, so the two threads never use
        // them at the same time.
        std::thread([&] { parsed = document->ParseSGMLElements(cJXString(page.c_str())); }).join();
        // The message names the opening tags, as the whole page would run to well over a megabyte.
        ASSERT_TRUE(parsed) << c.open;
        EXPECT_EQ(BodyTexts(), c.texts) << c.open;
    }
}

// Positions in a page are 32-bit: a page past the limit is no page at all,
// and a NUL inside one is a byte like another.
TEST_F(HTMLStructure, APageIsReadWholeUpToTheSizeLimit)
{
    std::string page = "<html><body>A";
    page += '\0';
    page += "B</body></html>";
    cJXString text;
    // The length is passed explicitly because the page holds a NUL: 13 bytes before it and 15
    // after, 29 in all.
    text.FromChar(page.data(), uint32(page.size()));
    ASSERT_TRUE(document->ParseSGMLElements(text));
    // BodyTexts builds its strings from char pointers and would cut this text at the NUL, so the
    // number of segments and the document's length are compared instead.
    ASSERT_EQ(BodyTexts().size(), 1u);
    EXPECT_EQ(document->GetDocument().Strlen(), page.size());

    text.Resize(uint32(cHTMLDocument::kMaxPageSize + 1));
    EXPECT_FALSE(document->ParseSGMLElements(text));
}

TEST_F(HTMLStructure, AnchorsAreFoundByTheirExactName)
{
    ASSERT_TRUE(document->ParseSGMLElements(cJXString("<html><body>")));
    auto* anchor = new cHTMLAnchor;
    anchor->SetNAME(cJXString("Top"));
    document->Body()->Insert(anchor);
    document->AddAnchor(anchor);
    EXPECT_EQ(document->FindAnchor(cJXString("Top")), anchor);
    EXPECT_EQ(document->FindAnchor(cJXString("top")), nullptr);
    // A new page forgets the old anchors.
    ASSERT_TRUE(document->ParseSGMLElements(cJXString("<html><body>")));
    EXPECT_EQ(document->FindAnchor(cJXString("Top")), nullptr);
}

TEST_F(HTMLStructure, TextEndingInACutCharacterIsReadToItsEnd)
{
    ASSERT_TRUE(document->ParseSGMLElements(cJXString("<html><body>ab\xE2\x82")));
    // E2 82 are the first two bytes of a three-byte UTF-8 character. They must come back
    // unchanged, without a read past the end for the third.
    EXPECT_EQ(BodyTexts(), (tTexts{"ab\xE2\x82"}));
    // An unclosed tag is text.
    ASSERT_TRUE(document->ParseSGMLElements(cJXString("<html><body><a \xF0")));
    // F0 would begin a four-byte character, so the page ends inside both a tag and a character.
    // The text starts after the "<".
    EXPECT_EQ(BodyTexts(), (tTexts{"a \xF0"}));
}
} // namespace
