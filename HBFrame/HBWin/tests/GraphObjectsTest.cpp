#include "HBFrame/HBWin/Graphs/MiscGraphArrow.h"
#include "HBFrame/HBWin/Graphs/MiscGraphPicture.h"
#include "HBFrame/HBWin/Graphs/MiscGraphRect.h"
#include "HBFrame/HBWin/Graphs/MiscGraphTextInfo.h"
#include "HBFrame/HBWin/Graphs/cHBGraph.h"
#include "HBFrame/HBWin/tests/GraphTestBed.h"

namespace
{
struct GraphObjects : GraphTestBed
{
    void SetUp() override
    {
        graph = MakeGraph<cHBGraph>(100, 100);
        graph->SetGraphArea({20, 30, 90, 90});
        graph->SetMajorTickUsage(cIHBGraph::kAxisX, cIHBGraph::kUsageOff);
        graph->SetMajorTickUsage(cIHBGraph::kAxisY, cIHBGraph::kUsageOff);
    }

    cJXAutoRefCount<cHBGraph> graph;
};
} // namespace

TEST_F(GraphObjects, LaterObjectsCoverEarlierOnes)
{
    MiscGraphRect* first = graph->AddMiscGraphRect();
    MiscGraphRect* second = graph->AddMiscGraphRect();
    EXPECT_EQ(first->mRect, cJXRect{}) << "new objects start at zero";
    for (auto [rect, color, area] : {std::tuple{first, kRed, cJXRect{10, 10, 50, 50}},
                                     std::tuple{second, kGreen, cJXRect{30, 30, 70, 70}}})
    {
        rect->mRect = area;
        rect->mbFill = true;
        rect->mFillColor = color;
        rect->mOutlineColor = kBlue;
    }
    graph->CompleteRedraw(buffer);
    EXPECT_EQ(At(20, 20), kRed);
    EXPECT_EQ(At(40, 40), kGreen);
    EXPECT_EQ(At(30, 45), kBlue) << "the second frame over the first fill";
    EXPECT_EQ(At(60, 60), kGreen);
}

TEST_F(GraphObjects, ArrowWithEqualEndsGetsAOnePixelShaft)
{
    MiscGraphArrow* arrow = graph->AddMiscGraphArrow();
    EXPECT_EQ(arrow->mnX1, 0);
    arrow->mnX1 = arrow->mnX2 = 40;
    arrow->mnY1 = arrow->mnY2 = 50;
    arrow->mColor = kRed;
    graph->CompleteRedraw(buffer);
    EXPECT_EQ(arrow->mnX2, 41);
    graph->CompleteRedraw(buffer);
    EXPECT_EQ(arrow->mnX2, 41);

    // A head at the second end: two strokes back from the tip.
    arrow->mnX1 = 10;
    arrow->mnX2 = 60;
    graph->CompleteRedraw(buffer);
    EXPECT_EQ(At(56, 46), kRed);
    EXPECT_EQ(At(56, 54), kRed);
    EXPECT_NE(At(15, 45), kRed) << "no head at the first end";
}

TEST_F(GraphObjects, PictureRelativeToThePlotLandsAtItsCorner)
{
    cJXAutoRefCount<cIHBBuffer> picture(new cHBBuffer);
    ASSERT_TRUE(picture->Init(5, 5, {cHBBufferColorType::kColorType565, 16}));
    picture->Fill(kRed, nullptr);
    MiscGraphPicture* object = graph->AddMiscGraphPicture();
    object->SetBuffer(picture);
    object->mbRelativeToGraphArea = true;
    graph->CompleteRedraw(buffer);
    EXPECT_EQ(At(20, 30), kRed);
    EXPECT_EQ(At(24, 34), kRed);
    EXPECT_EQ(At(25, 35), kWhite);
    EXPECT_EQ(Count(kRed), 25);
}

TEST_F(GraphObjects, TextBoxesDrawBoxAndTextInTheirColour)
{
    MiscGraphTextInfo* box = graph->AddMiscGraphTextInfo();
    box->mRect = {10, 10, 60, 30};
    box->mbFill = true;
    box->mFillColor = kGreen;
    box->mbOutline = true;
    box->mText.FromChar("hi");
    graph->CompleteRedraw(buffer);
    EXPECT_EQ(At(30, 20), kGreen);
    EXPECT_EQ(At(10, 20), 0u);

    box->SetFont(font, kRed);
    box->SetFont(font, cIHBGraph::kGraphNoColor);
    EXPECT_EQ(box->mColor, kRed);
    EXPECT_TRUE(box->Init());
    graph->CompleteRedraw(buffer);
    ASSERT_EQ(font->mDrawn.size(), 1u);
    EXPECT_EQ(font->mDrawn[0].text, "hi");
    EXPECT_EQ(font->mDrawn[0].colour, kRed);
    EXPECT_EQ(font->mDrawn[0].area, box->mRect);
}
