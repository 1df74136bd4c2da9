/*
 * Runs the mouse tool with which the player picks a building for a resident. Each mouse move looks
 * up the building under the cursor and shows either the resident's picture with a highlight and a
 * callout, or the refusal picture; a left click then acts on the building kept in mpHovered.
 * Init() must supply the resident, and it builds the windows that Shutdown() takes down again. The
 * home checks and the callout text for a home are kept in AcceptsAsHome() and DescribeHome().
 */
#include "VQMAdvisors/Residents/cVQMMyZellInputControlBuilding.h"

#include "HBFrame/Game/HBUIScript/HBScriptResources.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/Controls/cIHBWinBMP.h"
#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/cJXPoint.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQMAdvisors/Residents/cIVQMMyZell.h"
#include "VQMAdvisors/Residents/cIVQMMyZellAgentSimulator.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Residents/cIVQMResidentialSimulator.h"
#include "VQMUI/Callout/VQMWinCalloutBoxes.h"
#include "VQMUI/Callout/cIVQMWinCalloutBox.h"

namespace nsMyZellBuildingTool
{
constexpr uint32 kTextGroup = 0xEA231E96;
// Education texts below 50, below 100 and from 100; health texts likewise.
constexpr uint32 kEducationTexts[] = {0xEA5B8C93, 0xEA5B8C94, 0xEA5B8C95};
constexpr uint32 kHealthTexts[] = {0xEA5B8C90, 0xEA5B8C91, 0xEA5B8C92};
constexpr float kQuotientSteps[] = {50.0f, 100.0f};
constexpr uint32 kWealthMeter = 0x1441621F;
constexpr uint32 kWealthMeterSteps = 3;
constexpr int32 kHighWealth = 3;
constexpr int32 kMiddleWealth = 2;

// Takes over the one reference a maker hands out.
template <class T> cJXAutoRefCount<T> Adopt(T* made)
{
    // Holding comes before releasing: the maker's reference makes 1, the holder raises it to 2 and
    // Release() brings it back to 1. The other way round the object could be destroyed before it
    // is held.
    cJXAutoRefCount<T> held(made);
    if (made)
        made->Release();
    return held;
}

// The steps belong to the upper text: 49.9 gives the first, 50 the second and 100 the third.
uint32 QuotientText(const uint32 (&texts)[3], float quotient)
{
    if (quotient < kQuotientSteps[0])
        return texts[0];
    return quotient < kQuotientSteps[1] ? texts[1] : texts[2];
}

cJXString ResidentText(uint32 instance)
{
    cJXString text;
    VQMLoadString(text, kTextGroup, instance, WL::spStringDetokenizer);
    return text;
}

float WealthFill(int32 wealth)
{
    // Thirds of the three-step meter. Anything but 2 and 3 shows one third, including the 0 that
    // DescribeHome() uses for a building without a lot.
    if (wealth == kHighWealth)
        return 1.0f;
    return wealth == kMiddleWealth ? 0.66f : 0.33f;
}

void ShowWindow(cIHBWin* window, bool show)
{
    if (!window)
        return;
    if (show)
        window->ShowWindow();
    else
        window->HideWindow();
}

void SetPicture(cIHBWin* window, uint32 id, cIHBBuffer* picture)
{
    cJXAutoRefCount<cIHBWinBMP> bitmap;
    if (window && window->GetChildAsRecursive(id, cIHBWinBMP::kIID, bitmap.AsPPVoidParam()) && bitmap)
        bitmap->SetBMP(picture);
}

void DeleteFromParent(cIHBWin* window)
{
    if (cIHBWin* parent = window ? window->GetParentWin() : nullptr)
        parent->ChildDelete(window);
}
} // namespace nsMyZellBuildingTool

cVQMMyZellInputControlBuilding::cVQMMyZellInputControlBuilding() = default;

cVQMMyZellInputControlBuilding::~cVQMMyZellInputControlBuilding() = default;

cIHBWin* cVQMMyZellInputControlBuilding::GetPictureWindow() const
{
    return mpPicture ? mpPicture->AsIHBWin() : nullptr;
}

bool cVQMMyZellInputControlBuilding::Init()
{
    SetCursor(kCursorID);
    return cVQMViewInputControl::Init();
}

bool cVQMMyZellInputControlBuilding::Init(cIVQMMyZell* resident)
{
    // The base class has to start first; if it fails, no resident is set and no window is built.
    if (!Init())
        return false;
    mpResident = resident;
    cIVQMCity* city = WL::City();
    mpAgents = city ? city->GetMyZellAgentSimulator() : nullptr;
    if (cIHBWinMgr* windows = WindowManager(); windows && WL::spView3DWin)
        windows->HBSetFocus(WL::spView3DWin);
    // The windows are built once and kept until ReleaseWindows() clears mpPicture, while the
    // picture in them is set on each start because the resident may differ.
    if (!mpPicture)
        BuildPictureWindows();
    ShowResidentPicture();
    return true;
}

void cVQMMyZellInputControlBuilding::BuildPictureWindows()
{
    cJXAutoRefCount<cIHBWinGen> picture;
    // On failure mpPicture stays null and the tool runs on without a picture, since the window
    // helpers accept null.
    if (!WL::spView3DWin ||
        !VQMCreateWindowFromScript(kLayoutKey, WL::spView3DWin, kPictureWindowID, cIHBWinGen::kIID,
                                   picture.AsPPVoidParam()) ||
        !picture || !picture->AsIHBWin())
        return;
    mpPicture = picture;
    cIHBWin* window = picture->AsIHBWin();
    // The size is taken once here. PlaceAtCursor() and MakeCallout() depend on it, and the refusal
    // window is placed by the same measures.
    mPictureHeight = window->GetH();
    mPictureHalfWidth = window->GetW() / 2;
    // The picture hangs at the cursor, so it has to ignore the mouse or it would come between the
    // cursor and the city view.
    window->SetFlag(cIHBWin::IgnoreMouse, true);
    cIHBWin* parent = window->GetParentWin();
    mpRefusal = parent ? parent->GetChildWindowFromID(kRefusalWindowID) : nullptr;
    if (mpRefusal)
        mpRefusal->SetFlag(cIHBWin::IgnoreMouse, true);
}

void cVQMMyZellInputControlBuilding::ShowResidentPicture()
{
    using namespace nsMyZellBuildingTool;
    cIHBBuffer* loaded = nullptr;
    if (!mpResident || !mpResident->GetBitmapBuffer(&loaded) || !loaded)
        return;
    // GetBitmapBuffer() hands over a reference, which is adopted here and dropped on return; both
    // windows are given the same buffer.
    const cJXAutoRefCount<cIHBBuffer> picture = Adopt(loaded);
    SetPicture(GetPictureWindow(), kPictureBitmapID, picture);
    SetPicture(mpRefusal, kRefusalBitmapID, picture);
    if (cIHBWin* window = GetPictureWindow())
        PreparePicture(*window);
}

bool cVQMMyZellInputControlBuilding::Shutdown()
{
    mpResident = nullptr;
    // Gives the hovered building its former highlight back before the tool lets go of it.
    Hover(nullptr);
    mpAgents = nullptr;
    ReleaseWindows();
    return cVQMViewInputControl::Shutdown();
}

void cVQMMyZellInputControlBuilding::ReleaseWindows()
{
    using namespace nsMyZellBuildingTool;
    if (mpCallout)
    {
        // The callout is hidden and removed from its parent while the pointer is still held, and
        // only then cleared. The same order holds for the two pictures below, as
        // GetPictureWindow() reads mpPicture.
        VQMWinCalloutBoxes::Show(mpCallout, false);
        DeleteFromParent(mpCallout->AsIHBWin());
        mpCallout = nullptr;
    }
    DeleteFromParent(GetPictureWindow());
    DeleteFromParent(mpRefusal);
    mpPicture = nullptr;
    mpRefusal = nullptr;
}

bool cVQMMyZellInputControlBuilding::OnKeyDown(uint32 key, uint32)
{
    // Only the escape key is consumed; other keys are reported as unhandled.
    if (key != kEscapeKey)
        return false;
    EndInput();
    return true;
}

bool cVQMMyZellInputControlBuilding::OnMouseExit()
{
    nsMyZellBuildingTool::ShowWindow(GetPictureWindow(), false);
    nsMyZellBuildingTool::ShowWindow(mpRefusal, false);
    return true;
}

cJXAutoRefCount<cIVQMBuildingOccupant> cVQMMyZellInputControlBuilding::BuildingUnder(int32 x, int32 y)
{
    cIVQMOccupant* occupant = nullptr;
    cJXAutoRefCount<cIVQMBuildingOccupant> building;
    if (!GetView() || !GetView()->PickOccupant(x, y, occupant) || !occupant)
        return nullptr;
    if (occupant->GetType() == cIVQMOccupant::kTypeBuilding)
        occupant->QueryInterface(cIVQMBuildingOccupant::kIID, building.AsPPVoidParam());
    // Gives back the reference from PickOccupant(). The query above has taken its own for a
    // building, so the result outlives this; for other occupants the result is null.
    occupant->Release();
    return building;
}

bool cVQMMyZellInputControlBuilding::OnMouseMove(int32 x, int32 y, uint32)
{
    const cJXAutoRefCount<cIVQMBuildingOccupant> building = BuildingUnder(x, y);
    // The resident is tested before Accepts() is called, and AcceptsAsHome() uses mpResident
    // without a test of its own.
    if (building && mpResident && Accepts(*building))
        ShowAccepted(*building, x, y);
    else
        ShowRefused(x, y);
    return true;
}

// The building keeps its own highlight once the tool lets go of it.
void cVQMMyZellInputControlBuilding::Hover(cIVQMBuildingOccupant* building)
{
    if (building == mpHovered)
        return;
    // There is room for one saved highlight, so the old building must get its value back before
    // the new building's is stored.
    if (mpHovered)
        mpHovered->AsOccupant()->SetHighlight(mSavedHighlight, false);
    mpHovered = building;
    if (!mpHovered)
        return;
    mSavedHighlight = mpHovered->AsOccupant()->GetHighlight();
    mpHovered->AsOccupant()->SetHighlight(kHighlightChosen, false);
}

void cVQMMyZellInputControlBuilding::PlaceAtCursor(cIHBWin* window, int32 x, int32 y)
{
    if (!window)
        return;
    // Puts the middle of the window's lower edge at the cursor: for a picture 80 wide and 100 high
    // and a cursor at (300, 200), the top left corner goes to (260, 100).
    window->HBWinMoveTo(x - mPictureHalfWidth, y - mPictureHeight);
    window->ShowWindow();
}

void cVQMMyZellInputControlBuilding::MakeCallout()
{
    // Made on the first accepted building and then reused; ShowRefused() only hides it.
    mpCallout = nsMyZellBuildingTool::Adopt(VQMWinCalloutBoxes::Make());
    if (!mpCallout)
        return;
    mpCallout->SetTextFontStyle(kCalloutTextFontStyle);
    mpCallout->SetTitleFontStyle(kCalloutTitleFontStyle);
    mpCallout->SetIcon(nullptr);
    SetBackground(*mpCallout, kHomeBackground);
    if (cIHBWin* view = WL::spView3DWin; view && mpCallout->AsIHBWin())
        view->ChildAdd(mpCallout->AsIHBWin());
    // Keeps the callout off the picture: half its width to either side, with separate limits above
    // and below. The picture must have been measured by then.
    mpCallout->SetAvoidanceRect({-mPictureHalfWidth, -kCalloutReach, mPictureHalfWidth, kCalloutClearance});
}

void cVQMMyZellInputControlBuilding::ShowAccepted(cIVQMBuildingOccupant& building, int32 x, int32 y)
{
    nsMyZellBuildingTool::ShowWindow(mpRefusal, false);
    PlaceAtCursor(GetPictureWindow(), x, y);
    Hover(&building);
    if (!mpCallout)
        MakeCallout();
    if (!mpCallout)
        return;
    // The text is renewed before the callout is shown, because the same callout serves one
    // building after another.
    Describe(building, *mpCallout);
    mpCallout->SetPointOfInterest({x + 1, y});
    VQMWinCalloutBoxes::Show(mpCallout, true);
}

void cVQMMyZellInputControlBuilding::ShowRefused(int32 x, int32 y)
{
    nsMyZellBuildingTool::ShowWindow(GetPictureWindow(), false);
    PlaceAtCursor(mpRefusal, x, y);
    if (mpCallout)
        VQMWinCalloutBoxes::Show(mpCallout, false);
    // Clearing the hovered building also makes a click here do nothing, as OnMouseDownL() acts on
    // mpHovered.
    Hover(nullptr);
}

bool cVQMMyZellInputControlBuilding::OnMouseDownL(int32, int32, uint32)
{
    if (!IsOnTop())
        return false;
    // Held, as ending the tool lets go of it.
    const cJXAutoRefCount<cIVQMBuildingOccupant> building = mpHovered;
    // The click uses the building accepted at the last mouse move and does not pick again. If
    // Take() refuses, the tool stays active, and the click is still consumed.
    if (building && mpResident && Take(*building))
        EndInput();
    return true;
}

bool cVQMMyZellInputControlBuilding::IsFinished(cIVQMBuildingOccupant& building)
{
    return building.GetCompletionPercent().GetFraction() >= 1.0f;
}

cIVQMLot* cVQMMyZellInputControlBuilding::LotOf(cIVQMBuildingOccupant& building)
{
    cIVQMLotManager* lots = WL::spLotManager;
    return lots ? lots->GetOccupantLot(building.AsOccupant()) : nullptr;
}

bool cVQMMyZellInputControlBuilding::AcceptsAsHome(cIVQMBuildingOccupant& building, bool sameWealth)
{
    // The building must be finished, residential and home to no other such resident.
    // TestForResidence() adds its own checks and compares wealth only if sameWealth is set.
    if (!mpAgents || mpAgents->MyZellLivesHere(&building) || !IsFinished(building) ||
        building.GetBuildingProfile().mPurpose != kResidentialProfile ||
        !mpResident->TestForResidence(&building, true, sameWealth))
        return false;
    // A building without a lot is refused, as is one whose lot is in a state other than occupied.
    const cIVQMLot* lot = LotOf(building);
    return lot && lot->GetState() == cIVQMLot::kOccupied;
}

void cVQMMyZellInputControlBuilding::SetTitle(cIVQMBuildingOccupant& building, cIVQMWinCalloutBox& callout)
{
    cJXString name;
    building.GetName(name);
    callout.SetTitle(name);
}

void cVQMMyZellInputControlBuilding::SetBackground(cIVQMWinCalloutBox& callout, uint32 instance)
{
    const cJXAutoRefCount<cIHBBuffer> background =
        nsMyZellBuildingTool::Adopt(LoadBuffer(kCalloutPictureGroup, instance));
    // If the picture cannot be loaded, the callout keeps the background it had.
    if (background)
        callout.SetBackgroundImage(background, kCalloutMarginX, kCalloutMarginY);
}

// The home's wealth as a meter and what its cell offers for education and
// health at that wealth.
void cVQMMyZellInputControlBuilding::DescribeHome(cIVQMBuildingOccupant& building,
                                                  cIVQMWinCalloutBox& callout)
{
    using namespace nsMyZellBuildingTool;
    SetBackground(callout, kHomeBackground);
    const cIVQMLot* lot = LotOf(building);
    const int32 wealth = lot ? int32(lot->GetOccupantWealth()) : 0;
    const cJXAutoRefCount<cIHBBuffer> meter = Adopt(LoadBuffer(kCalloutPictureGroup, kWealthMeter));
    callout.SetIconMeter(meter, kWealthMeterSteps, WealthFill(wealth));
    SetTitle(building, callout);
    float position[3] = {};
    building.AsOccupant()->GetPosition(position);
    int cellX = 0;
    int cellZ = 0;
    // Elements 0 and 2 of the position are the ground axes. Without a city the cell stays (0, 0).
    if (const cIVQMCity* city = WL::City())
        city->PositionToCell(position[0], position[2], cellX, cellZ);
    cIVQMResidentialSimulator* residents = WL::spResidentialSim;
    const auto cellWealth = cIVQMResidentialSimulator::WealthType(wealth);
    // Without the simulator both values are 0, which selects the lowest texts. With values of 72
    // for education and 104 for health, the second education text and the third health text are
    // shown.
    const float eq =
        residents ? residents->GetCellEQByWealth(uint32(cellX), uint32(cellZ), cellWealth) : 0.0f;
    const float hq =
        residents ? residents->GetCellHQByWealth(uint32(cellX), uint32(cellZ), cellWealth) : 0.0f;
    cJXString text(ResidentText(QuotientText(kEducationTexts, eq)));
    // The line break puts the health text on a line of its own below the education text.
    text.Append("\n", 1);
    text.Append(ResidentText(QuotientText(kHealthTexts, hq)));
    callout.SetText(text);
}
