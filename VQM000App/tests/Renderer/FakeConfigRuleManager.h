/*
 * Stands in for the graphics rules in tests: settings handed in are listed in mApplied, and
 * recommendations come from a map the test fills. The configuration calls do nothing, and logging
 * to a file reports failure.
 */
#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/Renderer/cIVQMConfigRuleManager.h"

#include <map>
#include <utility>
#include <vector>

// Graphics rules that recommend given settings and keep the settings applied.
class cFakeConfigRuleManager : public cUncounted<cIVQMConfigRuleManager>
{
public:
    void Init(cIVQMRenderProperties*) override {}
    void SetOptionsFromConfiguration() override {}
    bool LogConfigurationToFile(const char*) override { return false; }
    void ApplyOptionGroupSetting(tVQMVideoOptionGroup group, tVQMVideoSetting setting) override
    {
        mApplied.emplace_back(group, setting);
    }
    int GetOptionGroupAutoSetting(tVQMVideoOptionGroup group) const override
    {
        // Searches with find because the method is const and must not add entries; a group the
        // test did not set yields 0.
        auto found = mAutoSettings.find(group);
        return found == mAutoSettings.end() ? 0 : found->second;
    }

    std::map<tVQMVideoOptionGroup, int> mAutoSettings;
    // Kept in call order with repeats, so applying a group twice leaves two entries.
    std::vector<std::pair<tVQMVideoOptionGroup, tVQMVideoSetting>> mApplied;
};
