/*
 * Checks how the script tables "attractor" and "generator" become controller templates. A test
 * passes Lua source to Import, which defines the tables and runs both importers on one store, then
 * looks a template up by name and compares its fields. Many scripts put well-formed entries beside
 * malformed ones, so the expected values also fix the defaults and what is skipped. The store
 * lives as long as the test, which lets a second Import show how existing templates are updated.
 */
#include "VQMAutomata/Controllers/cVQMAutomataController.h"
#include "VQMAutomata/Controllers/tAttractorTemplate.h"
#include "VQMAutomata/Controllers/tGeneratorTemplate.h"
#include "VQMAutomata/Scripts/cVQMControllerTemplateStore.h"
#include "VQMAutomata/Scripts/cVQMOccupantGroupStore.h"
#include "VQMAutomata/tests/Scripts/ScriptTablesFixture.h"

#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace
{
using tCurvePoints = std::vector<std::pair<float, float>>;

// Turns the curve into plain pairs, which compare with == and which gtest can print. The curve's
// value is in the point's z, not in a y.
tCurvePoints PointsOf(const cVQMResponseCurve& curve)
{
    std::vector<VQMPoint<float>> points;
    curve.GetResponseCurveData(points);
    tCurvePoints pairs;
    for (const VQMPoint<float>& point : points)
        pairs.emplace_back(point.x, point.z);
    return pairs;
}

template <class tTexts> std::vector<std::string> TextsOf(const tTexts& texts)
{
    std::vector<std::string> plain;
    for (const cJXString& text : texts)
        plain.emplace_back(text.ToChar());
    return plain;
}

// The scripts' "attractor" and "generator" tables imported in the order the
// script system runs the steps.
class ControllerTemplateImport : public cScriptTablesFixture
{
protected:
    // Attractors come before generators, and this order decides who gets a name that both tables
    // use. A script may define just one of the tables. The stack check catches an importer that
    // leaves a value behind, whatever the test itself is about.
    void Import(const char* script)
    {
        Define(script);
        mStore.ImportAttractorTemplates(Lua());
        mStore.ImportGeneratorTemplates(Lua());
        EXPECT_EQ(Lua()->GetTop(), 0);
    }

    // The store hands out the base type, and controllerType tells which derived type is behind it.
    // Comparing the tag makes a template of the other kind fail the test under its own name.
    const tAttractorTemplate& Attractor(const char* name)
    {
        const tControllerTemplate* found = mStore.GetControllerTemplate(cJXString(name));
        EXPECT_NE(found, nullptr) << name;
        EXPECT_EQ(found->controllerType, cVQMAutomataController::kAttractorType);
        return static_cast<const tAttractorTemplate&>(*found);
    }

    const tGeneratorTemplate& Generator(const char* name)
    {
        const tControllerTemplate* found = mStore.GetControllerTemplate(cJXString(name));
        EXPECT_NE(found, nullptr) << name;
        EXPECT_EQ(found->controllerType, cVQMAutomataController::kGeneratorType);
        return static_cast<const tGeneratorTemplate&>(*found);
    }

    cVQMControllerTemplateStore mStore;
};

// The values stand at even steps from 0 to the radius, so three values over 50 lie at 0, 25 and
// 50. A single value, as a number or a list of one, fills both ends and gives a flat curve. A
// missing key, an empty list or a text gives the default fall from 100 to 0.
TEST_F(ControllerTemplateImport, StrengthCurveSpreadsItsValuesOverTheRadius)
{
    Import(R"(attractor = {
        falling = {radius = 50},
        listed = {radius = 50, strength = {100, 60, 0}},
        flat = {radius = 50, strength = 40},
        single = {radius = 50, strength = {40}},
        empty = {radius = 50, strength = {}},
        wrong = {radius = 50, strength = "strong"},
    })");
    const struct
    {
        const char* name;
        tCurvePoints points;
    } kCases[] = {
        {"falling", {{0, 100}, {50, 0}}}, {"listed", {{0, 100}, {25, 60}, {50, 0}}},
        {"flat", {{0, 40}, {50, 40}}},    {"single", {{0, 40}, {50, 40}}},
        {"empty", {{0, 100}, {50, 0}}},   {"wrong", {{0, 100}, {50, 0}}},
    };
    for (const auto& each : kCases)
        EXPECT_EQ(PointsOf(Attractor(each.name).strength), each.points) << each.name;
}

// A key of the wrong type counts as absent, so "wrong" ends with the same radius, amount, priority
// and rate as an entry without those keys.
TEST_F(ControllerTemplateImport, GeneratorKeysAndTheirDefaults)
{
    Import(R"(generator = {
        bare = {},
        busy = {count = 3, population_pct = 20, priority = 300, radius = {5, 20}, group_count = {2.6},
                rate = 2, rate_scale = 1, event = 7, random_chance = 0.5, lifetime_count = 9, max_count = 4},
        ring = {radius = {5}, occupancy_pct = 30, priority = 12, group_count = 2},
        solid = {radius = 8, count = 6, priority = -3, group_count = {1, 4}},
        wrong = {radius = true, count = "many", priority = {}, rate = "fast"},
    })");
    const tGeneratorTemplate& bare = Generator("bare");
    EXPECT_EQ(bare.priority, 25);
    EXPECT_EQ(std::make_pair(bare.amountValue, bare.amountMode), std::make_pair(0.0f, 0));
    EXPECT_EQ(std::make_pair(bare.groupSizeMin, bare.groupSizeMax), std::make_pair(1, 1));
    EXPECT_EQ(std::make_pair(bare.radius, bare.maxRadius), std::make_pair(0.0f, 0.0f));
    EXPECT_EQ(bare.randomChance, 1.0f);

    const tGeneratorTemplate& busy = Generator("busy");
    // The mode tells which key gave the amount: 0 for count, 1 for occupancy_pct, 2 for
    // population_pct. This entry has both count = 3 and population_pct = 20, and the percentage
    // wins.
    EXPECT_EQ(std::make_pair(busy.amountValue, busy.amountMode), std::make_pair(20.0f, 2));
    // Priorities are held within 0 to 255: 300 becomes 255 here and -3 becomes 0 in "solid". A
    // missing one is 25.
    EXPECT_EQ(busy.priority, 255);
    EXPECT_EQ(std::make_pair(busy.radius, busy.maxRadius), std::make_pair(5.0f, 20.0f));
    // A list of one sets both ends of the range, and group sizes are rounded, not cut off: 2.6
    // gives 3 to 3.
    EXPECT_EQ(std::make_pair(busy.groupSizeMin, busy.groupSizeMax), std::make_pair(3, 3));
    EXPECT_EQ(busy.rate, 2.0f);
    EXPECT_EQ(busy.rateScale, 1u);
    EXPECT_EQ(busy.event, 7u);
    EXPECT_EQ(busy.randomChance, 0.5f);
    EXPECT_EQ(busy.lifetimeCount, 9u);
    EXPECT_EQ(busy.maxCount, 4u);

    const tGeneratorTemplate& ring = Generator("ring");
    // One radius, whether written {5} or 8, serves as inner and outer radius alike. Two values are
    // needed for them to differ.
    EXPECT_EQ(std::make_pair(ring.radius, ring.maxRadius), std::make_pair(5.0f, 5.0f));
    EXPECT_EQ(std::make_pair(ring.amountValue, ring.amountMode), std::make_pair(30.0f, 1));
    EXPECT_EQ(ring.priority, 12);
    EXPECT_EQ(std::make_pair(ring.groupSizeMin, ring.groupSizeMax), std::make_pair(2, 2));

    const tGeneratorTemplate& solid = Generator("solid");
    EXPECT_EQ(std::make_pair(solid.radius, solid.maxRadius), std::make_pair(8.0f, 8.0f));
    EXPECT_EQ(std::make_pair(solid.amountValue, solid.amountMode), std::make_pair(6.0f, 0));
    EXPECT_EQ(solid.priority, 0);
    EXPECT_EQ(std::make_pair(solid.groupSizeMin, solid.groupSizeMax), std::make_pair(1, 4));

    const tGeneratorTemplate& wrong = Generator("wrong");
    EXPECT_EQ(std::make_pair(wrong.radius, wrong.maxRadius), std::make_pair(0.0f, 0.0f));
    EXPECT_EQ(std::make_pair(wrong.amountValue, wrong.amountMode), std::make_pair(0.0f, 0));
    EXPECT_EQ(wrong.priority, 25);
    EXPECT_EQ(wrong.rate, 0.0f);
}

// Calendar numbers become bits of a 32-bit mask: {0, 6} gives 1 + 0x40 = 0x41, and 33 wraps round
// to bit 1, which is 0x2. An empty list leaves no bit set, while a missing key or a text sets them
// all. Hours come out sorted, since Lua promises no order for the keys of a table. An empty
// time_of_day gives a curve without points, but a missing one gives a flat 1 from hour 0 to 24.
TEST_F(ControllerTemplateImport, ScheduleFromCalendarAndTimeOfDay)
{
    Import(R"(attractor = {
        weekdays = {calendar = {0, 6}, time_of_day = {[18] = 2, [6] = 0.5}},
        wrapped = {calendar = {33}, time_of_day = {}},
        never = {calendar = {}},
        always = {calendar = "sometimes", time_of_day = {[3] = "x", morning = 2, [9] = 4}},
        bare = {},
    })");
    const struct
    {
        const char* name;
        uint32 calendar;
        tCurvePoints timeOfDay;
    } kCases[] = {
        {"weekdays", 0x41, {{6, 0.5f}, {18, 2}}}, {"wrapped", 0x2, {}},
        {"never", 0, {{0, 1}, {24, 1}}},          {"always", 0xFFFFFFFF, {{9, 4}}},
        {"bare", 0xFFFFFFFF, {{0, 1}, {24, 1}}},
    };
    for (const auto& each : kCases)
    {
        EXPECT_EQ(Attractor(each.name).calendar, each.calendar) << each.name;
        EXPECT_EQ(PointsOf(Attractor(each.name).timeOfDay), each.timeOfDay) << each.name;
    }
}

// Smaller radii come first, and within one radius the higher priority leads, so state 4 with
// priority 7 precedes state 2 with priority 2. An entry without a radius gets the largest float
// and therefore sorts last. The text in the list is dropped without ending the import.
TEST_F(ControllerTemplateImport, BehavioursSortByRadiusThenHighestPriority)
{
    Import(R"(attractor = {park = {behavior = {
        {state = 1, radius = 50, priority = 1},
        {state = 2, radius = 10, priority = 2},
        {state = 3},
        "not a behaviour",
        {state = 4, radius = 10, priority = 7},
    }}})");
    // The state number serves as a label that shows where each entry went.
    std::vector<std::pair<uint32, float>> order;
    for (const tBehaviorTemplate& behavior : Attractor("park").behaviors)
        order.emplace_back(behavior.state, behavior.radius);
    const std::vector<std::pair<uint32, float>> kExpected = {
        {4, 10.0f}, {2, 10.0f}, {1, 50.0f}, {3, std::numeric_limits<float>::max()}};
    EXPECT_EQ(order, kExpected);
}

// The three radii 1, 2 and 3 keep the sorted behaviours in the order they are written, so the
// indices below match the script.
TEST_F(ControllerTemplateImport, BehaviourKeysAndTheRandomWalkOverridingSpeed)
{
    Import(R"(attractor = {park = {behavior = {
        {radius = 1, kph = {20, 40}, acceleration = 2, kph_multiply = 1.5, anims = "wave", sfx = {"1a", 16},
         final = true, ignore_roads = 1, timeout = 3, percentage = 0.25,
         random_walk = {kph = 10, delay = {2, 4}, turn = 0.3, strength = {6}, deceleration = 1}},
        {radius = 2, kph = {20.6}, acceleration = 2, anims = {"sit", true, "eat"}, sfx = "ff",
         random_walk = {turn = {0.4, 0.6}}},
        {radius = 3, acceleration = 2},
    }}})");
    const std::vector<tBehaviorTemplate>& behaviors = Attractor("park").behaviors;
    ASSERT_EQ(behaviors.size(), 3u);

    const tBehaviorTemplate& walker = behaviors[0];
    // The kph of random_walk replaces the outer range 20 to 40, and the mere presence of
    // random_walk sets the acceleration of 2 to zero.
    EXPECT_EQ(std::make_pair(walker.kph.min, walker.kph.max), std::make_pair(10, 10));
    EXPECT_EQ(walker.acceleration, 0.0f);
    EXPECT_EQ(std::make_pair(walker.kphMultiply.min, walker.kphMultiply.max), std::make_pair(1.5f, 1.5f));
    EXPECT_EQ(TextsOf(walker.anims), std::vector<std::string>{"wave"});
    // Sound IDs are hexadecimal even when written as numbers: the digits of 16 are read as 0x16,
    // not as sixteen.
    EXPECT_EQ(walker.sfx, (std::vector<uint32>{0x1a, 0x16}));
    EXPECT_TRUE(walker.final);
    // Only a real boolean turns this on. The script's 1 is a number and leaves it false.
    EXPECT_FALSE(walker.ignoreRoads);
    EXPECT_EQ(walker.timeout, 3.0f);
    EXPECT_EQ(walker.percentage, 0.25f);
    EXPECT_EQ(std::make_pair(walker.walkDelay.min, walker.walkDelay.max), std::make_pair(2.0f, 4.0f));
    // A single number sets the spread and makes the base 0, whereas strength = {6} fills both of
    // its ends.
    EXPECT_EQ(std::make_pair(walker.turn.spread, walker.turn.base), std::make_pair(0.3f, 0.0f));
    EXPECT_EQ(std::make_pair(walker.strength.min, walker.strength.max), std::make_pair(6.0f, 6.0f));
    EXPECT_EQ(walker.deceleration, 1.0f);

    const tBehaviorTemplate& sitter = behaviors[1];
    // This random_walk has no kph, so the outer value stays, rounded from 20.6 to 21. The
    // acceleration is dropped all the same.
    EXPECT_EQ(std::make_pair(sitter.kph.min, sitter.kph.max), std::make_pair(21, 21));
    EXPECT_EQ(sitter.acceleration, 0.0f);
    EXPECT_EQ(TextsOf(sitter.anims), (std::vector<std::string>{"sit", "eat"}));
    // A behaviour's sounds must be a list. The lone text "ff" gives none, though a lone text is
    // accepted for anims.
    EXPECT_TRUE(sitter.sfx.empty());
    EXPECT_EQ(std::make_pair(sitter.turn.spread, sitter.turn.base), std::make_pair(0.4f, 0.6f));
    EXPECT_EQ(sitter.deceleration, 0.0f);

    const tBehaviorTemplate& plain = behaviors[2];
    EXPECT_EQ(plain.acceleration, 2.0f);
    EXPECT_EQ(plain.priority, 0);
    // Without a kph key both ends are -1, which keeps a missing speed apart from a speed of 0.
    EXPECT_EQ(std::make_pair(plain.kph.min, plain.kph.max), std::make_pair(-1, -1));
    EXPECT_EQ(std::make_pair(plain.turn.spread, plain.turn.base), std::make_pair(0.1f, 0.2f));
    // Without random_walk the deceleration is 0.5. With a random_walk that omits the key it is 0,
    // as for the entry above.
    EXPECT_EQ(plain.deceleration, 0.5f);
}

// Trigger and sound lists read their entries as hexadecimal IDs, so the number 10 becomes 0x10. A
// lone text such as "b1" makes a list of one for deactivate_trigger. Entries of an unusable type,
// like false or a table, are left out and the rest is kept.
TEST_F(ControllerTemplateImport, SharedListsFlagsAndNumbers)
{
    Import(R"(generator = {fair = {
        effect_trigger = {"a0", 10}, deactivate_trigger = "b1", sfx = {"c2", false},
        ignore_states = {3, "4", {}}, lifetime = 60, delay = "soon", exclusive_radius = 12,
        transient = true, follow_roads = 1, ground_only = true, ignore_lot = "yes",
        automata = {"vehicle", 7, true},
    }})");
    const tGeneratorTemplate& fair = Generator("fair");
    EXPECT_EQ(fair.effectTriggers, (std::vector<uint32>{0xa0, 0x10}));
    EXPECT_EQ(fair.deactivateTriggers, std::vector<uint32>{0xb1});
    EXPECT_EQ(fair.sfx, std::vector<uint32>{0xc2});
    EXPECT_EQ(fair.ignoreStates, (std::vector<uint32>{3, 4}));
    EXPECT_EQ(fair.lifetime, 60.0f);
    EXPECT_EQ(fair.delay, 0.0f);
    EXPECT_EQ(fair.exclusiveRadius, 12.0f);
    // The whole mask, 0x100A, is compared, so a bit set beyond the expected three fails the test
    // too.
    EXPECT_EQ(fair.flags, 0x2u | 0x8u | 0x1000u);
    // The number 7 is accepted as the name "7", but the boolean is dropped.
    EXPECT_EQ(TextsOf(fair.automataGroupNames), (std::vector<std::string>{"vehicle", "7"}));
}

// Names are shared by both kinds. The generator "fountain" arrives after the attractor of that
// name and is refused, so the radius stays 30 instead of becoming 70.
TEST_F(ControllerTemplateImport, ANameOfTheOtherKindKeepsTheFirstTemplate)
{
    Import(R"(
        attractor = {fountain = {radius = 30}, park = {radius = 10, sfx = {"c2"}}}
        generator = {fountain = {radius = 70, count = 2}}
    )");
    EXPECT_EQ(Attractor("fountain").radius, 30.0f);

    // A second run of the scripts updates the templates of the same kind.
    // Sounds of another type keep those the template had.
    Import("attractor = {park = {radius = 15, sfx = true}}");
    EXPECT_EQ(Attractor("park").radius, 15.0f);
    EXPECT_EQ(Attractor("park").sfx, std::vector<uint32>{0xc2});
    // The entries are "fountain" and "park": neither the refused generator nor the second run
    // added one.
    EXPECT_EQ(mStore.GetControllerTemplateMap().size(), 2u);
    EXPECT_EQ(mStore.CreateControllerTemplate(cJXString("park"), cVQMAutomataController::kGeneratorType),
              nullptr);
    // An unknown type yields no template and leaves no empty entry under the name, as the next
    // lookup confirms.
    EXPECT_EQ(mStore.CreateControllerTemplate(cJXString("kiosk"), 0x12345678), nullptr);
    EXPECT_EQ(mStore.GetControllerTemplate(cJXString("kiosk")), nullptr);
}

// "vehicle" is created as an automata group and "tourist" as a plain occupant group, so the lookup
// finds the first but not the second. "nothing" exists in neither form.
TEST_F(ControllerTemplateImport, LinkingKeepsOnlyAutomataGroupNames)
{
    cVQMOccupantGroupStore groups;
    groups.CreateOccupantGroup(cJXString("vehicle"), 0x4002, true);
    groups.CreateOccupantGroup(cJXString("tourist"), 0x5000, false);
    Import(R"(
        attractor = {park = {automata = {"vehicle", "nothing", "tourist"}}}
        generator = {depot = {automata = {"vehicle"}}}
    )");
    // The callback reports failure through its result, and the linker then leaves the name out
    // instead of storing the ID 0.
    mStore.LinkControllerTemplates(
        [&](const cJXString& name, uint32& groupID)
        {
            const cVQMOccupantGroupTemplate* group = groups.GetAutomataGroup(name);
            groupID = group ? group->GetGroupID() : 0;
            return group != nullptr;
        });
    EXPECT_EQ(Attractor("park").automataGroups, std::vector<uint32>{0x4002});
    // The names are used up by linking, including those that found no group.
    EXPECT_TRUE(Attractor("park").automataGroupNames.empty());
    EXPECT_EQ(Generator("depot").automataGroups, std::vector<uint32>{0x4002});
}
} // namespace
