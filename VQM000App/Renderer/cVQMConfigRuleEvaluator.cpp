/*
 * Walks the flat rule list from front to back and uses only the depths to find where nested rules
 * and siblings end. A rule that applies writes its properties and option settings at once, so a
 * later rule can overwrite them. The facts can change during the walk too: once software drawing
 * is forced, the tests of the following rules see no hardware driver.
 */
#include "VQM000App/Renderer/cVQMConfigRuleEvaluator.h"

#include "HBFrame/Jaxell/Files/JXPath.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"

#include <algorithm>

namespace
{
using tRules = std::vector<cVQMConfigRule>;

// The first rule from position on that is shallower than depth.
size_t FirstShallowerThan(const tRules& rules, size_t position, uint32 depth)
{
    // For depth 0 this runs to the end of the list, as no unsigned depth is below 0.
    while (position < rules.size() && rules[position].mDepth >= depth)
        ++position;
    return position;
}

// The first rule after position that is no deeper than the rule at position.
size_t NextSibling(const tRules& rules, size_t position)
{
    const uint32 depth = rules[position].mDepth;
    ++position;
    while (position < rules.size() && rules[position].mDepth > depth)
        ++position;
    return position;
}

template <class tTests, class tPredicate> bool AnyOf(const tTests& tests, tPredicate predicate)
{
    return std::any_of(tests.begin(), tests.end(), predicate);
}
} // namespace

// Keeps references only: facts, properties and groups must outlive the evaluator, and Evaluate
// changes all three.
cVQMConfigRuleEvaluator::cVQMConfigRuleEvaluator(cVQMConfigFacts& facts, cIVQMRenderProperties& properties,
                                                 std::vector<cVQMOptionGroup>& groups)
    : mFacts(facts), mProperties(properties), mGroups(groups)
{
}

void cVQMConfigRuleEvaluator::Evaluate(const tRules& rules)
{
    // The depths of the rules that applied and are not partial, whose
    // siblings are still being evaluated.
    std::vector<uint32> closing;
    size_t position = 0;
    while (position < rules.size())
    {
        const cVQMConfigRule& rule = rules[position];
        if (!closing.empty() && rule.mDepth <= closing.back())
        {
            // Depths in closing strictly increase, because a rule gets past this block only when
            // it is deeper than the last entry. A shallower rule just pops and is looked at again:
            // with {0, 1} and a rule of depth 0, the first round drops 1, the second drops 0 and
            // skips the remaining siblings.
            const uint32 depth = closing.back();
            closing.pop_back();
            if (rule.mDepth == depth)
                position = FirstShallowerThan(rules, position, depth);
            continue;
        }
        if (!RuleApplies(rule))
        {
            position = NextSibling(rules, position);
            continue;
        }
        ApplyRule(rule);
        if (!rule.mbPartial)
            closing.push_back(rule.mDepth);
        // The next rule may be nested in this one, so the walk steps by one and leaves the
        // skipping of siblings to the check above.
        ++position;
    }
}

void cVQMConfigRuleEvaluator::ApplyRule(const cVQMConfigRule& rule)
{
    rule.mProperties.Apply(&mProperties);
    for (const cVQMConfigRule::cOptionSetting& option : rule.mOptions)
    {
        const size_t group = size_t(uint32(option.mGroup));
        // Groups appear on demand: naming group 5 while the list is empty creates groups 0 to 5.
        if (mGroups.size() <= group)
            mGroups.resize(group + 1);
        mGroups[group].mAutoSetting = option.mSetting;
    }
    // Later rules see the software driver that this one forced.
    if (mProperties.BoolValue(cIVQMRenderProperties::kForceSoftwareDriver))
        mFacts.mFlags.reset(kVQMConfigFlag_hardwareDriver);
}

bool cVQMConfigRuleEvaluator::RuleApplies(const cVQMConfigRule& rule) const
{
    return rule.mbAny ? AnyTestHolds(rule) : AllTestsHold(rule);
}

bool cVQMConfigRuleEvaluator::Matches(const cVQMConfigRule::cStringTest& test) const
{
    return WildcardMatch(mFacts.mStrings[test.mString], test.mPattern, false);
}

bool cVQMConfigRuleEvaluator::AllTestsHold(const cVQMConfigRule& rule) const
{
    // A bit survives the XOR when a masked flag differs from its required value. Value bits must
    // lie inside the mask, or the rule could never hold. A rule without tests passes every check
    // here and applies.
    if (((rule.mFlagMask & mFacts.mFlags) ^ rule.mFlagValues).any())
        return false;
    // A number equal to the threshold passes: 2 texture stages satisfy "at least 2".
    if (AnyOf(rule.mAtLeast, [this](const auto& test) { return float(test.mThreshold) > Number(test); }))
        return false;
    if (AnyOf(rule.mAtMost, [this](const auto& test) { return Number(test) > float(test.mThreshold); }))
        return false;
    if (AnyOf(rule.mStringMatches, [this](const auto& test) { return !Matches(test); }))
        return false;
    return !AnyOf(rule.mStringNonMatches, [this](const auto& test) { return Matches(test); });
}

bool cVQMConfigRuleEvaluator::AnyTestHolds(const cVQMConfigRule& rule) const
{
    // Inverting the facts turns the test round: a masked bit now survives when the flag equals its
    // required value, whether that is true or false. A rule without tests never applies here,
    // unlike in AllTestsHold.
    return (((~mFacts.mFlags) & rule.mFlagMask) ^ rule.mFlagValues).any() ||
           AnyOf(rule.mAtLeast,
                 [this](const auto& test) { return Number(test) >= float(test.mThreshold); }) ||
           AnyOf(rule.mAtMost, [this](const auto& test) { return Number(test) <= float(test.mThreshold); }) ||
           AnyOf(rule.mStringMatches, [this](const auto& test) { return Matches(test); }) ||
           AnyOf(rule.mStringNonMatches, [this](const auto& test) { return !Matches(test); });
}
