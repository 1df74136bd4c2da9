/*
 * Drives a configuration rule manager from a made-up machine and from small rules and options
 * files, then checks the render properties, option groups, facts and log text that come out. Most
 * tests adjust the machine report or write the files first and then call Start(), which builds a
 * new manager, gives it the fixed facts, initialises it and applies the rules. The properties
 * table belongs to the fixture and outlives each manager, so values carry over from one Start() to
 * the next unless ResetProperties() comes between them. The last test uses no fixture and creates
 * the manager through the class table.
 */
#include "HBFrame/Jaxell/Time/cJXDate.h"
#include "HBFrame/Jaxell/tests/TestDataFolder.h"
#include "VQM000App/App/VQMClassTables.h"
#include "VQM000App/Renderer/cVQMConfigRuleManager.h"
#include "VQM000App/Renderer/cVQMRenderProperties.h"
#include "VQM000App/tests/App/AppSettingsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// The machine the test describes; the log's date and time are 5 March 2026,
// seven minutes past nine.
class cFixedConfigFacts : public cVQMConfigFactSource
{
public:
    explicit cFixedConfigFacts(const VQMConfigMachineReport& machine) : mMachine(machine) {}

    VQMConfigMachineReport ReadMachine() override { return mMachine; }
    void ReadLocalTime(cJXDate& date, uint32& hour, uint32& minute) override
    {
        // The arguments go month, day, year, and the log prints them in the same order as
        // 3/5/2026. The single-digit hour and minute also check the zero padding, since the log
        // must read 09:07.
        date.Set(3, 5, 2026);
        hour = 9;
        minute = 7;
    }

    // A reference, not a copy: a test may change the report after the manager has taken this
    // source, and the next ReadMachine() returns the new values. The report must therefore outlive
    // the source.
    const VQMConfigMachineReport& mMachine;
};

VQMConfigMachineReport TestMachine()
{
    VQMConfigMachineReport machine;
    machine.userName = "Tester";
    machine.appName = "Quellmark 4";
    machine.version = "1.0";
    machine.osVersion = "Linux 6.1";
    machine.cpuName = "Test CPU";
    machine.hostName = "testhost";
    machine.cpuFlags = 1u << 23 | 1u;
    machine.cpuSpeedMHz = 2400;
    machine.memoryMiB = 4096;
    machine.freeMemoryMiB = 1024;
    machine.screen = {1024, 768, 32, {}};
    machine.videoMemory = 256;
    machine.textureMemory = 128;
    machine.hardwareDriver = true;
    machine.dxt = true;
    machine.textureStages = 4;
    // One fact per line, in a fixed order. The first line is skipped, and the next six become the
    // driver names and versions, the card name and the card version. The IDs are hexadecimal while
    // the rules file uses decimal: 10de is 4318 and 0042 is 66, the vendor and card that kRules
    // declares.
    machine.driverInfo = "Brindle 3D GDriver\nOpenGL\n2.1\nMesa\n23.2.1\nllvmpipe (LLVM 15.0.6, 256 bits)\n"
                         "Vendor: 10de, Device: 0042, Board: 0000\n";
    return machine;
}

// Every render property's value as text, to compare two tables whole.
std::string AllValues(cIVQMRenderProperties& properties)
{
    // Values are joined in index order with the stream's default six significant digits, so a
    // float difference smaller than that does not show in the comparison.
    std::ostringstream values;
    for (uint32 i = 0; i < properties.NumBoolProperties(); ++i)
        values << properties.BoolValue(i) << ' ';
    for (uint32 i = 0; i < properties.NumIntProperties(); ++i)
        values << properties.IntValue(i) << ' ';
    for (uint32 i = 0; i < properties.NumFloatProperties(); ++i)
        values << properties.FloatValue(i) << ' ';
    return values.str();
}

std::vector<std::string> Lines(const std::string& path)
{
    // A file that cannot be opened gives an empty list. A newline at the very end adds no extra
    // element, so an empty last element means that the file ends with a blank line.
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

std::string Contents(const std::string& path)
{
    // Binary mode keeps line endings as they were written. A file that cannot be opened reads as
    // an empty string.
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Rules that recommend settings and set properties, partial at the top so
// that the options file's rules count too.
constexpr const char* kRules = "partialRule base\n"
                               "  property RenderShadows off\n"
                               "  option 0 2\n"
                               "  rule \"many stages\"\n"
                               "    atLeast textureStages 4\n"
                               "    property ShadowQuality 3\n"
                               "  end\n"
                               "end\n"
                               "partialRule\n"
                               "  stringMatch cardIdentity \"Brindle*\"\n"
                               "  option 2 1\n"
                               "end\n"
                               "optionGroup 0\n"
                               "  option 0\n"
                               "    property ParticleDensity 0.5\n"
                               "  option 1\n"
                               "    property ParticleDensity 0.75\n"
                               "end\n"
                               "vendor Brindle 4318\n"
                               "  card 66 \"Test Card\"\n"
                               "end\n";

class ConfigRuleManagerTest : public AppSettingsTest
{
protected:
    void SetUp() override
    {
        AppSettingsTest::SetUp();
        // The fixture takes its own reference, so the table survives when one manager is replaced
        // by the next and can still be read after a start.
        mProperties->AddRef();
    }
    void TearDown() override
    {
        // The manager goes first, while the properties table and the application that it was
        // started with still exist.
        mManager = nullptr;
        mProperties->Release();
        AppSettingsTest::TearDown();
    }

    // Swaps in a table with default values, so that a setting left by an earlier start cannot make
    // a later check pass. The current manager was initialised with the old table, so call Start()
    // afterwards to connect the new one.
    void ResetProperties()
    {
        mProperties->Release();
        mProperties = new cVQMRenderProperties;
        mProperties->AddRef();
    }
    // Start-up's two calls by a new manager.
    void Start()
    {
        // Assigning here lets go of the manager from an earlier start. The fact source is
        // installed before the other two calls, so both work from mMachine and not from the
        // computer that runs the tests.
        mManager = new cVQMConfigRuleManager;
        mManager->SetFactSource(std::make_unique<cFixedConfigFacts>(mMachine));
        mManager->Init(mProperties);
        mManager->SetOptionsFromConfiguration();
    }
    void WriteRules(const std::string& text) { WriteBytes("data/Graphics Rules.kgr", text); }
    void WriteOptions(const std::string& text) { WriteBytes("user/Graphics Options.kgr", text); }
    // The name comes from the host name in TestMachine(), so a test that changes hostName has to
    // build its own path.
    std::string LogPath() const { return Path("user/testhost-config-log.txt"); }
    bool Bool(const char* name) { return mProperties->BoolValue(mProperties->BoolPropertyIDFromName(name)); }
    const char* Fact(tVQMConfigStrings which) const { return mManager->Facts().mStrings[which].ToChar(); }

    // Declared before mManager because the fact source refers to it: members are destroyed in
    // reverse order, so the report is still there when the manager goes.
    VQMConfigMachineReport mMachine = TestMachine();
    cVQMRenderProperties* mProperties = new cVQMRenderProperties;
    cJXAutoRefCount<cVQMConfigRuleManager> mManager;
};
} // namespace

// The cases show that the second stage needs both a hardware driver and at least two texture
// stages, while the decorations need the hardware driver alone. The table is not reset between
// cases, so the later ones pass only if a start can turn settings back on after the first case
// turned them off.
TEST_F(ConfigRuleManagerTest, WithoutARulesFileTheFallbackRulesDecideAndNoGroupsExist)
{
    const struct
    {
        bool hardware;
        int32 stages;
        bool decorations;
        bool secondStage;
    } cases[] = {{false, 2, false, false}, {true, 1, true, false}, {true, 2, true, true}};
    for (const auto& c : cases)
    {
        mMachine.hardwareDriver = c.hardware;
        mMachine.textureStages = c.stages;
        Start();
        for (const char* name : {"RenderCloudsAndFog", "RenderShadows", "RenderDecals"})
            EXPECT_EQ(Bool(name), c.decorations) << name << " hardware " << c.hardware;
        EXPECT_EQ(Bool("UseSecondStage"), c.secondStage) << "stages " << c.stages;
        const std::string before = AllValues(*mProperties);
        // With no groups defined, each recommendation is 0, and applying that setting must leave
        // the whole table as it was.
        for (tVQMVideoOptionGroup group = 0; group < 16; ++group)
        {
            EXPECT_EQ(mManager->GetOptionGroupAutoSetting(group), 0);
            mManager->ApplyOptionGroupSetting(group, 0);
        }
        EXPECT_EQ(AllValues(*mProperties), before);
    }
}

TEST_F(ConfigRuleManagerTest, AFaultyRulesFileFallsBackAndDropsItsGroups)
{
    // One bad line after otherwise good rules is enough to discard the entire file, including the
    // rules and groups that come before it.
    WriteRules(std::string(kRules) + "has dxt\n");
    mMachine.hardwareDriver = false;
    Start();
    EXPECT_FALSE(Bool("RenderShadows"));
    // RenderShadows is off under kRules too, so it cannot tell the two rule sets apart. The next
    // two checks can: kRules would recommend setting 2 for group 0 and raise ShadowQuality to 3.
    EXPECT_EQ(mManager->GetOptionGroupAutoSetting(0), 0);
    EXPECT_EQ(mProperties->IntValue(cIVQMRenderProperties::kShadowQuality), 2);
}

TEST_F(ConfigRuleManagerTest, RulesSetPropertiesAndRecommendSettingsThatTheGroupsApply)
{
    WriteRules(kRules);
    Start();
    EXPECT_FALSE(Bool("RenderShadows"));
    // The nested rule asks for at least 4 texture stages and the machine has exactly 4, so the
    // limit itself counts as a match.
    EXPECT_EQ(mProperties->IntValue(cIVQMRenderProperties::kShadowQuality), 3);
    EXPECT_EQ(mManager->GetOptionGroupAutoSetting(0), 2);
    // Group 2 exists only through a rule's recommendation: it has no settings.
    EXPECT_EQ(mManager->GetOptionGroupAutoSetting(2), 1);
    // The rules name neither group 1 nor group 3, and a group without a recommendation answers 0,
    // which looks the same as a recommendation of setting 0.
    EXPECT_EQ(mManager->GetOptionGroupAutoSetting(1), 0);
    EXPECT_EQ(mManager->GetOptionGroupAutoSetting(3), 0);
    const std::string before = AllValues(*mProperties);
    mManager->ApplyOptionGroupSetting(2, 1);
    // Group 0 defines settings 0 and 1 only, so its recommended setting 2 has nothing to apply.
    // This call, the one for the group without settings and the one for a group number far out of
    // range must all leave the table unchanged.
    mManager->ApplyOptionGroupSetting(0, 2);
    mManager->ApplyOptionGroupSetting(0xFFFFFFFF, 0);
    EXPECT_EQ(AllValues(*mProperties), before);
    mManager->ApplyOptionGroupSetting(0, 1);
    EXPECT_EQ(mProperties->FloatValue(mProperties->FloatPropertyIDFromName("ParticleDensity")), 0.75f);
}

TEST_F(ConfigRuleManagerTest, TheOptionsFileCountsUpToItsFirstFaultyLine)
{
    WriteRules(kRules);
    // What comes before the bad line still counts here, whereas a rules file with the same line is
    // discarded whole. The rule after it is never reached, so RenderUI stays on.
    WriteOptions("rule before\n  property RenderDecals off\nend\n"
                 "optionGroup 0\n  option 1\n    property ParticleScale 3\nend\n"
                 "has dxt\n"
                 "rule after\n  property RenderUI off\nend\n");
    Start();
    EXPECT_FALSE(Bool("RenderDecals"));
    EXPECT_TRUE(Bool("RenderUI"));
    // Both files describe setting 1 of group 0 and the two descriptions are merged: applying it
    // sets ParticleScale from the options file and ParticleDensity from the rules file.
    mManager->ApplyOptionGroupSetting(0, 1);
    EXPECT_EQ(mProperties->FloatValue(mProperties->FloatPropertyIDFromName("ParticleScale")), 3.0f);
    EXPECT_EQ(mProperties->FloatValue(mProperties->FloatPropertyIDFromName("ParticleDensity")), 0.75f);
}

// The first card version has 26 characters and is too short to be searched for IDs; the trailing
// comma makes it 27 and the card is found. Device 0043 has no card entry and vendor 0000 has no
// vendor entry. Whenever the search fails, the identity falls back to the card name reported by
// the driver.
TEST_F(ConfigRuleManagerTest, TheCardIsFoundByTheIDsOfALongEnoughCardVersion)
{
    WriteRules(kRules);
    const struct
    {
        const char* cardVersion;
        const char* identity;
    } cases[] = {
        {"Vendor: 10de, Device: 0042", "llvmpipe (LLVM 15.0.6, 256 bits)"},
        {"Vendor: 10de, Device: 0042,", "Brindle, Test Card"},
        {"Vendor: 10de, Device: 0043, Board: 0000", "llvmpipe (LLVM 15.0.6, 256 bits)"},
        {"Vendor: 0000, Device: 0000, Board: 0000", "llvmpipe (LLVM 15.0.6, 256 bits)"},
    };
    for (const auto& c : cases)
    {
        mMachine.driverInfo.Sprintf("Brindle 3D GDriver\nOpenGL\n2.1\nMesa\n23.2.1\n"
                                    "llvmpipe (LLVM 15.0.6, 256 bits)\n%s\n",
                                    c.cardVersion);
        Start();
        EXPECT_STREQ(Fact(kVQMConfigString_cardVersion), c.cardVersion);
        EXPECT_STREQ(Fact(kVQMConfigString_cardIdentity), c.identity) << c.cardVersion;
        // The rule that tests the identity sees the card's maker.
        EXPECT_EQ(mManager->GetOptionGroupAutoSetting(2), std::string(c.identity) == "Brindle, Test Card")
            << c.cardVersion;
    }
}

TEST_F(ConfigRuleManagerTest, TheDriverLinesAfterTheFirstBecomeTheDriverFacts)
{
    // The empty third line must hold its place as an empty version, so that "driver" is not moved
    // up into it. Facts for which no line is left become empty strings.
    mMachine.driverInfo = "library\nkgl\n\ndriver\n";
    Start();
    const char* expected[] = {"kgl", "", "driver", "", "", ""};
    const tVQMConfigStrings facts[] = {kVQMConfigString_kglDriverName, kVQMConfigString_kglDriverVersion,
                                       kVQMConfigString_driverName,    kVQMConfigString_driverVersion,
                                       kVQMConfigString_cardName,      kVQMConfigString_cardVersion};
    for (size_t i = 0; i < std::size(facts); ++i)
        EXPECT_STREQ(Fact(facts[i]), expected[i]) << i;
    EXPECT_STREQ(Fact(kVQMConfigString_soundCardName), "Unknown");
    EXPECT_STREQ(Fact(kVQMConfigString_buildType), "Release");
}

TEST_F(ConfigRuleManagerTest, ForcingTheSoftwareDriverHidesTheHardwareFromTheRules)
{
    // Has to be set before Start(), which is when the facts are put to the rules. The machine
    // still reports a hardware driver, so it is the manager that clears the flag, and the fallback
    // rules then turn shadows off.
    mProperties->SetBoolValue(cIVQMRenderProperties::kForceSoftwareDriver, true);
    Start();
    EXPECT_FALSE(mManager->Facts().mFlags.test(kVQMConfigFlag_hardwareDriver));
    EXPECT_FALSE(Bool("RenderShadows"));
}

TEST_F(ConfigRuleManagerTest, OnlyTheValueOffOfTheLogSwitchKeepsTheLogClosed)
{
    // The switch name and its value are matched without regard to case. An unknown value, a switch
    // without a value and no switch at all leave logging on.
    const struct
    {
        const char* switches;
        bool written;
    } cases[] = {{"-writeLog:off", false},      {"-writelog:OFF", false}, {"-writeLog:on", true},
                 {"-writeLog:sometimes", true}, {"-writeLog", true},      {"", true}};
    mMachine.hardwareDriver = false;
    for (const auto& c : cases)
    {
        ResetProperties();
        // Text already in the file makes both outcomes visible: a start that logs replaces it, and
        // one that does not leaves it exactly as it was.
        WriteBytes("user/testhost-config-log.txt", "earlier\n");
        CommandLine(c.switches);
        Start();
        const std::string log = Contents(LogPath());
        EXPECT_EQ(log.starts_with("Log generated on 3/5/2026, 09:07\n"), c.written) << c.switches;
        EXPECT_EQ(log == "earlier\n", !c.written) << c.switches;
        // The rules are evaluated either way.
        EXPECT_FALSE(Bool("RenderShadows")) << c.switches;
    }
    // With no earlier file, turning the log off must not create an empty one either.
    fs::remove(LogPath());
    CommandLine("-writeLog:Off");
    Start();
    EXPECT_FALSE(fs::exists(LogPath()));
}

TEST_F(ConfigRuleManagerTest, TheLogHoldsTheFactsTheRulesTheOptionsAndTheProperties)
{
    WriteRules(kRules);
    mApp->Preferences().mVideo.mShadows = 2;
    Start();
    // The log may be read and written by its owner alone; the mask limits the comparison to the
    // owner, group and other permission bits.
    EXPECT_EQ(fs::status(LogPath()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    const std::vector<std::string> expected = Lines(std::string(kTestDataFolder) + "/config-log.txt");
    const std::vector<std::string> written = Lines(LogPath());
    // Stops the test if the comparison file is absent or cut short, since the loop below would
    // then compare few lines or none.
    ASSERT_EQ(expected.size(), 145u);
    EXPECT_EQ(written.size(), expected.size());
    // Goes up to the shorter length, so when the line counts differ the first differing line is
    // still reported.
    for (size_t i = 0; i < std::min(written.size(), expected.size()); ++i)
        EXPECT_EQ(written[i], expected[i]) << "line " << i + 1;
}

TEST_F(ConfigRuleManagerTest, WithoutPreferencesTheOptionsListNoGroups)
{
    class cNoPreferencesApp : public cSettingsApp
    {
    public:
        VQMPreferences* GetPreferences() override { return nullptr; }
    };
    // The old application is destroyed before its replacement is built, so the two never exist
    // together. The new one knows no folders yet and has to be given them again before Start().
    mApp.reset();
    mApp = std::make_unique<cNoPreferencesApp>();
    mApp->SetFolders(Path("app/"), Path("data/"), Path("user/"));
    Start();
    const std::vector<std::string> lines = Lines(LogPath());
    const auto options = std::find(lines.begin(), lines.end(), "Options");
    // Guards the five-element copy below. It also covers a log without the heading, where the
    // distance is 0.
    ASSERT_GE(std::distance(options, lines.end()), 5);
    EXPECT_EQ(std::vector<std::string>(options, options + 5),
              (std::vector<std::string>{"Options", "-------", "", "Properties", "-------"}));
}

TEST_F(ConfigRuleManagerTest, TheHostNameNamesTheLogWithinTheUserFolder)
{
    const struct
    {
        // A space is kept in the file name, but each slash becomes an underscore. The dots of
        // "../a/b" then are just part of a name and cannot lead out of the user folder.
        const char* host;
        const char* file;
    } cases[] = {{"my host", "user/my host-config-log.txt"}, {"../a/b", "user/.._a_b-config-log.txt"}};
    for (const auto& c : cases)
    {
        mMachine.hostName = c.host;
        Start();
        EXPECT_TRUE(fs::exists(Path(c.file))) << c.host;
    }
}

TEST_F(ConfigRuleManagerTest, AnUnwritableUserFolderGivesNoLogAndTheSameProperties)
{
    WriteRules(kRules);
    Start();
    const std::string expected = AllValues(*mProperties);
    // The second start must begin from the same defaults as the first; otherwise values left by
    // the first would hide a difference.
    ResetProperties();
    // A file where the folder should be stops every write, even a privileged one.
    WriteBytes("blocked", "");
    mApp->SetFolders(Path("app/"), Path("data/"), Path("blocked/"));
    Start();
    EXPECT_EQ(AllValues(*mProperties), expected);
    EXPECT_FALSE(fs::exists(Path("blocked/testhost-config-log.txt")));
}

TEST_F(ConfigRuleManagerTest, TheFactsAloneGoToAChosenFile)
{
    Start();
    // Changed after the start, yet the file below shows 3000: the facts are read from the source
    // again when they are logged, not taken from the start.
    mMachine.cpuSpeedMHz = 3000;
    // A folder that does not exist is not created; the call reports failure by its result.
    EXPECT_FALSE(mManager->LogConfigurationToFile(Path("missing/facts.txt").c_str()));
    ASSERT_TRUE(mManager->LogConfigurationToFile(Path("facts.txt").c_str()));
    const std::vector<std::string> lines = Lines(Path("facts.txt"));
    ASSERT_EQ(lines.size(), 45u);
    EXPECT_EQ(lines.front(), "Log generated on 3/5/2026, 09:07");
    EXPECT_EQ(lines[8], "FPU = true");
    EXPECT_EQ(lines[33], "cpuSpeed = 3000");
    EXPECT_EQ(lines.back(), "");
}

TEST_F(ConfigRuleManagerTest, TheFactsGoToAChosenFileBeforeTheManagerHasItsProperties)
{
    // Without a properties table nothing forces the software driver.
    mManager = new cVQMConfigRuleManager;
    // No Init() and no rules here: a fact source is all that logging the facts needs.
    mManager->SetFactSource(std::make_unique<cFixedConfigFacts>(mMachine));
    ASSERT_TRUE(mManager->LogConfigurationToFile(Path("facts.txt").c_str()));
    const std::vector<std::string> lines = Lines(Path("facts.txt"));
    EXPECT_EQ(lines.size(), 45u);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "hardwareDriver = true"), lines.end());
}

TEST(ConfigRuleManagerClass, TheClassTableCreatesTheManager)
{
    const auto& table = VQMMainClassTable();
    const auto entry = std::find_if(table.begin(), table.end(),
                                    [](const VQMClassTableEntry& e)
                                    { return e.classID == cIVQMConfigRuleManager::kClassID; });
    ASSERT_NE(entry, table.end());
    ASSERT_NE(entry->creator, nullptr);
    // Holds the created object while it is asked for its other interface. The second holder then
    // keeps its own reference, and both let go at the end of the test.
    cJXAutoRefCount<cIHBUnknown> made(entry->creator());
    cJXAutoRefCount<cIVQMConfigRuleManager> manager;
    ASSERT_TRUE(made->QueryInterface(cIVQMConfigRuleManager::kIID, manager.AsPPVoidParam()));
    // A manager that was never initialised still answers, with the same 0 as for an unknown group.
    EXPECT_EQ(manager->GetOptionGroupAutoSetting(0), 0);
    EXPECT_EQ(ZADID_cVQMConfigRuleManagerCLSID(), 0x0A1D8285u);
}
