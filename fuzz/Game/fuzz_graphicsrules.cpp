// Arbitrary text as the graphics rules file and, after the first form feed,
// as the graphics options file, both read in one pass by the rule parser; then
// the rules evaluated over fixed facts of a hardware machine and every setting
// of every option group applied. Inputs holding a path separator are passed
// over, so includes reach only the two files. What a parse keeps must stay in
// the bounds its readers rely on.
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/Renderer/cVQMConfigRuleEvaluator.h"
#include "VQM000App/Renderer/cVQMRenderProperties.h"
#include "VQM000App/Renderer/cVQMRuleParser.h"
#include "VQMRes/Parser/cFileParser.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzInsideFolder.h"
#include "fuzz/cFuzzTempFolder.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

namespace fuzz_graphicsrules
{
namespace
{
constexpr char kRulesName[] = "Graphics Rules.kgr";
constexpr char kOptionsName[] = "Graphics Options.kgr";
constexpr uint32 kVendorID = 0x10de;
constexpr uint32 kDeviceID = 0x0040;

// The rules language under tighter bounds: a file that reaches them only
// makes an input slow, never reaches new code.
class cFuzzRuleParser : public cVQMRuleParser
{
public:
    explicit cFuzzRuleParser(cIVQMRenderProperties* properties) : cVQMRuleParser(properties)
    {
        SetParseLimits({20000, 4 * 1024 * 1024});
    }
};

cVQMConfigFacts HardwareMachine()
{
    cVQMConfigFacts facts;
    facts.mFlags.set(kVQMConfigFlag_hardwareDriver).set(kVQMConfigFlag_DXT).set(kVQMConfigFlag_FPU);
    facts.mStrings[kVQMConfigString_buildType] = "Release";
    facts.mStrings[kVQMConfigString_cardName] = "Quellmark Test Card 3000";
    facts.mStrings[kVQMConfigString_cardVersion] = "Vendor: 10de, Device: 0040, Revision: 1";
    facts.mStrings[kVQMConfigString_computerName] = "fuzz host";
    facts.mNumbers[kVQMConfigNumber_cpuSpeed] = 2400.0f;
    facts.mNumbers[kVQMConfigNumber_memory] = 4096.0f;
    facts.mNumbers[kVQMConfigNumber_screenWidth] = 1280.0f;
    facts.mNumbers[kVQMConfigNumber_screenHeight] = 1024.0f;
    facts.mNumbers[kVQMConfigNumber_screenBPP] = 32.0f;
    facts.mNumbers[kVQMConfigNumber_videoMemory] = 256.0f;
    facts.mNumbers[kVQMConfigNumber_textureStages] = 2.0f;
    return facts;
}

// Every entry names a property of its table.
void RequireInTables(const cVQMPropertySet& set, const cIVQMRenderProperties& properties)
{
    for (const auto& entry : set.mBools)
        FuzzRequire(entry.mIndex >= 0 && uint32(entry.mIndex) < properties.NumBoolProperties());
    for (const auto& entry : set.mInts)
        FuzzRequire(entry.mIndex >= 0 && uint32(entry.mIndex) < properties.NumIntProperties());
    for (const auto& entry : set.mFloats)
        FuzzRequire(entry.mIndex >= 0 && uint32(entry.mIndex) < properties.NumFloatProperties());
}

// Depths open one level at a time; group and setting numbers stay small.
void RequireSound(const cVQMRuleParser& parser, const cIVQMRenderProperties& properties)
{
    uint32 allowedDepth = 0;
    for (const cVQMConfigRule& rule : parser.Rules())
    {
        FuzzRequire(rule.mDepth <= allowedDepth);
        allowedDepth = rule.mDepth + 1;
        RequireInTables(rule.mProperties, properties);
        for (const cVQMConfigRule::cOptionSetting& option : rule.mOptions)
            FuzzRequire(uint32(option.mGroup) <= cVQMRuleParser::kMaxOptionNumber &&
                        uint32(option.mSetting) <= cVQMRuleParser::kMaxOptionNumber);
    }
    FuzzRequire(parser.OptionGroups().size() <= cVQMRuleParser::kMaxOptionNumber + 1);
    for (const cVQMOptionGroup& group : parser.OptionGroups())
    {
        FuzzRequire(group.mSettings.size() <= cVQMRuleParser::kMaxOptionNumber + 1);
        for (const cVQMPropertySet& setting : group.mSettings)
            RequireInTables(setting, properties);
    }
}

void WriteInputs(const cFuzzTempFolder& folder, const uint8_t* data, size_t size)
{
    const auto* split = static_cast<const uint8_t*>(std::memchr(data, '\f', size));
    const size_t rulesSize = split ? size_t(split - data) : size;
    folder.Write(kRulesName, data, rulesSize);
    if (split)
        folder.Write(kOptionsName, split + 1, size - rulesSize - 1);
    else
        std::filesystem::remove(std::filesystem::path(folder.Path()) / kOptionsName);
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    if (std::memchr(data, '/', size) || std::memchr(data, '\\', size))
        return 0;
    static const cFuzzTempFolder sFolder;
    WriteInputs(sFolder, data, size);
    const cFuzzInsideFolder inside(sFolder.Path());

    cJXAutoRefCount<cVQMRenderProperties> properties(new cVQMRenderProperties);
    cJXAutoRefCount<cFuzzRuleParser> rules(new cFuzzRuleParser(properties));
    rules->SetMachineIDs(kVendorID, kDeviceID);
    cJXAutoRefCount<nKZRes::cFileParser> files(new nKZRes::cFileParser);
    files->SetParser(rules);
    files->AddInputFilePath(kRulesName, nKZRes::cIFileParser::kRequired);
    files->AddInputFilePath(kOptionsName, 0);
    rules->SetVariable("prefsFirstTime", "1");
    const bool parsed = files->ParseFiles();
    FuzzRequire(parsed == (std::string(files->ErrorString().ToChar()).rfind("Successfully parsed ", 0) == 0));
    RequireSound(*rules, *properties);

    // What a failed parse kept is evaluated too: the evaluation must hold up
    // whatever a parse leaves.
    cVQMConfigFacts facts = HardwareMachine();
    std::vector<cVQMOptionGroup>& groups = rules->OptionGroups();
    cVQMConfigRuleEvaluator(facts, *properties, groups).Evaluate(rules->Rules());
    FuzzRequire(groups.size() <= cVQMRuleParser::kMaxOptionNumber + 1);
    for (const cVQMOptionGroup& group : groups)
        for (const cVQMPropertySet& setting : group.mSettings)
            setting.Apply(properties);
    return 0;
}
} // namespace fuzz_graphicsrules

QM_FUZZ_ENTRY(graphicsrules)
