// What each tag builds, what it does to the font of the text inside, and
// where its content ends.
#include "HBFrame/HBWWW/cHTMLAREA.h"
#include "HBFrame/HBWWW/cHTMLAnchor.h"
#include "HBFrame/HBWWW/cHTMLBODY.h"
#include "HBFrame/HBWWW/cHTMLDocument.h"
#include "HBFrame/HBWWW/cHTMLHR.h"
#include "HBFrame/HBWWW/cHTMLIMG.h"
#include "HBFrame/HBWWW/cHTMLMAP.h"
#include "HBFrame/HBWWW/cHTMLShared.h"
#include "HBFrame/HBWWW/cHTMLTABLE.h"
#include "HBFrame/HBWWW/cHTMLTD.h"
#include "HBFrame/HBWWW/cHTMLTR.h"
#include "HBFrame/HBWWW/tests/FakeWebSystem.h"
#include "HBFrame/HBWWW/tests/HTMLTreeOutline.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Native colours of the test screen, 0xFFRRGGBB, as the parsed fonts and backgrounds hold them.
constexpr uint32 kRed = 0xFFFF0000;
constexpr uint32 kBlack = 0xFF000000;

// Parses small pages and looks at the elements they leave. Outline parses a body and describes its
// children as text; Find and FirstText then fetch single elements for checks on their fields. Each
// call of Outline parses a new page, so elements are fetched again after it. The document gets no
// web system, and a test that needs visited links makes its own.
struct HTMLElementRules : ControlTestBed
{
    cJXAutoRefCount<cHTMLDocument> document;

    void SetUp() override
    {
        ControlTestBed::SetUp();
        // Made once there is a screen, so its colours are the screen's.
        document = new cHTMLDocument;
        document->Init(nullptr, nullptr, cJXString("vqm://pages/"));
    }
    void TearDown() override
    {
        // Shut down while the screen it was made for still exists.
        document->Shutdown();
        ControlTestBed::TearDown();
    }
    // The body's outline after parsing the body text.
    std::string Outline(const std::string& body)
    {
        // BODY and HTML are left open on purpose: whatever a case does not close runs into the end
        // of the page, which is how the unfinished elements are tested.
        const std::string page = "<html><body>" + body;
        EXPECT_TRUE(document->ParseSGMLElements(cJXString(page.c_str()))) << body;
        // A page without a body gives a text that no expected outline equals, so the case fails
        // with a readable message instead of a null access.
        return document->Body() ? HTMLChildrenOutline(*document->Body()) : "no body";
    }
    // The first element of a kind, depth first.
    template <class T> T* Find(cHTMLElement::eHTMLObjectType kind)
    {
        return static_cast<T*>(FindIn(document->Body(), kind));
    }
    // Static and given its root, so that it can also search the body of a document other than the
    // fixture's.
    static cHTMLElement* FindIn(cHTMLElement* element, cHTMLElement::eHTMLObjectType kind)
    {
        // One exit for two cases: a null element comes back as null, a match as itself. An element
        // is tested before its children, so the outermost of nested matches wins.
        if (!element || element->GetObjectType() == kind)
            return element;
        if (!element->IsContainer())
            return nullptr;
        // Valid only after the IsContainer check; other elements have no children to go through.
        auto* container = static_cast<cHTMLContainerElement*>(element);
        for (size_t index = 0; index < container->GetChildCount(); ++index)
            if (cHTMLElement* found = FindIn(container->GetChild(index), kind))
                return found;
        return nullptr;
    }
    // The first text run of the page, which must exist.
    cHTMLTextSegment& FirstText()
    {
        auto* text = Find<cHTMLTextSegment>(cHTMLElement::kHTMLObjectTextSegment);
        EXPECT_NE(text, nullptr);
        static cHTMLTextSegment none(nullptr, cJXString(), {}, cHTMLInlineElement::kOutputLeft);
        return text ? *text : none;
    }
};

// In an outline an element shows its name with its children in brackets, and a text run stands in
// single quotes. An empty outline means a body without children, while P() is a paragraph that was
// kept though empty.
struct tOutlineCase
{
    const char* body;
    const char* outline;
};

// Runs all cases on the fixture's one document, so nothing of one page may remain in the next.
void ExpectOutlines(HTMLElementRules& test, const std::vector<tOutlineCase>& cases)
{
    for (const tOutlineCase& c : cases)
        EXPECT_EQ(test.Outline(c.body), c.outline) << c.body;
}

TEST_F(HTMLElementRules, BlocksEndWherePushBackOrSkippingSaysSo)
{
    // Whether an element takes a block as its child or ends before it depends on the element: P
    // hands a TABLE over to its parent, while DIV, H and BQ keep a P. Where skipping begins,
    // everything up to the element's own end tag is lost, as with y in the case of B, and parsing
    // goes on behind it with z. Q, SUB and OBJECT leave nothing at all, not even their text.
    ExpectOutlines(*this, {
                              // A paragraph ends at the first block; the block is the parent's.
                              {"<p>one<table><tr><td>x</table>", "P('one') TABLE(TR(TD('x')))"},
                              {"<p>a<p>b", "P('a') P('b')"},
                              {"<p></p>x", "P() 'x'"},
                              // Skipping: a stray tag inside B, PRE or a phrase drops up to its end.
                              {"<b>x</p>y</b>z", "'x' 'z'"},
                              {"<pre>a<p>b</pre>c", "'a' 'c'"},
                              {"<em>a<p>b</em>c", "'a' 'c'"},
                              {"<div>a<p>b</p></div>c", "DIV('a' P('b')) 'c'"},
                              {"<center>x</center>", "DIV('x')"},
                              {"<div>x</span>y</div>z", "DIV('x') 'z'"},
                              // Empty headings and quotations are not kept.
                              {"<h1></h1><blockquote></blockquote>x", "'x'"},
                              {"<h2>t<p>u</p></h2><blockquote>q<script>s</script><p>r</blockquote>",
                               "H('t' P('u')) BQ('q' P('r'))"},
                              {"a<br><hr>b", "'a' BR HR 'b'"},
                              {"<q>q</q><sub>s</sub><object>o</object>x", "'x'"},
                              {"<span></span><span>s</span><blink>b</blink>", "SPAN() SPAN('s') BLINK('b')"},
                              // Unfinished at the end of the page: dropped, and the body ends.
                              {"x<span>s", "'x'"},
                              {"x<a href=y>s", "'x'"},
                              {"x<sup>s", "'x'"},
                          });
}

TEST_F(HTMLElementRules, FontTagsSetTheTextsFont)
{
    // Sizes come from the table 8, 10, 12, 14, 18, 24, 36, counted from 0: size=1 gives 10, size=3
    // gives 14, and size=7, beyond the end, gives the last. A signed size steps from the default
    // 14 and stops at either end, so +1 gives 18 and -9 gives 8. SMALL with BIG inside gives 18,
    // not 14, because BIG does not build on the 12 around it. Headings have sizes of their own, 32
    // for H2 and 16 for H6.
    const struct
    {
        const char* body;
        // The style adds up bits: 1 bold, 2 italic, 4 underlined, 8 struck through, so all four
        // make 15. In a style attribute, a font size of zero or without a number is ignored, and
        // 20pt counts as 20 without conversion.
        uint32 size, style, kind;
    } cases[] = {
        {"<font size=1>x", 10, 0, 1},
        {"<font size=3>x", 14, 0, 1},
        {"<font size=7>x", 36, 0, 1},
        {"<font size=+1>x", 18, 0, 1},
        {"<font size=+5>x", 36, 0, 1},
        {"<font size=-1>x", 12, 0, 1},
        {"<font size=-9>x", 8, 0, 1},
        {"<font size=+99999999999999999999>x", 36, 0, 1},
        {"<big>x", 18, 0, 1},
        {"<small><big>x", 18, 0, 1},
        {"<small>x", 12, 0, 1},
        {"<b><i><u><strike>x", 14, 15, 1},
        // A heading replaces the style around it: upright in italics.
        {"<i><h2>x</h2></i>", 32, 1, 9},
        {"<h6>x", 16, 1, 9},
        {"<tt>x", 14, 0, 10},
        {"<code>x", 14, 0, 10},
        {"<pre>x", 14, 0, 2},
        {"<strong>x", 14, 1, 1},
        {"<cite>x", 14, 2, 1},
        {"<acronym>x", 14, 0, 1},
        {"<span style=\"color:#ff0000; font-size:12px\">x</span>", 12, 0, 1},
        {"<span style=\"font-size:0px\">x</span>", 14, 0, 1},
        {"<span style=\"font-size: 20pt;\">x</span>", 20, 0, 1},
        {"<span style=\"font-size:large\"><font size=7>x</font></span>", 36, 0, 1},
        {"<span style=\"font-size:large\">x</span>", 14, 0, 1},
        {"<u><span style=\"text-decoration:none\">x</span>", 14, 0, 1},
        {"<span style=\"TEXT-DECORATION : Line-Through\">x</span>", 14, 8, 1},
        {"<span style=\"font-family: Verdana\">x</span>", 14, 0, 0},
    };
    for (const auto& c : cases)
    {
        // Called only to parse the page; the outline itself does not matter here.
        Outline(c.body);
        const tFontAttributes& font = FirstText().GetFont();
        EXPECT_EQ(font.mnSize, c.size) << c.body;
        EXPECT_EQ(font.mnStyle, c.style) << c.body;
        EXPECT_EQ(font.mnKind, c.kind) << c.body;
    }
}

TEST_F(HTMLElementRules, ColoursFacesAndLinkText)
{
    // A colour in a style attribute counts as #rrggbb or RGB(), while the name blue leaves the
    // text black; the FONT tag does take a name. A face from a style is put into lower case, one
    // from FONT is kept as written. PRE keeps the face around it and TT drops it.
    const struct
    {
        const char* body;
        uint32 colour;
        const char* face;
        // An anchor without HREF still marks its text as link text but gives it no link colour, so
        // the two columns must be checked apart.
        bool preformatted, linkText;
    } cases[] = {
        {"<span style=\"color:#ff0000; font-size:12px\">x</span>", kRed, "", false, false},
        {"<span style=\"color: RGB(0,255,0)\">x</span>", 0xFF00FF00, "", false, false},
        {"<span style=\"color:blue\">x</span>", kBlack, "", false, false},
        {"<span style=\"font-family: Verdana, Arial\">x</span>", kBlack, "verdana, arial", false, false},
        {"<font face=Times color=red>x", kRed, "Times", false, false},
        {"<font face=Times><pre>x", kBlack, "Times", true, false},
        {"<font face=Times><tt>x", kBlack, "", false, false},
        {"<a href=n>x</a>", 0xFF0000FF, "", false, true},
        // Its own colour: the link leaves it alone when pressed.
        {"<a href=n><font color=red>x</font></a>", kRed, "", false, false},
        {"<a name=n>x</a>", kBlack, "", false, true},
    };
    for (const auto& c : cases)
    {
        Outline(c.body);
        const cHTMLTextSegment& text = FirstText();
        EXPECT_EQ(text.GetFont().mnColor, c.colour) << c.body;
        EXPECT_STREQ(text.GetFont().msFace.ToChar(), c.face) << c.body;
        EXPECT_EQ(text.GetFont().mbPreformatted, c.preformatted) << c.body;
        EXPECT_EQ(text.GetFont().mbLinkText, c.linkText) << c.body;
    }
    Outline("<a href=n>x</a>");
    // Compared as a whole, so a link adds the underline and no other style.
    EXPECT_EQ(FirstText().GetFont().mnStyle, tFontAttributes::kStyleUnderline);
    // The body's LINK colour colours its links.
    ASSERT_TRUE(document->ParseSGMLElements(cJXString("<html><body link=red><a href=n>x</a>")));
    EXPECT_EQ(FirstText().GetFont().mnColor, kRed);
}

TEST_F(HTMLElementRules, VisitedLinksTakeTheVisitedColour)
{
    // The fixture's document has no web system to ask about visited pages, hence a web and a page
    // of this test's own.
    cJXAutoRefCount<cFakeWebSystem> web(new cFakeWebSystem);
    // The full address is stored, while the pages below link to plain seen.html. The match works
    // only if the link is resolved against the page's base first.
    web->mVisited.insert("vqm://pages/seen.html");
    cJXAutoRefCount<cHTMLDocument> page(new cHTMLDocument);
    page->Init(nullptr, web, cJXString("vqm://pages/"));
    // The first two cases show the default colours, the last two the body's VLINK and LINK. Each
    // pair differs only in the address, so nothing but the visited state can choose the colour.
    const struct
    {
        const char* page;
        uint32 colour;
    } cases[] = {
        {"<html><body><a href=seen.html>x</a>", 0xFF6420A4},
        {"<html><body><a href=new.html>x</a>", 0xFF0000FF},
        {"<html><body vlink=red link=lime><a href=seen.html>x</a>", kRed},
        {"<html><body vlink=red link=lime><a href=new.html>x</a>", 0xFF00FF00},
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE(page->ParseSGMLElements(cJXString(c.page)));
        auto* text =
            static_cast<cHTMLTextSegment*>(FindIn(page->Body(), cHTMLElement::kHTMLObjectTextSegment));
        ASSERT_NE(text, nullptr) << c.page;
        EXPECT_EQ(text->GetFont().mnColor, c.colour) << c.page;
    }
    // TearDown shuts down only the fixture's document, so this one has to be ended here.
    page->Shutdown();
}

TEST_F(HTMLElementRules, RulesReadTheirSizeAndWidth)
{
    // A rule without attributes is 1 high and 100 percent wide. A width counts as a percentage
    // only with the sign, even after a space, so width=50 means 50 pixels. Numbers are held
    // between 0 and 32767: 99999 becomes 32767 and -40 becomes 0.
    const struct
    {
        const char* body;
        // Alignment 3 stands for both a missing ALIGN and middle; left is 0.
        uint32 size, width, alignment;
        bool percent;
    } cases[] = {
        {"<hr>", 1, 100, 3, true},
        {"<hr width=50%>", 1, 50, 3, true},
        {"<hr width=\"50 %\">", 1, 50, 3, true},
        {"<hr width=50 size=3 align=left>", 3, 50, 0, false},
        {"<hr width=99999 size=99999>", 32767, 32767, 3, false},
        {"<hr width=-40 size=-2 align=middle>", 0, 0, 3, false},
    };
    for (const auto& c : cases)
    {
        Outline(c.body);
        auto* rule = Find<cHTMLHR>(cHTMLElement::kHTMLObjectHR);
        ASSERT_NE(rule, nullptr) << c.body;
        EXPECT_EQ(rule->mnSize, c.size) << c.body;
        EXPECT_EQ(rule->mnWidth, c.width) << c.body;
        EXPECT_EQ(rule->mnAlignment, c.alignment) << c.body;
        EXPECT_EQ(rule->mbWidthIsPercentage, c.percent) << c.body;
    }
}

TEST_F(HTMLElementRules, LinksResolveAndNamedAnchorsAreFoundWhileInThePage)
{
    Outline("<a name=top href=next.html>x</a><a name=top>second</a><a name=gone>y");
    // Two anchors are called top. The first one in the page is found, as its link to next.html
    // shows; the second has no HREF.
    cHTMLAnchor* anchor = document->FindAnchor(cJXString("top"));
    ASSERT_NE(anchor, nullptr);
    ASSERT_NE(anchor->LinkAddress(), nullptr);
    EXPECT_STREQ(anchor->LinkAddress()->ToChar(), "vqm://pages/next.html");
    EXPECT_EQ(HTMLOutline(*anchor), "A('x')");
    // Unfinished at the end of the page.
    EXPECT_EQ(document->FindAnchor(cJXString("gone")), nullptr);

    // Anchors in elements that were dropped are not found either.
    const char* dropped[] = {
        "<table><tr><td><a name=gone>x</a>",
        "<dl><dt><a name=gone>x</a>",
        "<span><a name=gone>x</a>",
        "<ul></ul><a name=gone>x</a>",
        "<select><option>o</option><a name=gone>x</a>",
    };
    // In each of these bodies the anchor itself is closed. It is lost because the TABLE, DL, SPAN
    // or SELECT around it never ends, or because the empty UL has already ended the body. A name
    // left behind would lead FindAnchor to an element that is not in the page.
    for (const char* body : dropped)
    {
        Outline(body);
        EXPECT_EQ(document->FindAnchor(cJXString("gone")), nullptr) << body;
    }
}

TEST_F(HTMLElementRules, BlinkingIsNotedEvenWhenTheElementIsDropped)
{
    // A page without BLINK comes first, to show that the flag starts out false.
    Outline("<p>still");
    EXPECT_FALSE(document->IsBlinkingPresent());
    // The BLINK is never closed, so neither it nor its y is kept. The document has noted it all
    // the same, since the flag is the document's and not the element's.
    EXPECT_EQ(Outline("x<blink>y"), "'x'");
    EXPECT_TRUE(document->IsBlinkingPresent());
}

TEST_F(HTMLElementRules, ListsNumberOrBulletTheirItems)
{
    // Each item starts with its mark, an image in UL and a number in OL, then IND, then the
    // content. A DL keeps DT, DD and blocks but drops text directly inside it, where UL keeps such
    // text. A DL that is empty or never closed leaves nothing, and the text after an empty one is
    // still read, unlike after an empty UL.
    ExpectOutlines(*this, {
                              {"<ul><li>a<li>b</ul>", "UL(LI(IMG IND 'a') LI(IMG IND 'b'))"},
                              {"<ol><li>a<li><p>b</ol>", "OL(LI('1.' IND 'a') LI('2.' IND P('b')))"},
                              {"<ul>lead<li>a</li></ul>", "UL('lead' LI(IMG IND 'a'))"},
                              {"<ul><li>a<ol><li>b</ol></ul>", "UL(LI(IMG IND 'a' OL(LI('1.' IND 'b'))))"},
                              // An empty list directly in the body ends it.
                              {"x<ul></ul>after", "'x'"},
                              {"<p>x<ul></ul>after</p>y", "P('x')"},
                              // Elsewhere the answer is not heard.
                              {"<div>x<ul></ul>after</div>y", "DIV('x' 'after') 'y'"},
                              {"<dl>gone<dt>t<dd>d</dd><p>x</p></dl>", "DL(DT('t') DD('d') P('x'))"},
                              {"<dl><dt>t<p>x</p></dl>", "DL(DT('t') P('x'))"},
                              {"<dl></dl>x", "'x'"},
                              {"<dl><dt>t", ""},
                          });
    // The number is padded on the left to three places, so that the points of a list line up: two
    // spaces before 1 and one before 12. A longer number such as 1234 is written in full.
    EXPECT_STREQ(cHTMLDocument::ListNumber(1).ToChar(), "  1. ");
    EXPECT_STREQ(cHTMLDocument::ListNumber(12).ToChar(), " 12. ");
    EXPECT_STREQ(cHTMLDocument::ListNumber(1234).ToChar(), "1234. ");
}

TEST_F(HTMLElementRules, TablesKeepRowsAndCellsInParseOrder)
{
    // Rows of THEAD, TFOOT and TBODY go straight into the table in the order of the source: a foot
    // written before the body stays before it. A THEAD after the TBODY is lost with its rows. Text
    // outside the cells, captions, column groups and rows without cells leave nothing, whereas a
    // table without rows is kept.
    ExpectOutlines(
        *this, {
                   {"<table>gone<tr>x<td>a<td>b</table>", "TABLE(TR(TD('a') TD('b')))"},
                   {"<table><caption>c</caption><colgroup><col><col></colgroup><tr><td>a</table>",
                    "TABLE(TR(TD('a')))"},
                   {"<table><tbody><tr><td>b</tbody><thead><tr><td>h</thead></table>", "TABLE(TR(TD('b')))"},
                   {"<table><thead><tr><td>h</thead><tfoot><tr><td>f</tfoot><tbody><tr><td>b</"
                    "tbody><tr><td>c</table>",
                    "TABLE(TR(TD('h')) TR(TD('f')) TR(TD('b')) TR(TD('c')))"},
                   // A TD without TR loses everything up to the end of the table.
                   {"<table><td>a</td><tr><td>b</table>after", "TABLE() 'after'"},
                   {"<table></table>", "TABLE()"},
                   {"<table><tr></tr><tr><th>h<td></table>", "TABLE(TR(TH('h') TD()))"},
                   {"<table><tr><td>x", ""},
                   {"<table><tr><td><table><tr><td>in</table>out</table>",
                    "TABLE(TR(TD(TABLE(TR(TD('in'))) 'out')))"},
               });
    Outline("<table><tr><th>h<td>a<td>b</tr><tr><td>c</table>");
    auto* table = Find<cHTMLTABLE>(cHTMLElement::kHTMLObjectTABLE);
    ASSERT_NE(table, nullptr);
    // The second row's start tag must not add to the first: one TR per entry, in page order.
    ASSERT_EQ(table->mRows.size(), 2u);
    // Header cells are children only.
    EXPECT_EQ(table->mRows[0]->mCells.size(), 2u);
    EXPECT_EQ(table->mRows[1]->mCells.size(), 1u);
}

TEST_F(HTMLElementRules, TablesNestedTooDeeplyAreDroppedWithTheirContent)
{
    // Builds depth tables, each in the cell of the one around it, with x in the innermost and the
    // word after behind the last end tag. Depth 2 gives two opening runs, x, two closing runs and
    // after.
    const auto nested = [](uint32 depth)
    {
        std::string page;
        for (uint32 level = 0; level < depth; ++level)
            page += "<table><tr><td>";
        page += "x";
        for (uint32 level = 0; level < depth; ++level)
            page += "</td></tr></table>";
        return page + "after";
    };
    // Counts the tables by their name in the outline. Searching on from at + 1 finds the nested
    // ones too, as they lie inside the brackets of the outer.
    const auto tables = [](const std::string& outline)
    {
        size_t count = 0;
        for (size_t at = outline.find("TABLE("); at != std::string::npos; at = outline.find("TABLE(", at + 1))
            ++count;
        return count;
    };
    const std::string deepest = Outline(nested(cHTMLDocument::kMaxTableNesting));
    EXPECT_EQ(tables(deepest), cHTMLDocument::kMaxTableNesting);
    EXPECT_NE(deepest.find("'x'"), std::string::npos);
    // One level more than allowed: the tables up to the limit stay, and the innermost goes
    // together with x. That the last text is still there shows the skipping stopped at the right
    // end tag.
    const std::string tooDeep = Outline(nested(cHTMLDocument::kMaxTableNesting + 1));
    EXPECT_EQ(tables(tooDeep), cHTMLDocument::kMaxTableNesting);
    EXPECT_EQ(tooDeep.find("'x'"), std::string::npos);
    EXPECT_NE(tooDeep.find("'after'"), std::string::npos);
}

TEST_F(HTMLElementRules, TableAttributesAndColours)
{
    // The division is centred and the table red, so the checks can tell what cells inherit and
    // what they do not. The cells a, b and c are the plain, styled and dark ones below.
    Outline("<div align=center><table border=2 width=50% cellpadding=3 bgcolor=red>"
            "<tr><td>a<td align=right valign=bottom width=40 nowrap bgcolor=white>b</tr>"
            "<tr bgcolor=black><td valign=sideways>c</table></div>");
    auto* table = Find<cHTMLTABLE>(cHTMLElement::kHTMLObjectTABLE);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->mnBORDER, 2u);
    // A length carries its unit with it: 50% and 3 pixels are told apart by mUnit, and a
    // CELLSPACING that is not given is unset instead of 0.
    EXPECT_EQ(table->mWidth, (tLength{tLength::kPercent, 50}));
    EXPECT_EQ(table->mCellPadding, (tLength{tLength::kPixels, 3}));
    EXPECT_EQ(table->mCellSpacing.mUnit, tLength::kUnset);
    ASSERT_EQ(table->mRows.size(), 2u);
    // The references point into the parsed table and hold only as long as this page does.
    const cHTMLTD& plain = *table->mRows[0]->mCells[0];
    const cHTMLTD& styled = *table->mRows[0]->mCells[1];
    const cHTMLTD& dark = *table->mRows[1]->mCells[0];
    // Rows and cells take the colour around them unless they have their own.
    EXPECT_EQ(table->mRows[0]->mBackground.mnColor, kRed);
    EXPECT_EQ(plain.mBackground.mnColor, kRed);
    EXPECT_EQ(styled.mBackground.mnColor, 0xFFFFFFFF);
    // The cell has no BGCOLOR. It takes black from its row, which comes before the red of the
    // table.
    EXPECT_EQ(dark.mBackground.mnColor, kBlack);
    // Tells black as a colour from having no background at all.
    EXPECT_TRUE(dark.mBackground.mbHasColor);
    EXPECT_EQ(plain.mVAlign, cHTMLTD::kVAlignNone);
    EXPECT_EQ(styled.mVAlign, cHTMLTD::kVAlignBottom);
    // An unknown word such as sideways counts as no VALIGN.
    EXPECT_EQ(dark.mVAlign, cHTMLTD::kVAlignNone);
    EXPECT_EQ(styled.mWidth, (tLength{tLength::kPixels, 40}));
    EXPECT_TRUE(styled.mbNoWrap);
    EXPECT_FALSE(plain.mbNoWrap);
    // A cell without ALIGN is left-aligned, even in a centred division.
    auto style = [](const cHTMLTD& cell)
    { return static_cast<cHTMLTextSegment*>(cell.GetChild(0))->OutputStyle(); };
    // The style is read from the first child of the cell, which is a text run in both cells.
    EXPECT_EQ(style(plain), cHTMLInlineElement::kOutputLeft);
    EXPECT_EQ(style(styled), cHTMLInlineElement::kOutputRight);
}

TEST_F(HTMLElementRules, FormsAreContainersAndTheirControlsShowLittle)
{
    // Of the controls, INPUT and SELECT appear in the form; TEXTAREA, LABEL and BUTTON vanish with
    // their text. A SELECT keeps its own options but not those in an OPTGROUP, so g is missing
    // between o1 and o2. A form within a form is dropped whole, and the outer one goes on with b.
    // An empty form, or a SELECT left with no option, is not kept.
    ExpectOutlines(*this,
                   {
                       {"<form>a<input type=text>b<textarea>t</textarea><label>l</label><button>u</button>"
                        "<select><option>o1</option><optgroup><option>g</optgroup><option>o2</select></form>",
                        "FORM('a' INPUT 'b' SELECT(OPTION('o1') OPTION('o2')))"},
                       {"<form></form>x", "'x'"},
                       {"<form>a<form>inner</form>b</form>", "FORM('a' 'b')"},
                       {"<form>a<p>b</form>c", "FORM('a' P('b')) 'c'"},
                       {"<select><option></option></select>x", "'x'"},
                       {"x<select><option>o", "'x'"},
                   });
}

TEST_F(HTMLElementRules, ImagesReadTheirAttributesAndNeedASource)
{
    // An IMG without SRC is dropped. Inside a paragraph the text goes on behind it, but directly
    // in the body it ends the page, so after is lost.
    ExpectOutlines(*this, {
                              {"<p><img>x</p>", "P('x')"},
                              {"x<img alt=none>after", "'x'"},
                              {"<img src=a.png>x", "IMG 'x'"},
                          });
    // A size that is not given stays 0. Numbers are limited as for rules: 99999999 becomes 32767
    // and -3 becomes 0. An unknown ALIGN falls back to the bottom.
    const struct
    {
        const char* body;
        uint32 width, height;
        cHTMLIMG::tAlignment alignment;
        // ALIGN and the output style are separate: align=right makes the image float right, while
        // its style still follows the CENTER around it.
        cHTMLInlineElement::tOutputStyle style;
    } cases[] = {
        {"<img src=a.png width=40 height=30 align=top>", 40, 30, cHTMLIMG::kAlignTop,
         cHTMLInlineElement::kOutputLeft},
        {"<center><img src=a.png align=right></center>", 0, 0, cHTMLIMG::kFloatRight,
         cHTMLInlineElement::kOutputCentered},
        {"<img src=a.png width=99999999 height=-3 align=bogus>", 32767, 0, cHTMLIMG::kAlignBottom,
         cHTMLInlineElement::kOutputLeft},
    };
    for (const auto& c : cases)
    {
        Outline(c.body);
        auto* image = Find<cHTMLIMG>(cHTMLElement::kHTMLObjectIMG);
        ASSERT_NE(image, nullptr) << c.body;
        EXPECT_EQ(image->mnWidth, c.width) << c.body;
        EXPECT_EQ(image->mnHeight, c.height) << c.body;
        EXPECT_EQ(image->mAlignment, c.alignment) << c.body;
        EXPECT_EQ(image->OutputStyle(), c.style) << c.body;
    }
    Outline("<img src=a.png alt=\"A map\">");
    auto* image = Find<cHTMLIMG>(cHTMLElement::kHTMLObjectIMG);
    // The ALT text is optional, so its presence is checked before it is read.
    ASSERT_TRUE(image && image->mALT);
    EXPECT_STREQ(image->mALT->ToChar(), "A map");
}

TEST_F(HTMLElementRules, MapsHoldAreasOrBlocks)
{
    // A map holds areas or blocks. AREA has no end tag here, so three in a row are siblings and
    // not nested.
    ExpectOutlines(*this, {
                              {"<map name=m><area shape=rect><area shape=Circle><area></map>x",
                               "MAP(AREA AREA AREA) 'x'"},
                              {"<map><p>x</p><p>y</p></map>", "MAP(P('x') P('y'))"},
                              // Empty: the body ends.
                              {"a<map></map>b", "'a'"},
                          });
    // One area for each known shape and one with an unknown word. Circle has a capital letter, so
    // the names must match in any case.
    Outline("<map name=m><area shape=rect><area shape=Circle><area shape=poly><area shape=default>"
            "<area shape=star></map>");
    auto* map = Find<cHTMLMAP>(cHTMLElement::kHTMLObjectMAP);
    ASSERT_NE(map, nullptr);
    // The name is optional too, and must be there before it is read.
    ASSERT_TRUE(map->mName);
    EXPECT_STREQ(map->mName->ToChar(), "m");
    std::vector<cHTMLAREA::tShape> shapes;
    // Every child of this map is an AREA, which the cast relies on; a map with blocks in it could
    // not be read this way. The shapes come out in page order, with star as kShapeNone, so an
    // unknown shape does not drop its area.
    for (size_t index = 0; index < map->GetChildCount(); ++index)
        shapes.push_back(static_cast<cHTMLAREA*>(map->GetChild(index))->mShape);
    EXPECT_EQ(shapes, (std::vector<cHTMLAREA::tShape>{cHTMLAREA::kShapeRect, cHTMLAREA::kShapeCircle,
                                                      cHTMLAREA::kShapePoly, cHTMLAREA::kShapeDefault,
                                                      cHTMLAREA::kShapeNone}));
}
} // namespace
