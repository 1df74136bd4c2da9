/*
 * Shows the state of the simulators, the clock and the budget in the windows around the city view.
 * The update methods read their source anew, look up their windows by ID under the main window and
 * pass over those that are missing. The helpers above them cut rows, halves or cells out of image
 * strips for the rating bar, the speed buttons and the clock face. The rating arrows also depend
 * on earlier calls, since they show the change from the last row drawn. The cursor texts, the
 * budget panel and mission progress are reached through the host.
 */
#include "VQM000App/CityView/Status/cVQMViewStatus.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/HBWin/Controls/cIHBWinBMP.h"
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cIHBWinText.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cIHBLanguageManager.h"
#include "HBFrame/Jaxell/Text/cIHBLanguageUtility.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Time/cHBDate.h"
#include "HBFrame/Jaxell/Types/cJXColor.h"
#include "VQM000App/City/cIVQM24HourClock.h"
#include "VQM000App/CityView/CityLink/cVQMViewCityLink.h"
#include "VQM000App/CityView/CursorTexts/cVQMViewCursorTexts.h"
#include "VQM000App/CityView/Panel/VQMStatusFigures.h"
#include "VQM000App/CityView/Panel/cVQMViewPanel.h"
#include "VQM000App/CityView/Scroller/cVQMViewScroller.h"
#include "VQM000App/CityView/Window/VQMChildWindow.h"
#include "VQM000App/CityView/Window/cIVQMViewHost.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cWLBuffer.h"
#include "VQMSim/Aura/cIVQMAuraSimulator.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Residents/cIVQMResidentialSimulator.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

#include <iterator>

namespace
{
constexpr uint32 kZoomInButton = 0x4992046A;
constexpr uint32 kZoomOutButton = 0xE9920494;
// The order matters: a button's index is the simulator speed at which it is shown selected.
constexpr uint32 kSpeedButtons[] = {0x6A4FBB31, 0x4A4FBB60, 0x8998BBDF};
constexpr uint32 kDateText = 1;
constexpr uint32 kFundsText = 0x09E418FE;
constexpr uint32 kPopulationText = 0xC9E41918;
constexpr uint32 kRatingStatusArea = 0xE9889775;
constexpr uint32 kRatingBar = 0x8A517556;
constexpr uint32 kRatingUpArrow = 0x6A5A4156;
constexpr uint32 kRatingDownArrow = 0xCA5A415E;
constexpr uint32 kClockFace = 0x6A64E353;
constexpr uint32 kClockTimeText = 0x29EE06D8;
constexpr uint32 kClockButton = 0xAA75CA06;
constexpr uint32 kClockHoverLabel = 0xAA771FD7;
constexpr uint32 kClockHoverCaption = 0xAA771FC7;
constexpr uint32 kStatusImageGroup = 0x46A006B0;
constexpr uint32 kRatingBarImage = 0x14015549;
constexpr uint32 kClockFaceImage = 0x13D14CA3;
constexpr int kPointerOverButton = 0x2000;
constexpr int kSelectedButton = 1;
constexpr cJXColor kFundsOwedColour{0xFF770000};
constexpr cJXColor kFundsColour{0xFF445566};
// Measured from the down arrow's starting left edge, not from its parent window.
constexpr int32 kDownArrowRightEdge = 21;
constexpr uint32 kPauseButton = 0xC998BB81;
constexpr unsigned kFlashEndlessly = 0xFFFFFFF0;
constexpr unsigned kPauseFlashMilliseconds = 1000;

// Returns null when there is no language manager; callers then leave the text they would have set
// as it was.
cIHBLanguageUtility* ViewLanguageUtility()
{
    cIHBLanguageManager* languages = JX::LM();
    return languages ? languages->GetLanguageUtility(0) : nullptr;
}

void SetStatusText(cIHBWin* within, uint32 id, const cIHBString& text)
{
    if (cIHBWin* window = VQMChildWindow(within, id))
        window->SetCaption(text);
}

// A game image at the colour type it was made in; null when missing.
cJXAutoRefCount<cIHBBuffer> LoadStatusImage(uint32 instance)
{
    cWLBuffer image(cWLBuffer::kImageResourceType, kStatusImageGroup, instance,
                    cHBBufferColorType::kColorTypeScreen, false);
    return cJXAutoRefCount<cIHBBuffer>(image.Load() ? image.GetBuffer() : nullptr);
}

cJXAutoRefCount<cIHBBuffer> MakeStatusBuffer(uint32 width, uint32 height)
{
    cJXAutoRefCount<cIHBBuffer> buffer;
    cIHBGraphicSystem* graphics = WL::spGS;
    // The steps succeed or fail together: a buffer that was created but could not be sized is
    // dropped, and the caller gets null.
    if (!graphics || !graphics->CreateBuffer(cIHBBuffer::kIID, buffer.AsPPVoidParam()) || !buffer ||
        !buffer->Init(width, height, {cHBBufferColorType::kColorTypeScreen, 0}))
        return {};
    return buffer;
}

// A bar as tall as the gradient image, every row of it the colour found at
// that row of the image.
cJXAutoRefCount<cIHBBuffer> MakeRatingBar(cIHBBuffer& gradient, int32 row)
{
    cJXAutoRefCount<cIHBBuffer> bar = MakeStatusBuffer(gradient.Width(), gradient.Height());
    if (!bar)
        return {};
    const int32 width = int32(gradient.Width());
    // One row high, as the bottom edge is exclusive: row 5 gives the span from 5 to 6. The loop
    // copies this strip to each row of the bar.
    const cJXRect source{0, row, width, row + 1};
    for (int32 y = 0; y < int32(gradient.Height()); ++y)
        bar->Blt(&gradient, source, cJXRect{0, y, width, y + 1}, nullptr);
    return bar;
}

// Needs a positive count, as it becomes the window's width; for the down arrow the caller negates
// its steps first.
void ShowArrow(cIHBWin& arrow, int32 steps)
{
    arrow.SetW(kRatingArrowStepWidth * steps);
    arrow.ShowWindow();
}

void HideArrow(cIHBWin& arrow)
{
    // The width goes back to 1 too, so the hidden arrow does not keep the length of an earlier
    // change.
    arrow.SetW(1);
    arrow.HideWindow();
}

// The button's image holds the normal frame above the paused one.
void ShowSpeedButtonFrame(cIHBWinBtn& button, bool paused)
{
    cIHBBuffer* image = nullptr;
    if (!button.GetBuffer(image) || !image)
        return;
    // Halving rounds down, and the paused frame ends at twice the half so that both frames are
    // equally tall. An image 41 rows high gives rows 0 to 20 and 20 to 40, and the last row is
    // left out.
    const int32 half = int32(image->Height() / 2);
    const cJXRect area = paused ? cJXRect{0, half, int32(image->Width()), 2 * half}
                                : cJXRect{0, 0, int32(image->Width()), half};
    // The button shows one frame of the strip: its rows tell the half.
    cJXRect shown;
    // Comparing top and bottom is enough, because the two frames differ only in their rows. A
    // button that already shows the right frame is not styled again.
    if (button.GetImageArea(shown) && shown.top == area.top && shown.bottom == area.bottom)
        return;
    button.SetStyle(button.GetStyle(), image, &area);
}
// The half hour's cell of the face strip, as much of it as the strip holds.
void ShowClockFace(cIHBWinBMP& face, const cIVQM24HourClock& clock)
{
    cJXAutoRefCount<cIHBBuffer> cells = LoadStatusImage(kClockFaceImage);
    if (!cells)
        return;
    const cJXRect area = VQMClockFaceArea(VQMClockFaceCell(clock.GetHour(), clock.GetMinute()),
                                          int32(cells->Width()), int32(cells->Height()));
    // The cell is copied to a buffer of its own size because SetBMP is given a whole image. An
    // empty area or a failed copy leaves the face with the picture it had.
    cJXAutoRefCount<cIHBBuffer> shown =
        area.IsEmpty() ? nullptr : MakeStatusBuffer(uint32(area.Width()), uint32(area.Height()));
    if (shown && shown->Blt(cells, area, cJXRect{0, 0, area.Width(), area.Height()}, nullptr))
        face.SetBMP(shown);
}
} // namespace

void cVQMViewStatus::UpdateZoomButtons()
{
    cIHBWin* main = mHost.Window().GetMainWindow();
    if (cIHBWin* in = VQMChildWindow(main, kZoomInButton))
        in->SetFlag(cIHBWin::Enabled, mHost.Scroller().CanZoomIn());
    if (cIHBWin* out = VQMChildWindow(main, kZoomOutButton))
        out->SetFlag(cIHBWin::Enabled, mHost.Scroller().CanZoomOut());
}

void cVQMViewStatus::UpdateSpeedButtons()
{
    cIVQMSimulator* simulator = WL::spSimulator;
    // Without a simulator the speed counts as 0 and the game as paused, so the first button is
    // selected and the paused frames show. A speed outside 0 to 2 selects none of the three.
    const int speed = simulator ? simulator->GetSimSpeed() : 0;
    const bool paused = !simulator || simulator->IsPaused();
    for (int index = 0; index < int(std::size(kSpeedButtons)); ++index)
    {
        cJXAutoRefCount<cIHBWinBtn> button =
            VQMChildWindowAs<cIHBWinBtn>(mHost.Window().GetMainWindow(), kSpeedButtons[index]);
        if (!button)
            continue;
        button->SetBtnFlag(kSelectedButton, index == speed);
        ShowSpeedButtonFrame(*button, paused);
    }
}

// A paused game shows its pause button pressed and flashing.
void cVQMViewStatus::UpdatePauseButton()
{
    cIVQMSimulator* simulator = WL::spSimulator;
    cJXAutoRefCount<cIHBWinBtn> button =
        VQMChildWindowAs<cIHBWinBtn>(mHost.Window().GetMainWindow(), kPauseButton);
    // Unlike the speed buttons, this one is left as it is when there is no simulator.
    if (!simulator || !button)
        return;
    const bool paused = simulator->IsPaused();
    button->SetBtnFlag(kSelectedButton, paused);
    // Called in both states, so that the endless count given while paused is replaced by 0 once
    // the game runs again.
    button->Flash(paused ? kFlashEndlessly : 0, kPauseFlashMilliseconds);
}

// A city opened paused shows its date and population at once, not only
// from its next day on.
void cVQMViewStatus::ShowCityStatus()
{
    // Funds, the mayor's rating and the 24-hour clock are not refreshed by this method; they have
    // their own update calls.
    mHost.City().UpdateAmbientLightLevel();
    UpdateZoomButtons();
    UpdateSimulationClock();
    UpdatePopulation();
}

void cVQMViewStatus::UpdateSimulationClock()
{
    cIVQMSimulator* simulator = WL::spSimulator;
    cIHBLanguageUtility* language = ViewLanguageUtility();
    if (!simulator || !language)
        return;
    int year = 0, month = 0, day = 0, dayOfYear = 0, weekDay = 0;
    simulator->GetSimDate(&year, &month, &day, &dayOfYear, &weekDay);
    cHBDate start;
    simulator->GetSimStartDate(start);
    cJXString text;
    // The year shown is worked out from the current year and the city's start year, which is why
    // both dates are fetched.
    const int32 years = VQMShownYears(year, int32(start.Year()));
    language->MakeDateString(month, day, uint32(years), text, cIHBLanguageUtility::DateFormat(0));
    SetStatusText(mHost.Window().GetMainWindow(), kDateText, text);
}

void cVQMViewStatus::UpdatePopulation()
{
    cIVQMResidentialSimulator* residents = WL::spResidentialSim;
    cIHBLanguageUtility* language = ViewLanguageUtility();
    cJXString text;
    // A missing residential simulator shows as a population of 0, while a number that cannot be
    // formatted leaves the old text.
    if (language && language->MakeNumberString(residents ? residents->GetPopulation() : 0, text))
        SetStatusText(mHost.Window().GetMainWindow(), kPopulationText, text);
}

void cVQMViewStatus::UpdateBudget()
{
    cIVQMBudgetSimulator* budget = WL::spBudgetSim;
    const int64 funds = budget ? budget->GetTotalFunds() : 0;
    if (cJXAutoRefCount<cIHBWinText> text =
            VQMChildWindowAs<cIHBWinText>(mHost.Window().GetMainWindow(), kFundsText))
    {
        cJXString money;
        VQMMakeMoneyString(funds, money);
        text->SetCaption(money);
        // Funds of exactly 0 still get the ordinary colour; the owed colour starts at -1.
        text->SetTextColor(cIHBWinText::TextColor, funds < 0 ? kFundsOwedColour : kFundsColour);
    }
    // Affordability is judged again against the cost itself.
    mHost.CursorTexts().RejudgeUnaffordableCost();
    // This call and the one before it stand outside the window check, so the cursor text and the
    // budget panel follow the funds even when there is no funds text to fill.
    mHost.Panel().UpdateBudgetPanel();
}

void cVQMViewStatus::UpdateMayorRatingBar()
{
    cIHBWin* main = mHost.Window().GetMainWindow();
    cIHBWin* statusArea = VQMChildWindow(main, kRatingStatusArea);
    cJXAutoRefCount<cIHBWinBMP> bar = VQMChildWindowAs<cIHBWinBMP>(statusArea, kRatingBar);
    // The gradient is loaded only if the bar exists, so one null check covers both a missing
    // window and a missing image. Leaving early here or at a negative row also keeps
    // mLastRatingRow, and the next change is measured from the last row handled.
    cJXAutoRefCount<cIHBBuffer> gradient = bar ? LoadStatusImage(kRatingBarImage) : nullptr;
    if (!gradient)
        return;
    cIVQMAuraSimulator* aura = WL::spAuraSim;
    const int32 row = VQMRatingBarRow(aura ? aura->GetMayorRating() : 0, int32(gradient->Height()));
    if (row < 0)
        return;
    if (cJXAutoRefCount<cIHBBuffer> shown = MakeRatingBar(*gradient, row))
        bar->SetBMP(shown);
    // The arrows must be updated before the new row is stored; otherwise the row would be compared
    // with itself. As the stored row begins at 0, the first update is measured from row 0.
    UpdateRatingArrows(statusArea, row);
    mLastRatingRow = row;
}

// The down arrow keeps its right edge where it started, so it grows
// leftwards.
void cVQMViewStatus::UpdateRatingArrows(cIHBWin* statusArea, int32 row)
{
    // statusArea must not be null; the caller comes here only after it has found the rating bar
    // inside it.
    cIHBWin* up = statusArea->GetChildWindowFromIDRecursive(kRatingUpArrow);
    cIHBWin* down = statusArea->GetChildWindowFromIDRecursive(kRatingDownArrow);
    if (!up || !down)
        return;
    // The start is read once, before the arrow is first moved. Reading it on later calls would
    // take a shifted position as the start, and the arrow would drift.
    if (!mbDownArrowStartKnown)
    {
        mDownArrowStartX = down->GetL();
        mDownArrowStartY = down->GetT();
        mbDownArrowStartKnown = true;
    }
    const int32 steps = VQMRatingArrowSteps(row, mLastRatingRow);
    if (steps < 0)
    {
        // Moves the left edge back by the width the arrow is about to get. With a start at 100 and
        // two steps down, x is 121 less two step widths and the arrow is two step widths wide, so
        // its right edge stays at 121.
        down->HBWinMoveTo(mDownArrowStartX + kDownArrowRightEdge + kRatingArrowStepWidth * steps,
                          mDownArrowStartY);
        ShowArrow(*down, -steps);
        HideArrow(*up);
        return;
    }
    // For a rise or no change the down arrow returns to its start before it is hidden. With 0
    // steps both arrows end up hidden.
    down->HBWinMoveTo(mDownArrowStartX, mDownArrowStartY);
    HideArrow(*down);
    if (steps > 0)
        ShowArrow(*up, steps);
    else
        HideArrow(*up);
}

void cVQMViewStatus::Update24HourClock(uint32 hour, uint32 minute)
{
    cIVQM24HourClock* clock = WL::sp24HourClock;
    // An hour above 23 asks for the clock's own hour, so it needs a clock. Called with 24 and 30
    // while the clock's hour is 17, the text is made from 17 and 30. An hour from 0 to 23 is used
    // as given, even without a clock.
    if (hour > 23 && !clock)
        return;
    if (hour > 23)
        hour = clock->GetHour();
    cIHBWin* main = mHost.Window().GetMainWindow();
    cIHBLanguageUtility* language = ViewLanguageUtility();
    cJXString time;
    if (language && language->MakeTimeString(int32(hour), int32(minute), -1, time))
        SetStatusText(main, kClockTimeText, time);
    // The face is drawn from the clock's own hour and minute, not from the arguments, so without a
    // clock only the time text changes.
    cJXAutoRefCount<cIHBWinBMP> face = clock ? VQMChildWindowAs<cIHBWinBMP>(main, kClockFace) : nullptr;
    if (face)
        ShowClockFace(*face, *clock);
    Update24HourClockHover();
}

void cVQMViewStatus::Update24HourClockHover()
{
    cIHBWin* main = mHost.Window().GetMainWindow();
    cIHBWin* label = VQMChildWindow(main, kClockHoverLabel);
    if (!label)
        return;
    cJXAutoRefCount<cIHBWinBtn> button = VQMChildWindowAs<cIHBWinBtn>(main, kClockButton);
    cIVQM24HourClock* clock = WL::sp24HourClock;
    // The label shows only while the pointer is over the clock button. Update24HourClock ends with
    // this method, so a label on show follows the hour and one left behind is hidden.
    if (!button || !button->GetBtnFlag(kPointerOverButton) || !clock)
    {
        label->HideWindow();
        return;
    }
    // Raisable is set just for the pull to the front and cleared again, so the label does not stay
    // raisable afterwards.
    label->SetFlag(cIHBWin::Raisable, true);
    label->PullToFront();
    label->SetFlag(cIHBWin::Raisable, false);
    label->ShowWindow();
    cIHBLanguageUtility* language = ViewLanguageUtility();
    cJXString time;
    if (language && language->MakeTimeString(int32(clock->GetHour()), -1, -1, time))
        SetStatusText(label, kClockHoverCaption, time);
}

void cVQMViewStatus::UpdateMissionProgress(cIHBUnknown* situation, uint32 progress)
{
    mHost.Panel().UpdateMissionProgress(situation, progress);
}
