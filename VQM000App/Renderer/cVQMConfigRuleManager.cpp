/*
 * Drives the graphics configuration in two stages. Init keeps the render properties, gathers the
 * facts and loads the rules; SetOptionsFromConfiguration then evaluates those rules into the
 * properties and option groups, and does nothing before a successful Init. The log is open only
 * within a single call, and log lines sent outside it are dropped, so the rules are applied the
 * same way with or without a log.
 */
#include "VQM000App/Renderer/cVQMConfigRuleManager.h"

#include "VQM000App/App/VQMAppSwitches.h"
#include "VQM000App/Renderer/cVQMConfigRuleEvaluator.h"

#include <cstring>

namespace
{
// The rules that keep the game drawing when the rules file cannot be read.
struct sFallbackRule
{
    const char* name;
    uint32 depth;
    bool softwareOnly;
    // 0 adds no test of the texture stages.
    int32 atLeastTextureStages;
    // The nested rule leaves the decorations as its parent set them.
    bool setsDecorations;
    // Read only when setsDecorations is true.
    bool decorations;
    bool secondStage;
};
// Order matters: the hardware rule has no test and relies on the software rule to end the siblings
// when there is no hardware driver. With a hardware driver and 4 texture stages, the first rule
// fails, the second applies, and the nested third turns UseSecondStage on again.
constexpr sFallbackRule kFallbackRules[] = {
    {"standard software", 0, true, 0, true, false, false},
    {"standard hardware", 0, false, 0, true, true, false},
    {"two stages", 1, false, 2, false, false, true},
};
constexpr const char* kDecorationProperties[] = {"RenderCloudsAndFog", "RenderShadows", "RenderDecals"};

void AddBool(cIVQMRenderProperties& properties, cVQMPropertySet& set, const char* name, bool value)
{
    set.mBools.push_back({int32(properties.BoolPropertyIDFromName(name)), value});
}

cVQMConfigRule MakeFallbackRule(const sFallbackRule& fallback, cIVQMRenderProperties& properties)
{
    cVQMConfigRule rule;
    rule.mName = fallback.name;
    rule.mDepth = fallback.depth;
    // Only the mask bit is set; the value bit stays false, so the rule demands that the hardware
    // driver flag be off.
    if (fallback.softwareOnly)
        rule.mFlagMask.set(kVQMConfigFlag_hardwareDriver);
    if (fallback.atLeastTextureStages > 0)
        rule.mAtLeast.push_back({kVQMConfigNumber_textureStages, fallback.atLeastTextureStages});
    if (fallback.setsDecorations)
        for (const char* name : kDecorationProperties)
            AddBool(properties, rule.mProperties, name, fallback.decorations);
    AddBool(properties, rule.mProperties, "UseSecondStage", fallback.secondStage);
    return rule;
}

bool LogSwitchedOff()
{
    cJXString value;
    // Logging stays on unless the switch value is exactly "off".
    return VQMLoweredSwitchValue({"writeLog"}, value) && std::strcmp(value.ToChar(), "off") == 0;
}
} // namespace

cVQMConfigRuleManager::cVQMConfigRuleManager() : mpFactSource(std::make_unique<cVQMConfigFactSource>()) {}

cVQMConfigRuleManager::~cVQMConfigRuleManager() = default;

bool cVQMConfigRuleManager::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIVQMConfigRuleManager::kIID || !out)
        return cJXUnknown::QueryInterface(iid, out);
    *out = static_cast<cIVQMConfigRuleManager*>(this);
    AddRef();
    return true;
}

void cVQMConfigRuleManager::SetFactSource(std::unique_ptr<cVQMConfigFactSource> source)
{
    // The source must not be null: GatherInformation calls through it without a check.
    mpFactSource = std::move(source);
}

void cVQMConfigRuleManager::Init(cIVQMRenderProperties* properties)
{
    mpRenderProperties = properties;
    if (!mpRenderProperties)
        return;
    // Runs after the properties are stored, because the hardware driver flag depends on whether
    // they force software.
    GatherInformation();
    if (!ParseConfigFile())
        SetFallbackRules();
}

void cVQMConfigRuleManager::SetOptionsFromConfiguration()
{
    if (!mpRenderProperties)
        return;
    if (LogSwitchedOff())
    {
        ApplyRules();
        return;
    }
    const cJXString path = StartupLogPath();
    if (path.Strlen() > 0)
        mLog.Open(path);
    // Facts are logged before the rules run, since a rule may clear the hardware driver flag; the
    // options are logged afterwards, when the recommended settings are known.
    LogConfigInfo();
    ApplyRules();
    LogOptions();
    mLog.Close();
}

bool cVQMConfigRuleManager::LogConfigurationToFile(const char* path)
{
    // The facts are refreshed even if the path is null or the file cannot be opened.
    GatherInformation();
    if (!path || !mLog.Open(cJXString(path)))
        return false;
    LogConfigInfo();
    mLog.Close();
    return true;
}

void cVQMConfigRuleManager::ApplyOptionGroupSetting(tVQMVideoOptionGroup group, tVQMVideoSetting setting)
{
    if (!mpRenderProperties || group >= mOptionGroups.size())
        return;
    const std::vector<cVQMPropertySet>& settings = mOptionGroups[group].mSettings;
    if (setting < settings.size())
        settings[setting].Apply(mpRenderProperties);
}

int cVQMConfigRuleManager::GetOptionGroupAutoSetting(tVQMVideoOptionGroup group) const
{
    return group < mOptionGroups.size() ? mOptionGroups[group].mAutoSetting : 0;
}

void cVQMConfigRuleManager::SetFallbackRules()
{
    mLog.Line("%s", "Using fallback rules.\n");
    // Drops whatever a failed parse left behind, so that the fallback rules stand alone.
    mRules.clear();
    for (const sFallbackRule& fallback : kFallbackRules)
        mRules.push_back(MakeFallbackRule(fallback, *mpRenderProperties));
}

void cVQMConfigRuleManager::ApplyRules()
{
    mLog.Heading("Rules", "-----");
    cVQMConfigRuleEvaluator(mFacts, *mpRenderProperties, mOptionGroups).Evaluate(mRules);
    mLog.EmptyLine();
}

cIHBUnknown* ZADID_CreatecVQMConfigRuleManager()
{
    return static_cast<cIVQMConfigRuleManager*>(new cVQMConfigRuleManager);
}

uint32 ZADID_cVQMConfigRuleManagerCLSID()
{
    return cVQMConfigRuleManager::kCLSID;
}
