#pragma once
#include "VQM000App/Renderer/cVQMConfigFacts.h"
#include "VQM000App/Renderer/cVQMConfigRule.h"
#include "VQM000App/Renderer/cVQMOptionGroup.h"

#include <vector>

class cIVQMRenderProperties;

// Evaluates graphics rules in file order over the machine's facts. Among
// siblings the first rule that applies and is not partial ends the siblings
// after it, once its own nested rules are evaluated; the nested rules of a
// rule that does not apply are skipped.
class cVQMConfigRuleEvaluator
{
public:
    cVQMConfigRuleEvaluator(cVQMConfigFacts& facts, cIVQMRenderProperties& properties,
                            std::vector<cVQMOptionGroup>& groups);

    // Sets the render properties and the option groups' recommended settings
    // of every rule that applies.
    void Evaluate(const std::vector<cVQMConfigRule>& rules);
    bool RuleApplies(const cVQMConfigRule& rule) const;

private:
    void ApplyRule(const cVQMConfigRule& rule);
    bool AllTestsHold(const cVQMConfigRule& rule) const;
    bool AnyTestHolds(const cVQMConfigRule& rule) const;
    bool Matches(const cVQMConfigRule::cStringTest& test) const;
    float Number(const cVQMConfigRule::cNumberTest& test) const { return mFacts.mNumbers[test.mNumber]; }

    cVQMConfigFacts& mFacts;
    cIVQMRenderProperties& mProperties;
    std::vector<cVQMOptionGroup>& mGroups;
};
