/*
 * Turns a machine report into the flags, strings and numbers that the rules test by index.
 * GatherInformation can run again at any time, before Init as well, and overwrites the facts of
 * the previous run. SetDriverLines splits the driver's information text by position, so each fact
 * depends on the order of the lines, not on their content.
 */
#include "VQM000App/Renderer/cVQMConfigRuleManager.h"

#include <string_view>

namespace
{
constexpr uint32 kFPUFlagBit = 0;
constexpr uint32 kMMXFlagBit = 23;

// The driver's information lines after its first, in order.
constexpr tVQMConfigStrings kDriverLines[] = {
    kVQMConfigString_kglDriverName, kVQMConfigString_kglDriverVersion, kVQMConfigString_driverName,
    kVQMConfigString_driverVersion, kVQMConfigString_cardName,         kVQMConfigString_cardVersion,
};

// Takes the text up to the next line break (or the end) off rest.
std::string_view NextLine(std::string_view& rest)
{
    // Without a line break, find gives npos: substr then takes all the text and rest becomes
    // empty. "a\nb" yields "a" and leaves "b"; an empty rest yields an empty line, so calling
    // again past the end does no harm.
    const size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    return line;
}

bool HasBit(uint32 flags, uint32 bit)
{
    // The shift binds tighter than the mask: for bit 23, flags of 0x00800000 shift down to 1. The
    // bit must be below 32.
    return (flags >> bit & 1) != 0;
}
} // namespace

void cVQMConfigRuleManager::GatherInformation()
{
    const VQMConfigMachineReport machine = mpFactSource->ReadMachine();
    cVQMConfigFacts& facts = mFacts;
    // Clears every flag first, so one that is not assigned below reads as false.
    facts.mFlags.reset();
    facts.mStrings[kVQMConfigString_buildType] = "Release";
    facts.mStrings[kVQMConfigString_userName] = machine.userName;
    facts.mStrings[kVQMConfigString_appName] = machine.appName;
    facts.mStrings[kVQMConfigString_version] = machine.version;
    facts.mStrings[kVQMConfigString_osVersion] = machine.osVersion;
    facts.mStrings[kVQMConfigString_CPU] = machine.cpuName;
    facts.mStrings[kVQMConfigString_computerName] = machine.hostName;
    facts.mFlags[kVQMConfigFlag_MMX] = HasBit(machine.cpuFlags, kMMXFlagBit);
    facts.mFlags[kVQMConfigFlag_FPU] = HasBit(machine.cpuFlags, kFPUFlagBit);
    // Numbers are held as float because the rules compare them as float; whole numbers are exact
    // up to 16777216.
    facts.mNumbers[kVQMConfigNumber_cpuSpeed] = float(machine.cpuSpeedMHz);
    facts.mNumbers[kVQMConfigNumber_screenWidth] = float(machine.screen.width);
    facts.mNumbers[kVQMConfigNumber_screenHeight] = float(machine.screen.height);
    facts.mNumbers[kVQMConfigNumber_screenBPP] = float(machine.screen.bitDepth);
    facts.mNumbers[kVQMConfigNumber_memory] = float(machine.memoryMiB);
    facts.mNumbers[kVQMConfigNumber_freeMemory] = float(machine.freeMemoryMiB);
    facts.mNumbers[kVQMConfigNumber_videoMemory] = float(machine.videoMemory);
    facts.mNumbers[kVQMConfigNumber_textureMemory] = float(machine.textureMemory);
    facts.mNumbers[kVQMConfigNumber_textureStages] = float(machine.textureStages);
    facts.mFlags[kVQMConfigFlag_forcedFSAA] = machine.antialiasing;
    // Before Init there is no properties table, and so nothing forcing software.
    const bool forceSoftware =
        mpRenderProperties && mpRenderProperties->BoolValue(cIVQMRenderProperties::kForceSoftwareDriver);
    // Agrees with the evaluator, which clears this flag when a rule forces software. Gathering
    // again after the rules ran, as LogConfigurationToFile does, therefore does not bring the flag
    // back while the property stays set.
    facts.mFlags[kVQMConfigFlag_hardwareDriver] = machine.hardwareDriver && !forceSoftware;
    facts.mFlags[kVQMConfigFlag_DXT] = machine.dxt;
    facts.mFlags[kVQMConfigFlag_fullscreen] = machine.fullScreen;
    facts.mFlags[kVQMConfigFlag_backingStore] = machine.backingStore;
    SetDriverLines(machine.driverInfo);
    facts.mStrings[kVQMConfigString_soundDriverName] = "Unknown";
    facts.mStrings[kVQMConfigString_soundCardName] = "Unknown";
}

void cVQMConfigRuleManager::SetDriverLines(const cJXString& driverInfo)
{
    std::string_view rest(driverInfo.ToChar(), driverInfo.Strlen());
    // The first line names the driver library, which no rule tests.
    NextLine(rest);
    // Text with fewer lines than facts gives the remaining facts an empty line, so a short driver
    // text needs no special case.
    for (const tVQMConfigStrings fact : kDriverLines)
    {
        const std::string_view line = NextLine(rest);
        // The line is a view into the whole text with no terminator of its own, so its length has
        // to be passed along.
        mFacts.mStrings[fact].FromChar(line.data(), uint32(line.size()));
    }
}
