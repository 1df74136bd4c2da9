/*
 * Plays whole query dialogs through the tool: a click on a cell picks what to show, the layout is
 * built, and the fake window manager's modal run calls mPlay, which acts as the player. All of
 * mPlay happens inside Click, so the open dialog's static state is checked there and its lasting
 * effects once Click returns. The cases cover funding, names, props on a lot, bare zones, missing
 * layouts and the sound for a click that has no answer.
 */
#include "VQM000App/tests/CityView/QueryDialogWorld.h"
#include "VQMLib/Utility/VQMUtility.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
using cQuery = cVQMViewInputControlQuery;

constexpr uint32 kNoQuerySound = 0xAA62C9D5;

class QueryDialogRun : public QueryDialogWorld
{
protected:
    void SetUp() override
    {
        // The base registers the layouts and fake services first; the tool is made after them.
        QueryDialogWorld::SetUp();
        MakeTool();
    }
    void Click(int x, int z) { mTool->OnMouseDownL(x, z, 0); }
    // The player moves the funding slider to the value.
    static void MoveSlider(cIHBWin* dialog, int value)
    {
        dynamic_cast<cHBWinSlider*>(dialog->GetChildWindowFromIDRecursive(0x1002))->SetValue(value);
        Command(dialog, 0x887113A3, 0x1002);
    }
    static void Type(cIHBWin* dialog, const char* text)
    {
        cQuery::SetEditControlText(dialog, 0x1000, cJXString(text));
    }
    size_t Sounds(uint32 sound) const
    {
        size_t count = 0;
        for (const auto& event : mSound->mPosted)
            count += event.data1 == sound;
        return count;
    }
};
} // namespace

TEST_F(QueryDialogRun, ASliderAppliesItsFundingAtOnceAndCancelKeepsIt)
{
    cQueryDialogBuilding& station = AddStation(4, 4);
    std::string shownWhileOpen;
    bool stateWhileOpen = false;
    mManager.mPlay = [&](cIHBWin* dialog)
    {
        EXPECT_EQ(Caption(dialog, 0x1102), Money(800)) << "filled: 80 % of 1000";
        stateWhileOpen = cQuery::mpWinQueryDialog == dialog &&
                         cQuery::mpEnumSetFunction == cQuery::EnumFuncUpdateValue &&
                         cQuery::mpEnumContext1 == station.AsOccupant() && !cQuery::mpEnumContext2;
        MoveSlider(dialog, 50);
        shownWhileOpen = Caption(dialog, 0x1102);
        Type(dialog, "Renamed");
        // Control 1 is the Cancel button; the OK test sends 0 for the OK button.
        Command(dialog, cHBMessage::kStandardNotification, 1);
    };
    Click(4, 4);
    EXPECT_EQ(mManager.mModalRuns, 1);
    EXPECT_TRUE(stateWhileOpen);
    EXPECT_EQ(shownWhileOpen, Money(500));
    // The slider's move and its release each apply the same funding.
    ASSERT_FALSE(mFire.mSet.empty());
    EXPECT_TRUE(std::all_of(mFire.mSet.begin(), mFire.mSet.end(), [](float set) { return set == 0.5f; }));
    EXPECT_TRUE(station.mRenames.empty()) << "Cancel reads nothing back";
    EXPECT_FLOAT_EQ(mFire.mFunding.GetFraction(), 0.5f);
    EXPECT_EQ(cQuery::mpWinQueryDialog, nullptr);
    EXPECT_EQ(cQuery::mpEnumSetFunction, nullptr);
    // mLayouts still holds the closed window, which is why it can be asked for its parent; it must
    // have been detached.
    EXPECT_EQ(mLayouts->mpLast->GetParentWin(), nullptr);
}

TEST_F(QueryDialogRun, OkWritesAChangedNameOnly)
{
    cQueryDialogBuilding& station = AddStation(4, 4);
    const char* typed = "Harbour Station";
    mManager.mPlay = [&](cIHBWin* dialog)
    {
        // typed is captured by reference, so each run types what it points to at that moment.
        Type(dialog, typed);
        Command(dialog, cHBMessage::kStandardNotification, 0);
    };
    Click(4, 4);
    EXPECT_EQ(station.mRenames, std::vector<std::string>{"Harbour Station"});
    typed = "Harbour Station";
    Click(4, 4);
    EXPECT_EQ(station.mRenames.size(), 1u) << "an unchanged name is not written";
    // OK writes the funding even though nobody moved the slider: its 80 goes back as 0.8.
    EXPECT_FLOAT_EQ(mFire.mSet.back(), 0.8f) << "the funding read back as it was";
}

TEST_F(QueryDialogRun, APropOnALotOpensItsBuildingsDialog)
{
    cQueryDialogBuilding& station = AddStation(4, 4);
    // The prop shares the station's cell, but the layout asked for and the context shown must be
    // the station's.
    cQueryTestOccupant& prop = AddOccupant(cIVQMOccupant::kTypeProp, 4, 4);
    prop.SetProperty(0x8A416A99, 1u);
    cIVQMOccupant* shown = nullptr;
    mManager.mPlay = [&](cIHBWin*) { shown = static_cast<cIVQMOccupant*>(cQuery::mpEnumContext1); };
    Click(4, 4);
    EXPECT_EQ(mLayouts->mAsked, std::vector<uint32>{kStationLayout});
    EXPECT_EQ(shown, station.AsOccupant());
}

TEST_F(QueryDialogRun, BareZonesOpenTheirDialogOrNothing)
{
    mLayouts->mLayouts[0x4A562DA5] = {{0x107D, cQueryDialogLayouts::kText},
                                      {0, cQueryDialogLayouts::kButton}};
    mZones.mZones[{2, 2}] = 12;
    mZones.mZones[{5, 5}] = 1;
    const cQuery::tCellInfo* cell = nullptr;
    cQuery::tCellInfo seen;
    mManager.mPlay = [&](cIHBWin*)
    {
        cell = static_cast<cQuery::tCellInfo*>(cQuery::mpEnumContext1);
        // The context is good only during the run, so its fields are copied here; afterwards the
        // pointer is only compared with null.
        seen = *cell;
    };
    Click(2, 2);
    EXPECT_EQ(mLayouts->mAsked, std::vector<uint32>{0x4A562DA5});
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(seen.x, 2);
    EXPECT_EQ(seen.z, 2);
    EXPECT_EQ(seen.controlOffset, 0x200);
    // Zone 1 asks for no layout, so the count stays at the one from zone 12, and the click stays
    // silent.
    Click(5, 5);
    EXPECT_EQ(mLayouts->mAsked.size(), 1u);
    EXPECT_EQ(mManager.mModalRuns, 1);
    EXPECT_EQ(Sounds(kNoQuerySound), 0u);
}

TEST_F(QueryDialogRun, AMissingLayoutOpensNothingAndAPlainBuildingSoundsNoQuery)
{
    cQueryDialogBuilding& station = AddStation(4, 4);
    // 0x99 is not among the registered layouts, so creating the window fails although the building
    // has the property.
    station.mPlace.SetProperty(cQuery::kDialogLayoutProperty, 0x99u);
    Click(4, 4);
    EXPECT_EQ(mManager.mModalRuns, 0);
    EXPECT_EQ(Sounds(kNoQuerySound), 0u) << "a building with a layout property is answered";

    cQueryDialogBuilding& plain = AddStation(6, 6);
    plain.mPlace.mProperties.RemoveProperty(cQuery::kDialogLayoutProperty, false);
    Click(6, 6);
    // Posted sounds add up over the test; the zero above makes this one the second click's.
    EXPECT_EQ(Sounds(kNoQuerySound), 1u);
}

TEST_F(QueryDialogRun, AMidCityPoleOpensNothingAndPlaysNoNoQuerySound)
{
    cQueryTestOccupant& pole = AddOccupant(0x2890D4DE, 7, 7);
    pole.mFaceIID = 0xA8C86142;
    pole.mpFace = static_cast<cIVQMOccupant*>(&pole);
    Click(7, 7);
    EXPECT_EQ(mManager.mModalRuns, 0);
    EXPECT_EQ(Sounds(kNoQuerySound), 0u);
}
