// The department advisors as the game reads them: their advices from the
// advisor package's scripts, their texts from the starter texts, their heads
// from the package's models, and their windows from the panel's layout.
#include "Platform/StarterData/Advisors/GameDataAdvisors.h"
#include "HBFrame/Persist/cJXStringResourceFactory.h"
#include "KZLua/cKZLua.h"
#include "Platform/StarterData/Advisors/GameDataAdvisorHeads.h"
#include "Platform/StarterData/Advisors/GameDataAdvisorScreens.h"
#include "Platform/StarterData/Advisors/GameDataCoverageMission.h"
#include "Platform/StarterData/Advisors/GameDataDepartmentAdvices.h"
#include "Platform/StarterData/Transport/GameDataTraffic.h"
#include "Platform/StarterData/tests/AdvisorScriptRun.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "Platform/StarterData/tests/WrittenLayouts.h"
#include "VQMAdvisors/Scripting/cADVString.h"
#include "VQMAdvisors/UI/cVQMAdvisorUIAdvisorWinProc.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
namespace Folder = GameDataFolder;

// The advisor package's scripts in an interpreter, and the texts.
class GameDataAdvisors : public ::testing::Test
{
protected:
    // A fatal failure here skips the test's body but not TearDown, which therefore has to cope
    // with an interpreter that was never opened.
    void SetUp() override
    {
        ASSERT_TRUE(mWritten.IsOpen()) << mWritten.Failure();
        // Registered before anything is loaded, so that the text resources can be read as strings
        // by the tests that call VQMLoadString.
        mWritten.Manager()->RegisterObjectFactory(
            Folder::cPackageWriter::kStringFactoryClass, kVQMTextResourceType,
            cJXAutoRefCount<cJXStringResourceFactory>(new cJXStringResourceFactory));
        uint32 failed = 0;
        mLua = LoadAdvisorScripts(mWritten, failed);
        // Checked before the count: when the interpreter does not open, failed is never assigned
        // and its 0 says nothing about the scripts.
        ASSERT_TRUE(mLua);
        ASSERT_EQ(failed, 0u);
    }
    void TearDown() override
    {
        if (mLua)
            mLua->Close();
        // LoadAdvisorScripts pointed this global at the manager of mWritten, which dies with the
        // fixture; left set, it would dangle into the next test.
        WL::spRM = nullptr;
    }

    // The result of the Lua expression, as a string.
    std::string Evaluate(const std::string& expression)
    {
        // The value passes through a global, and tostring gives every kind of value a text to
        // compare: nil comes back as "nil", true as "true", 29 as "29".
        EXPECT_EQ(mLua->DoString(("answer = tostring(" + expression + ")").c_str()), 0) << expression;
        mLua->GetGlobal("answer");
        // Copied into a std::string before the pop, since Lua owns the characters and may free
        // them once the value has left the stack.
        std::string answer = mLua->IsString(-1) ? mLua->ToString(-1) : "";
        mLua->Pop(1);
        return answer;
    }
    // Whether the advice's trigger holds as the advisor core counts it: true,
    // or a number other than 0.
    bool Triggers(uint32 guid)
    {
        // The trigger is stored as text and compiled afresh on each call, so it reads the game
        // table as it stands now. The explicit comparison with 0 is needed because Lua itself
        // takes 0 for true: a trigger yielding 3 fires, one yielding 0, false or nil does not.
        const std::string found =
            "(function() for _, a in ipairs(advices) do if a.guid == " + std::to_string(guid) +
            " then local r = loadstring('return (' .. a.trigger .. ')')() "
            "return r == true or (type(r) == 'number' and r ~= 0) end end "
            "return 'missing' end)()";
        const std::string answer = Evaluate(found);
        // Without this check an advice that is not in the table would return false and pass for a
        // quiet one.
        EXPECT_NE(answer, "missing") << std::hex << guid;
        return answer == "true";
    }

    // The scripts come from the first package and their titles and messages from the second.
    // Declared before mLua, so the interpreter's reference is released while the package still
    // exists.
    cWrittenDataPackage mWritten{"-advisors", {Folder::kAdvisorPackage, "English/Texts.dat"}};
    cJXAutoRefCount<cKZLua> mLua;
};

// The coverage mission waits for a script or a cheat to start it on a car:
// the square it marks lies inside the 64-cell town, its check wins when it
// is first judged and its win prints a report.
TEST_F(GameDataAdvisors, TheCoverageMissionWaitsToBeStartedAndReportsItsWin)
{
    EXPECT_FALSE(Triggers(Folder::kCoverageMissionGUID));
    // An expression that yields the advice's own table, so that a field, an index or a method call
    // can be appended to it and handed to Evaluate.
    const std::string mission = "(function() for _, a in ipairs(advices) do if a.guid == " +
                                std::to_string(Folder::kCoverageMissionGUID) +
                                " then return a end end end)()";
    // Kept in a named string because the array below stores only its character pointer.
    const std::string kCars = std::to_string(Folder::kCarGroup);
    // Each suffix is appended to the mission expression and its result compared as text; the last
    // entry calls the check itself, which has to return the number 1 and not true.
    const std::pair<const char*, const char*> fields[] = {{".type", "29"},
                                                          {".condition", "5"},
                                                          {".coverage_type", "4"},
                                                          {".success_money", "1000"},
                                                          {".automata_list[1]", kCars.c_str()},
                                                          {":check_success()", "1"}};
    for (const auto& [field, value] : fields)
        EXPECT_EQ(Evaluate(mission + field), value) << field;
    // Lua counts the rectangle's entries from 1 and the C++ array from 0, so edge 2 is compared
    // with coverage_rect[3].
    for (int edge = 0; edge < 4; ++edge)
        EXPECT_EQ(Evaluate(mission + ".coverage_rect[" + std::to_string(edge + 1) + "]"),
                  std::to_string(Folder::kCoverageRect[edge]));
    // Entries 0 and 1 are the low corner, 2 and 3 the high one. The high corner must stay at 63 or
    // less, the last cell of a 64-cell side.
    EXPECT_LE(Folder::kCoverageRect[0], Folder::kCoverageRect[2]);
    EXPECT_LE(Folder::kCoverageRect[1], Folder::kCoverageRect[3]);
    EXPECT_LT(Folder::kCoverageRect[2], 64);
    EXPECT_LT(Folder::kCoverageRect[3], 64);
    ::testing::internal::CaptureStdout();
    // The capture starts just before this call, so the expected text is the whole output of the
    // win: the report and the newline that print adds.
    EXPECT_EQ(mLua->DoString((mission + ":on_success()").c_str()), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              std::string(Folder::kCoverageMissionWonReport) + "\n");
}

// Written out here and not taken from the advice table: an advice that gets another guid in the
// scripts is reported as missing by Triggers.
constexpr uint32 kNoPower = 0x7A0D0120, kUnpowered = 0x7A0D0121, kShortOfPower = 0x7A0D0122,
                 kNoWater = 0x7A0D0123, kNoSchool = 0x7A0D0124, kNoClinic = 0x7A0D0125,
                 kHighTaxes = 0x7A0D0126, kLowTaxes = 0x7A0D0127, kLowFunds = 0x7A0D0128,
                 kLoanPayments = 0x7A0D0129, kNoRoad = 0x7A0D012A, kTraffic = 0x7A0D012B, kCrime = 0x7A0D012C,
                 kFire = 0x7A0D012D, kNoFireStation = 0x7A0D012E, kNoZones = 0x7A0D012F;

// Each department advice fires on the town its text speaks of, as the
// departments publish its figures, and not on a town without the trouble.
TEST_F(GameDataAdvisors, EachDepartmentSpeaksOfTheTroubleItsFiguresShow)
{
    // The towns sit on both sides of a trigger's limit. A population of 150 without water fires
    // kNoWater but neither school nor clinic, while 250 fires both of those; one hospital then
    // quiets the clinic's advice and leaves the school's. A figure left out is part of the case
    // too: four industrial tiles with no plant count at all still fire kNoPower.
    const struct
    {
        // A Lua chunk that replaces the whole game table, so no figure carries over from the case
        // before.
        const char* town;
        // Advices that must fire on this town; others may fire as well without failing the case.
        std::vector<uint32> fires;
        // Advices that must stay silent. One listed in neither vector is not judged for this town.
        std::vector<uint32> quiet;
    } cases[] = {
        {"game = { g_num_rzone_ld_tiles = 12, g_power_plant_count = 0 }",
         {kNoPower},
         {kUnpowered, kShortOfPower, kNoZones}},
        {"game = { g_num_izone_l_tiles = 4 }", {kNoPower}, {}},
        {"game = {}", {kNoZones}, {kNoPower, kLowFunds, kNoWater}},
        {"game = { g_num_czone_ld_tiles = 6, g_power_plant_count = 1, g_unpowered_building_count = 3 }",
         {kUnpowered},
         {kNoPower, kShortOfPower}},
        {"game = { g_power_plant_count = 1, g_power_consumed = 500, g_power_production_capacity = 300 }",
         {kShortOfPower},
         {kUnpowered}},
        {"game = { g_population = 150, g_water_source_count = 0 }", {kNoWater}, {kNoSchool, kNoClinic}},
        {"game = { g_population = 150, g_water_source_count = 1 }", {}, {kNoWater}},
        {"game = { g_population = 250 }", {kNoSchool, kNoClinic}, {kCrime}},
        {"game = { g_population = 250, g_num_schools = 1, g_num_clinics = 1 }", {}, {kNoSchool, kNoClinic}},
        {"game = { g_population = 250, g_num_hospitals = 1 }", {kNoSchool}, {kNoClinic}},
        {"game = { g_tax_rate_r_low = 9, g_tax_rate_i_dirty = 12 }", {kHighTaxes}, {kLowTaxes}},
        {"game = { g_tax_rate_r_low = 9 }", {}, {kHighTaxes, kLowTaxes}},
        {"game = { g_tax_rate_r_low = 5, g_income_monthly = 100, g_expense_monthly = 300 }",
         {kLowTaxes},
         {kHighTaxes}},
        {"game = { g_funds = 3000 }", {kLowFunds}, {kLoanPayments}},
        {"game = { g_funds = 50000, g_bond_payments_monthly = 120, g_borrowed = 10000 }",
         {kLoanPayments},
         {kLowFunds}},
        {"game = { g_car_zot_count = 2 }", {kNoRoad}, {kTraffic}},
        {"game = { ga_road_congestion = 60 }", {kTraffic}, {kNoRoad}},
        {"game = { g_road_congestion_tile_count = 6, g_street_congestion_tile_count = 5 }", {kTraffic}, {}},
        {"game = { ga_crime = 70, g_police_station_count = 1 }", {kCrime}, {kFire}},
        {"game = { g_population = 600, g_police_station_count = 0 }", {kCrime}, {}},
        {"game = { g_population = 600, g_police_station_count = 1, ga_crime = 10 }", {}, {kCrime}},
        {"game = { g_disasters_fire_started = 1, g_fire_station_count = 1 }", {kFire}, {kNoFireStation}},
        {"game = { g_num_buildings = 25, g_fire_station_count = 0 }", {kNoFireStation}, {kFire}},
    };
    for (const auto& c : cases)
    {
        // Adds the town's chunk to each failure below, which otherwise names only a guid.
        SCOPED_TRACE(c.town);
        // Fatal, because a chunk that does not run would leave the previous town in place and the
        // guids would be judged against the wrong figures.
        ASSERT_EQ(mLua->DoString(c.town), 0);
        for (const uint32 guid : c.fires)
            EXPECT_TRUE(Triggers(guid)) << std::hex << guid;
        for (const uint32 guid : c.quiet)
            EXPECT_FALSE(Triggers(guid)) << std::hex << guid;
    }
}

// Every department advisor has advice of its own type, and every advice a
// title and a message among the texts, whose tokens are Lua the advisor
// system can run.
TEST_F(GameDataAdvisors, EveryDepartmentHasAdviceWithItsTextsAndTokensThatRun)
{
    std::set<int32> types;
    // Counted by index because the title and message IDs are derived from an advice's place in the
    // table.
    for (size_t index = 0; index < Folder::DepartmentAdvices().size(); ++index)
    {
        const Folder::sDepartmentAdvice& advice = Folder::DepartmentAdvices()[index];
        types.insert(advice.type);
        // Looks the advice up by guid in the loaded scripts, which ties the C++ table to what the
        // interpreter holds; a guid absent from the scripts gives "nil" and fails.
        EXPECT_EQ(Evaluate("(function() for _, a in ipairs(advices) do if a.guid == " +
                           std::to_string(advice.guid) + " then return a.type end end end)()"),
                  std::to_string(advice.type))
            << advice.title;
        for (const uint32 text :
             {Folder::DepartmentAdviceTitleText(index), Folder::DepartmentAdviceMessageText(index)})
        {
            cJXString loaded;
            // A text that does not load ends the test here; one that loads but is empty fails the
            // length check below.
            ASSERT_TRUE(VQMLoadString(loaded, cADVString::kTextGroup, text, nullptr)) << advice.title;
            EXPECT_GT(loaded.Strlen(), 0u) << advice.title;
        }
        // A named string, since the token iterator below keeps positions inside it.
        const std::string message = advice.message;
        static const std::regex kToken("#(?:[A-Za-z]@)?([^#]+)#");
        // Each token is only compiled, not executed: loadstring returns nil for text that is not a
        // valid expression. The token is placed between single quotes, so it must not contain one
        // itself.
        for (auto token = std::sregex_iterator(message.begin(), message.end(), kToken);
             token != std::sregex_iterator(); ++token)
            EXPECT_EQ(Evaluate("loadstring('return (" + (*token)[1].str() + ")') ~= nil"), "true")
                << (*token)[1].str();
    }
    // Equality of the sets works both ways: a department without advice fails, and so does an
    // advice of a type outside these six.
    EXPECT_EQ(types, (std::set<int32>{Folder::kSafetyAdviceType, Folder::kUtilitiesAdviceType,
                                      Folder::kHealthAdviceType, Folder::kFinanceAdviceType,
                                      Folder::kTransportationAdviceType, Folder::kCityPlanningAdviceType}));
    // This text has a key of its own in the window's class and is not reached through the advice
    // table, so the loop above does not cover it.
    cJXString quiet;
    EXPECT_TRUE(VQMLoadString(quiet, cVQMAdvisorUIAdvisorWinProc::kQuietTextGroup,
                              cVQMAdvisorUIAdvisorWinProc::kQuietTextInstance, nullptr));
}

// The heads' table gives each advisor of the row eight animations, all
// models of the package, and no two advisors the same head.
TEST_F(GameDataAdvisors, EachAdvisorOfTheRowHasHeadsOfItsOwn)
{
    // Holds one string per advisor, its eight model numbers in order.
    std::set<std::string> heads;
    for (const Folder::sAdvisorLook& look : Folder::AdvisorLooks())
    {
        // Yields the first entry of the advisor's type; the animation index appended below counts
        // from 0, unlike a plain Lua list.
        const std::string entry = "(function() for _, h in ipairs(advisor_heads) do if h.advisor_type == " +
                                  std::to_string(look.advisorID) + " then return h end end end)()";
        std::string models;
        for (int32 animation = 0; animation < 8; ++animation)
        {
            const std::string model = Evaluate(entry + "[" + std::to_string(animation) + "]");
            // Has to be fatal: std::stoul throws on the text "nil".
            ASSERT_NE(model, "nil") << look.advisorID << " " << animation;
            cHBPersistResourceKey key{Folder::kModelType, 0xBADB57F1, uint32(std::stoul(model))};
            EXPECT_TRUE(mWritten.Manager()->TestForKey(key)) << look.advisorID << " " << animation;
            // The space keeps neighbouring numbers apart; without it 1 followed by 23 would read
            // the same as 12 followed by 3.
            models += model + " ";
        }
        // Compares the eight models as a whole, so two advisors may share single models but not
        // the same full sequence.
        EXPECT_TRUE(heads.insert(models).second) << look.advisorID << " wears another's head";
    }
    // The set holds one entry per look with a head of its own, so this also demands as many looks
    // as the window's row has advisors.
    EXPECT_EQ(heads.size(), cVQMAdvisorUIAdvisorWinProc::kAdvisors.size());
}

// A portrait: the advisor's ground in the corners, hair over the crown, a
// face with eyes and a mouth, shoulders in its shirt; the mood changes only
// the mouth, and every advisor has colours of its own.
TEST(GameDataAdvisorHeads, APortraitIsAHeadAndShouldersWhoseMouthFollowsTheMood)
{
    // Only the ground colour is compared between advisors; hair, skin and shirt may repeat.
    std::set<uint32> grounds;
    for (const Folder::sAdvisorLook& look : Folder::AdvisorLooks())
    {
        const auto at = [&look](int32 mood, int32 x, int32 y)
        { return Folder::PortraitTexel(look, mood, x, y); };
        // The lower two points lie at row 20 and not at the bottom, where the shirt already
        // reaches towards the sides.
        for (const auto& [x, y] : {std::pair{0, 0}, {31, 0}, {0, 20}, {31, 20}})
            EXPECT_EQ(at(0, x, y), look.groundRGB) << x << "," << y;
        // From here the samples run down the portrait, mostly in column 16: hair at row 5, face at
        // 9, neck at 22. The eye and the shirt are sampled off that column.
        EXPECT_EQ(at(0, 16, 5), look.hairRGB);
        EXPECT_EQ(at(0, 16, 9), look.skinRGB);
        // Only asks for something other than skin, so the eye's colour can change freely.
        EXPECT_NE(at(0, 12, 11), look.skinRGB) << "no eye";
        EXPECT_EQ(at(0, 16, 22), look.skinRGB) << "no neck";
        EXPECT_EQ(at(0, 5, 30), look.shirtRGB);
        EXPECT_EQ(at(0, 26, 30), look.shirtRGB);
        // Mood 0 is the neutral portrait that the others are compared with, so the loop starts at
        // 1.
        for (int32 mood = 1; mood < Folder::kHeadMoodCount; ++mood)
        {
            int32 differing = 0;
            for (int32 y = 0; y < Folder::kPortraitSide; ++y)
                for (int32 x = 0; x < Folder::kPortraitSide; ++x)
                    if (at(mood, x, y) != at(0, x, y))
                    {
                        ++differing;
                        // The mouth's box is columns 12 to 19 and rows 14 to 18, at most 40
                        // texels; a difference anywhere else means the mood changed more than the
                        // mouth.
                        EXPECT_TRUE(y >= 14 && y <= 18 && x >= 12 && x <= 19)
                            << mood << ": " << x << "," << y;
                    }
            // The box check alone would pass a mood drawn exactly like the neutral one.
            EXPECT_GT(differing, 0) << "mood " << mood << " looks neutral";
        }
        EXPECT_TRUE(grounds.insert(look.groundRGB).second) << look.advisorID;
    }
}

// The settings tWrittenGameLayouts is instantiated with: the suffix and the packages for the
// window test below.
struct sAdvisorLayouts
{
    static constexpr const char* kSuffix = "-advisor-layouts";
    static constexpr const char* kPackages[] = {"Advisors.dat"};
};
using GameDataAdvisorWindows = tWrittenGameLayouts<sAdvisorLayouts>;

// One advisor's window gets the advisor's title as its caption window does;
// drawn by both, the title shows twice. The window has no title bar: the
// caption window alone shows it.
TEST_F(GameDataAdvisorWindows, AnAdvisorsWindowShowsItsTitleOnce)
{
    cJXAutoRefCount<cIHBWin> panel;
    // Both the call's result and the pointer are checked, as the panel is handed back through an
    // untyped out parameter.
    ASSERT_TRUE(VQMCreateWindowFromScript(Folder::kAdvisorPanelLayout, mMain, Folder::kAllAdvisorsWindowID,
                                          cIHBWin::kIID, panel.AsPPVoidParam()) &&
                panel);
    // Each advisor window is paired with the ID of the caption window that must lie inside it.
    const struct
    {
        uint32 window;
        uint32 caption;
    } windows[] = {{Folder::kSmallAdvisorWindowID, 0x2A15F5E8}, {Folder::kLargeAdvisorWindowID, 0xEA1D980D}};
    for (const auto& w : windows)
    {
        cJXAutoRefCount<cIHBWinGen> window;
        // Searched from the main window at any depth, so the test does not depend on where the
        // panel's layout places the window.
        ASSERT_TRUE(mMain->GetChildAsRecursive(w.window, cIHBWinGen::kIID, window.AsPPVoidParam()) && window)
            << std::hex << w.window;
        EXPECT_TRUE(window->GetWinGenFlag(cIHBWinGen::kNoTitleBar)) << std::hex << w.window;
        // Searched within the advisor window only: with the title bar off, a caption lying
        // elsewhere would leave this window without its title.
        EXPECT_NE(window->AsIHBWin()->GetChildWindowFromIDRecursive(w.caption), nullptr)
            << std::hex << w.caption;
        // Destroyed only after its last use, and both advisor windows go before the panel does.
        mManager->DestroyWindow(window->AsIHBWin());
    }
    mManager->DestroyWindow(panel);
}
} // namespace
