#include "VQM000App/tests/CityView/View3DWinFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string ShownCursorText(cVQMView3DWin& view)
{
    const cVQMView3DWin::CursorTextInfo* shown = view.GetShownCursorText();
    return shown ? std::string(shown->title.ToChar()) + "/" + shown->text.ToChar() : "hidden";
}

TEST_F(View3DWin, TheHighestPriorityCursorTextIsShown)
{
    const cJXString low("low"), high("high"), text("why");
    mView->SetCursorText(1, 5, &low, &text, cIVQMView3DWin::CursorTextIcon(0));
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
    mView->SetCursorText(1, 9, &title, nullptr, cIVQMView3DWin::CursorTextIcon(0));
    EXPECT_EQ(ShownCursorText(*mView), "other/text") << "an update keeps its priority";
    mView->ClearCursorText(2);
    EXPECT_EQ(ShownCursorText(*mView), "title/");
    mView->SetCursorText(1, 5, &empty, nullptr, cIVQMView3DWin::CursorTextIcon(0));
    EXPECT_EQ(ShownCursorText(*mView), "hidden") << "nothing to say clears the key";
}
} // namespace
