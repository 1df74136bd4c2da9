/*
 * Drives the map view through pushes, pops, a base view, window calls and delivered messages, then
 * checks the resulting view, filter, legend and mini-map overlay. The exemplars a test creates
 * decide which view numbers can be applied. Time is the fixture's mNow, so repaint limits are
 * tested by setting it and delivering an animation tick. Tests about switching views use
 * DataViewStackTest, and the rest use DataViewWorld directly.
 */
#include "VQM000App/DataViews/cVQMComplexViewOccupantFilter.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQM000App/tests/DataViews/DataViewWorld.h"

#include <algorithm>

namespace
{
constexpr uint32 kPropLegendColors = 0x4A0B47F2;
constexpr uint32 kPropLegendTexts = 0x4A0B47F3;
constexpr uint32 kLandValueMessage = 0x87CC75B3;
} // namespace

// Adds exemplars for views 5 and 12, since a view without one is refused.
class DataViewStackTest : public DataViewWorld
{
protected:
    void SetUp() override
    {
        DataViewWorld::SetUp();
        for (uint32 view : {5u, 12u})
            Exemplar(view);
    }
};

TEST_F(DataViewStackTest, TheNewestPushedViewWinsOverTheBaseView)
{
    mpMapView->ShowWindow();
    mpMapView->PushView(12);
    // The base view is set after the push and still must not replace view 12. It shows once the
    // pop has emptied the stack.
    mpMapView->SetBaseView(5);
    EXPECT_EQ(CurrentView(), 12u);
    mpMapView->PopView(12);
    EXPECT_EQ(CurrentView(), 5u);
    EXPECT_TRUE(Window(cVQMWinMapView::kBaseViewShownID)->IsVisible());
    EXPECT_FALSE(Window(cVQMWinMapView::kPushedViewShownID)->IsVisible());

    // A number never pushed resets nothing.
    const size_t asked = mResources.mAsked.size();
    // The unchanged count of resource requests shows that a failed pop does not look up the
    // current view's exemplar again.
    EXPECT_FALSE(mpMapView->PopView(7));
    EXPECT_EQ(mResources.mAsked.size(), asked);

    // Two tools pushing the same view: one pop leaves the other's.
    mpMapView->PushView(12);
    mpMapView->PushView(12);
    mpMapView->PopView(12);
    EXPECT_EQ(CurrentView(), 12u);
    EXPECT_TRUE(Window(cVQMWinMapView::kPushedViewShownID)->IsVisible());
}

TEST_F(DataViewStackTest, ClosingThePanelWithNothingPushedShowsTheCityPlain)
{
    mpMapView->ShowWindow();
    mpMapView->SetBaseView(5);
    ASSERT_EQ(CurrentView(), 5u);
    mpMapView->HideWindow();
    EXPECT_EQ(CurrentView(), 0u);
    EXPECT_EQ(mView.mLevel, cVQMDataViewDefinition::kSurfaceLevel);
    // The class ID, read through cIHBSerializable, tells which kind of filter is installed. saved
    // releases the reference that QueryInterface adds.
    cJXAutoRefCount<cIHBSerializable> saved;
    ASSERT_TRUE(mView.mpFilter->QueryInterface(cIHBSerializable::kIID, saved.AsPPVoidParam()));
    EXPECT_EQ(saved->GetHBCLSID(), 0xC9C75EAEu);
    EXPECT_EQ(mpMiniMap->mpOverlay, nullptr);
}

TEST_F(DataViewStackTest, AViewWithoutItsExemplarChangesNothing)
{
    mpMapView->PushView(5);
    cIVQMOccupantFilter* filter = mView.mpFilter;
    EXPECT_FALSE(mpMapView->SetDataView(99));
    EXPECT_EQ(CurrentView(), 5u);
    EXPECT_EQ(mView.mpFilter, filter);
}

TEST_F(DataViewStackTest, NoViewIsAppliedBeforeTheCityRunsOrAfterItCloses)
{
    Deliver(0x26D31EC2);
    mpMapView->PushView(12);
    EXPECT_EQ(CurrentView(), 0u);
    Deliver(0x26D31EC1);
    // Takes out any entry left by the push made while views were held back, so the next push is a
    // fresh request.
    mpMapView->PopView(12);
    mpMapView->PushView(12);
    EXPECT_EQ(CurrentView(), 12u);
}

TEST_F(DataViewWorld, TheValueRangeSetsTheSixteenBitScales)
{
    // The scales are 0xFFFF00 and 0x7FFF00 divided by the range, rounded down: 512 gives 32767 and
    // 16383. A range of 1 gives quotients too big for 16 bits and 0x1000000 gives 0, and both end
    // at 256. Without the property the scales are those of a range of 256.
    struct Case
    {
        int present;
        uint32 range;
        uint32 unsignedScale, signedScale;
    } cases[] = {
        {1, 512, 0x7FFF, 0x3FFF}, {1, 1, 256, 256}, {0, 0, 0xFFFF, 0x7FFF}, {1, 0x1000000, 256, 256}};
    // Each case has its own view number, so no property carries over from the one before.
    uint32 view = 20;
    for (const Case& c : cases)
    {
        cKZPropertyHolder& properties = Exemplar(view);
        if (c.present)
            cKZPropertyHelp::SetPropertyValue(&properties, kPropValueRange, c.range);
        mpMapView->PushView(view);
        EXPECT_EQ(mpMapView->GetDefinition().UnsignedScale(), c.unsignedScale) << c.range;
        EXPECT_EQ(mpMapView->GetDefinition().SignedScale(), c.signedScale) << c.range;
        ++view;
    }
}

TEST_F(DataViewWorld, LegendRowsShowTheirSwatchesAndTextsInEighteenPixelSteps)
{
    cKZPropertyHolder& properties = Exemplar(kLandValueView);
    // Colour 0 in the second row hides its swatch and its text, and that row takes up no height.
    // The fourth row has a colour but no text, so its swatch stands alone.
    cKZPropertyHelp::SetPropertyValue(&properties, kPropLegendColors,
                                      std::vector<uint32>{0x102030, 0, 0x405060, 0x708090});
    cKZPropertyHelp::SetPropertyValue(&properties, kPropLegendTexts, std::vector<uint32>{0x11, 0x12, 0x13});
    // A text three lines of 14 pixels high: the next row is 54 pixels down.
    mTextHeight = 42;
    mpMapView->DisplayLegend(kLandValueView);
    auto shown = [this](uint32 id) { return Window(id)->IsVisible(); };
    EXPECT_TRUE(shown(cVQMWinMapView::kLegendSwatchID));
    EXPECT_TRUE(shown(cVQMWinMapView::kLegendTextID));
    EXPECT_FALSE(shown(cVQMWinMapView::kLegendSwatchID + 1));
    EXPECT_FALSE(shown(cVQMWinMapView::kLegendTextID + 1));
    EXPECT_TRUE(shown(cVQMWinMapView::kLegendSwatchID + 2));
    EXPECT_TRUE(shown(cVQMWinMapView::kLegendTextID + 2));
    EXPECT_TRUE(shown(cVQMWinMapView::kLegendSwatchID + 3));
    EXPECT_FALSE(shown(cVQMWinMapView::kLegendTextID + 3));
    EXPECT_FALSE(shown(cVQMWinMapView::kLegendSwatchID + 4));
    EXPECT_EQ(Window(cVQMWinMapView::kLegendSwatchID)->GetArea().top, 61);
    EXPECT_EQ(Window(cVQMWinMapView::kLegendTextID)->GetArea().left, 278);
    // A 42-pixel text counts as three lines, and 3 * 18 = 54. With the second row skipped, the
    // swatches stand at 61, 115 and 169.
    EXPECT_EQ(Window(cVQMWinMapView::kLegendSwatchID + 2)->GetArea().top, 61 + 54);
    EXPECT_EQ(Window(cVQMWinMapView::kLegendTextID + 2)->GetArea().top, 24 + 54);
    EXPECT_EQ(Window(cVQMWinMapView::kLegendSwatchID + 3)->GetArea().top, 61 + 108);
    EXPECT_EQ(Window(cVQMWinMapView::kLegendSwatchID + 3)->GetArea().left, 371);
    EXPECT_EQ(Window(cVQMWinMapView::kLegendSwatchID + 3)->GetW(), 10);
}

TEST_F(DataViewWorld, LandValueRepaintsOnlyWhenItsGridChangedAndAtMostOnceASecond)
{
    cKZPropertyHolder& properties = Exemplar(kLandValueView);
    cKZPropertyHelp::SetPropertyValue(&properties, kPropSource, uint32(2));
    cKZPropertyHelp::SetPropertyValue(&properties, kPropRamp,
                                      std::vector<uint32>{0, 0xFF000000, 255, 0xFFFF0000});
    // The first index is x and the second z, so this cell covers pixels 12 to 15 across and 20 to
    // 23 down.
    mGrid.mRows[3][5] = 255;
    mpMapView->PushView(kLandValueView);
    ASSERT_EQ(mpMiniMap->mOverlays, 1);
    cIHBBuffer* overlay = mpMiniMap->mpOverlay;
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->Width(), 64u);
    // 16 cells over 64 pixels: 4 × 4 blocks; 255 is the ramp's red end.
    EXPECT_EQ(overlay->GetPixel(3 * 4 + 1, 5 * 4 + 2), 0xFFFE0000u);
    EXPECT_EQ(overlay->GetPixel(0, 0), 0xFF000000u);

    auto tick = [this](uint32 now)
    {
        mNow = now;
        Deliver(kVQMMessageAnimationTick);
    };
    tick(5000);
    EXPECT_EQ(mpMiniMap->mOverlays, 1);
    Deliver(kLandValueMessage);
    tick(5000);
    EXPECT_EQ(mpMiniMap->mOverlays, 2);
    Deliver(kLandValueMessage);
    // At 999 ms after the last repaint the change is held back but not lost: the tick at 6000
    // paints it without a new message.
    tick(5999);
    EXPECT_EQ(mpMiniMap->mOverlays, 2);
    tick(6000);
    EXPECT_EQ(mpMiniMap->mOverlays, 3);

    // A rotation of the view repaints; a zoom does not.
    cVQMViewState before{1, 0}, zoomed{2, 0}, turned{2, 1};
    // A state lists zoom first, then rotation. The tick comes two seconds after the last repaint,
    // so the one-second limit cannot be what prevents a repaint here.
    Deliver(0xA6B79602, &before, &zoomed);
    tick(8000);
    EXPECT_EQ(mpMiniMap->mOverlays, 3);
    Deliver(0xA6B79602, &zoomed, &turned);
    tick(9000);
    EXPECT_EQ(mpMiniMap->mOverlays, 4);
}

TEST_F(DataViewWorld, InitWindowLeavesTheMiniMapItsNetworksAndOutline)
{
    mpMapView->InitWindow();
    EXPECT_EQ(mpMiniMap->mFlags, cIVQMWinMiniMap::kFlagNetworks | cIVQMWinMiniMap::kFlagOutline);
    EXPECT_EQ(mpMiniMap->mZones.size(), 9u);
    EXPECT_EQ(mpMiniMap->mZones[1], 0x00FF00u);
    EXPECT_EQ(mpMiniMap->mZones[9], 0xBC9F37u);
}

TEST_F(DataViewWorld, ViewModeButtonsSetTheBaseView)
{
    Exemplar(kLandValueView);
    mpMapView->ShowWindow();
    for (uint32 control : {0x500Au, 0x510Au})
    {
        // Clears the view between buttons, so the second cannot pass on what the first one set.
        mpMapView->SetBaseView(0);
        cHBMessage command{cHBMessage::Command, 0x287259F6, control, 0};
        mpMapView->DoMessage(command);
        EXPECT_EQ(CurrentView(), kLandValueView) << std::hex << control;
    }
}
