/*
 * Names the startup log and writes its sections. The name comes from the host name among the
 * gathered facts, so the path is only meaningful after GatherInformation. LogConfigInfo prints the
 * facts as they stand when it is called, while LogOptions prints the results of the rules and so
 * belongs after their evaluation. Both return at once when the log is closed.
 */
#include "VQM000App/Renderer/cVQMConfigRuleManager.h"

#include "HBFrame/Jaxell/Time/cJXDate.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace
{
// The option groups the player sets, in the order the log lists them.
constexpr struct
{
    const char* label;
    // Index into the manager's option groups; it does not follow the order of this list.
    tVQMVideoOptionGroup group;
    // A pointer to member, so that one loop can read each setting from the player's preferences.
    uint8 VQMVideoPreferences::*field;
} kLoggedOptionGroups[] = {
    {"Visual Effects", 0, &VQMVideoPreferences::mVisualEffects},
    {"Cars/Zells", 1, &VQMVideoPreferences::mCarsAndPedestrians},
    {"Shadows", 2, &VQMVideoPreferences::mShadows},
    {"Atmospheric effects", 4, &VQMVideoPreferences::mAtmosphericEffects},
    {"Water effects", 5, &VQMVideoPreferences::mWaterEffects},
    {"Software/Hardware", 6, &VQMVideoPreferences::mDriver},
    {"Cursor", 7, &VQMVideoPreferences::mCursor},
    {"VariableSpeedAutomata", 10, &VQMVideoPreferences::mVariableSpeedAutomata},
    {"Translucent UI", 8, &VQMVideoPreferences::mTranslucentUI},
    {"Graphic Detail", 9, &VQMVideoPreferences::mGraphicDetail},
    {"Building Load Speed", 15, &VQMVideoPreferences::mBuildingLoadSpeed},
    {"Texture Quality", 3, &VQMVideoPreferences::mTextureQuality},
};
// Labels are padded to a column, and always followed by at least one space.
constexpr size_t kOptionLabelColumn = 21;
// The language whose date form is month/day/year.
constexpr uint32 kDefaultDateLanguage = 0;

std::string PaddedLabel(const char* label)
{
    std::string padded(label);
    // "Shadows" has 7 characters and is filled to 21. "VariableSpeedAutomata" already has 21, so
    // it grows to 22 and keeps one space before the value.
    padded.resize(std::max(kOptionLabelColumn, padded.size() + 1), ' ');
    return padded;
}

// A file name holds no folder separator: the host name may.
void ReplaceSeparators(cJXString& name)
{
    std::string text(name.ToChar(), name.Strlen());
    std::replace(text.begin(), text.end(), '/', '_');
    name.FromChar(text.c_str(), uint32(text.size()));
}
} // namespace

cJXString cVQMConfigRuleManager::StartupLogPath() const
{
    cJXString folder;
    if (!UserFolder(folder))
        return {};
    // Works on a copy, so the computer name that the rules test keeps its separators. A host
    // "den/pc" gives "den_pc-config-log.txt".
    cJXString name(mFacts.mStrings[kVQMConfigString_computerName]);
    ReplaceSeparators(name);
    name.Append(kLogFileSuffix, uint32(std::strlen(kLogFileSuffix)));
    return InFolder(folder, name.ToChar());
}

void cVQMConfigRuleManager::LogConfigInfo()
{
    if (!mLog.IsOpen())
        return;
    cJXDate date;
    uint32 hour = 0;
    uint32 minute = 0;
    mpFactSource->ReadLocalTime(date, hour, minute);
    cJXString dateText;
    date.DateString(dateText, kDefaultDateLanguage);
    // The casts match %02d, which expects int; 7 hours and 5 minutes print as 07:05.
    mLog.Line("Log generated on %s, %02d:%02d", dateText.ToChar(), int(hour), int(minute));
    mLog.EmptyLine();
    mLog.Heading("Flags", "-----");
    // The fact's index also picks its name, so the kParseConfig tables must keep the order of the
    // fact enumerations, here and in the two loops below.
    for (uint32 flag = 0; flag < kVQMConfigFlagCount; ++flag)
        mLog.BoolLine(kParseConfigFlags[flag].name, mFacts.mFlags[flag]);
    mLog.EmptyLine();
    mLog.Heading("Strings", "-------");
    for (uint32 text = 0; text < kVQMConfigStringCount; ++text)
        mLog.Line("%s = %s", kParseConfigStrings[text].name, mFacts.mStrings[text].ToChar());
    mLog.EmptyLine();
    mLog.Heading("Numbers", "-------");
    // %g keeps six significant digits, so a large number is rounded in the log: 1048576 prints as
    // 1.04858e+06. The fact itself is unchanged.
    for (uint32 number = 0; number < kVQMConfigNumberCount; ++number)
        mLog.Line("%s = %g", kParseConfigNumbers[number].name, double(mFacts.mNumbers[number]));
    mLog.EmptyLine();
}

void cVQMConfigRuleManager::LogOptionGroups()
{
    // Without the application or its preferences there are no current settings to compare, and the
    // section stays empty below its heading.
    const VQMPreferences* preferences = WL::spVQM ? WL::spVQM->GetPreferences() : nullptr;
    if (!preferences)
        return;
    // The recommended value is 0 for a group beyond the end of the list. The padded string is a
    // temporary that lives until the Line call ends, so its c_str stays valid while the line is
    // formatted.
    for (const auto& option : kLoggedOptionGroups)
        mLog.Line("%scurrent: %3d recommended: %3d", PaddedLabel(option.label).c_str(),
                  int(preferences->mVideo.*option.field), GetOptionGroupAutoSetting(option.group));
}

void cVQMConfigRuleManager::LogOptions()
{
    if (!mLog.IsOpen())
        return;
    mLog.Heading("Options", "-------");
    LogOptionGroups();
    mLog.EmptyLine();
    mLog.Heading("Properties", "-------");
    // Dereferenced without a check: SetOptionsFromConfiguration returns before this point when
    // there are no properties.
    cIVQMRenderProperties& properties = *mpRenderProperties;
    // Property IDs are taken to run from 0 without gaps, separately for the bool, int and float
    // properties.
    for (uint32 index = 0; index < properties.NumBoolProperties(); ++index)
        mLog.BoolLine(properties.NameFromBoolPropertyID(index), properties.BoolValue(index));
    mLog.EmptyLine();
    for (uint32 index = 0; index < properties.NumIntProperties(); ++index)
        mLog.Line("%s = %d", properties.NameFromIntPropertyID(index), properties.IntValue(index));
    mLog.EmptyLine();
    for (uint32 index = 0; index < properties.NumFloatProperties(); ++index)
        mLog.Line("%s = %g", properties.NameFromFloatPropertyID(index), double(properties.FloatValue(index)));
    mLog.EmptyLine();
}
