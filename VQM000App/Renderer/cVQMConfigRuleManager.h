#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXUnknown.h"
#include "VQM000App/Renderer/cIVQMConfigRuleManager.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQM000App/Renderer/cVQMConfigFactSource.h"
#include "VQM000App/Renderer/cVQMConfigFacts.h"
#include "VQM000App/Renderer/cVQMConfigLog.h"
#include "VQM000App/Renderer/cVQMConfigRule.h"
#include "VQM000App/Renderer/cVQMOptionGroup.h"

#include <memory>
#include <vector>

// Decides the graphics settings for this machine: gathers its facts, reads
// the graphics rules of the data folder and the player's graphics options,
// evaluates the rules into the render properties and keeps the video option
// groups. Without readable rules a few fallback rules keep the game drawing.
class cVQMConfigRuleManager : public cIVQMConfigRuleManager, public cJXUnknown
{
public:
    static constexpr uint32 kCLSID = kClassID;
    static constexpr const char* kRulesFileName = "Graphics Rules.kgr";
    static constexpr const char* kOptionsFileName = "Graphics Options.kgr";
    static constexpr const char* kLogFileSuffix = "-config-log.txt";

    cVQMConfigRuleManager();
    ~cVQMConfigRuleManager() override;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return cJXUnknown::AddRef(); }
    uint32 Release() override { return cJXUnknown::Release(); }

    void Init(cIVQMRenderProperties* properties) override;
    void SetOptionsFromConfiguration() override;
    bool LogConfigurationToFile(const char* path) override;
    void ApplyOptionGroupSetting(tVQMVideoOptionGroup group, tVQMVideoSetting setting) override;
    int GetOptionGroupAutoSetting(tVQMVideoOptionGroup group) const override;

    // Before Init: where the machine's facts and the time come from.
    void SetFactSource(std::unique_ptr<cVQMConfigFactSource> source);
    const cVQMConfigFacts& Facts() const { return mFacts; }

private:
    // Without the application there are no folders to read from or log to.
    static bool DataFolder(cJXString& folder);
    static bool UserFolder(cJXString& folder);
    static cJXString InFolder(const cJXString& folder, const char* name);

    void GatherInformation();
    void SetDriverLines(const cJXString& driverInfo);
    bool ParseConfigFile();
    void SetFallbackRules();
    void ApplyRules();

    // The log's sections.
    void LogConfigInfo();
    void LogOptionGroups();
    void LogOptions();
    // Empty without a user folder.
    cJXString StartupLogPath() const;

    std::unique_ptr<cVQMConfigFactSource> mpFactSource;
    cJXAutoRefCount<cIVQMRenderProperties> mpRenderProperties;
    cVQMConfigFacts mFacts;
    std::vector<cVQMConfigRule> mRules;
    std::vector<cVQMOptionGroup> mOptionGroups;
    cVQMConfigLog mLog;
};

cIHBUnknown* ZADID_CreatecVQMConfigRuleManager();
uint32 ZADID_cVQMConfigRuleManagerCLSID();
