/*
 * Fills the rows that the query dialog shows for a building and hands them out as a table of
 * control ids and functions. A row function receives the dialog, its control id, a direction flag
 * and the occupant. With the flag set it writes the control from the city's data; with it clear,
 * Historical alone carries the control's value back to the lot, and the others return false.
 * Capacity and occupancy come from shared helpers so that the rows agree with one another, and the
 * ratings are reduced to a degree from 0 to 2 that selects a text.
 */
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/Controls/cIHBWinBMP.h"
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Window/nsHBWinUtils.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/CityView/QueryDialogs/VQMQueryNumbers.h"
#include "VQM000App/CityView/QueryDialogs/VQMQueryStatistics.h"
#include "VQM000App/CityView/QueryTips/cVQMQueryLotHeadlines.h"
#include "VQM000App/CityView/QueryTips/cVQMQuerySubjectiveRatings.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQMAdvisors/Residents/cIVQMMyZell.h"
#include "VQMAdvisors/Residents/cIVQMMyZellAgentSimulator.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/VQMLoadResidentPicture.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cWLString.h"
#include "VQMSim/Aura/cIVQMAuraSimulator.h"
#include "VQMSim/LandValue/cIVQMLandValueSimulator.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <algorithm>

// Residential, commercial and industrial buildings: occupancy, wealth,
// the developer's opinion of the surroundings, why a building stands empty.
namespace VQMQueryBuildingRows
{
using cQuery = cVQMViewInputControlQuery;
using namespace VQMQueryStatistics;
using tRating = int32 (cVQMQuerySubjectiveRatings::*)(int32&) const;

// Indexed by degree, so both text tables need exactly the three entries that the clamped degrees 0
// to 2 can reach.
constexpr uint32 kGeneralRatingTexts[3] = {0x4A5FE266, 0x0A5FE260, 0xAA5FE249};
constexpr uint32 kCommuteRatingTexts[3] = {0xAA71FAE3, 0x6A71FADC, 0x0A71FAD3};
constexpr float kDegreeOneFrom = 33.3f;
constexpr float kDegreeTwoFrom = 66.6f;
constexpr float kAuraOffset = 128.0f;
constexpr float kAuraRange = 255.0f;
constexpr float kPercent = 100.0f;
constexpr float kWealthLevels = 3.0f;
// Added to the icon's control id to find its companions: icon 0x105B has them at 0x115B and
// 0x125B, so the ids in the dialog layout must keep these distances.
constexpr uint32 kResidentLabelOffset = 0x100;
constexpr uint32 kResidentFrameOffset = 0x200;

// Capacity for the wealth of the lot's present occupants. If that is zero, the building profile's
// figure stands in. Without a lot the result is 0, so callers that divide by it must test it
// first.
uint32 GetOccupantCapacity(cIVQMOccupant* occupant)
{
    cIVQMLot* lot = LotAtOccupant(occupant);
    if (!lot)
        return 0;
    uint32 capacity = lot->GetCapacity(lot->GetOccupantWealth());
    cJXAutoRefCount<cIVQMBuildingOccupant> building;
    if (capacity == 0 && occupant->QueryInterface(cIVQMBuildingOccupant::kIID, building.AsPPVoidParam()))
        capacity = building->GetBuildingProfile().mCapacity;
    return capacity;
}

uint32 GetCurrentOccupancyValue(cIVQMOccupant* occupant)
{
    cIVQMLot* lot = LotAtOccupant(occupant);
    // A lot of building type 0 counts as unoccupied, even where GetOccupantCapacity gives a
    // capacity.
    if (!lot || lot->GetBuildingType(true) == 0)
        return 0;
    // A capacity of 200 at a fraction of 0.75 gives 150.
    const double occupancy = double(GetOccupantCapacity(occupant)) * lot->GetOccupancy().GetFraction();
    return uint32(VQMQueryTruncate<int32>(occupancy));
}

// Degree 0, 1 or 2 of the developer that would build on the occupant's
// lot; out is left alone without a lot or a developer.
void GetSubjectiveOccupantRatingString(cIVQMOccupant* occupant, tRating rating, const uint32 texts[3],
                                       cIHBString& out)
{
    cIVQMLotManager* lots = WL::spLotManager;
    cIVQMLot* lot = lots ? lots->GetOccupantLot(occupant) : nullptr;
    if (!lot)
        return;
    cIVQMGrowthDeveloper* developer =
        cVQMQueryLotHeadlines(cVQMQueryLotHeadlines::CitySources()).FindBestDeveloper(lot);
    if (!developer)
        return;
    int x = 0;
    int z = 0;
    // The opinion rests on the readings at the lot's centre cell alone, however large the lot is.
    cVQMQueryLotHeadlines::CenterCell(lot, x, z);
    const cVQMQuerySubjectiveRatings ratings(cVQMQuerySubjectiveRatings::OpinionOf(developer),
                                             cVQMQuerySubjectiveRatings::ReadingsAt(x, z));
    // The rating functions demand this output, but the text depends on the degree alone.
    int32 priority = 0;
    // The clamp keeps the index inside the three texts: -1 becomes 0 and 5 becomes 2.
    const int32 degree = std::clamp((ratings.*rating)(priority), 0, 2);
    out = cWLString(kTextGroup, texts[degree], true);
}

// Taking the rating as a template argument gives each row a plain function with the signature that
// the slot table needs. Without a lot or a developer the text stays blank, and writing it clears
// what the control showed before.
template <tRating kRating> bool Rating(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    cJXString text;
    GetSubjectiveOccupantRatingString(occupant, kRating, kGeneralRatingTexts, text);
    return set && cQuery::SetStaticControlText(dialog, id, text);
}

bool Commute(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    cJXString text;
    cIVQMLot* lot = LotAtOccupant(occupant);
    // A lot vacated over its commute gets the text of degree 2 directly, without asking a
    // developer's opinion.
    if (lot && lot->GetVacateReason() == cIVQMLot::kTerribleCommute)
        VQMLoadString(text, kTextGroup, kCommuteRatingTexts[2], nullptr);
    else
        GetSubjectiveOccupantRatingString(occupant, &cVQMQuerySubjectiveRatings::GetSubjectiveTripLength,
                                          kCommuteRatingTexts, text);
    return set && cQuery::SetStaticControlText(dialog, id, text);
}

void GetRatingIn3DegreesFromPercent(cIHBString& out, float percent)
{
    // The limits belong to the upper degree: 33.2 gives 0, 33.3 gives 1 and 66.6 gives 2.
    const int degree = percent < kDegreeOneFrom ? 0 : percent < kDegreeTwoFrom ? 1 : 2;
    VQMLoadString(out, kTextGroup, kGeneralRatingTexts[degree], nullptr);
}

// The mean of the aura over the lot's cells, as a percentage.
float GetMayorRatingPercent(cIVQMOccupant* occupant)
{
    cIVQMLot* lot = LotAtOccupant(occupant);
    cIVQMAuraSimulator* aura = WL::spAuraSim;
    if (!lot || !aura)
        return 0.0f;
    VQMRect<int> rect;
    lot->GetBoundingRect(rect);
    double sum = 0.0;
    double cells = 0.0;
    // The corners may come in either order and both belong to the lot, so at least one cell is
    // counted and the division below never meets zero.
    for (int x = std::min(rect.x1, rect.x2); x <= std::max(rect.x1, rect.x2); ++x)
        for (int z = std::min(rect.z1, rect.z2); z <= std::max(rect.z1, rect.z2); ++z)
        {
            // The cast reads the aura as a signed byte from -128 to 127, and the offset moves it
            // to 0 to 255. An aura of 0 everywhere thus gives 128 * 100 / 255, about 50.2 percent,
            // which is degree 1.
            sum += double(int8(aura->GetAuraValue(x, z))) + kAuraOffset;
            cells += 1.0;
        }
    return float(sum / cells * kPercent / kAuraRange);
}

bool MayorApproval(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    cJXString text;
    GetRatingIn3DegreesFromPercent(text, GetMayorRatingPercent(occupant));
    return set && cQuery::SetStaticControlText(dialog, id, text);
}

bool LandValue(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    cIVQMLandValueSimulator* landValue = WL::spLandValueSim;
    int32 x = 0;
    int32 z = 0;
    int32 type = 0;
    if (landValue && OccupantCell(occupant, x, z))
        type = landValue->GetLandValueType(x, z);
    // Types 1 to 3 become degrees 0 to 2. Any other type, and a missing simulator or cell, falls
    // back to degree 0.
    const int32 degree = type >= 1 && type <= 3 ? type - 1 : 0;
    return set && SetLoadedText(dialog, id, kTextGroup, kGeneralRatingTexts[degree]);
}

bool CurrentOccupancy(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    cJXString text;
    text.Sprintf("%d/%d", int32(GetCurrentOccupancyValue(occupant)), int32(GetOccupantCapacity(occupant)));
    return set && cQuery::SetStaticControlText(dialog, id, text);
}

bool MaxOccupancy(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    const uint32 capacity = GetOccupantCapacity(occupant);
    // With a capacity of zero the control keeps its present text and the row still reports
    // success.
    if (!set || capacity == 0)
        return set;
    cJXString text;
    text.Sprintf("%d", int32(capacity));
    return cQuery::SetStaticControlText(dialog, id, text);
}

bool Customers(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    const uint32 capacity = GetOccupantCapacity(occupant);
    // An occupancy of 150 in a capacity of 200 gives 75. A capacity of zero is shown as 0 instead
    // of being divided by.
    const float share =
        capacity == 0 ? 0.0f : float(GetCurrentOccupancyValue(occupant)) * kPercent / float(capacity);
    return set && cQuery::SetStaticControlNumeric(dialog, id, uint32(VQMQueryTruncate<int32>(share)));
}

// The meter keeps its right edge and is one third of its layout width per
// wealth level; the layout's left edge stays on the control so that a
// refill never narrows it further.
void NarrowToWealth(cIHBWin* dialog, uint32 id, uint32 wealth)
{
    cIHBWin* meter = dialog->GetChildWindowFromIDRecursive(id);
    if (!meter)
        return;
    cJXRect area = meter->GetArea();
    float left = float(area.left);
    // The first fill finds no stored value and saves the present left edge. Later fills read it
    // back, because by then the control's own left edge may already have moved.
    if (!cQuery::GetFloatParam(meter, cQuery::kWealthMeterLeftParam, left))
        meter->SetParam(cQuery::kWealthMeterLeftParam, cJXAutoRefCount<cIHBVariant>(new cJXVariant(left)));
    const auto layoutLeft = int32(left);
    const float width = float(area.right - layoutLeft);
    const float share = std::min(1.0f, float(wealth) / kWealthLevels);
    // For a layout from 100 to 160 and a wealth of 2, the share is 2/3 and the left edge moves to
    // 100 + (60 - 40) = 120. A wealth of 3 or more keeps the full width.
    area.left = layoutLeft + VQMQueryTruncate<int32>(width - share * width);
    meter->SetArea(area);
}

bool WealthLevel(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    if (!set)
        return false;
    cIVQMLot* lot = LotAtOccupant(occupant);
    const uint32 wealth =
        lot ? cVQMQueryLotHeadlines(cVQMQueryLotHeadlines::CitySources()).GetBuildingWealth(lot) : 0;
    // Also covers a missing lot, which is why the lot can be used unchecked below. The meter is
    // filled completely and its width is left as it is.
    if (wealth == 0)
        return cQuery::SetPerformanceMeterValue(dialog, id, 1.0f);
    NarrowToWealth(dialog, id, wealth);
    // Occupants of wealth 1 in a building of wealth 2 fill half of the meter. The conversion to
    // float comes first, as an integer division would give 0.
    const float filled = std::min(1.0f, float(lot->GetOccupantWealth()) / float(wealth));
    return cQuery::SetPerformanceMeterValue(dialog, id, filled);
}

// The player's resident who lives in the building, or null.
cIVQMMyZell* ResidentLivingIn(cIVQMOccupant* occupant)
{
    cJXAutoRefCount<cIVQMBuildingOccupant> building;
    if (!occupant || !occupant->QueryInterface(cIVQMBuildingOccupant::kIID, building.AsPPVoidParam()))
        return nullptr;
    cIVQMCity* city = WL::City();
    cIVQMMyZellAgentSimulator* residents = city ? city->GetMyZellAgentSimulator() : nullptr;
    return residents ? residents->MyZellLivesHere(building) : nullptr;
}

// The resident's portrait on the icon, its frame shown and the icon in
// front of it; without a resident the icon and its companions hide.
bool ResidentIcon(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    if (!set)
        return false;
    cIVQMMyZell* resident = ResidentLivingIn(occupant);
    if (!resident)
    {
        for (uint32 offset : {0u, kResidentLabelOffset, kResidentFrameOffset})
            nsHBWinUtils::SetWindowVisible(dialog, id + offset, false, false);
        return true;
    }
    cJXAutoRefCount<cIHBBuffer> portrait;
    VQMLoadResidentPicture(resident->GetBitmapID(), cJXString(resident->GetBitmapFile()), portrait);
    cJXAutoRefCount<cIHBWinBMP> icon;
    cJXAutoRefCount<cIHBWin> iconWindow;
    // A dialog without the icon control is no failure: the row returns true and the portrait is
    // dropped with its reference.
    if (!dialog || !dialog->GetChildAsRecursive(id, cIHBWinBMP::kIID, icon.AsPPVoidParam()) ||
        !icon->QueryInterface(cIHBWin::kIID, iconWindow.AsPPVoidParam()))
        return true;
    icon->SetBMP(portrait);
    cIHBWin* parent = dialog->GetParentWin();
    cJXAutoRefCount<cIHBWin> label;
    // The label is searched from the dialog's parent, unlike the icon, which is found within the
    // dialog itself.
    if (parent &&
        parent->GetChildAsRecursive(id + kResidentLabelOffset, cIHBWin::kIID, label.AsPPVoidParam()))
        label->ShowWindow();
    iconWindow->PullToFront();
    return true;
}

uint32 VacateText(cIVQMLot* lot)
{
    // Indexed by the vacate reason. Zero marks reasons that have no text, here 0 and 5, and gives
    // the same result as a reason outside the table or a lot that is not vacant.
    constexpr uint32 kTexts[] = {0, 0xCC06A5DE, 0xCC06A5DF, 0xCC06A5E0, 0xCC06A5E1, 0, 0xCC06A5E2};
    if (!lot || lot->GetState() != cIVQMLot::kVacant)
        return 0;
    const int32 reason = lot->GetVacateReason();
    return reason >= 0 && reason < int32(std::size(kTexts)) ? kTexts[reason] : 0;
}

bool WhyAbandoned(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    if (!set)
        return false;
    const uint32 instance = VacateText(LotAtOccupant(occupant));
    cJXString text;
    if (instance != 0)
        text = cWLString(kTextGroup, instance, true);
    // Without a reason the control is hidden and its text emptied, so the reason of a building
    // shown earlier cannot linger.
    nsHBWinUtils::SetWindowVisible(dialog, id, text.Strlen() != 0, false);
    return cQuery::SetStaticControlText(dialog, id, text);
}

bool Historical(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    cIVQMLot* lot = LotAtOccupant(occupant);
    cJXAutoRefCount<cIHBWinBtn> button;
    if (!lot || !dialog->GetChildAsRecursive(id, cIHBWinBtn::kIID, button.AsPPVoidParam()) || !button)
        return false;
    // The flag gives the direction: clear stores the button's state in the lot, set shows the
    // lot's state on the button.
    if (!set)
        lot->SetHistorical(button->IsOn());
    else if (lot->IsHistorical())
        button->ToggleOn();
    else
        button->ToggleOff();
    return true;
}

// Pairs each control id with its row function. The ids must match the controls of the dialog
// layout, since the functions look their windows up by them.
constexpr tStatisticSlot kSlots[] = {
    {0x1051, CurrentOccupancy},
    {0x1052, MaxOccupancy},
    {0x1053, WealthLevel},
    {0x1054, Rating<&cVQMQuerySubjectiveRatings::GetSubjectivePollution>},
    {0x1055, Rating<&cVQMQuerySubjectiveRatings::GetSubjectiveCrimeLevel>},
    {0x1056, LandValue},
    {0x1057, Commute},
    {0x1058, MayorApproval},
    {0x1059, Rating<&cVQMQuerySubjectiveRatings::GetSubjectiveSchoolGrade>},
    {0x105A, Rating<&cVQMQuerySubjectiveRatings::GetSubjectiveHospitalGrade>},
    {0x105B, ResidentIcon},
    {0x105C, Customers},
    {0x1074, Rating<&cVQMQuerySubjectiveRatings::GetSubjectiveTrafficLevel>},
    {0x1075, Rating<&cVQMQuerySubjectiveRatings::GetSubjectiveGarbage>},
    {0x1079, WhyAbandoned},
    {0x107A, Historical},
};
} // namespace VQMQueryBuildingRows

std::span<const VQMQueryStatistics::tStatisticSlot> VQMQueryStatistics::BuildingStatistics()
{
    // The span points into a constant array of static lifetime, so callers may keep it without
    // copying the rows.
    return VQMQueryBuildingRows::kSlots;
}
