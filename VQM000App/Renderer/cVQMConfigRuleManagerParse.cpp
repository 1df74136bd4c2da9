/*
 * Feeds the rules file from the data folder and the options file from the user folder to one
 * cVQMRuleParser, then takes over the rules and option groups it built. ParseConfigFile drives
 * this and hands the parser the card IDs and variables before ParseFiles runs. When it returns
 * false, the previous rules stay in place.
 */
#include "VQM000App/Renderer/cVQMConfigRuleManager.h"

#include "HBFrame/Halberd/cIHBCOM.h"
#include "VQM000App/App/VQMClassRegistry.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/Renderer/cVQMRuleParser.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Parser/cFileParser.h"

#include <charconv>
#include <cstring>

namespace
{
// The card version line reads "Vendor: %04x, Device: %04x, ...": the IDs of
// the card's maker and model, in hexadecimal.
constexpr uint32 kMinCardVersionLength = 27;
// Counted from the format: "Vendor: " fills 0 to 7, its digits 8 to 11, ", Device: " 12 to 21 and
// its digits 22 to 25. The comma at 26 makes the minimum of 27.
constexpr size_t kVendorIDPosition = 8;
constexpr size_t kDeviceIDPosition = 22;
constexpr size_t kIDDigits = 4;

// Does not check the length, so the caller must. Text that is not hexadecimal leaves 0; "00ff"
// gives 255.
uint32 HexAt(const cJXString& text, size_t position)
{
    const char* digits = text.ToChar() + position;
    uint32 value = 0;
    std::from_chars(digits, digits + kIDDigits, value, 16);
    return value;
}

cJXAutoRefCount<nKZRes::cIFileParser> CreateFileParser()
{
    cJXAutoRefCount<nKZRes::cIFileParser> parser;
    // A class from the registry takes precedence; the built-in parser is the fallback.
    if (cIHBCOM* registry = VQMClassRegistry())
        registry->GetClassObject(nKZRes::cIFileParser::kCLSID, nKZRes::cIFileParser::kIID,
                                 parser.AsPPVoidParam());
    if (!parser)
        parser = new nKZRes::cFileParser;
    return parser;
}

} // namespace

bool cVQMConfigRuleManager::DataFolder(cJXString& folder)
{
    return WL::spVQM && WL::spVQM->GetDataDirectory(folder, -1);
}

bool cVQMConfigRuleManager::UserFolder(cJXString& folder)
{
    return WL::spVQM && WL::spVQM->GetUserDataDirectory(folder);
}

cJXString cVQMConfigRuleManager::InFolder(const cJXString& folder, const char* name)
{
    cJXString path(folder);
    path.Append(name, uint32(std::strlen(name)));
    return path;
}

bool cVQMConfigRuleManager::ParseConfigFile()
{
    cJXString dataFolder;
    cJXString userFolder;
    if (!DataFolder(dataFolder) || !UserFolder(userFolder))
        return false;
    cJXAutoRefCount<nKZRes::cIFileParser> files = CreateFileParser();
    cJXAutoRefCount<cVQMRuleParser> rules(new cVQMRuleParser(mpRenderProperties));
    const cJXString& cardVersion = mFacts.mStrings[kVQMConfigString_cardVersion];
    if (cardVersion.Strlen() >= kMinCardVersionLength)
        rules->SetMachineIDs(HexAt(cardVersion, kVendorIDPosition), HexAt(cardVersion, kDeviceIDPosition));
    files->Init();
    files->SetParser(rules);
    files->AddInputFilePath(InFolder(dataFolder, kRulesFileName), nKZRes::cIFileParser::kRequired);
    files->AddInputFilePath(InFolder(userFolder, kOptionsFileName), 0);
    rules->SetVariable("prefsFirstTime", WL::spVQM->IsRunFirstTimeAfterInstall() ? "1" : "0");
    cJXString& cardIdentity = mFacts.mStrings[kVQMConfigString_cardIdentity];
    // Set before parsing, so the plain card name remains if parsing fails or no card matches.
    cardIdentity = mFacts.mStrings[kVQMConfigString_cardName];
    const bool parsed = files->ParseFiles();
    if (parsed)
    {
        // Swapped only on success; the old rules go to the parser object.
        mRules.swap(rules->Rules());
        mOptionGroups.swap(rules->OptionGroups());
        if (rules->CardFound())
            cardIdentity.Sprintf("%s, %s", rules->VendorName().ToChar(), rules->CardName().ToChar());
    }
    files->Shutdown();
    return parsed;
}
