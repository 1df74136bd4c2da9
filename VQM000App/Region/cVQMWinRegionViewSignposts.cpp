/*
 * Builds, fills, places and removes the window that stands over a region tile. UpdateSignpost
 * drives the work: it drops the old window, chooses between the tutorial arrow, the ordinary
 * signpost and nothing, creates the window from its layout script and has InitSignpost fill it.
 * The record's mpSignpost is the shared state and must be set before InitSignpost or MoveSignpost
 * can act on it. Text and visibility helpers ignore child windows that a layout lacks, so the same
 * filling code serves both layouts.
 */
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/cIHBLanguageManager.h"
#include "HBFrame/Jaxell/Text/cIHBLanguageUtility.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/cIVQMNation.h"
#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQM000App/Indicators/cIVQMWinAuraBar.h"
#include "VQM000App/Region/cVQMRegionSignpostAnimatorWinProc.h"
#include "VQM000App/Region/cVQMRegionViewCity.h"
#include "VQM000App/Region/cVQMWinRegionView.h"
#include "VQMAdvisors/Tutorial/cVQMTutorialRegistry.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cWLBuffer.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMUI/Windows/VQMWindowChildren.h"

#include "HBFrame/Persist/cIHBPersistResourceManager.h"

// The signposts over the region's tiles: the selected city's name, mayor,
// figures and rating, or the cost of founding a city on an empty tile.

namespace
{
constexpr uint32 kNameText = 0x4A552000;
constexpr uint32 kMayorText = 0x4A552001;
constexpr uint32 kBudgetText = 0x4A552002;
constexpr uint32 kPopulationText = 0x4A552003;
constexpr uint32 kCommercialJobsText = 0x4A552004;
constexpr uint32 kIndustrialJobsText = 0x4A552005;
constexpr uint32 kNegativeBudgetText = 0x4A552006;
constexpr uint32 kDifficultyMarks[3] = {0x6C06F4A0, 0xAC06F4C4, 0xCC06F4CF};
constexpr uint32 kRatingGauge = 0x4A553000;
constexpr uint32 kDeleteButton = 0x4A560003;
constexpr uint32 kGaugeImageGroup = 0x46A006B0;
constexpr uint32 kGaugeImageInstance = 0x14416327;
constexpr uint32 kFoundingTuningGroup = 0xE7E2C2DB;
constexpr uint32 kFoundingTuningInstance = 0xC8E8F6C5;
constexpr uint32 kFoundingCostProperty = 0x6A9C7718;
// Used when the tuning exemplar or its cost property cannot be read.
constexpr int64 kDefaultFoundingCost = 10000;

void SetText(cIHBWin* signpost, uint32 id, const cIHBString& text)
{
    if (cIHBWin* window = signpost->GetChildWindowFromIDRecursive(id))
        window->SetCaption(text);
}

// Formats through the language utility and falls back to plain digits when there is none or it
// fails, so the field still gets its number.
void SetNumber(cIHBWin* signpost, uint32 id, int64 value)
{
    cIHBLanguageManager* languages = JX::LM();
    cIHBLanguageUtility* language = languages ? languages->GetLanguageUtility(0) : nullptr;
    cJXString text;
    if (!language || !language->MakeNumberString(value, text))
        text = cJXString(std::to_string(value).c_str());
    SetText(signpost, id, text);
}

void SetShown(cIHBWin* signpost, uint32 id, bool shown)
{
    if (cIHBWin* window = signpost->GetChildWindowFromIDRecursive(id))
        shown ? window->ShowWindow() : window->HideWindow();
}

void SetMoney(cIHBWin* signpost, uint32 id, int64 amount)
{
    cJXString text;
    VQMMakeMoneyString(amount, text);
    SetText(signpost, id, text);
}

int64 FoundingCost()
{
    cJXAutoRefCount<cIKZResExemplar> exemplar;
    const cHBPersistResourceKey key{cIKZResExemplar::kType, kFoundingTuningGroup, kFoundingTuningInstance};
    uint32 cost = 0;
    if (WL::spRM && WL::spRM->GetResource(key, cIKZResExemplar::kIID, exemplar.AsPPVoidParam(), 0, nullptr) &&
        exemplar &&
        cKZPropertyHelp::GetPropertyValue(exemplar->AsIKZPropertyHolder(), kFoundingCostProperty, cost))
        return int64(int32(cost));
    return kDefaultFoundingCost;
}

// A layout without the gauge is left alone. The value is set before the image is loaded, so a
// missing image does not lose it.
void SetGauge(cIHBWin* signpost, double value)
{
    cJXAutoRefCount<cIVQMWinAuraBar> gauge;
    if (!signpost->GetChildAsRecursive(kRatingGauge, cIVQMWinAuraBar::kIID, gauge.AsPPVoidParam()) || !gauge)
        return;
    gauge->SetValue(value);
    cWLBuffer image(cWLBuffer::kImageResourceType, kGaugeImageGroup, kGaugeImageInstance,
                    cHBBufferColorType::eColorType(9), false);
    if (image.Load())
        gauge->SetImage(image.GetBuffer());
}

// The arrow that points at the next tutorial to play.
constexpr uint32 kTutorialArrowLayout = 0xCA539343;
constexpr uint32 kTutorialArrowWindowID = 0x0A551C53;

// The tile of the active region's next tutorial city; false when there is
// none.
bool NextTutorialTile(int& x, int& z)
{
    cIVQMApp* app = WL::spVQM;
    cVQMTutorialRegistry* registry = app ? app->GetTutorialRegistry() : nullptr;
    cIVQMNation* nation = app ? app->GetNation() : nullptr;
    cIVQMRegion* region = nation ? nation->GetActiveRegion() : nullptr;
    // Each step passes null on when the one before it found nothing, so the single test of city
    // below covers a missing app, registry or next tutorial.
    const cVQMTutorialRegistry::cItem* next = registry ? registry->GetNextActive(region) : nullptr;
    cIVQMRegionalCity* city = next ? registry->GetRegionalCity(next->mNumber) : nullptr;
    if (!city)
        return false;
    // The outputs are written even when the answer is false for a negative position, so callers
    // must test the result before using them.
    city->GetPosition(x, z);
    return x >= 0 && z >= 0;
}

// Buttons report to the region screen; nothing in a signpost takes the focus.
// The enumeration hands over each button as its button interface.
bool WireButton(cIHBWin*, uint32, void* button, void* screen)
{
    // The pointer has to be cast to the button interface it was handed over as, and only then
    // turned into a window; a direct cast from void to cIHBWin would skip the pointer adjustment.
    // The screen was passed as a cIHBWin, so it is cast back to just that.
    if (cIHBWin* window = static_cast<cIHBWinBtn*>(button)->AsIHBWin())
        window->SetNotificationTarget(static_cast<cIHBWin*>(screen));
    return true;
}
} // namespace

// A layout of 0 turns signposts off. With mbSignpostsForEstablished off only the selected record
// can have one, whatever it holds. After that an established city qualifies, while an empty tile
// or an unestablished city also needs mbSignpostsForEmpty.
bool cVQMWinRegionView::WantsSignpost(const cVQMRegionViewCity& record, cIVQMRegionalCity* city) const
{
    if (mSignpostLayout == 0)
        return false;
    if (!mbSignpostsForEstablished && &record != mpSelected)
        return false;
    return (city && city->GetEstablished()) || mbSignpostsForEmpty;
}

// Clearing the pointer after the deletion makes a second call harmless and lets MoveSignpost see
// that there is nothing to move.
void cVQMWinRegionView::RemoveSignpost(cVQMRegionViewCity& record)
{
    if (record.mpSignpost)
        ChildDelete(record.mpSignpost);
    record.mpSignpost = nullptr;
}

// Rebuilds from nothing at each call, so a changed city, selection or layout needs no separate
// path. If creation fails the record simply has no signpost.
void cVQMWinRegionView::UpdateSignpost(cVQMRegionViewCity& record)
{
    RemoveSignpost(record);
    int nextX = -1, nextZ = -1;
    // The order of the tests matters: nextX and nextZ are compared only after NextTutorialTile has
    // filled them. The selected record never gets the arrow.
    const bool arrow = mbTutorialArrow && &record != mpSelected && NextTutorialTile(nextX, nextZ) &&
                       record.mTileX == nextX && record.mTileZ == nextZ;
    cIVQMRegionalCity* city = RegionalCityAt(record);
    // The arrow goes round the WantsSignpost rules and needs only a city on the tile.
    if (arrow ? !city : !WantsSignpost(record, city))
        return;
    cIHBWinMgr* manager = GetWindowManager();
    // Noted before the new window is created, so that the focus can be handed back if creating it
    // moves the focus.
    cIHBWin* focused = manager ? manager->HBGetFocus() : nullptr;
    cJXAutoRefCount<cIHBWin> signpost;
    if (!VQMCreateWindowFromScript(arrow ? kTutorialArrowLayout : mSignpostLayout, this,
                                   arrow ? kTutorialArrowWindowID : mSignpostWindowID, cIHBWin::kIID,
                                   signpost.AsPPVoidParam()) ||
        !signpost)
        return;
    // Must precede InitSignpost, which takes the window from the record.
    record.mpSignpost = signpost;
    InitSignpost(record, city);
    nVQMUI::ClearAcceptFocusFlagRecursive(signpost);
    // The region view's own notification target comes first; its parent hears the buttons when
    // none is set.
    cIHBWin* screen = GetNotificationTarget() ? GetNotificationTarget() : GetParentWin();
    signpost->EnumChildren(cIHBWinBtn::kIID, WireButton, screen);
    cJXAutoRefCount<cIHBWinGen> general;
    if (signpost->QueryInterface(cIHBWinGen::kIID, general.AsPPVoidParam()) && general)
        general->SetWinProc(new cVQMRegionSignpostAnimatorWinProc);
    // The window may have gone in the meantime, hence the validity check. A non-null focused also
    // proves that manager is not null.
    if (focused && manager->IsWindowValid(focused))
        manager->HBSetFocus(focused);
}

void cVQMWinRegionView::MoveSignpost(cVQMRegionViewCity& record)
{
    if (!record.mpSignpost)
        return;
    cJXRect rect;
    GetRegionScreenRect(record, rect);
    // Centres the signpost across the tile's rectangle and puts its bottom edge on the middle. For
    // a rectangle from 100 to 190 across and 200 to 260 down, a 60 x 80 signpost goes to (115,
    // 150).
    record.mpSignpost->HBWinMoveTo((rect.left + rect.right) / 2 - record.mpSignpost->GetW() / 2,
                                   (rect.top + rect.bottom) / 2 - record.mpSignpost->GetH());
}

void cVQMWinRegionView::InitSignpost(cVQMRegionViewCity& record, cIVQMRegionalCity* city)
{
    MoveSignpost(record);
    cIHBWin* signpost = record.mpSignpost;
    if (city && city->GetEstablished())
    {
        cJXString text;
        city->GetCityName(text);
        SetText(signpost, kNameText, text);
        city->GetMayorName(text);
        filter_tutorial_mayor_name(city, text);
        SetText(signpost, kMayorText, text);
        // One mark is shown for levels 0 to 2; another level hides the three.
        for (int32 level = 0; level < 3; ++level)
            SetShown(signpost, kDifficultyMarks[level], city->GetDifficultyLevel() == level);
        const int64 budget = city->GetBudget();
        // The separate negative field is used only if the layout has it; otherwise the ordinary
        // field carries the negative amount. A budget of 0 counts as not negative.
        const bool negative = budget < 0 && signpost->GetChildWindowFromIDRecursive(kNegativeBudgetText);
        SetShown(signpost, kNegativeBudgetText, negative);
        SetShown(signpost, kBudgetText, !negative);
        SetMoney(signpost, negative ? kNegativeBudgetText : kBudgetText, budget);
        SetNumber(signpost, kPopulationText, city->GetPopulation());
        SetNumber(signpost, kCommercialJobsText, city->GetCommercialJobs());
        SetNumber(signpost, kIndustrialJobsText, city->GetIndustrialJobs());
        // Maps a rating of -100 to 0, 0 to 0.5 and 100 to 1; a rating of 60 gives 0.8.
        SetGauge(signpost, city->GetMayorRating() / 200.0 + 0.5);
        return;
    }
    // Reached for an empty tile and for a city not yet established; the budget field then carries
    // the founding cost.
    SetMoney(signpost, kBudgetText, FoundingCost());
    // Only a tile without a city has its delete button disabled; an unestablished city leaves it
    // as the layout set it.
    if (!city)
        if (cIHBWin* button = signpost->GetChildWindowFromIDRecursive(kDeleteButton))
            button->SetFlag(cIHBWin::Enabled, false);
    // The same middle position that a rating of 0 gives.
    SetGauge(signpost, 0.5);
}
