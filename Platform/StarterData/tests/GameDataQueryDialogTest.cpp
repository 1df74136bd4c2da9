/*
 * Builds the query dialogs and the traffic legend from their layouts and checks that the controls
 * the game fills are there, of the right kind and with the right look. The window tests share a
 * fixture that supplies the main window and the package's resources, and reach the controls
 * through Find, whose null result means a missing or wrong control. Two more tests need no window:
 * one reads the grown buildings' exemplars and compares the layout each names with the building's
 * purpose, the other loads the displayed words by their ids through the global resource manager,
 * which it sets and clears itself.
 */
#include "Platform/StarterData/Interface/GameDataQueryDialog.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/Controls/cIHBWinBMP.h"
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cIHBWinSlider.h"
#include "HBFrame/HBWin/Controls/cIHBWinText.h"
#include "HBFrame/HBWin/TextEdit/cIHBWinTextEdit.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cJXStringResourceFactory.h"
#include "Platform/StarterData/Buildings/GameDataBuildings.h"
#include "Platform/StarterData/Buildings/GameDataGrownBuildings.h"
#include "Platform/StarterData/Interface/GameDataBuildingQueryDialogs.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"
#include "Platform/StarterData/Interface/GameDataTrafficLegend.h"
#include "Platform/StarterData/tests/CheckButtonLooks.h"
#include "Platform/StarterData/tests/WrittenExemplars.h"
#include "Platform/StarterData/tests/WrittenLayouts.h"
#include "VQM000App/CityView/QueryTool/cVQMViewInputControlQuery.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using namespace GameDataFolder;

struct sQueryLayouts
{
    static constexpr const char* kSuffix = "-query";
    // The only package listed, so the meter's picture has to be found here beside the layouts.
    static constexpr const char* kPackages[] = {"UserInterface.dat"};
};
using GameDataQueryDialog = tWrittenLayouts<sQueryLayouts>;

// Searches the whole tree below root, not just its direct children, and asks for the interface
// along with the id, so a window with the right id but of another kind counts as missing. Callers
// test the returned reference as a bool before they use it.
template <class tInterface> cJXAutoRefCount<tInterface> Find(cIHBWin& root, uint32 id)
{
    cJXAutoRefCount<tInterface> found;
    // Clears whatever a failed lookup may have left, so that failure is a null reference in every
    // case.
    if (!root.GetChildAsRecursive(id, tInterface::kIID, found.AsPPVoidParam()))
        found = nullptr;
    return found;
}
} // namespace

// The layout makes the dialog with every control the fire station's
// statistics fill, and the package holds the meter's two-band picture.
TEST_F(GameDataQueryDialog, TheFireStationsDialogHoldsItsControlsAndTheMetersBands)
{
    cJXAutoRefCount<cIHBWin> dialog;
    // The reference is tested along with the result, because the lines below use the dialog
    // without a further check.
    ASSERT_TRUE(VQMCreateWindowFromScript(kQueryDialogLayout, mMain, kQueryDialogWindowID, cIHBWin::kIID,
                                          dialog.AsPPVoidParam()) &&
                dialog);
    EXPECT_EQ(dialog->GetArea(), QueryDialogArea());
    EXPECT_TRUE(Find<cIHBWinTextEdit>(*dialog, kQueryNameEditorID));
    const auto slider = Find<cIHBWinSlider>(*dialog, kQuerySliderID);
    ASSERT_TRUE(slider);
    EXPECT_EQ(slider->GetMinimumValue(), 0);
    EXPECT_EQ(slider->GetMaximumValue(), 200);
    // Starts at its zero value, which could happen to equal a real direction; the result of
    // GetDirection is therefore tested first and the comparison skipped if it fails.
    cIHBWinSlider::tSliderWindowDirection direction{};
    EXPECT_TRUE(slider->GetDirection(direction) && direction == cIHBWinSlider::Horizontal)
        << "a slider without a direction has no track to drag";
    for (uint32 id : {kQuerySliderMoneyID, kQueryEngineCountID, kQueryUpkeepID})
        EXPECT_TRUE(Find<cIHBWinText>(*dialog, id)) << std::hex << id;
    for (uint32 id : {kQueryOKButtonID, kQueryCancelButtonID})
        EXPECT_TRUE(Find<cIHBWinBtn>(*dialog, id)) << id;

    const auto meter = Find<cIHBWinBMP>(*dialog, kQueryMeterID);
    ASSERT_TRUE(meter);
    EXPECT_EQ(meter->AsIHBWin()->GetArea(), QueryMeterArea());
    cHBPersistResourceKey key{kImageType, kQueryMeterGroup, kQueryMeterInstance};
    // Tests only that the key is present; the colours below are read from the picture that
    // QueryMeterPicture returns.
    EXPECT_TRUE(mResources->TestForKey(key)) << "the meter's picture is not in the package";
    const cJXAutoRefCount<cIHBBuffer> image = QueryMeterPicture();
    ASSERT_TRUE(image);
    // The mask drops the top byte and leaves red, green and blue: 0xFF336699 would compare as
    // 0x336699. Rows count from 0, so the next line's height minus 1 is the last row, and the two
    // samples lie at opposite ends of the meter, one in each band.
    EXPECT_EQ(image->GetPixel(1, 1) & 0xFFFFFF, kQueryMeterFilledRGB);
    EXPECT_EQ(image->GetPixel(1, uint32(kQueryMeterHeight) - 1) & 0xFFFFFF, kQueryMeterEmptyRGB);
}

// Each grown building's dialog: every row's control of its kind, each bound
// to a statistic that fills it, its check box showing its tick, the name
// field, OK and Cancel; the homes' dialog also holds the resident's
// portrait with its caption and frame.
TEST_F(GameDataQueryDialog, EachGrownBuildingsDialogHoldsABoundControlForEveryRow)
{
    using enum eBuildingQuery;
    for (eBuildingQuery kind : {kResidential, kCommercial, kIndustrial})
    {
        // Adds the kind's number to every failure inside the loop, which would otherwise look the
        // same for all three dialogs.
        SCOPED_TRACE(int(kind));
        cJXAutoRefCount<cIHBWin> dialog;
        ASSERT_TRUE(VQMCreateWindowFromScript(BuildingQueryLayout(kind), mMain, kQueryDialogWindowID,
                                              cIHBWin::kIID, dialog.AsPPVoidParam()) &&
                    dialog);
        EXPECT_EQ(dialog->GetArea(), BuildingQueryDialogArea(kind));
        EXPECT_TRUE(Find<cIHBWinTextEdit>(*dialog, kQueryNameEditorID));
        for (const sQueryRow& row : BuildingQueryRows(kind))
        {
            // A row's id names both its control and the statistic that fills it, so a control
            // without a statistic under the same id would stay as the layout left it.
            EXPECT_NE(cVQMViewInputControlQuery::StatisticFor(row.id), nullptr)
                << std::hex << row.id << " fills nothing";
            // Meters must be pictures and check boxes buttons; every other row kind falls through
            // to text, so a new kind with another control needs its own branch here. Find returns
            // a different type in each branch, hence the conversions to bool.
            const bool found = row.kind == eQueryRowKind::kMeter ? bool(Find<cIHBWinBMP>(*dialog, row.id))
                               : row.kind == eQueryRowKind::kCheckBox
                                   ? bool(Find<cIHBWinBtn>(*dialog, row.id))
                                   : bool(Find<cIHBWinText>(*dialog, row.id));
            EXPECT_TRUE(found) << std::hex << row.id;
            // Looked up for rows of every kind and then narrowed to check boxes. A missing box is
            // already reported above, and the null test keeps it from being used here.
            const auto box = Find<cIHBWinBtn>(*dialog, row.id);
            if (box && row.kind == eQueryRowKind::kCheckBox)
            {
                EXPECT_TRUE(ShowsItsMark(*box, eCheckMark::kTick)) << std::hex << row.id;
            }
        }
        for (uint32 id : {kQueryOKButtonID, kQueryCancelButtonID})
            EXPECT_TRUE(Find<cIHBWinBtn>(*dialog, id)) << id;
        // Comparing two bools checks both directions: the homes' dialog must have the portrait,
        // and the other two must not. The caption and the frame have no ids of their own but lie
        // 0x100 and 0x200 above the portrait's.
        EXPECT_EQ(bool(Find<cIHBWinBMP>(*dialog, kQueryResidentIconID)), kind == kResidential);
        EXPECT_EQ(bool(Find<cIHBWinText>(*dialog, kQueryResidentIconID + 0x100)), kind == kResidential);
        EXPECT_EQ(bool(Find<cIHBWin>(*dialog, kQueryResidentIconID + 0x200)), kind == kResidential);
    }
}

// The traffic query's legend and its folded form, each a child of the
// layout's root as the tool takes them; every traveller's box starts
// ticked, since the routes leave out what an unticked box stands for, and
// shows its tick, and the two ways show which one the routes follow.
TEST_F(GameDataQueryDialog, TheTrafficLegendHoldsTickedBoxesTheWaysAndItsFoldedButton)
{
    cJXAutoRefCount<cIHBWin> root;
    ASSERT_TRUE(VQMCreateWindowFromScript(kTrafficLegendLayout, mMain, kTrafficLegendRootID, cIHBWin::kIID,
                                          root.AsPPVoidParam()) &&
                root);
    const auto legend = Find<cIHBWin>(*root, kTrafficLegendID);
    const auto folded = Find<cIHBWin>(*root, kTrafficLegendMinimizedID);
    // Both are dereferenced below, so the test stops here if either is missing.
    ASSERT_TRUE(legend && folded);
    EXPECT_EQ(legend->GetArea(), TrafficLegendArea());
    for (uint32 id : TrafficLegendBoxes())
    {
        // Searched below the legend rather than the root, so a box that had ended up on the folded
        // form would not count.
        const auto box = Find<cIHBWinBtn>(*legend, id);
        ASSERT_TRUE(box) << std::hex << id;
        // The state and the look are separate checks: a box can be on while its picture shows no
        // tick.
        EXPECT_TRUE(box->IsOn()) << std::hex << id;
        EXPECT_TRUE(ShowsItsMark(*box, eCheckMark::kTick)) << std::hex << id;
    }
    for (uint32 id : {kTrafficLegendFirstRouteToggle, kTrafficLegendSecondRouteToggle})
    {
        const auto way = Find<cIHBWinBtn>(*legend, id);
        ASSERT_TRUE(way) << std::hex << id;
        // The two ways carry a dot instead of a tick, and only their look is checked, not which of
        // them is on.
        EXPECT_TRUE(ShowsItsMark(*way, eCheckMark::kDot)) << std::hex << id;
    }
    // Each button has to sit on the window it replaces: the one that folds on the legend, the one
    // that restores on the folded form.
    EXPECT_TRUE(Find<cIHBWinBtn>(*legend, kTrafficLegendMinimizeButton));
    EXPECT_TRUE(Find<cIHBWinBtn>(*folded, kTrafficLegendRestoreButton));
}

// A click on any grown building opens its kind's dialog: homes the homes',
// shops and offices the shops', farms and industry the factories'.
TEST(GameDataBuildingQueryDialogs, EveryGrownBuildingNamesTheDialogOfItsKind)
{
    std::vector<cHBPersistResourceKey> keys;
    // Gathers all the keys first, so that a single call reads every exemplar. The building's type
    // is the instance of its key and also the key of the returned map.
    for (const GrownBuilding& building : GrownBuildings())
        keys.push_back({cIKZResExemplar::kType, kBuildingExemplarGroup, building.type});
    const auto copies = ReadWrittenExemplarCopies("-query-buildings", keys);
    for (const GrownBuilding& building : GrownBuildings())
    {
        const auto copy = copies.find(building.type);
        // Stops before copy is dereferenced, as a building without an exemplar has no entry.
        ASSERT_NE(copy, copies.end()) << building.name;
        uint32 layout = 0;
        const cIKZPropertyHolder* holder = copy->second;
        EXPECT_TRUE(cKZPropertyHelp::GetPropertyValue(
            holder, cVQMViewInputControlQuery::kDialogLayoutProperty, layout))
            << building.name;
        constexpr uint8 kOfficePurpose = 3;
        const bool commercial = building.purpose == kShopPurpose || building.purpose == kOfficePurpose;
        // Tested from the top: an office, purpose 3, is no home but counts as commercial and so
        // expects the shops' layout. Whatever is neither home, shop nor office ends at the
        // industrial one, farms included, and so would any purpose added later.
        const uint32 expected = building.purpose == kHousePurpose ? kResidentialQueryLayout
                                : commercial                      ? kCommercialQueryLayout
                                                                  : kIndustrialQueryLayout;
        EXPECT_EQ(layout, expected) << building.name;
    }
}

// The words the dialogs and the traffic tips show are in the texts package,
// so that no value shows empty.
TEST(GameDataBuildingQueryDialogs, TheDialogsAndTrafficTipsFindTheirWords)
{
    cWrittenDataPackage data("-query-texts", "English/Texts.dat");
    ASSERT_TRUE(data.IsOpen()) << data.Failure();
    // Texts are resources as well, and need their factory registered before the first string is
    // loaded.
    ASSERT_TRUE(data.Manager()->RegisterObjectFactory(
        cPackageWriter::kStringFactoryClass, kVQMTextResourceType,
        cJXAutoRefCount<cJXStringResourceFactory>(new cJXStringResourceFactory)));
    WL::spRM = data.Manager();
    const std::pair<uint32, const char*> expected[] = {
        {0x4A5FE266, "Low"},
        {0x0A5FE260, "Medium"},
        {0xAA5FE249, "High"},
        {0x0A71FAD3, "Long"},
        {0xCA5D4F33, "Yes"},
        {0x6A5D4F37, "No"},
        {0x6A5589D4, "Road"},
        {0x8A558A04, "Street"},
        {0x2B8B3A10, "Cars"},
        {0x2BAAB5C0, "No traffic"},
        {0xCC06A5DF, "Empty: no power"},
    };
    // All the entries share the group passed in the call and differ only in their instance.
    for (const auto& [instance, text] : expected)
    {
        // A new string on each pass, so a failed load cannot leave the previous word to be
        // compared.
        cJXString loaded;
        EXPECT_TRUE(VQMLoadString(loaded, 0xEA5524EB, instance, nullptr)) << std::hex << instance;
        EXPECT_STREQ(loaded.ToChar(), text) << std::hex << instance;
    }
    WL::spRM = nullptr;
}
