/*
 * Drives the bridge chooser that opens when a dragged network can cross by bridge. A drag ends in
 * a pending placement that keeps the tool active and the city locked while the player picks an
 * entry or moves the altitude slider, and these choices show up as new preview placements in the
 * fixture's tool. OK makes one real placement and charges for it, while Cancel drops it without
 * charge; both close the chooser and release the lock. Further tests take away layouts, controls,
 * funds or bridges and check that the placement can still be ended.
 */
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cIHBWinSlider.h"
#include "HBFrame/HBWin/Controls/cIHBWinText.h"
#include "VQM000App/tests/CityView/NetworkToolUIFixture.h"
#include "VQMLib/Utility/VQMUtility.h"

#include <gtest/gtest.h>

// A drag that can cross with bridge 3 (reference deck 260 m, cost 300) or
// bridge 5, the major one (reference 290 m, cost 500), over a sea at 250 m.
class NetworkToolUIChooser : public NetworkToolUIFixture
{
protected:
    // The major bridge is listed second, so finding it first among the entries shows that the
    // chooser moved it there.
    NetworkToolUIChooser()
    {
        mTool.mBridges = {3, 5};
        mTool.mMajor = 5;
        mTool.mReferenceAltitudes = {{3, 260.0f}, {5, 290.0f}};
        mTool.mBridgeCosts = {{3, 300}, {5, 500}};
    }

    // The result is empty when no control has the ID, so a test that can't rely on the control
    // must check it before use.
    template <class T> cJXAutoRefCount<T> ControlAs(uint32 id)
    {
        cJXAutoRefCount<T> control;
        cIHBWin* window = ChooserControl(id);
        if (window)
            window->QueryInterface(T::kIID, control.AsPPVoidParam());
        return control;
    }
    // Entry buttons have consecutive IDs by position in the list, not by bridge number: entry 0 is
    // bridge 5 in the usual setup.
    bool IsChecked(uint32 entry)
    {
        return ControlAs<cIHBWinBtn>(cVQMNetworkToolUI::kFirstEntryButtonID + entry)->IsChecked();
    }
    bool IsShown(uint32 id) { return ChooserControl(id)->IsVisible(); }
    bool IsOKEnabled() { return ChooserControl(cVQMNetworkToolUI::kOKButtonID)->GetFlag(cIHBWin::Enabled); }
    std::string Caption(uint32 id) { return ChooserControl(id)->GetCaption().ToChar(); }
    void DragToBridges() { Drag({{2, 2}, {2, 9}}); }
};

TEST_F(NetworkToolUIChooser, TheMajorBridgeComesFirstAndSelected)
{
    DragToBridges();
    ASSERT_NE(Chooser(), nullptr);
    EXPECT_TRUE(mUI->IsActive()) << "the placement waits for the choice";
    int32 x = 0;
    int32 y = 0;
    ChooserControl(cVQMNetworkToolUI::kMarkerID)->WindowToScreenCoordinates(x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(0, 0))
        << "the marker lands on the window its caption names";
    ASSERT_EQ(mUI->BridgeEntries().size(), 2u);
    EXPECT_EQ(mUI->BridgeEntries()[0].mBridge, 5);
    EXPECT_EQ(mUI->BridgeEntries()[0].mReferenceAltitude, 290.0f);
    EXPECT_EQ(mUI->BridgeEntries()[1].mBridge, 3);
    EXPECT_TRUE(IsChecked(0));
    EXPECT_FALSE(IsChecked(1));
    EXPECT_EQ(mUI->PreferredBridge(), 5);
    EXPECT_EQ(Caption(cVQMNetworkToolUI::kBridgeNameID), "Bridge 5");
    EXPECT_TRUE(IsOKEnabled());
    EXPECT_TRUE(IsShown(cVQMNetworkToolUI::kHighBridgeIconID)) << "290 m is 40 m above the sea";
    EXPECT_FALSE(IsShown(cVQMNetworkToolUI::kLowBridgeIconID));
    // Previews are free; the money is taken when OK is clicked.
    EXPECT_TRUE(mBudget.mWithdrawals.empty());

    Click(cVQMNetworkToolUI::kOKButtonID);
    EXPECT_EQ(mBudget.mWithdrawals, std::vector<int64>{500});
    ASSERT_EQ(mTool.RealPlacements().size(), 1u);
    EXPECT_EQ(mTool.RealPlacements()[0].bridge, 5);
    // The slider was not moved, so the deck is built at the reference altitude.
    EXPECT_EQ(mTool.RealPlacements()[0].altitude, 290.0f);
    EXPECT_EQ(PostedSounds().back(), kRoadPlopSound);
    EXPECT_EQ(mUI->BridgeChooser(), nullptr);
    EXPECT_FALSE(mUI->IsActive());
    EXPECT_EQ(mCity.mLocks, 0);
}

TEST_F(NetworkToolUIChooser, TheAltitudeSliderOffsetsTheDeckAtTheNextTickAndStaysForTheOtherEntry)
{
    DragToBridges();
    cJXAutoRefCount<cIHBWinSlider> slider = ControlAs<cIHBWinSlider>(cVQMNetworkToolUI::kAltitudeSliderID);
    ASSERT_TRUE(slider);
    // The slider counts tenths of a metre above the reference altitude: 25 is 2.5 m, which lifts
    // bridge 5 from 290 to 292.5 m.
    slider->SetValue(25);
    // Counted before the notification, so that a preview placed too early would show.
    const size_t previews = mTool.mPlacements.size();
    Notify(cIHBWinSlider::SliderNotifyValue, cVQMNetworkToolUI::kAltitudeSliderID);
    EXPECT_EQ(mTool.mPlacements.size(), previews) << "nothing until the tick";
    Tick();
    ASSERT_EQ(mTool.mPlacements.size(), previews + 1);
    EXPECT_FLOAT_EQ(mTool.mPlacements.back().altitude, 292.5f);
    EXPECT_FLOAT_EQ(mUI->AltitudeOverride(), 292.5f);

    // Choosing an entry makes a preview at once, without a tick. The offset of 2.5 m is kept but
    // applied to the new bridge's own reference, 260 m.
    Click(cVQMNetworkToolUI::kFirstEntryButtonID + 1);
    EXPECT_FALSE(IsChecked(0));
    EXPECT_TRUE(IsChecked(1));
    EXPECT_EQ(mTool.mPlacements.back().bridge, 3);
    EXPECT_FLOAT_EQ(mTool.mPlacements.back().altitude, 262.5f);
    EXPECT_EQ(Caption(cVQMNetworkToolUI::kBridgeNameID), "Bridge 3");
    // The deck is now 12.5 m above the sea and counts as low, where 40 m counted as high, so the
    // icons follow the altitude in use.
    EXPECT_FALSE(IsShown(cVQMNetworkToolUI::kHighBridgeIconID)) << "262.5 m is a low bridge";
    EXPECT_TRUE(IsShown(cVQMNetworkToolUI::kLowBridgeIconID));
    const size_t chosen = mTool.mPlacements.size();
    Click(cVQMNetworkToolUI::kFirstEntryButtonID + 1);
    EXPECT_EQ(mTool.mPlacements.size(), chosen) << "choosing the chosen entry again changes nothing";

    Click(cVQMNetworkToolUI::kOKButtonID);
    ASSERT_EQ(mTool.RealPlacements().size(), 1u);
    EXPECT_FLOAT_EQ(mTool.RealPlacements()[0].altitude, 262.5f);
    EXPECT_EQ(mBudget.mWithdrawals, std::vector<int64>{300});
}

TEST_F(NetworkToolUIChooser, AnEntryTheCityCannotPayIsRedAndKeepsOKDisabled)
{
    // Between the two costs: enough for bridge 3 at 300, too little for bridge 5 at 500.
    mBudget.mFunds = 400;
    DragToBridges();
    // Red as a button of this window system holds it.
    cJXAutoRefCount<cHBWinBtn> reference(new cHBWinBtn);
    reference->SetFontColor(0, cJXColor(0xFFFF0000));
    unsigned red = 0;
    ASSERT_TRUE(reference->GetFontColor(0, red));
    unsigned native = 0;
    ASSERT_TRUE(ControlAs<cIHBWinBtn>(cVQMNetworkToolUI::kFirstEntryButtonID)->GetFontColor(0, native));
    EXPECT_EQ(native, red);
    EXPECT_FALSE(ControlAs<cIHBWinBtn>(cVQMNetworkToolUI::kFirstEntryButtonID + 1)->GetFontColor(0, native))
        << "the affordable entry keeps its colour";
    // The cost text has the same ID in each entry, so it is looked up under the parent of this
    // entry's button and not in the whole chooser.
    cIHBWin* costText = ChooserControl(cVQMNetworkToolUI::kFirstEntryButtonID)
                            ->GetParentWin()
                            ->GetChildWindowFromID(cVQMNetworkToolUI::kEntryCostID);
    ASSERT_NE(costText, nullptr);
    cJXString cost;
    VQMMakeMoneyString(500, cost);
    EXPECT_STREQ(costText->GetCaption().ToChar(), cost.ToChar());
    cJXAutoRefCount<cIHBWinText> text;
    ASSERT_TRUE(costText->QueryInterface(cIHBWinText::kIID, text.AsPPVoidParam()));
    ASSERT_TRUE(text->GetTextColor(cIHBWinText::TextColor, native));
    EXPECT_EQ(native, costText->MakeFillColor(255, 0, 0));
    EXPECT_FALSE(IsOKEnabled()) << "the major bridge costs 500";
    EXPECT_EQ(PostedSounds().back(), kDragSound) << "the drag itself was affordable";

    // OK follows the entry that is selected, so it changes with each click although the funds stay
    // the same.
    Click(cVQMNetworkToolUI::kFirstEntryButtonID + 1);
    EXPECT_TRUE(IsOKEnabled()) << "bridge 3 costs 300";
    Click(cVQMNetworkToolUI::kFirstEntryButtonID);
    EXPECT_FALSE(IsOKEnabled());
}

TEST_F(NetworkToolUIChooser, ALandBridgeHasNoAltitudeSliderAndNoIcons)
{
    // The same drag over water shows the slider and the high bridge icon, so their absence comes
    // from this flag.
    mTool.mbLandBridge = true;
    DragToBridges();
    for (const uint32 hidden : {cVQMNetworkToolUI::kAltitudeSliderID, cVQMNetworkToolUI::kAltitudeCompanionID,
                                cVQMNetworkToolUI::kHighBridgeIconID, cVQMNetworkToolUI::kLowBridgeIconID})
        EXPECT_FALSE(IsShown(hidden)) << std::hex << hidden;
}

TEST_F(NetworkToolUIChooser, ABridgeThatFailsIsLeftOutAndCancelAbortsWithoutCharge)
{
    // Bridge 5 is also the major one, so the preference has to pass to the entry that is left.
    mTool.mFailingBridges = {5};
    DragToBridges();
    ASSERT_EQ(mUI->BridgeEntries().size(), 1u);
    EXPECT_EQ(mUI->BridgeEntries()[0].mBridge, 3);
    EXPECT_EQ(mUI->PreferredBridge(), 3);
    Click(cVQMNetworkToolUI::kCancelButtonID);
    EXPECT_EQ(mUI->BridgeChooser(), nullptr);
    EXPECT_FALSE(mUI->IsActive());
    EXPECT_TRUE(mBudget.mWithdrawals.empty());
    EXPECT_TRUE(mTool.RealPlacements().empty());
    EXPECT_EQ(mCity.mLocks, 0);
    EXPECT_TRUE(mTerrainView.mbAutomaticCursor);
}

TEST_F(NetworkToolUIChooser, EntriesFillRowsAndAListTallerThanItsFrameScrolls)
{
    mTool.mBridges = {1, 2, 3, 4, 5, 6, 7};
    // No bridge in the list has this number, so none is the major one.
    mTool.mMajor = -1;
    DragToBridges();
    ASSERT_EQ(mUI->BridgeEntries().size(), 7u);
    cIHBWin* content = ChooserControl(cVQMNetworkToolUI::kListContentID);
    // Entry 6 falls in row 6 / 2 = 3, column 0. Rows are 20 tall, so it starts at 60 and the
    // content ends at 80.
    const cJXRect& seventh =
        ChooserControl(cVQMNetworkToolUI::kFirstEntryButtonID + 6)->GetParentWin()->GetArea();
    EXPECT_EQ(seventh.left, 0);
    EXPECT_EQ(seventh.top, 60) << "two entries a row";
    EXPECT_EQ(content->GetArea().bottom, 80);
    cJXAutoRefCount<cIHBWinSlider> slider = ControlAs<cIHBWinSlider>(cVQMNetworkToolUI::kListSliderID);
    EXPECT_TRUE(IsShown(cVQMNetworkToolUI::kListSliderID));
    // The range is what doesn't fit: 80 of content less the 40 of the frame.
    EXPECT_EQ(slider->GetMaximumValue(), 40) << "80 rows of entries in a frame 40 tall";
    slider->SetValue(30);
    Notify(cIHBWinSlider::SliderNotifyValue, cVQMNetworkToolUI::kListSliderID);
    // The list scrolls by moving the content window up inside its frame, so the top is the slider
    // value negated.
    EXPECT_EQ(content->GetArea().top, -30);
}

TEST_F(NetworkToolUIChooser, AFewEntriesFillTheFrameAndHideTheListSlider)
{
    DragToBridges();
    // Two entries need one row of 20, but the content is stretched to the frame's 40, which leaves
    // nothing to scroll.
    EXPECT_EQ(ChooserControl(cVQMNetworkToolUI::kListContentID)->GetArea().bottom, 40);
    EXPECT_FALSE(IsShown(cVQMNetworkToolUI::kListSliderID));
}

TEST_F(NetworkToolUIChooser, AnEntryWiderThanTheListStillGetsARowOfItsOwn)
{
    // No row has room for such an entry, yet each must still be placed: the first at the top and
    // the second one row of 20 below it.
    mLayouts->mEntryWidth = 250;
    DragToBridges();
    ASSERT_EQ(mUI->BridgeEntries().size(), 2u);
    const cJXRect& second =
        ChooserControl(cVQMNetworkToolUI::kFirstEntryButtonID + 1)->GetParentWin()->GetArea();
    EXPECT_EQ(second.left, 0);
    EXPECT_EQ(second.top, 20);
}

TEST_F(NetworkToolUIChooser, AChooserThatCannotBeBuiltLeavesThePlacementToTheNextPress)
{
    mLayouts->mMissing = {cVQMNetworkToolUI::kChooserLayout};
    DragToBridges();
    EXPECT_EQ(Chooser(), nullptr);
    EXPECT_TRUE(mUI->IsActive());
    // The drag's lock is still held, because the placement was neither made nor dropped.
    EXPECT_EQ(mCity.mLocks, 1);
    // The press deals with the pending placement and CancelInput ends whatever is still open. The
    // checks follow both calls, and by then the lock is given back and nothing was charged.
    mUI->OnMouseDownL(4, 4, 0);
    mUI->CancelInput();
    EXPECT_FALSE(mUI->IsActive());
    EXPECT_EQ(mCity.mLocks, 0);
    EXPECT_TRUE(mBudget.mWithdrawals.empty());
}

TEST_F(NetworkToolUIChooser, AChooserMissingControlsNeitherCrashesNorCharges)
{
    // Each set is taken out of the chooser in a round of its own. The last one removes the
    // sliders, texts, icons, marker and OK button together.
    const std::vector<std::set<uint32>> missing = {
        {cVQMNetworkToolUI::kListFrameID},
        {cVQMNetworkToolUI::kListContentID},
        {cVQMNetworkToolUI::kEntryButtonLayoutID, cVQMNetworkToolUI::kEntryCostID},
        {cVQMNetworkToolUI::kAltitudeSliderID, cVQMNetworkToolUI::kListSliderID,
         cVQMNetworkToolUI::kBridgeNameID, cVQMNetworkToolUI::kCostTextID, cVQMNetworkToolUI::kOKButtonID,
         cVQMNetworkToolUI::kHighBridgeIconID, cVQMNetworkToolUI::kLowBridgeIconID,
         cVQMNetworkToolUI::kMarkerID},
    };
    for (const std::set<uint32>& controls : missing)
    {
        // Must be set before the drag, since the drag is what builds the chooser.
        mLayouts->mMissingControls = controls;
        DragToBridges();
        ASSERT_NE(Chooser(), nullptr);
        // These notifications are sent even in the rounds where the slider they name is missing.
        Notify(cIHBWinSlider::SliderNotifyValue, cVQMNetworkToolUI::kAltitudeSliderID);
        Notify(cIHBWinSlider::SliderNotifyValue, cVQMNetworkToolUI::kListSliderID);
        Tick();
        // The list has two entries at most, so this ID names none of them and the click must
        // change nothing.
        Click(cVQMNetworkToolUI::kFirstEntryButtonID + 7);
        // The Cancel button is in none of the sets, so it can end each round and leave the tool
        // idle for the next drag.
        Click(cVQMNetworkToolUI::kCancelButtonID);
        EXPECT_FALSE(mUI->IsActive());
    }
    mLayouts->mMissingControls.clear();
    // Now the controls are back but the layout of a single entry is gone, so the list stays empty.
    mLayouts->mMissing = {cVQMNetworkToolUI::kEntryLayout};
    DragToBridges();
    EXPECT_TRUE(mUI->BridgeEntries().empty());
    Click(cVQMNetworkToolUI::kCancelButtonID);
    // The budget and the tool record across all the rounds, so these checks cover the earlier ones
    // too.
    EXPECT_TRUE(mBudget.mWithdrawals.empty());
    EXPECT_TRUE(mTool.RealPlacements().empty());
    EXPECT_EQ(mCity.mLocks, 0);
}
