/*
 * Runs a flat list of configuration rules against machine facts and checks which of them take
 * effect and what they change. Nesting is expressed only by a depth number on each rule, so order
 * in the list matters as much as the conditions. The fixture owns the facts, properties and option
 * groups, and passes them to a new evaluator for each call, so results persist in the fixture
 * between calls. Some tests run whole lists and read the option groups afterwards, while others
 * ask about a single rule without applying it.
 */
#include "VQM000App/Renderer/cVQMConfigRuleEvaluator.h"
#include "VQM000App/Renderer/cVQMRenderProperties.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
// A rule that marks, when applied, its own option group with setting 1, so
// that the groups show which rules applied. One that must not apply asks
// for more memory than any machine has.
struct sEvaluatedRule
{
    // A rule belongs to the nearest rule before it that has a smaller depth, and is tried only if
    // that one applied.
    uint32 depth;
    // After a partial rule applies, its later siblings are still tried; after a whole one they are
    // skipped.
    bool partial;
    bool holds;
};

// The marker is both the rule's position in the list and the group it marks, so the marked groups
// read directly as the rules that applied.
cVQMConfigRule MarkingRule(const sEvaluatedRule& shape, int32 marker)
{
    cVQMConfigRule rule;
    rule.mDepth = shape.depth;
    rule.mbPartial = shape.partial;
    if (!shape.holds)
        rule.mAtLeast.push_back({kVQMConfigNumber_memory, 1 << 30});
    rule.mOptions.push_back({marker, 1});
    return rule;
}

class ConfigRuleEvaluation : public ::testing::Test
{
protected:
    // The reference taken here is given back in the destructor; the evaluator only borrows the
    // properties.
    ConfigRuleEvaluation() { mProperties->AddRef(); }
    ~ConfigRuleEvaluation() override { mProperties->Release(); }

    void Evaluate(const std::vector<cVQMConfigRule>& rules)
    {
        cVQMConfigRuleEvaluator(mFacts, *mProperties, mGroups).Evaluate(rules);
    }
    bool Applies(const cVQMConfigRule& rule)
    {
        return cVQMConfigRuleEvaluator(mFacts, *mProperties, mGroups).RuleApplies(rule);
    }
    // Groups that exist only because a higher one was set keep setting 0, and so are not counted
    // as marked.
    std::set<int32> MarkedGroups() const
    {
        std::set<int32> marked;
        for (size_t group = 0; group < mGroups.size(); ++group)
            if (mGroups[group].mAutoSetting == 1)
                marked.insert(int32(group));
        return marked;
    }

    cVQMConfigFacts mFacts;
    cVQMRenderProperties* mProperties = new cVQMRenderProperties;
    std::vector<cVQMOptionGroup> mGroups;
};

TEST_F(ConfigRuleEvaluation, TheFirstWholeRuleThatAppliesEndsItsSiblingsAfterItsNestedRules)
{
    // Take "back out of two levels". Rule 0 is partial and applies, then 1 and its nested 2 apply.
    // Rule 2 ends its siblings, so 3 is skipped, and rule 1 does the same to 4. Rule 5 is still
    // tried because 0 was partial, which gives 0, 1, 2 and 5.
    const struct
    {
        const char* what;
        std::vector<sEvaluatedRule> rules;
        std::set<int32> applied;
    } cases[] = {
        {"two top-level rules", {{0, false, true}, {0, false, true}}, {0}},
        {"a partial rule first", {{0, true, true}, {0, false, true}, {0, false, true}}, {0, 1}},
        {"nested rules of a rule that fails", {{0, false, false}, {1, false, true}, {0, false, true}}, {2}},
        {"nested rules of a partial rule that fails",
         {{0, true, false}, {1, false, true}, {2, false, true}, {0, false, true}},
         {3}},
        {"nested siblings", {{0, false, true}, {1, false, true}, {1, false, true}, {0, false, true}}, {0, 1}},
        {"a partial nested sibling",
         {{0, false, true}, {1, true, true}, {1, false, true}, {1, false, true}, {0, false, true}},
         {0, 1, 2}},
        {"a failing nested sibling", {{0, false, true}, {1, false, false}, {1, false, true}}, {0, 2}},
        {"back out of two levels",
         {{0, true, true},
          {1, false, true},
          {2, false, true},
          {2, false, true},
          {1, false, true},
          {0, false, true}},
         {0, 1, 2, 5}},
        {"no rules", {}, {}},
    };
    for (const auto& c : cases)
    {
        // Marks stay in the groups after an evaluation, so those of the previous case would be
        // counted again.
        mGroups.clear();
        std::vector<cVQMConfigRule> rules;
        for (const sEvaluatedRule& shape : c.rules)
            rules.push_back(MarkingRule(shape, int32(rules.size())));
        Evaluate(rules);
        EXPECT_EQ(MarkedGroups(), c.applied) << c.what;
    }
}

TEST_F(ConfigRuleEvaluation, APartialRuleThatForcesTheSoftwareDriverFailsLaterHardwareRules)
{
    mFacts.mFlags.set(kVQMConfigFlag_hardwareDriver);
    std::vector<cVQMConfigRule> rules(2);
    // Were this rule whole, the second would be skipped as its sibling, and the test would pass
    // without touching the driver flag.
    rules[0].mbPartial = true;
    rules[0].mProperties.mBools.push_back({int32(cIVQMRenderProperties::kForceSoftwareDriver), true});
    rules[1].mFlagMask.set(kVQMConfigFlag_hardwareDriver);
    // The mask says which flags are looked at and the values say what they must be; both are set
    // here to require the hardware driver.
    rules[1].mFlagValues.set(kVQMConfigFlag_hardwareDriver);
    rules[1].mOptions.push_back({0, 1});
    Evaluate(rules);
    EXPECT_TRUE(mProperties->BoolValue(cIVQMRenderProperties::kForceSoftwareDriver));
    // Setting the property clears the flag in the caller's own facts, which is what makes the
    // second rule fail.
    EXPECT_FALSE(mFacts.mFlags.test(kVQMConfigFlag_hardwareDriver));
    EXPECT_EQ(MarkedGroups(), std::set<int32>{});
}

TEST_F(ConfigRuleEvaluation, PropertiesAndRecommendedSettingsOfAppliedRulesAreSetInOrder)
{
    std::vector<cVQMConfigRule> rules(2);
    rules[0].mbPartial = true;
    rules[0].mProperties.mInts.push_back({int32(cIVQMRenderProperties::kShadowQuality), 0});
    // Setting group 2 first makes the list grow to three, with group 1 as an untouched gap. Group
    // 0 gets 3 here and 2 from the next rule, and the later value wins.
    rules[0].mOptions = {{2, 1}, {0, 3}};
    rules[1].mProperties.mInts.push_back({int32(cIVQMRenderProperties::kShadowQuality), 3});
    rules[1].mProperties.mFloats.push_back({int32(cIVQMRenderProperties::kOpaqueUIAlphaValue), 0.25f});
    rules[1].mOptions = {{0, 2}};
    Evaluate(rules);
    EXPECT_EQ(mProperties->IntValue(cIVQMRenderProperties::kShadowQuality), 3);
    EXPECT_EQ(mProperties->FloatValue(cIVQMRenderProperties::kOpaqueUIAlphaValue), 0.25f);
    ASSERT_EQ(mGroups.size(), 3u);
    EXPECT_EQ(mGroups[0].mAutoSetting, 2);
    EXPECT_EQ(mGroups[1].mAutoSetting, 0);
    EXPECT_EQ(mGroups[2].mAutoSetting, 1);
    // Growing the list creates bare groups: a recommended setting can be stored before a group has
    // any settings to choose from.
    EXPECT_TRUE(mGroups[2].mSettings.empty());
}

// Checks conditions one at a time, with values on both sides of the limits. Memory of 256
// satisfies "at least 256" and "at most 256", but not 257 or 255 respectively, so both limits are
// inclusive.
TEST_F(ConfigRuleEvaluation, EachKindOfTestHoldsForAllAndForAny)
{
    mFacts.mFlags.set(kVQMConfigFlag_DXT);
    mFacts.mNumbers[kVQMConfigNumber_memory] = 256.0f;
    mFacts.mStrings[kVQMConfigString_cardName] = "Mesa DRI RADEON R9";
    using tRule = cVQMConfigRule;
    const auto flag = [](tVQMConfigFlags which, bool value)
    {
        tRule rule;
        rule.mFlagMask.set(which);
        // With the mask bit set, a false value asks for the flag to be absent, which differs from
        // not testing it at all.
        rule.mFlagValues[which] = value;
        return rule;
    };
    const auto atLeast = [](int32 threshold)
    {
        tRule rule;
        rule.mAtLeast.push_back({kVQMConfigNumber_memory, threshold});
        return rule;
    };
    const auto atMost = [](int32 threshold)
    {
        tRule rule;
        rule.mAtMost.push_back({kVQMConfigNumber_memory, threshold});
        return rule;
    };
    // Patterns ignore case and must cover the whole name: "radeon*" fails because the name starts
    // with "Mesa", while "R?" matches the final "R9".
    const auto match = [](const char* pattern, bool wanted)
    {
        tRule rule;
        (wanted ? rule.mStringMatches : rule.mStringNonMatches)
            .push_back({kVQMConfigString_cardName, pattern});
        return rule;
    };
    const struct
    {
        const char* what;
        tRule rule;
        bool holds;
    } cases[] = {
        {"no tests", tRule{}, true},
        {"has DXT", flag(kVQMConfigFlag_DXT, true), true},
        {"hasNo DXT", flag(kVQMConfigFlag_DXT, false), false},
        {"hasNo MMX", flag(kVQMConfigFlag_MMX, false), true},
        {"has MMX", flag(kVQMConfigFlag_MMX, true), false},
        {"at least the value", atLeast(256), true},
        {"at least more", atLeast(257), false},
        {"at most the value", atMost(256), true},
        {"at most less", atMost(255), false},
        {"a lower-case word between stars", match("*radeon*", true), true},
        {"the whole name must match", match("radeon*", true), false},
        {"one character", match("Mesa DRI RADEON R?", true), true},
        {"not matching", match("*geforce*", false), true},
        {"not matching what matches", match("*Radeon*", false), false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Applies(c.rule), c.holds) << c.what;
        tRule any = c.rule;
        any.mbAny = true;
        // With one test, any is all; without tests any never holds.
        EXPECT_EQ(Applies(any), c.holds && std::string(c.what) != "no tests") << c.what << " (any)";
    }
}

// Starts with two tests that fail, a flag that is not set and 64 against at least 128, so neither
// mode holds. Adding "at most 100", which 64 meets, makes one of three hold: enough for any, not
// for all.
TEST_F(ConfigRuleEvaluation, AnyHoldsWhenOneTestOfSeveralHolds)
{
    mFacts.mNumbers[kVQMConfigNumber_memory] = 64.0f;
    cVQMConfigRule rule;
    rule.mFlagMask.set(kVQMConfigFlag_hardwareDriver);
    rule.mFlagValues.set(kVQMConfigFlag_hardwareDriver);
    rule.mAtLeast.push_back({kVQMConfigNumber_memory, 128});
    EXPECT_FALSE(Applies(rule));
    rule.mbAny = true;
    EXPECT_FALSE(Applies(rule));
    rule.mAtMost.push_back({kVQMConfigNumber_memory, 100});
    EXPECT_TRUE(Applies(rule));
    rule.mbAny = false;
    EXPECT_FALSE(Applies(rule));
}
} // namespace
