/*
 * Checks the defaults that the application sets up for its windows: fonts removed by language,
 * colours, texts, bitmaps, system fonts, font styles and cursors. A test puts its input in place
 * (files, resource records, a language or a command line), starts the services it needs, and then
 * calls SetupFontSet() or SetupWinCtrlMgr() and reads the results back from those services.
 * Start() adds a service, initialises it and lists it in mStarted, which TearDown() walks
 * backwards. Services and input have to be ready before the set-up call, because the tests look
 * only at what that call leaves behind.
 */
#include "HBFrame/Game/HBScript/cIHBScriptTerp.h"
#include "HBFrame/Game/HBUIScript/cHBUIScriptCOMDirector.h"
#include "HBFrame/Game/HBUIScript/cIHBUIScriptService.h"
#include "HBFrame/Graphic/HBDraw/tests/TestGraphicSystem.h"
#include "HBFrame/Graphic/HBFont/cHBFontSys.h"
#include "HBFrame/HBWin/Window/cHBWinCtrlMgr.h"
#include "HBFrame/HBWin/tests/CursorWinMgr.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/System/CursorFileBuilder.h"
#include "HBFrame/Persist/cHBDBSegmentPackedFile.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "VQM000App/App/cVQMCOMDirector.h"
#include "VQM000App/tests/App/AppSettingsFixture.h"
#include "VQM000App/tests/App/JoinedGameDirectors.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cWLCursor.h"
#include "VQMLib/tests/Utility/FakeRenderProperties.h"
#include "VQMLib/tests/Utility/PictureResourceManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace
{
// Taken from the machine that runs the tests; those that copy or add this file fail where it is
// not installed.
constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// The resource test stores its font style text under this key, so the expected ID turns up only if
// the set-up looks for the same key.
const cHBPersistResourceKey kFontStyleKey(0, 0x4A87BFE8, 0x2A87BFFC);

// The real font system, but with the installed fonts it is told of and
// removals only recorded.
class cListedFontSys : public cHBFontSys
{
public:
    // A max of 0 asks for the count and writes nothing. Otherwise at most max entries are filled
    // and the number filled is returned: six names with a max of 4 give four entries and the
    // result 4.
    uint32 EnumerateFontInfo(FontInfo* out, uint32 max) override
    {
        if (max == 0)
            return uint32(mNames.size());
        uint32 written = 0;
        for (; written < max && written < mNames.size(); ++written)
        {
            // Zeroing the entry first is what terminates the name: copy() adds no terminator, and
            // the limit of one less than the field's size leaves the last byte zero even for a
            // name that is too long.
            out[written] = {};
            mNames[written].copy(out[written].mName, sizeof out[written].mName - 1);
        }
        return written;
    }
    // Success is reported although mNames stays as it is, so the next language in a test starts
    // from the same installed fonts.
    bool RemoveFontByName(const cIHBString& name) override
    {
        mRemoved.insert(name.ToChar());
        return true;
    }

    std::vector<std::string> mNames;
    std::set<std::string> mRemoved;
};

class ControlDefaultsTest : public AppSettingsTest
{
protected:
    // The COM object is initialised before the first service is added. TMPDIR is pointed into the
    // fixture's own folder, which lets a test check that no temporary file stays behind.
    void SetUp() override
    {
        AppSettingsTest::SetUp();
        ASSERT_TRUE(mFramework->GetCOMObject()->RealInit());
        mEnvironment.Set("TMPDIR", Path("tmp").c_str());
        std::filesystem::create_directories(Path("tmp"));
        mApp->SetPluginDirectory(Path("plugins/"));
        Start(mFonts);
    }
    // The global resource pointer is cleared first, so that it does not lead to a stopped manager
    // while the services shut down. The game's directors leave before the COM object itself is
    // shut down.
    void TearDown() override
    {
        WL::spRM = nullptr;
        // The last service started stops first: the control manager, for example, goes before the
        // font system that SetUp() started.
        for (auto service = mStarted.rbegin(); service != mStarted.rend(); ++service)
            (*service)->Shutdown();
        mStarted.clear();
        mGameDirectors.reset();
        mFramework->GetCOMObject()->RealShutdown();
        AppSettingsTest::TearDown();
    }

    // The fatal assertion leaves this function only, so the calling test carries on after a failed
    // Init(). Such a service is not listed and TearDown() does not shut it down.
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
        // FontStyles("0x1234") ends in the line "Title = DejaVu Sans, 14, bold, 0x1234". The alias
        // section comes along in the same text, so one file serves both the style and the
        // substitution checks.
        return std::string("[Font Aliases]\nGame Sans = DejaVu Sans\n[Font Styles]\nTitle = DejaVu Sans, 14, "
                           "bold, ") +
               id + "\n";
    }
    // Asks the global control manager, so StartControls() has to come first.
    int MappedID(const char* name)
    {
        const cJXString text(name);
        return JX::WCM()->GetFontMappingID(&text);
    }

    // A package of the given records, registered with a new resource manager.
    void StartResources(const std::vector<std::pair<cHBPersistResourceKey, std::string>>& records)
    {
        mResources = new cHBPersistResourceManager;
        Start(mResources);
        // The member keeps a reference to the package for the whole test, whatever the manager
        // itself holds of it.
        mPackage = new cHBDBSegmentPackedFile;
        mPackage->Init();
        mPackage->SetPath(JXPath("package.dat"));
        ASSERT_TRUE(mPackage->Open(true, true));
        for (const auto& [key, bytes] : records)
            ASSERT_TRUE(mPackage->WriteRecord(key, const_cast<char*>(bytes.data()), uint32(bytes.size())));
        ASSERT_TRUE(mResources->RegisterDBSegment(*mPackage));
        // Set last, when the manager is running and the package with its records is registered.
        WL::spRM = mResources;
    }

    // The game's directors, whose layout director adds the UI script service
    // (once per process: a later test starts it again) to the framework.
    cJXAutoRefCount<cIHBUIScriptService> StartUIScriptService()
    {
        mGameDirectors.emplace();
        cJXAutoRefCount<cIHBSystemService> service;
        // The framework is asked first, and the director's start is run only if the service is not
        // there yet; the second query then fills the same pointer.
        if (!mFramework->GetSystemService(cIHBUIScriptService::kServiceID, cIHBSystemService::kIID,
                                          service.AsPPVoidParam()))
        {
            GetHBUIScriptCOMDllDirector()->OnStart(ZADID());
            mFramework->GetSystemService(cIHBUIScriptService::kServiceID, cIHBSystemService::kIID,
                                         service.AsPPVoidParam());
        }
        cJXAutoRefCount<cIHBUIScriptService> scripts;
        // An empty pointer is returned if the service is missing, fails to initialise or lacks the
        // interface. In these cases it is not listed for shutdown, and the caller has to check the
        // result.
        if (!service || !service->Init() ||
            !service->QueryInterface(cIHBUIScriptService::kIID, scripts.AsPPVoidParam()))
            return {};
        // Shut down at the end: its interpreter holds it as its target.
        mStarted.emplace_back(service);
        return scripts;
    }

    cListedFontSys* mFonts = new cListedFontSys;
    cJXAutoRefCount<cHBPersistResourceManager> mResources;
    cJXAutoRefCount<cHBDBSegmentPackedFile> mPackage;
    std::vector<cJXAutoRefCount<cIHBSystemService>> mStarted;
    // Optional, so that the directors join when StartUIScriptService() asks for them and leave in
    // TearDown(), not when the fixture is built and destroyed.
    std::optional<cJoinedGameDirectors> mGameDirectors;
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
    // "MHei GB" stands beside "MHei GB Bold" to show that the two are told apart: language 15
    // loses the second and keeps the first. "Verdana" is in none of the expected sets.
    mFonts->mNames = {"MHei GB Bold", "MHei GB", "CordiaUPC", "HG-Gothic", "Verdana", "Arial MT Bold"};
    cJXLanguageManager* languages = AddLanguageManager();
    for (const Case& c : cases)
    {
        languages->AddAvailableLanguage(c.language);
        // Must succeed, or the case would be run with the language of the case before it.
        ASSERT_TRUE(languages->SetCurrentLanguage(c.language));
        // The record is emptied for each case; otherwise language 1, which removes nothing, would
        // show the fonts removed for 19.
        mFonts->mRemoved.clear();
        EXPECT_TRUE(mApp->SetupFontSet());
        EXPECT_EQ(mFonts->mRemoved, c.removed) << c.language;
    }
}

TEST_F(ControlDefaultsTest, SetsTheDefaultColoursTextsAndSystemFonts)
{
    // The data folder's fonts are added; "Zizu" is missing, and any known font
    // stands in for it.
    std::filesystem::create_directories(Path("data/Fonts"));
    std::filesystem::copy_file(kDejaVuSans, Path("data/Fonts/DejaVuSans.ttf"));
    cHBWinCtrlMgr* controls = StartControls();
    EXPECT_TRUE(mApp->SetupWinCtrlMgr());
    uint8 red = 0, green = 0, blue = 0;
    // 0xBB5B2EC6 is larger than the largest int, hence the casts of the IDs.
    controls->DefaultColor(int(0xBB5B2EC6), red, green, blue);
    // Widened to int, so that a failed check prints numbers and not characters.
    EXPECT_EQ((std::vector<int>{red, green, blue}), (std::vector<int>{124, 144, 255}));
    controls->DefaultColor(int(0x68963F6F), red, green, blue);
    EXPECT_EQ((std::vector<int>{red, green, blue}), (std::vector<int>{189, 188, 188}));
    ASSERT_NE(controls->DefaultText(int(0x5377BE31)), nullptr);
    EXPECT_STREQ(controls->DefaultText(int(0x5377BE31))->ToChar(), "\xE2\x80\xA6");
    EXPECT_NE(controls->SystemFont(int(0x68963C4C)), nullptr);
    // Both IDs have to lead to the same font object, not just to two fonts that look alike.
    EXPECT_EQ(controls->SystemFont(int(0x68963C4C)), controls->SystemFont(int(0xA2CAE9DF)));
    EXPECT_NE(controls->SystemFont(int(0x28963C70)), nullptr);
}

// The whole set of defaults as the game makes them: the layout interpreter
// and its vocabularies are the real ones, as are the window system's
// control manager and font system.
TEST_F(ControlDefaultsTest, SetsEveryDefaultThroughTheGamesOwnServices)
{
    struct Color
    {
        uint32 id;
        int red, green, blue;
    };
    const Color colors[] = {
        {0x08963F6C, 255, 0, 255},   {0x68963F6F, 189, 188, 188}, {0xC8963F7A, 255, 255, 255},
        {0x68963F7D, 0, 0, 0},       {0x28963FC5, 128, 0, 0},     {0xA8963F82, 0, 128, 0},
        {0x48963F84, 128, 128, 64},  {0x68963F8A, 0, 0, 128},     {0xA8963F8C, 128, 0, 128},
        {0x68963F8F, 0, 128, 128},   {0x08963F91, 128, 128, 128}, {0x28963F93, 192, 192, 192},
        {0xE8963F95, 255, 0, 0},     {0x28963F98, 0, 255, 0},     {0xE8963F9A, 255, 255, 0},
        {0xC8963FA2, 0, 0, 255},     {0x08963FA5, 0, 255, 255},   {0x28963FA8, 255, 255, 255},
        {0xBB5B2EC6, 124, 144, 255},
    };
    struct Bitmap
    {
        uint32 instance;
        std::vector<uint32> ids;
    };
    // One picture can serve several IDs: instance 0x46A006A2 is expected under both 0xA8963EB8 and
    // 0xE8963EF1.
    const Bitmap bitmaps[] = {
        {0x46A006A2, {0xA8963EB8, 0xE8963EF1}},
        {0x144161EA, {0x68963EBE, 0xA8963EF3}},
        {0x0000000A, {0xC8963EF6}},
        {0x82B99D9D, {0x68963ED6}},
        {0x62B99D31, {0x68963ED8}},
        {0x42E55FD4, {0x48963EEE}},
        {0xE78FFC90, {0xE8963EDF}},
        {0xC2B66DAA, {0xE8963EE5}},
        {0x46A006A4, {0xC8963ED3}},
        {0x46A006A6, {0xE8963EC7}},
        {0x46A006A7, {0x88963EC1}},
        {0x46A006A8, {0xA8963EC4}},
        {0x46A006A5, {0xA8963EEA}},
        {0xE2B14588, {0xE2B14588}},
        {0x62B19CE9, {0xE2B14589}},
    };
    // The resource instance comes first, then the ID of the default text. Instance 0x0A56B09E is
    // given the content "text 1392607564", the decimal form of 0x5301814C, so a text set under the
    // wrong ID is noticed.
    const std::pair<uint32, uint32> texts[] = {
        {0x0A56B09E, 0x5301814C}, {0x8A56B0AF, 0x53018149}, {0x4A56B0B4, 0x5301814A},
        {0x6A56B0BB, 0x53018147}, {0x2A56B0BE, 0x53018146}, {0xAA56B0C3, 0x5301814B},
        {0xCA56B0C8, 0x53018148},
    };

    cJXAutoRefCount<cIHBUIScriptService> scripts = StartUIScriptService();
    ASSERT_TRUE(scripts);
    cJXAutoRefCount<cPictureManager> resources(new cPictureManager);
    Start(resources);
    WL::spRM = resources;
    std::map<uint32, cIHBBuffer*> pictures;
    for (const Bitmap& bitmap : bitmaps)
        pictures[bitmap.instance] = resources->AddPicture({0x856DDBAC, 0x46A006B0, bitmap.instance}, 2, 2);
    for (const auto& [instance, id] : texts)
        resources->mTexts[{kVQMTextResourceType, 0x6A231EAA, instance}] = "text " + std::to_string(id);
    ASSERT_TRUE(mFonts->AddFont(cJXString(kDejaVuSans)));
    cHBWinCtrlMgr* controls = StartControls();
    WriteFile("plugins/FontStyle.ini", FontStyles("0x1234"));

    ASSERT_TRUE(mApp->SetupWinCtrlMgr());
    for (const Color& color : colors)
    {
        uint8 red = 0, green = 0, blue = 0;
        controls->DefaultColor(int(color.id), red, green, blue);
        EXPECT_EQ((std::vector<int>{red, green, blue}),
                  (std::vector<int>{color.red, color.green, color.blue}))
            << std::hex << color.id;
    }
    // Pointers are compared, not pixels: the very buffer that AddPicture() returned has to come
    // back.
    for (const Bitmap& bitmap : bitmaps)
        for (const uint32 id : bitmap.ids)
            EXPECT_EQ(controls->SystemBMP(int(id)), pictures[bitmap.instance]) << std::hex << id;
    for (const auto& [instance, id] : texts)
    {
        const cIHBString* text = controls->DefaultText(int(id));
        ASSERT_NE(text, nullptr) << std::hex << id;
        EXPECT_EQ(text->ToChar(), "text " + std::to_string(id));
    }
    EXPECT_STREQ(controls->DefaultText(int(0x5377BE31))->ToChar(), "\xE2\x80\xA6");
    // The style's name became a word of the layouts, in the vocabulary on top.
    EXPECT_EQ(MappedID("Title"), 0x1234);
    cIHBScriptTerp* interpreter = scripts->GetScriptInterpreter();
    ASSERT_NE(interpreter, nullptr);
    // The file spells the word "Title" and this adds "title", so the refusal also shows that the
    // difference in case does not matter.
    EXPECT_FALSE(interpreter->AddToken(cJXString("title"), 1u)) << "the word is there already";
    // Has to come after the refused AddToken(): once the top vocabulary is gone the same word is
    // accepted, which shows that no vocabulary below holds it.
    EXPECT_TRUE(interpreter->PopVocabulary());
    EXPECT_TRUE(interpreter->AddToken(cJXString("title"), 1u)) << "only in the font style vocabulary";
}

// The two files give the same style different IDs, so the mapped ID tells which file was used.
TEST_F(ControlDefaultsTest, APlugInFontStyleFileWinsOverTheDataFolders)
{
    ASSERT_TRUE(mFonts->AddFont(cJXString(kDejaVuSans)));
    StartControls();
    WriteFile("data/English/FontStyle.ini", FontStyles("0x5678"));
    WriteFile("plugins/FontStyle.ini", FontStyles("0x1234"));
    mApp->SetupWinCtrlMgr();
    EXPECT_EQ(MappedID("Title"), 0x1234);
    EXPECT_NE(JX::WCM()->SystemFont(0x1234), nullptr);
    // The alias entry "Game Sans = DejaVu Sans" lists the key under the value.
    cJXString substitute;
    // The call fills strings through an array of pointers; the 1 passed with it is the room in
    // that array.
    cIHBString* substitutes[] = {&substitute};
    ASSERT_EQ(mFonts->EnumerateFontSubstitutions(cJXString("DejaVu Sans"), substitutes, 1), 1u);
    EXPECT_STREQ(substitute.ToChar(), "Game Sans");

    std::filesystem::remove(Path("plugins/FontStyle.ini"));
    // Run again on the same control manager, so the new ID has to replace the 0x1234 of the first
    // run.
    mApp->SetupWinCtrlMgr();
    EXPECT_EQ(MappedID("Title"), 0x5678);
}

TEST_F(ControlDefaultsTest, AFontStyleFileFromTheResourcesLeavesNoTemporaryFile)
{
    ASSERT_TRUE(mFonts->AddFont(cJXString(kDejaVuSans)));
    StartControls();
    // No FontStyle.ini is written to disk in this test, so 0x2468 can come only from the record.
    StartResources({{kFontStyleKey, FontStyles("0x2468")}});

    mApp->SetupWinCtrlMgr();
    EXPECT_EQ(MappedID("Title"), 0x2468);
    EXPECT_TRUE(std::filesystem::is_empty(Path("tmp")));
}
TEST_F(ControlDefaultsTest, RegistersTheCursorsOfTheCursorTypesGroup)
{
    Start(new cTestGraphicSystem);
    auto* windows = new cCursorWinMgr;
    Start(windows);
    const std::vector<uint8> bytes = BuildCursorFile(
        {}, [](uint32, uint32) { return 3; }, [](uint32, uint32) { return false; });
    const std::string file(bytes.begin(), bytes.end());
    // The three records hold the same bytes and differ in their keys. Instances 16 and 40 are in
    // group 0x4, while 41 is in group 0x1 and must not be registered.
    StartResources({{{cWLCursor::kResourceType, 0x4, 16}, file},
                    {{cWLCursor::kResourceType, 0x4, 40}, file},
                    {{cWLCursor::kResourceType, 0x1, 41}, file}});
    cFakeRenderProperties properties;
    mApp->SetRenderProperties(&properties);
    // Fetched before the set-up, so that the later comparisons can tell whether cursor 16 was
    // replaced.
    cIHBCursor* systemCursor16 = windows->mCursors.GetCursor(16);
    ASSERT_NE(systemCursor16, nullptr);

    // Colour cursors off: instance 16 keeps the system cursor.
    CommandLine("-cursors:color16 -CustomCursors:Off");
    mApp->SetupWinCtrlMgr();
    EXPECT_EQ(properties.mInts[cIVQMRenderProperties::kCursorType], 2);
    EXPECT_NE(windows->mCursors.GetCursor(40), nullptr);
    EXPECT_EQ(windows->mCursors.GetCursor(41), nullptr);
    EXPECT_EQ(windows->mCursors.GetCursor(16), systemCursor16);

    // Without the "Off" switch the second set-up does replace cursor 16, while 41 still stays out.
    CommandLine("-cursors:color16");
    mApp->SetupWinCtrlMgr();
    EXPECT_NE(windows->mCursors.GetCursor(16), systemCursor16);
    EXPECT_EQ(windows->mCursors.GetCursor(41), nullptr);
    EXPECT_TRUE(std::filesystem::is_empty(Path("tmp")));
    // The properties are a local of this test, so the application has to let go of them before
    // they go out of scope; TearDown() would be too late.
    mApp->SetRenderProperties(nullptr);
}
} // namespace
