// An HTML window made by its class ID, given a page and drawn by the window
// manager into the screen buffer, presented through OpenGL on a real
// display, then clicked on its link and scrolled by its keys.
#include "HBFrame/Graphic/HBDraw/cHBDrawFontRenderer.h"
#include "HBFrame/Graphic/HBFont/cFontCOMDirector.h"
#include "HBFrame/Graphic/HBFont/cHBFontSys.h"
#include "HBFrame/Graphic/KorGLDriverDX7/tests/display/WindowsOnScreen.h"
#include "HBFrame/HBWWW/cHBWWWCOMDirector.h"
#include "HBFrame/HBWWW/cIHBWinHTML.h"
#include "HBFrame/HBWWW/tests/FakeHTMLDocument.h"

#include <algorithm>
#include <string>

namespace
{
// The view is 400 x 300 on the screen, gutters and outline included.
const cJXRect kHTMLArea{60, 50, 460, 350};
constexpr uint32 kLinkRGB = 0x2040E0;
// Expected both as the window's background and as the box drawn for an image that is not served.
constexpr uint32 kFillRGB = 0xC0C0C0;
// Gutters of a new window: left 4, top 4.
constexpr int32 kGutter = 4;

// Each test starts with the fake document's maker installed. Tests that load real HTML set the
// maker back to null before they call SetDocument.
class HTMLOnScreen : public WindowsOnScreen
{
protected:
    void SetUp() override
    {
        WindowsOnScreen::SetUp();
        HTMLDocumentMaker::Set(&cFakeHTMLDocument::Make);
    }
    void TearDown() override
    {
        // The maker is shared by the whole process, so it is cleared here or it would still be set
        // for whatever runs next.
        HTMLDocumentMaker::Set(nullptr);
        WindowsOnScreen::TearDown();
    }
    void AddDirectors() override
    {
        // A function's static is initialised once per process, so the directors are added on the
        // first call only, however many tests run. The comma operator runs both additions and
        // leaves true as the value.
        static const bool sAdded = (JXGetCOMDllDirector()->AddDirector(GetHBWWWCOMDllDirector()),
                                    JXGetCOMDllDirector()->AddDirector(GetFontComDirector()), true);
        (void)sAdded;
    }
    uint32 Native(uint32 rgb)
    {
        return mGraphicSystem->ConvertRGBValueToNative(uint8(rgb >> 16), uint8(rgb >> 8), uint8(rgb));
    }
    // An HTML window made by its class ID over kHTMLArea, shown.
    void MakeWindow(cJXAutoRefCount<cIHBWinHTML>& html)
    {
        // A failed ASSERT leaves only this function, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop their test as well.
        ASSERT_TRUE(mFramework->GetCOMObject()->GetClassObject(cIHBWinHTML::kCLSID, cIHBWinHTML::kIID,
                                                               html.AsPPVoidParam()));
        cIHBWin* window = html->AsIHBWin();
        window->SetArea(kHTMLArea);
        ASSERT_TRUE(mMain->ChildAdd(window));
        ASSERT_TRUE(window->Init());
    }
    // Gives one entry for each link message the main window got, "1" when mData2 is set and "0"
    // when it is not. Comparing with {"1"} therefore checks the number of jumps and the flag
    // together.
    std::vector<std::string> LinkJumps() const
    {
        std::vector<std::string> links;
        for (const cHBMessage& message : mMain->mMessages)
            if (message.mType == cIHBWinHTML::kHTMLMsgLinkJump)
                links.push_back(std::to_string(message.mData2 != 0));
        return links;
    }
};
} // namespace

TEST_F(HTMLOnScreen, APageIsDrawnAndItsLinkClicked)
{
    cJXAutoRefCount<cIHBWinHTML> html;
    ASSERT_NO_FATAL_FAILURE(MakeWindow(html));
    cIHBWin* window = html->AsIHBWin();
    // This text is meant for the fake document and is not HTML.
    ASSERT_TRUE(html->SetDocument("300 900 link=vqm://advice/7", cJXString()));
    // Last() is asked only after SetDocument, which has the document made. The block colour is
    // then set before Present so that the first picture shows it.
    cFakeHTMLDocument* page = cFakeHTMLDocument::Last();
    ASSERT_NE(page, nullptr);
    page->mBody.mBlockColor = Native(kLinkRGB);

    Present();
    const int32 left = kHTMLArea.left;
    const int32 top = kHTMLArea.top;
    EXPECT_EQ(mDriver->RGBAt(left, top + 100), 0x000000u) << "outline";
    // The black outline is one pixel wide, so the fill begins at the second column.
    EXPECT_EQ(mDriver->RGBAt(left + 1, top + 100), kFillRGB) << "inside the outline";
    EXPECT_EQ(mDriver->RGBAt(left + 200, top + 200), kFillRGB) << "background";
    EXPECT_TRUE(
        mDriver->Shows({left + kGutter, top + kGutter, left + kGutter + 50, top + kGutter + 20}, kLinkRGB))
        << "the link";
    // The page is taller than the view: a vertical bar at the right.
    EXPECT_EQ(window->GetChildCount(), 1u);

    // Ten pixels in from the gutters, inside the rectangle where the link's colour was just found.
    Click(left + kGutter + 10, top + kGutter + 10);
    EXPECT_EQ(LinkJumps(), (std::vector<std::string>{"1"}));

    // Page down moves the link up out of sight.
    cHBMessage down{cHBMessage::KeyDown, 0x22, 0, 0};
    // The key goes straight to the window, not through the window manager, so the test doesn't
    // depend on the focus.
    window->DoMessage(down);
    Present();
    // The same rectangle as before the key. The scroll position is checked too, so the link has to
    // be gone because the page moved; the distance itself is left open.
    EXPECT_FALSE(
        mDriver->Shows({left + kGutter, top + kGutter, left + kGutter + 50, top + kGutter + 20}, kLinkRGB));
    int32 x = 0, y = 0;
    html->GetScrollPosition(x, y);
    EXPECT_GT(y, 0);
}

TEST_F(HTMLOnScreen, ATableShowsItsCellsSideBySideInTheirColours)
{
    // Without a maker, SetDocument uses the real HTML document. This has to come before
    // SetDocument.
    HTMLDocumentMaker::Set(nullptr);
    cJXAutoRefCount<cIHBWinHTML> html;
    ASSERT_NO_FATAL_FAILURE(MakeWindow(html));
    // The widths come from the cells, 100 and 150. The height comes from the taller image, so the
    // row is 40 high and the second cell has to stretch from 20 to 40.
    ASSERT_TRUE(html->SetDocument("<html><body bgcolor=\"#2060A0\"><table><tr>"
                                  "<td width=100 bgcolor=red><img src=\"vqm://image/a\" width=10 height=40>"
                                  "<td width=150 bgcolor=lime><img src=\"vqm://image/b\" width=10 height=20>"
                                  "</table></body></html>",
                                  cJXString("vqm://tips/")));
    Present();
    const int32 left = kHTMLArea.left + kGutter;
    const int32 top = kHTMLArea.top + kGutter;
    // Offsets are from the page's corner inside the gutters. The first cell covers columns 0 to
    // 99, the second 100 to 249, and both cover rows 0 to 39, so 250 and 40 are the first points
    // outside. The second image is centred in its cell: (40 - 20) / 2 = 10, so it covers rows 10
    // to 29 and row 30 is lime again.
    const struct
    {
        int32 x, y;
        uint32 rgb;
        const char* what;
    } reference[] = {
        {left + 5, top + 35, kFillRGB, "the first cell's image, not served"},
        {left + 50, top + 5, 0xFF0000, "the first cell"},
        {left + 99, top + 39, 0xFF0000, "the first cell's far corner"},
        {left + 105, top + 10, kFillRGB, "the second cell's image"},
        {left + 105, top + 30, 0x00FF00, "the second cell, as high as the row"},
        {left + 249, top + 39, 0x00FF00, "the second cell's far corner"},
        {left + 250, top + 20, 0x2060A0, "the page right of the table"},
        {left + 50, top + 40, 0x2060A0, "the page below the table"},
    };
    // EXPECT lets the loop go on, so one run reports each point that is wrong.
    for (const auto& p : reference)
        EXPECT_EQ(mDriver->RGBAt(p.x, p.y), p.rgb) << p.what;
}

TEST_F(HTMLOnScreen, ARealPageFillsTheWindowWithItsBodyColour)
{
    HTMLDocumentMaker::Set(nullptr);
    cJXAutoRefCount<cIHBWinHTML> html;
    ASSERT_NO_FATAL_FAILURE(MakeWindow(html));
    ASSERT_TRUE(
        html->SetDocument("<!DOCTYPE html>\n<html><head><title>Tip</title></head>"
                          "<body bgcolor=\"#2060A0\" text=white><p>Build roads first.</p></body></html>",
                          cJXString("vqm://tips/")));

    Present();
    const int32 left = kHTMLArea.left;
    const int32 top = kHTMLArea.top;
    // One pixel is left off each side to skip the outline. Shows is content with a single match,
    // so the next check also samples a fixed point near the middle.
    EXPECT_TRUE(mDriver->Shows({left + 1, top + 1, kHTMLArea.right - 1, kHTMLArea.bottom - 1}, 0x2060A0))
        << "the page's colour";
    EXPECT_EQ(mDriver->RGBAt(left + 200, top + 150), 0x2060A0u);
    EXPECT_NE(mDriver->RGBAt(left - 5, top + 150), 0x2060A0u) << "outside the window";
}

TEST_F(HTMLOnScreen, ARealPageShowsItsTextInItsColourOverItsBodyColour)
{
    HTMLDocumentMaker::Set(nullptr);
    cJXAutoRefCount<cHBFontSys> fonts(new cHBFontSys);
    // The test needs this font file on the machine and stops here if it can't be added.
    ASSERT_TRUE(fonts->AddFont(cJXString("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")));
    fonts->SetDefaultFontRenderer(cJXAutoRefCount<cIHBFontRenderer>(new cHBDrawFontRenderer));
    // The font system gets its font and renderer first and is started before the window is made,
    // so that the page can lay out and draw its text.
    ASSERT_TRUE(mFramework.Start(fonts));
    cJXAutoRefCount<cIHBWinHTML> html;
    ASSERT_NO_FATAL_FAILURE(MakeWindow(html));
    ASSERT_TRUE(html->SetDocument("<html><body bgcolor=\"#2060A0\" text=\"#FFFF00\"><font size=7>Tip</font>"
                                  "<br>Build roads first.<br><img src=\"vqm://image/tip\" width=40 height=30>"
                                  "<p>After the picture.</p></body></html>",
                                  cJXString("vqm://tips/")));
    Present();
    const int32 left = kHTMLArea.left + kGutter;
    const int32 top = kHTMLArea.top + kGutter;
    // The image that nothing serves is a box of its size in the window's
    // fill colour, below two lines of text and above the paragraph.
    cJXRect box{kHTMLArea.right, kHTMLArea.bottom, kHTMLArea.left, kHTMLArea.top};
    // The box starts inside out, left at the window's right and so on, so the first matching pixel
    // sets all four sides. The + 1 keeps right and bottom exclusive: matches in columns 64 to 103
    // give a width of 40. With no match the width is 60 - 460 = -400 and the checks fail. The
    // loops skip the outline.
    for (int32 y = kHTMLArea.top + 1; y < kHTMLArea.bottom - 1; ++y)
        for (int32 x = kHTMLArea.left + 1; x < kHTMLArea.right - 1; ++x)
            if (mDriver->RGBAt(x, y) == kFillRGB)
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                       std::max(box.bottom, y + 1)};
    EXPECT_EQ(box.left, left);
    EXPECT_EQ(box.Width(), 40);
    EXPECT_EQ(box.Height(), 30);
    // Size 7 is the larger first line, the text the second.
    const int32 large = box.top - top;
    // The distance from the page's top to the box is the height of both lines together; its upper
    // half must show the large one.
    EXPECT_TRUE(mDriver->Shows({left, top, left + 100, top + large / 2}, 0xFFFF00)) << "the large text";
    EXPECT_FALSE(mDriver->Shows({left + 170, top, left + 300, box.top}, 0xFFFF00)) << "after the lines";
    // The 16 rows just above the box belong to the second line.
    EXPECT_TRUE(mDriver->Shows({left, box.top - 16, left + 160, box.top}, 0xFFFF00)) << "the text";
    EXPECT_GT(large, 2 * 16) << "two lines above the box, one of them large";
    EXPECT_TRUE(mDriver->Shows({left, box.bottom, left + 160, box.bottom + 30}, 0xFFFF00)) << "after the box";
    // Below the last paragraph, where only the body colour is left.
    EXPECT_EQ(mDriver->RGBAt(left + 200, top + 250), 0x2060A0u);
    // The page's fonts go back while their font system is there.
    mMain->ChildDelete(html->AsIHBWin());
}
