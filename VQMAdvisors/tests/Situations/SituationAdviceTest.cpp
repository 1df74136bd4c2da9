/*
 * Checks how a mission advice reads its definition from the script: lists, flags, numbers, texts,
 * and what stands in for missing keys. Missions writes a script with one advisor and one advice
 * for each key string, starts the advisor system, and fetches the advices back as missions. The
 * tests then compare the getters with the keys they wrote. The last test is separate and checks
 * which format strings count as having one integer directive.
 */
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMAdvisors/Situations/VQMFormatDirectives.h"
#include "VQMAdvisors/Situations/cVQMCitySituationAdvice.h"
#include "VQMAdvisors/tests/AdvisorWorld.h"
#include "VQMLib/tests/Utility/SizedCity.h"

#include <string>

class SituationAdviceTest : public AdvisorWorld
{
protected:
    static constexpr int32 kGuid = 0x777;

    // The mission advices of the keys, GUIDs 0x701 and up in order, read by
    // the situations advisor.
    std::vector<cJXAutoRefCount<cIVQMCitySituationAdvice>> Missions(const std::vector<std::string>& keys)
    {
        std::string script =
            "advisors = { { id = 29, class_id = 0xEAC937B4, advice_type = 9 } }\nadvices = {";
        // The keys go into the advice's table as they are, so they must be valid script fields. An
        // empty string just leaves a trailing comma, which a Lua table allows. The first GUID,
        // 0x701, is written in decimal as 1793.
        for (size_t i = 0; i < keys.size(); ++i)
            script += " { type = 9, guid = " + std::to_string(0x701 + i) +
                      ", class_id = 0x8BE3753B, title = 'x', " + keys[i] + " },";
        // The tables must stand before Init, because the advisor and its advices are fetched right
        // after it.
        Script(script + " }");
        EXPECT_TRUE(mSystem->Init());
        std::vector<cJXAutoRefCount<cIVQMCitySituationAdvice>> missions;
        cIVQMAdvisor* advisor = mSystem->GetAdvisor(29);
        for (size_t i = 0; i < keys.size(); ++i)
        {
            cIVQMAdvice* advice = advisor ? advisor->GetAdviceByGUID(int32(0x701 + i)) : nullptr;
            cJXAutoRefCount<cIVQMCitySituationAdvice> situation;
            // If the advisor or the advice is missing, a null entry is still added, so the results
            // keep the same indices as the keys. The tests therefore assert that an entry isn't
            // null before they use it.
            if (advice)
                advice->QueryInterface(cIVQMCitySituationAdvice::kIID, situation.AsPPVoidParam());
            EXPECT_NE(situation, nullptr) << keys[i];
            missions.push_back(situation);
        }
        return missions;
    }
    // Each call writes a new script and runs Init, so a test that needs several missions asks for
    // them in one call to Missions.
    cJXAutoRefCount<cIVQMCitySituationAdvice> Mission(const std::string& keys) { return Missions({keys})[0]; }
};

TEST_F(SituationAdviceTest, TheTargetSequenceDropsItsZerosAndMarksTheMission)
{
    struct Case
    {
        const char* keys;
        std::vector<uint32> sequence;
    };
    // Having the key is what marks the mission: the empty list still counts as a target sequence.
    // In the first case the 0 is dropped and { 3, 5 } is left.
    const Case cases[] = {{"target_sequence = { 3, 0, 5 }", {3, 5}}, {"target_sequence = {}", {}}};
    const auto missions = Missions({cases[0].keys, cases[1].keys});
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        ASSERT_NE(missions[i], nullptr);
        EXPECT_EQ(missions[i]->GetTargetSequence(), cases[i].sequence) << cases[i].keys;
        EXPECT_TRUE(missions[i]->HasTargetSequence()) << cases[i].keys;
    }
}

TEST_F(SituationAdviceTest, TheFlagsFollowTheirKeys)
{
    struct Case
    {
        const char* keys;
        uint32 flags;
    };
    using A = cIVQMCitySituationAdvice;
    // An evade_list given as a table sets no flag, while a plain number sets the evade flag. In
    // the third case training_mission = 1 adds nothing to the create target flag.
    const Case cases[] = {
        {"evade_list = { 0x4002 }, pursuit_mission = true", A::kSituationFlagPursuitMission},
        {"evade_list = 0x4002", A::kSituationFlagEvade},
        {"create_target = true, training_mission = 1", A::kSituationFlagCreateTarget},
        {"service_mission = true, myzell_mission = true, use_lot_boundary = true, always_create_target = "
         "true",
         A::kSituationFlagServiceMission | A::kSituationFlagMyZellMission | A::kSituationFlagUseLotBoundary |
             A::kSituationFlagAlwaysCreateTarget},
        {"", 0},
    };
    std::vector<std::string> keys;
    for (const Case& test : cases)
        keys.push_back(test.keys);
    const auto missions = Missions(keys);
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        ASSERT_NE(missions[i], nullptr);
        EXPECT_EQ(missions[i]->GetSituationFlags(), cases[i].flags) << cases[i].keys;
    }
}

TEST_F(SituationAdviceTest, MissingKeysReadAsNothingAndTheRangeAsTheCityWidth)
{
    // The city has to exist before the range is asked for: 64 cells of 16 units make the 1024
    // expected below.
    cSizedCity city(64, 64);
    auto mission = Mission("automata_list = { 0x4002, 0x4003 }, coverage_type = 4, coverage_rect = { 1, 2 }");
    ASSERT_NE(mission, nullptr);
    EXPECT_EQ(mission->GetAutomataGroups(), (std::vector<uint32>{0x4002, 0x4003}));
    EXPECT_EQ(mission->GetCoverageSuccessPct(), 0.0f);
    EXPECT_EQ(mission->GetMaxTargetDistance(), 1024.0f);
    EXPECT_EQ(mission->GetSuccessCondition(), 0u);
    // The rectangle was given two of its four numbers, and the others read as 0.
    EXPECT_EQ(mission->GetCoverageRect(), (cIVQMCitySituationAdvice::tCellRect{1, 2, 0, 0}));
    EXPECT_TRUE(mission->IsGroupRelevant({0x9, 0x4003}));
    EXPECT_FALSE(mission->IsGroupRelevant({0x9}));
    // Starts at 1 to show that the getter writes 0 even when it returns false.
    int64 money = 1;
    EXPECT_FALSE(mission->GetSuccessMoney(money));
    EXPECT_EQ(money, 0);
}

TEST_F(SituationAdviceTest, TheMissionsNumbersAreReadWhateverTheirForm)
{
    // In script arithmetic 0/0 is not a number and 1/0 is infinite. Neither may keep the mission
    // from being built or its other keys from being read.
    auto mission =
        Mission("condition = 5, time_limit = 0/0, success_distance = 1/0, coverage_success_pct = 50,"
                " coverage_type = 7, coverage_cells = { { 1, 2 }, { 3 }, 'x', { 70000, 4 } },"
                " success_money = 2500, failure_money = -1e12, success_effect = '%s%n'");
    ASSERT_NE(mission, nullptr);
    EXPECT_EQ(mission->GetSuccessCondition(), 5u);
    // The script gives percent and the getter a fraction: 50 becomes 0.5.
    EXPECT_FLOAT_EQ(mission->GetCoverageSuccessPct(), 0.5f);
    // The cell with one number and the 'x' are left out. A coordinate keeps its low 16 bits, so
    // 70000 becomes 70000 - 65536 = 4464.
    EXPECT_EQ(mission->GetCellCoverageList(),
              (cIVQMCitySituationAdvice::tCells{{1, 2}, {uint16(70000 & 0xFFFF), 4}}));
    int64 money = 0;
    EXPECT_TRUE(mission->GetSuccessMoney(money));
    EXPECT_EQ(money, 2500);
    cJXString effect;
    EXPECT_TRUE(mission->GetSuccessEffectName(effect));
    // The name must come through as plain text; used as a format, its directives would ask for
    // arguments that aren't there.
    EXPECT_STREQ(effect.ToChar(), "%s%n");
}

TEST_F(SituationAdviceTest, TextsAreReadAgainAtEachRequest)
{
    auto mission =
        Mission("success_text = 'won', progress_text = { 'one', 'two' }, condition = 4, image = 0x51,"
                " success_image = 0x52");
    ASSERT_NE(mission, nullptr);
    EXPECT_STREQ(mission->GetSuccessText().ToChar(), "won");
    // Progress texts count from 1. A number past the end gives the first text, and 0 gives an
    // empty one.
    EXPECT_STREQ(mission->GetProgressText(2).ToChar(), "two");
    EXPECT_STREQ(mission->GetProgressText(3).ToChar(), "one");
    EXPECT_STREQ(mission->GetProgressText(0).ToChar(), "");
    EXPECT_EQ(mission->GetFailureImageId(), 0x51u) << "the mission's picture stands in";
    // No reward image was given either, and here the success image is used instead.
    EXPECT_EQ(mission->GetRewardUnlockedImageId(), 0x52u);
    // Changes the script's table after the mission was built. Lua counts from 1, so this is the
    // first and only advice.
    Script("advices[1].success_text = 'won again'");
    EXPECT_STREQ(mission->GetSuccessText().ToChar(), "won again");
    cJXString condition("as it was");
    // Here a false answer leaves the caller's string alone, unlike the money getter, which writes
    // a 0.
    EXPECT_FALSE(mission->GetSuccessConditionText(condition));
    EXPECT_STREQ(condition.ToChar(), "as it was");
}

TEST_F(SituationAdviceTest, AMissionKeepsOutOfTheNewsTicker)
{
    auto mission = Mission("");
    ASSERT_NE(mission, nullptr);
    EXPECT_TRUE(mission->AsAdvice()->CheckFlags(cIVQMAdvice::kAdviceFlagAdvisorOnly));
    EXPECT_NE(mission->GetScriptTableRef(), cVQMAdvice::kNoFunction);
}

TEST(FormatDirectives, OnlyOneIntegerDirectiveIsFormatted)
{
    struct Case
    {
        const char* format;
        bool formatted;
    };
    // Flags, width and precision are allowed, and %% is plain text. A length such as l, a width
    // taken from an argument, another type or a second directive is refused, since a single
    // integer argument wouldn't match it. A lone % and an empty string have no directive at all.
    for (const Case test :
         {Case{"Rival %d", true}, Case{"%08X is 100%% ahead", true}, Case{"%-5.3u", true}, Case{"%s", false},
          Case{"%d %d", false}, Case{"%ld", false}, Case{"%*d", false}, Case{"%n", false},
          Case{"no directive", false}, Case{"%", false}, Case{"", false}})
        EXPECT_EQ(VQMFormatDirectives::HasOneIntegerDirective(test.format), test.formatted) << test.format;
}
