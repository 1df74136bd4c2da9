/*
 * Copies a lot's growth settings into the controls of a modal dialog and, when it ends with OK,
 * copies them back and marks the editor's lot as modified. Run drives the order: Fill, the modal
 * run, then Apply on the same dialog and lot. FillSlopes must come before ApplySlopes, because the
 * values it leaves in mShownSlopes tell which spinners were changed. The list boxes work on the
 * lot's bit sets, with the row number plus one as the bit. A control that the layout lacks is
 * skipped.
 */
#include "VQM000App/LotEditor/cVQMLotCompatibilitiesDialog.h"

#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cIHBWinSpinner.h"
#include "HBFrame/HBWin/Grid/cIHBWinGrid.h"
#include "VQM000App/LotEditor/cVQMLotEditorDialog.h"
#include "VQM000App/LotEditor/cVQMLotEditorListBox.h"
#include "VQM000App/LotEditor/cVQMWinLotConfigurationEditor.h"
#include "VQMSim/Lots/cVQMLotConfiguration.h"

#include <bitset>
#include <iterator>
#include <string>

namespace
{
using tDialog = cVQMLotCompatibilitiesDialog;

// Row r shows value r + 1; bit 0 of each set is not offered.
const char* const kZoneTypeLabels[] = {"Low Density Residential",
                                       "Medium Density Residential",
                                       "High Density Residential",
                                       "Low Density Commercial",
                                       "Medium Density Commercial",
                                       "High Density Commercial",
                                       "Resource Industrial",
                                       "Light Industrial",
                                       "Heavy Industrial",
                                       "Military",
                                       "Airport",
                                       "Seaport",
                                       "Spaceport",
                                       " Landfill",
                                       "Plopped Building"};
const char* const kWealthLabels[] = {"Low Wealth", "Medium Wealth", "High Wealth"};
const char* const kPurposeLabels[] = {"Residence",   "Services",   "Office",        "Tourism",
                                      "Agriculture", "Processing", "Manufacturing", "High Tech"};

// The order is shared by mShownSlopes and the local slope arrays of FillSlopes and ApplySlopes:
// before foundation, maximum, minimum. Reordering one means reordering them all.
constexpr uint32 kSlopeSpinners[] = {tDialog::kSlopeBeforeFoundationSpinner, tDialog::kMaximumSlopeSpinner,
                                     tDialog::kMinimumSlopeSpinner};
constexpr uint8 kLowestGrowthStage = 1;

template <size_t tBits, size_t tLabels>
void FillList(cIHBWinGrid* grid, const char* const (&labels)[tLabels], const std::bitset<tBits>& set)
{
    // The last row uses bit tLabels itself: the 15 zone labels take bits 1 to 15, so their set
    // needs at least 16 bits. Otherwise set.test would throw.
    static_assert(tLabels < tBits, "each label has its bit");
    if (!grid)
        return;
    cVQMLotEditorListBox::Prepare(*grid);
    for (size_t row = 0; row < tLabels; ++row)
        cVQMLotEditorListBox::SetRow(*grid, int32(row), std::to_string(row + 1), labels[row],
                                     set.test(row + 1));
}

// The labels are passed just to deduce how many rows count; their text is not read.
template <size_t tBits, size_t tLabels>
void ReadList(cIHBWinGrid* grid, const char* const (&)[tLabels], std::bitset<tBits>& set)
{
    // A grid the layout lacks leaves its set alone.
    if (!grid)
        return;
    // Emptied first, so that a row no longer selected loses its bit. Bit 0 goes too, as no row
    // stands for it.
    set.reset();
    // Row 0, shown as 1, sets bit 1. Rows past the labels are dropped, which keeps set.set within
    // the bitset's range.
    for (int32 row : cVQMLotEditorListBox::SelectedRows(*grid))
        if (row >= 0 && size_t(row) < tLabels)
            set.set(size_t(row) + 1);
}

// The four boxes have consecutive IDs, and the side is also the bit number in the lot's required
// road bits.
uint32 RoadBox(int side)
{
    return tDialog::kFirstRoadBox + uint32(side);
}

void ShowValue(cIHBWinSpinner& spinner, int value)
{
    spinner.SetValue(value);
    spinner.SetSpinnerFlag(cIHBWinSpinner::SpinnerMoneyFormat, false);
}
} // namespace

bool cVQMLotCompatibilitiesDialog::Run()
{
    // The cast gives null both when the editor has no lot and when the lot is of another class;
    // either way Run ends before a control is touched.
    auto* lot = dynamic_cast<cVQMLotConfiguration*>(mEditor.GetLotConfiguration());
    cVQMLotEditorDialog dialog(kLayout, kWindow);
    if (!lot || !dialog.IsOpen())
        return false;
    // The dialog object must live until Apply is done: the window is shut down in its destructor,
    // and Apply still reads the controls after the modal run has ended.
    Fill(dialog, *lot);
    if (dialog.Run(&mEditor) != cVQMWinLotConfigurationEditor::kDialogOK)
        return false;
    Apply(dialog, *lot);
    return true;
}

void cVQMLotCompatibilitiesDialog::FillSlopes(cVQMLotEditorDialog& dialog, const cVQMLotConfiguration& lot)
{
    const float slopes[] = {lot.GetMaximumSlopeBeforeFoundation(), lot.GetMaximumSlope(),
                            lot.GetMinimumSlope()};
    for (size_t i = 0; i < std::size(kSlopeSpinners); ++i)
    {
        // The conversion cuts towards zero: a slope of 12.5 is shown and remembered as 12. It is
        // remembered even when the spinner is missing.
        mShownSlopes[i] = int(slopes[i]);
        if (const cJXAutoRefCount<cIHBWinSpinner> spinner = dialog.Control<cIHBWinSpinner>(kSlopeSpinners[i]))
            ShowValue(*spinner, mShownSlopes[i]);
    }
}

void cVQMLotCompatibilitiesDialog::Fill(cVQMLotEditorDialog& dialog, cVQMLotConfiguration& lot)
{
    // Shown for information: Apply does not read this box back, so ticking it leaves the lot as it
    // was.
    if (const cJXAutoRefCount<cIHBWinBtn> water = dialog.Control<cIHBWinBtn>(kWaterBox))
        water->SetChecked(lot.IsCompatibleWithWater());
    FillSlopes(dialog, lot);
    if (const cJXAutoRefCount<cIHBWinSpinner> stage = dialog.Control<cIHBWinSpinner>(kGrowthStageSpinner))
        ShowValue(*stage, lot.GetGrowthStage());
    // The temporary reference returned by Control lasts until the call ends, so the grid stays
    // held while FillList uses the plain pointer.
    FillList(dialog.Control<cIHBWinGrid>(kZoneGrid), kZoneTypeLabels, lot.ZoneTypes());
    FillList(dialog.Control<cIHBWinGrid>(kWealthGrid), kWealthLabels, lot.WealthTypes());
    FillList(dialog.Control<cIHBWinGrid>(kPurposeGrid), kPurposeLabels, lot.PurposeTypes());
    for (int side = 0; side < kRoadSides; ++side)
        if (const cJXAutoRefCount<cIHBWinBtn> road = dialog.Control<cIHBWinBtn>(RoadBox(side)))
            road->SetChecked((lot.GetRequiredRoadBits() >> side) & 1);
}

void cVQMLotCompatibilitiesDialog::ApplySlopes(cVQMLotEditorDialog& dialog, cVQMLotConfiguration& lot)
{
    // Starts from the lot's own values, so a slope whose spinner is missing or unchanged is
    // written back exactly: 12.5 shown as 12 stays 12.5, while a spinner moved to 13 gives 13.
    float slopes[] = {lot.GetMaximumSlopeBeforeFoundation(), lot.GetMaximumSlope(), lot.GetMinimumSlope()};
    for (size_t i = 0; i < std::size(kSlopeSpinners); ++i)
    {
        const cJXAutoRefCount<cIHBWinSpinner> spinner = dialog.Control<cIHBWinSpinner>(kSlopeSpinners[i]);
        // The spinner shows whole degrees: one left as it was keeps the
        // lot's own value rather than cutting its fraction off.
        if (spinner && spinner->GetValue() != mShownSlopes[i])
            slopes[i] = float(spinner->GetValue());
    }
    // SetSlopes takes maximum, minimum, then before foundation, which is not the order of the
    // array.
    lot.SetSlopes(slopes[1], slopes[2], slopes[0]);
}

void cVQMLotCompatibilitiesDialog::Apply(cVQMLotEditorDialog& dialog, cVQMLotConfiguration& lot)
{
    // The sets are handed over by reference, so ReadList changes the lot itself and there is no
    // later step that stores them.
    ReadList(dialog.Control<cIHBWinGrid>(kZoneGrid), kZoneTypeLabels, lot.ZoneTypes());
    ReadList(dialog.Control<cIHBWinGrid>(kWealthGrid), kWealthLabels, lot.WealthTypes());
    ReadList(dialog.Control<cIHBWinGrid>(kPurposeGrid), kPurposeLabels, lot.PurposeTypes());
    ApplySlopes(dialog, lot);
    if (const cJXAutoRefCount<cIHBWinSpinner> stage = dialog.Control<cIHBWinSpinner>(kGrowthStageSpinner))
    {
        const uint8 value = uint8(stage->GetValue());
        // A spinner at 0 is stored as stage 1.
        lot.SetGrowthStage(value == 0 ? kLowestGrowthStage : value);
    }
    // Built from nothing: sides 0 and 2 checked give 1 | 4 = 5. A side without a checked box ends
    // with its bit clear.
    uint8 roads = 0;
    for (int side = 0; side < kRoadSides; ++side)
        if (const cJXAutoRefCount<cIHBWinBtn> road = dialog.Control<cIHBWinBtn>(RoadBox(side));
            road && road->IsChecked())
            roads = uint8(roads | (1 << side));
    lot.SetRequiredRoads(roads);
    // Runs on every OK, even when no setting differs from before.
    mEditor.MarkModified();
}
