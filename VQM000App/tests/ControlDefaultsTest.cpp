/*
 * Checks the defaults the application sets up for fonts and window controls: the fonts removed per
 * language, the default colours, texts and system fonts, and the source a font style file is read
 * from. Each test builds on the framework started in SetUp, adds the services it needs through
 * Start, and then calls the setup method under test. TearDown shuts the services down in reverse,
 * so one started later may rely on those before it.
 */
#include "HBFrame/Graphic/HBFont/cHBFontSys.h"
#include "HBFrame/HBWin/cHBWinCtrlMgr.h"
#include "HBFrame/Jaxell/JXShortcuts.h"
#include "HBFrame/Persist/cHBDBSegmentPackedFile.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "VQM000App/tests/AppSettingsFixture.h"
#include "VQMLib/WLAccessors.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace
{
constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const cHBPersistResourceKey kFontStyleKey(0, 0x4A87BFE8, 0x2A87BFFC);

// The real font system, but with the installed fonts it is told of and
// removals only recorded.
class cListedFontSys : public cHBFontSys
{
public:
    // Works in two steps: with max 0 it returns the number of fonts and leaves out alone,
    // otherwise it fills at most max entries and returns how many it wrote.
    uint32 EnumerateFontInfo(FontInfo* out, uint32 max) override
    {
        if (max == 0)
            return uint32(mNames.size());
        uint32 written = 0;
        for (; written < max && written < mNames.size(); ++written)
        {
            // Zeroes the entry first, because std::string::copy adds no terminator. The copy stops
            // one short of the array's size, so even a name that had to be cut ends in a zero.
            out[written] = {};
            mNames[written].copy(out[written].mName, sizeof out[written].mName - 1);
        }
        return written;
    }
    bool RemoveFontByName(const cIHBString& name) override
    {
        // Reports success but leaves mNames as it is, so the same font list serves the next
        // language.
        mRemoved.insert(name.ToChar());
        return true;
    }

    std::vector<std::string> mNames;
    std::set<std::string> mRemoved;
};

class ControlDefaultsTest : public AppSettingsTest
{
protected:
    void SetUp() override
    {
        AppSettingsTest::SetUp();
        ASSERT_TRUE(mFramework->GetCOMObject()->RealInit());
        // Sends temporary files to a folder of the test's own, so a test can check that nothing
        // was left in it.
        mEnvironment.Set("TMPDIR", Path("tmp").c_str());
        std::filesystem::create_directories(Path("tmp"));
        mApp->SetPluginDirectory(Path("plugins/"));
        Start(mFonts);
    }
    void TearDown() override
    {
        // The global resource manager pointer goes first, since the loop below shuts down the
        // service it may point to.
        WL::spRM = nullptr;
        for (auto service = mStarted.rbegin(); service != mStarted.rend(); ++service)
            (*service)->Shutdown();
        mStarted.clear();
        mFramework->GetCOMObject()->RealShutdown();
        AppSettingsTest::TearDown();
    }

    // The service joins mStarted only after Init has succeeded. ASSERT_TRUE leaves just this
    // helper, so after a failure the test itself goes on, and TearDown does not shut that service
    // down.
    void Start(cIHBSystemService* service)
    {
        AddService(service);
        ASSERT_TRUE(service->Init());
        mStarted.emplace_back(service);
    }
    cHBWinCtrlMgr* StartControls()
    {
        auto* controls = new cHBWinCtrlMgr;
        Start(controls);
        return controls;
    }
    void WriteFile(const std::string& name, const std::string& text)
    {
        std::filesystem::create_directories(std::filesystem::path(Path(name)).parent_path());
        WriteBytes(name, text);
    }
    // A style line naming its font ID (hexadecimal) in the colour field.
    static std::string FontStyles(const char* id)
    {
        return std::string("[Font Aliases]\nGame Sans = DejaVu Sans\n[Font Styles]\nTitle = DejaVu Sans, 14, "
                           "bold, ") +
               id + "\n";
    }
    // Asks the global control manager, so StartControls must have run before.
    int MappedID(const char* name)
    {
        const cJXString text(name);
        return JX::WCM()->GetFontMappingID(&text);
    }

    cListedFontSys* mFonts = new cListedFontSys;
    std::vector<cJXAutoRefCount<cIHBSystemService>> mStarted;
};

TEST_F(ControlDefaultsTest, RemovesTheFontsThatCannotShowTheLanguage)
{
    struct Case
    {
        uint32 language;
        std::set<std::string> removed;
    };
    const Case cases[] = {
        // The Japanese entry keeps the bare "MHei GB".
        {15, {"MHei GB Bold", "CordiaUPC", "Arial MT Bold"}},
        {18, {"MHei GB Bold", "MHei GB", "CordiaUPC", "HG-Gothic", "Arial MT Bold"}},
        // No "micross.ttf" here: Thai keeps "CordiaUPC".
        {19, {"MHei GB Bold", "MHei GB", "HG-Gothic", "Arial MT Bold"}},
        {1, {}},
    };
    // "Verdana" is in none of the expected sets, so it also shows that an ordinary font survives
    // every language tried here.
    mFonts->mNames = {"MHei GB Bold", "MHei GB", "CordiaUPC", "HG-Gothic", "Verdana", "Arial MT Bold"};
    cJXLanguageManager* languages = AddLanguageManager();
    for (const Case& c : cases)
    {
        // The language has to be available before it can be made the current one.
        languages->AddAvailableLanguage(c.language);
        ASSERT_TRUE(languages->SetCurrentLanguage(c.language));
        mFonts->mRemoved.clear();
        EXPECT_TRUE(mApp->SetupFontSet());
        EXPECT_EQ(mFonts->mRemoved, c.removed) << c.language;
    }
}

TEST_F(ControlDefaultsTest, SetsTheDefaultColoursTextsAndSystemFonts)
{
    ASSERT_TRUE(mFonts->AddFont(cJXString(kDejaVuSans)));
    // "Zizu" is missing; any known font stands in for it.
    cHBWinCtrlMgr* controls = StartControls();
    EXPECT_TRUE(mApp->SetupWinCtrlMgr());
    uint8 red = 0, green = 0, blue = 0;
    controls->DefaultColor(int(0xBB5B2EC6), red, green, blue);
    // Widened to int so that a failure prints numbers; uint8 values would be printed as
    // characters.
    EXPECT_EQ((std::vector<int>{red, green, blue}), (std::vector<int>{124, 144, 255}));
    controls->DefaultColor(int(0x68963F6F), red, green, blue);
    EXPECT_EQ((std::vector<int>{red, green, blue}), (std::vector<int>{189, 188, 188}));
    ASSERT_NE(controls->DefaultText(int(0x5377BE31)), nullptr);
    EXPECT_STREQ(controls->DefaultText(int(0x5377BE31))->ToChar(), "\xE2\x80\xA6");
    EXPECT_NE(controls->SystemFont(int(0x68963C4C)), nullptr);
    // Two IDs must lead to the same font object, not merely to equal ones.
    EXPECT_EQ(controls->SystemFont(int(0x68963C4C)), controls->SystemFont(int(0xA2CAE9DF)));
    EXPECT_NE(controls->SystemFont(int(0x28963C70)), nullptr);
}

TEST_F(ControlDefaultsTest, APlugInFontStyleFileWinsOverTheDataFolders)
{
    ASSERT_TRUE(mFonts->AddFont(cJXString(kDejaVuSans)));
    StartControls();
    WriteFile("data/English/FontStyle.ini", FontStyles("0x5678"));
    // Both files define "Title" but with different IDs, so the mapped ID tells which file was
    // read: 0x1234 for the plug-in folder, 0x5678 for the data folder.
    WriteFile("plugins/FontStyle.ini", FontStyles("0x1234"));
    mApp->SetupWinCtrlMgr();
    EXPECT_EQ(MappedID("Title"), 0x1234);
    EXPECT_NE(JX::WCM()->SystemFont(0x1234), nullptr);
    // The alias entry "Game Sans = DejaVu Sans" lists the key under the value.
    cJXString substitute;
    cIHBString* substitutes[] = {&substitute};
    ASSERT_EQ(mFonts->EnumerateFontSubstitutions(cJXString("DejaVu Sans"), substitutes, 1), 1u);
    EXPECT_STREQ(substitute.ToChar(), "Game Sans");

    // With the plug-in file gone, a second setup on the same control manager must fall back to the
    // data folder and replace the earlier mapping of "Title".
    std::filesystem::remove(Path("plugins/FontStyle.ini"));
    mApp->SetupWinCtrlMgr();
    EXPECT_EQ(MappedID("Title"), 0x5678);
}

TEST_F(ControlDefaultsTest, AFontStyleFileFromTheResourcesLeavesNoTemporaryFile)
{
    ASSERT_TRUE(mFonts->AddFont(cJXString(kDejaVuSans)));
    StartControls();
    cJXAutoRefCount<cHBPersistResourceManager> resources(new cHBPersistResourceManager);
    Start(resources);
    std::string styles = FontStyles("0x2468");
    cJXAutoRefCount<cHBDBSegmentPackedFile> package(new cHBDBSegmentPackedFile);
    package->Init();
    package->SetPath(JXPath("styles.dat"));
    ASSERT_TRUE(package->Open(true, true));
    // The style text exists only as a record in this package, with no loose file beside it, so the
    // ID 0x2468 can come from the resources alone.
    ASSERT_TRUE(package->WriteRecord(kFontStyleKey, styles.data(), uint32(styles.size())));
    ASSERT_TRUE(resources->RegisterDBSegment(*package));
    WL::spRM = resources;

    mApp->SetupWinCtrlMgr();
    EXPECT_EQ(MappedID("Title"), 0x2468);
    // Setup may write the record to a temporary file to read it, but that file must be gone when
    // it returns.
    EXPECT_TRUE(std::filesystem::is_empty(Path("tmp")));
}
} // namespace
