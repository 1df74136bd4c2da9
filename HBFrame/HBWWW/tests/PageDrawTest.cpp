#include "HBFrame/HBWWW/cHTMLAnchor.h"
#include "HBFrame/HBWWW/cHTMLHeading.h"
#include "HBFrame/HBWWW/cHTMLIMG.h"
#include "HBFrame/HBWWW/cHTMLP.h"
#include "HBFrame/HBWWW/tests/PageTestBed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
// A page of a heading, a paragraph with a link and an image, drawn with
// glyph cells filled, into a 16-bit buffer.
struct PageDraw : PageTestBed
{
    static constexpr int32 kWidth = 160;
    static constexpr int32 kHeight = 120;

    void SetUp() override
    {
        PageTestBed::SetUp();
        fonts->mbFillGlyphs = true;
        Frame(kWidth, kHeight);
        text = Native(0x000000);
        link = Native(0x0000FF);
    }
    std::unique_ptr<cHTMLBODY> MakePage()
    {
        tFontAttributes heading = Font(24);
        heading.mnColor = text;
        tFontAttributes plain = Font();
        plain.mnColor = text;
        tFontAttributes linked = plain;
        linked.mnColor = link;
        linked.mbLinkText = true;

        auto* title = new cHTMLHeading;
        title->Insert(Text("Title", heading));
        auto* anchor = new cHTMLAnchor;
        anchor->SetHREF(cJXString("next.html"));
        linkText = Text("link", linked);
        anchor->Insert(linkText);
        auto* paragraph = new cHTMLP;
        paragraph->Insert(Text("Go ", plain));
        paragraph->Insert(anchor);
        paragraph->Insert(Text(" now", plain));
        image = new cHTMLIMG;
        document->RequestImage(image, cJXString("file:///pages/red.img"));
        web->Answer(1, true, "IMAGE 20 10 FF0000");
        return Page(title, paragraph, image);
    }
    std::vector<uint32> Pixels()
    {
        std::vector<uint32> pixels;
        for (int32 y = 0; y < kHeight; ++y)
            for (int32 x = 0; x < kWidth; ++x)
                pixels.push_back(buffer->GetPixel(uint32(x), uint32(y)));
        return pixels;
    }
    void Paint(cHTMLBODY& body, int32 scrollY)
    {
        context.mrVisibleArea = {0, scrollY, kWidth, scrollY + kHeight};
        buffer->Fill(Native(0xFFFFFF), nullptr);
        context.InitForFreshPainting();
        body.Draw(context);
    }

    uint32 text = 0;
    uint32 link = 0;
    cHTMLTextSegment* linkText = nullptr;
    cHTMLIMG* image = nullptr;
};

TEST_F(PageDraw, APageIsLaidOutOnceAndDrawnWithItsLinkInTheLinkColour)
{
    auto body = MakePage();
    Paint(*body, 0);
    // Heading line 24 high; the paragraph 6 lower, one line of 14; the image
    // on its own line after 6 more.
    EXPECT_EQ(linkText->GetRenderAreas().size(), 1u);
    EXPECT_EQ(linkText->GetRect(), (cJXRect{3 * kAdvance, 30, 7 * kAdvance, 44}));
    EXPECT_EQ(image->GetRect(), (cJXRect{0, 50, 20, 60}));
    EXPECT_EQ(body->mnHeight, 60);

    struct tPixel
    {
        int32 x, y;
        uint32 rgb;
    };
    const tPixel reference[] = {
        {0, 0, 0x000000},                 // "T"
        {kAdvance - 1, 0, 0xFFFFFF},      // the gap after a glyph
        {4 * kAdvance + 2, 23, 0x000000}, // "e", the heading's last glyph
        {5 * kAdvance + 2, 10, 0xFFFFFF}, // after the heading
        {0, 30, 0x000000},                // "G"
        {3 * kAdvance, 30, 0x0000FF},     // "l" of the link
        {6 * kAdvance + 6, 43, 0x0000FF}, // "k"
        {8 * kAdvance, 35, 0x000000},     // "n" of " now"
        {0, 50, 0xFF0000},                // the image
        {19, 59, 0xFF0000},
        {20, 55, 0xFFFFFF},
        {0, 61, 0xFFFFFF},
    };
    for (const tPixel& p : reference)
        EXPECT_EQ(buffer->GetPixel(uint32(p.x), uint32(p.y)), Native(p.rgb)) << p.x << "," << p.y;
}

TEST_F(PageDraw, ScrollingByAStepMovesEveryPixelByThatStep)
{
    constexpr int32 kStep = 20;
    auto body = MakePage();
    Paint(*body, 0);
    const std::vector<uint32> top = Pixels();
    Paint(*body, kStep);
    const std::vector<uint32> scrolled = Pixels();
    EXPECT_EQ(std::vector<uint32>(scrolled.begin(), scrolled.end() - kStep * kWidth),
              std::vector<uint32>(top.begin() + kStep * kWidth, top.end()));
    EXPECT_NE(scrolled, top);
}
// The page read from its text: the link's text is drawn in the unvisited
// link colour of the screen's format, which the page's colours are in.
TEST_F(PageDraw, AParsedPageShowsItsLinkInTheUnvisitedLinkColour)
{
    Frame(kWidth, kHeight, 0, true);
    ASSERT_TRUE(document->ParseSGMLElements(
        cJXString("<html><body><h1>Title</h1><p>Go <a href=\"next.html\">link</a> now</p></body></html>")));
    cHTMLBODY* body = document->Body();
    ASSERT_NE(body, nullptr);
    body->Layout(context);
    body->PostLayout();
    Paint(*body, 0);
    const uint32 unvisited = cHTMLDocument::sUnvisitedLinkColor;
    int32 linkPixels = 0, firstX = kWidth;
    for (int32 y = 0; y < kHeight; ++y)
        for (int32 x = 0; x < kWidth; ++x)
            if (buffer->GetPixel(uint32(x), uint32(y)) == unvisited)
            {
                ++linkPixels;
                firstX = std::min(firstX, x);
            }
    // Four glyph cells of 7 x 14, after "Go ".
    EXPECT_EQ(linkPixels, 4 * (kAdvance - 1) * kLine);
    EXPECT_EQ(firstX, 3 * kAdvance);
}
} // namespace
