/*
 * Sets and clears cursor texts on a 3D view and checks which one is on display. The first tests
 * read the shown entry straight from the view's CursorTexts(), without starting the view. The last
 * one installs the real call-out box factory, brings the view and city up, and follows one box
 * window as texts come and go.
 */
#include "VQM000App/tests/CityView/View3DWinFixture.h"
#include "VQMUI/Callout/VQMWinCalloutBoxes.h"
#include "VQMUI/Callout/cVQMWinCalloutBox.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Joins title and text with a slash so one comparison covers both: "title/" means an entry without
// text, "hidden" means no entry is shown.
std::string ShownCursorText(cVQMView3DWin& view)
{
    const cVQMViewCursorTexts::CursorTextInfo* shown = view.CursorTexts().GetShownCursorText();
    return shown ? std::string(shown->title.ToChar()) + "/" + shown->text.ToChar() : "hidden";
}

TEST_F(View3DWin, TheHighestPriorityCursorTextIsShown)
{
    const cJXString low("low"), high("high"), text("why");
    mView->SetCursorText(1, 5, &low, &text, cIVQMView3DWin::CursorTextIcon(0));
    // Key 2 at priority 10 beats key 1 at 5. Key 1 stays stored underneath and returns once key 2
    // is cleared.
    mView->SetCursorText(2, 10, &high, &text, cIVQMView3DWin::CursorTextIcon(0));
    EXPECT_EQ(ShownCursorText(*mView), "high/why");
    mView->ClearCursorText(2);
    EXPECT_EQ(ShownCursorText(*mView), "low/why");
    mView->ClearCursorText(1);
    EXPECT_EQ(ShownCursorText(*mView), "hidden");
}

TEST_F(View3DWin, AnUpdateKeepsThePlaceAndDropsAMissingText)
{
    const cJXString title("title"), text("text"), other("other"), empty;
    mView->SetCursorText(1, 5, &title, &text, cIVQMView3DWin::CursorTextIcon(0));
    mView->SetCursorText(2, 7, &other, &text, cIVQMView3DWin::CursorTextIcon(0));
    // The 9 passed here would beat key 2's 7, so seeing "other/text" proves that key 1 still ranks
    // at 5.
    mView->SetCursorText(1, 9, &title, nullptr, cIVQMView3DWin::CursorTextIcon(0));
    EXPECT_EQ(ShownCursorText(*mView), "other/text") << "an update keeps its priority";
    mView->ClearCursorText(2);
    EXPECT_EQ(ShownCursorText(*mView), "title/");
    mView->SetCursorText(1, 5, &empty, nullptr, cIVQMView3DWin::CursorTextIcon(0));
    EXPECT_EQ(ShownCursorText(*mView), "hidden") << "nothing to say clears the key";
}
} // namespace

namespace
{
// The game's own call-out boxes.
class ViewCalloutBox : public View3DWin
{
protected:
    // The factory outlives the fixture, so the destructor resets it; otherwise later tests would
    // get real boxes too.
    ViewCalloutBox() { VQMWinCalloutBoxes::Set(cVQMWinCalloutBox::Make); }
    ~ViewCalloutBox() override { VQMWinCalloutBoxes::Set(nullptr); }
};

TEST_F(ViewCalloutBox, TheFirstCursorTextShowsBesideTheCursorUntilTheLastIsCleared)
{
    StartLiveView();
    ASSERT_TRUE(mView->City().DoPreCityInit());
    cIVQMWinCalloutBox* box = mView->CursorTexts().GetCalloutBox();
    ASSERT_NE(box, nullptr);
    cIHBWin* window = box->AsIHBWin();
    EXPECT_EQ(window->GetParentWin(), static_cast<cIHBWin*>(mView));
    EXPECT_FALSE(window->IsVisible());
    // The cursor must be placed before the first text is set, because the box's point of interest
    // is checked against it.
    mManager.mCursorX = 120;
    mManager.mCursorY = 80;
    mManager.mbCursorKnown = true;
    const cJXString title("Cannot zone"), text("Too steep"), other("Over water");
    mView->SetCursorText(1, 5, &title, &text, cIVQMView3DWin::kCursorTextCostIcon);
    EXPECT_TRUE(window->IsVisible());
    EXPECT_STREQ(box->GetTitle().ToChar(), "Cannot zone");
    EXPECT_STREQ(box->GetText().ToChar(), "Too steep");
    // The box keeps its point in screen coordinates, so the window position 120, 80 is converted
    // in place before comparing.
    int32 x = 120, y = 80;
    mView->WindowToScreenCoordinates(x, y);
    EXPECT_EQ(box->GetPointOfInterest(), cJXPoint(x, y));
    // Priority 9 takes the box over from 5, and the null text must blank out the earlier "Too
    // steep".
    mView->SetCursorText(2, 9, &other, nullptr, cIVQMView3DWin::kCursorTextNoIcon);
    EXPECT_STREQ(box->GetTitle().ToChar(), "Over water");
    EXPECT_STREQ(box->GetText().ToChar(), "");
    mView->ClearCursorText(2);
    EXPECT_TRUE(window->IsVisible());
    mView->ClearCursorText(1);
    EXPECT_FALSE(window->IsVisible());
}
} // namespace
