/*
 * Carries the player's preferences from disk into the running game and back. ReadPreferences fills
 * *mpPreferences; PreFrameWorkInit copies that to mStoredPreferences and, once the command line is
 * read, to mPreferencesForThisRun, and SavePreferences passes all three on to settle what is
 * written. DoPreferencesChanged puts the values into effect: at start-up it also settles language,
 * display and driver, and these steps may write their choice back into *mpPreferences. The video
 * options pass between the preferences and the rule manager through one table, kOptionGroups.
 */
#include "VQM000App/App/cVQMApp.h"

#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/Graphic/cIHBGraphicSystem2.h"
#include "HBFrame/Halberd/cIHBCheatCodeManager.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cJXCmdLine.h"
#include "HBFrame/Jaxell/Text/cIHBLanguageManager.h"
#include "Platform/Tools/MacDisplay.h"
#include "VQM000App/App/VQMAppSwitches.h"
#include "VQM000App/App/VQMPreferencesBytes.h"
#include "VQM000App/App/VQMPreferencesFile.h"
#include "VQM000App/App/VQMPreferencesRanges.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Renderer/VQMDisplayLink.h"
#include "VQM000App/Renderer/cIVQMConfigRuleManager.h"
#include "VQMLib/Utility/VQMAppLog.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>

namespace
{
// Limits the rule manager's answer to 0 to 3 before it is used as an index into the display's
// native resolutions.
constexpr int kNativeResolutionCount = 4;

// The option groups of the configuration rules that the video preferences
// carry a setting for, in the order they are applied.
constexpr struct
{
    // ApplyVideoPreferences and GetAutoVideoPreferences both walk this table, so a row added here
    // takes effect in both.
    tVQMVideoOptionGroup group;
    uint8 VQMVideoPreferences::*field;
} kOptionGroups[] = {
    {0, &VQMVideoPreferences::mVisualEffects},
    {1, &VQMVideoPreferences::mCarsAndPedestrians},
    {2, &VQMVideoPreferences::mShadows},
    {3, &VQMVideoPreferences::mTextureQuality},
    {6, &VQMVideoPreferences::mDriver},
    {4, &VQMVideoPreferences::mAtmosphericEffects},
    {5, &VQMVideoPreferences::mWaterEffects},
    {8, &VQMVideoPreferences::mTranslucentUI},
    {7, &VQMVideoPreferences::mCursor},
    {9, &VQMVideoPreferences::mGraphicDetail},
    {10, &VQMVideoPreferences::mVariableSpeedAutomata},
    {15, &VQMVideoPreferences::mBuildingLoadSpeed},
};
// Groups 11 and 12 stay out of the table because their settings are not stored as they are: one is
// an index that yields a width and a height, the other a code for the colour depth.
constexpr tVQMVideoOptionGroup kNativeResolutionGroup = 11;
constexpr tVQMVideoOptionGroup kColourDepthGroup = 12;

// The start-up sizes, each allowed at its height from its width on.
constexpr struct
{
    uint32 width;
    uint32 height;
} kStartupSizes[] = {{800, 600},   {1024, 768},  {1152, 864},  {1280, 1024},
                     {1680, 1050}, {1600, 1200}, {1800, 1440}, {2048, 1536}};

// The size that replaces one that is not allowed, by its pixel count.
constexpr struct
{
    // Each bound is the pixel count of the size in its own row, as in 1024 x 768 = 786432. The
    // rows must stay in rising order, since the first bound above the requested count wins.
    uint32 pixelsBelow;
    uint32 width;
    uint32 height;
} kReplacementSizes[] = {{480000, 800, 600},    {786432, 1024, 768},   {995328, 1152, 864},
                         {1310720, 1280, 1024}, {1920000, 1600, 1200}, {2592000, 1800, 1440},
                         {3145728, 2048, 1536}};

// The simulation's time budget per tick by the share of each frame it may take.
constexpr uint32 kTickTable[] = {5, 10, 15, 20, 30, 45, 60, 80};

bool CanSwitchTo(cIHBLanguageManager& languages, uint32 language)
{
    // The lookups above and below answer 0 when they find nothing, so 0 is refused here before the
    // manager is asked.
    return language != 0 && languages.CanSwitchToLanguage(language);
}

// The first language the name gives by its English, then its local name.
uint32 NamedLanguage(cIHBLanguageManager& languages, const char* name)
{
    cJXString text(name);
    uint32 language = 0;
    if (text.Strlen() == 0 || !(languages.GetLanguageIDFromLanguageEnglishName(text, language) ||
                                languages.GetLanguageIDFromLanguageLocalName(text, language)))
        return 0;
    return language;
}

// Any size from 640 x 480 up to the display's opens, in a window or in full
// screen with bars; without a known display the standard sizes decide.
bool FitsTheDisplay(uint32 width, uint32 height)
{
    int displayWidth = 0, displayHeight = 0;
    // GetDisplaySize may be null; both sizes then stay 0 and the answer is false.
    if (MacDisplay::GetDisplaySize)
        MacDisplay::GetDisplaySize(displayWidth, displayHeight);
    // The sizes are checked to be positive before the casts, because a negative one would turn
    // into a huge unsigned limit.
    return displayWidth > 0 && displayHeight > 0 && width >= uint32(MacDisplay::kSmallestOfferedWidth) &&
           height >= uint32(MacDisplay::kSmallestOfferedHeight) && width <= uint32(displayWidth) &&
           height <= uint32(displayHeight);
}

uint32 InstalledLanguage()
{
    uint32 language = 0;
    uint32 country = 0;
    return VQMGetInstalledLanguageAndCountryIDs(language, country) ? language : 0;
}

// The first language of the named one, the installed one, the system's and
// then every language in turn that the manager may switch to; 0 for none.
uint32 StartupLanguage(cIHBLanguageManager& languages, const char* name)
{
    // All three candidates are looked up before the first is tested; their order in the list is
    // their order of preference.
    for (uint32 language :
         {NamedLanguage(languages, name), InstalledLanguage(), languages.GetCurrentSystemLanguage()})
    {
        if (CanSwitchTo(languages, language))
            return language;
    }
    for (uint32 language = 1; language <= cIHBLanguageManager::kLanguageCount; ++language)
    {
        if (CanSwitchTo(languages, language))
            return language;
    }
    return 0;
}
} // namespace

bool cVQMApp::ReadPreferences()
{
    cJXString path;
    GetAppPreferencesFilePath(path);
    std::string problem;
    if (!VQMReadPreferencesFile(path, *mpPreferences, &problem))
    {
        // A failed read without a problem text puts no file aside. Either way
        // mbRunFirstTimeAfterInstall keeps its value, as only a successful read clears it.
        if (!problem.empty())
            KeepDamagedPreferences(path, problem);
        return false;
    }
    for (const std::string& note : VQMMendPreferences(*mpPreferences))
        VQMAppLogNote(note.c_str(), path);
    mbRunFirstTimeAfterInstall = false;
    return true;
}

// The game starts on the defaults, and the first save would write over the
// file: it is put aside first, so that nothing of it is lost unseen.
void cVQMApp::KeepDamagedPreferences(const cJXString& path, const std::string& problem)
{
    cJXString kept(path);
    kept.Append(".bad", 4);
    const std::string note =
        "The preferences file does not read (" + problem + "); the game starts on the defaults";
    if (cJXFile::Rename(path, kept))
        VQMAppLogError((note + " and keeps the file as").c_str(), kept);
    else
        VQMAppLogError((note + ", and the file could not be put aside").c_str(), path);
}

bool cVQMApp::SavePreferences()
{
    cJXString path;
    GetAppPreferencesFilePath(path);
    return VQMSavePreferencesFile(
        path, VQMPreferencesToKeep(mStoredPreferences, mPreferencesForThisRun, *mpPreferences));
}

// What the command line set for this run no longer decides the size saved.
void cVQMApp::KeepScreenSizeChosenInPlay()
{
    // Afterwards both copies hold the same width, height and depth, so comparing them no longer
    // shows a size set by the command line. The current preferences are not changed, and nothing
    // is written until SavePreferences runs.
    VQMVideoPreferences& forThisRun = mPreferencesForThisRun.mVideo;
    const VQMVideoPreferences& stored = mStoredPreferences.mVideo;
    forThisRun.mWidth = stored.mWidth;
    forThisRun.mHeight = stored.mHeight;
    forThisRun.mDepth = stored.mDepth;
}

bool cVQMApp::ApplyVideoPreferences(const VQMVideoPreferences& video)
{
    if (!mpConfigRuleManager)
        return false;
    for (const auto& option : kOptionGroups)
        mpConfigRuleManager->ApplyOptionGroupSetting(option.group, video.*option.field);
    // Posted once, after the whole table has been applied, and not at all without a rule manager.
    PostMessage2(kMsgVideoPreferencesApplied);
    return true;
}

bool cVQMApp::GetAutoVideoPreferences(VQMVideoPreferences* video)
{
    if (!video || !mpConfigRuleManager)
        return false;
    // Only fills the caller's structure; nothing is applied or saved here.
    const cIVQMConfigRuleManager& rules = *mpConfigRuleManager;
    for (const auto& option : kOptionGroups)
        video->*option.field = uint8(rules.GetOptionGroupAutoSetting(option.group));
    video->mbFullScreen = 1;
    const int resolution = rules.GetOptionGroupAutoSetting(kNativeResolutionGroup);
    int width = 0;
    int height = 0;
    // When the index is out of range or the display has no such resolution, the caller's width and
    // height stay, so the structure must hold usable values beforehand. The same goes for the
    // depth below when the code is neither 0 nor 1.
    if (resolution >= 0 && resolution < kNativeResolutionCount &&
        MacDisplay::GetNthNativeResolution(resolution, width, height))
    {
        video->mWidth = uint32(width);
        video->mHeight = uint32(height);
    }
    switch (rules.GetOptionGroupAutoSetting(kColourDepthGroup))
    {
    case 0:
        video->mDepth = 16;
        break;
    case 1:
        video->mDepth = 32;
        break;
    default:
        break;
    }
    return true;
}

bool cVQMApp::IsStartupResolutionOK(uint32 width, uint32 height) const
{
    if (VQMIsSwitchOn("CustomResolution") || FitsTheDisplay(width, height))
        return true;
    // The height must match a row exactly while the width may be larger: 1920 x 1200 passes by the
    // 1600 x 1200 row, but 1920 x 1080 fails, as no row has that height.
    return std::any_of(std::begin(kStartupSizes), std::end(kStartupSizes),
                       [&](const auto& size) { return width >= size.width && height == size.height; });
}

void cVQMApp::FixStartupResolutionValuesIfNeeded(uint32& width, uint32& height) const
{
    if (IsStartupResolutionOK(width, height))
        return;
    const uint32 pixels = width * height;
    width = 1024;
    height = 768;
    // 1000 x 700 is 700000 pixels, which is not below 480000 but is below 786432, so it becomes
    // 1024 x 768. A count of 3145728 or more matches no row and keeps the 1024 x 768 set above.
    for (const auto& size : kReplacementSizes)
    {
        if (pixels < size.pixelsBelow)
        {
            width = size.width;
            height = size.height;
            return;
        }
    }
}

void cVQMApp::DoPreferencesChanged(bool startup)
{
    EnableFullGamePauseOnAppFocusLoss(mpPreferences->mApp.mbFullGamePauseOnAppFocusLoss != 0);
    if (startup)
    {
        // ChooseLanguage reads this fixed-size array as a C string, so it must be terminated
        // first; otherwise a name filling the array would be read past its end.
        mpPreferences->mApp.mLanguageName[VQMAppPreferences::kLanguageNameSize - 1] = '\0';
        ChooseLanguage();
        ChooseDisplay();
        ChooseDriver();
    }
    SetSimulationTickBudget();
    ProcessCheatSwitches();
}

void cVQMApp::ChooseLanguage()
{
    cIHBLanguageManager* languages = JX::LM();
    if (!languages)
        return;
    const uint32 language = StartupLanguage(*languages, mpPreferences->mApp.mLanguageName);
    if (language == 0)
        return;
    languages->SetCurrentLanguage(language);
    // Records the language really chosen, which may differ from the one named; the name itself is
    // left alone. When no language can be used, neither the manager nor the preference changes.
    mpPreferences->mApp.mLanguageID = int32(language);
}

void cVQMApp::ChooseDisplay()
{
    cIHBGraphicSystem* graphics = JX::GS();
    if (!graphics)
        return;
    VQMVideoPreferences& video = mpPreferences->mVideo;
    const cHBDisplayMetrics screen = graphics->GetScreenMetrics();
    // A window needs a 16- or 32-bit screen it fits on.
    if (screen.bitDepth != 16 && screen.bitDepth != 32)
        video.mbFullScreen = 1;
    // A 1024 x 768 window on a 1280 x 720 screen goes full screen because 720 is below 768. The
    // change is made in *mpPreferences itself, not just in this request.
    if (!video.mbFullScreen && (screen.width < video.mWidth || screen.height < video.mHeight))
        video.mbFullScreen = 1;
    cHBDisplayMetrics wanted;
    wanted.width = video.mWidth;
    wanted.height = video.mHeight;
    wanted.bitDepth = video.mDepth;
    if (wanted.bitDepth == 0 && screen.bitDepth != 0)
        wanted.bitDepth = screen.bitDepth;
    // A window takes the screen's depth whatever the preference says. Only the request is altered;
    // video.mDepth keeps its value.
    if (!video.mbFullScreen)
        wanted.bitDepth = screen.bitDepth;
    // PrepareGraphicsSystem asked for 1024 x 768 earlier in the start-up; this later request
    // carries the player's size.
    graphics->PreInitSetDesiredGameResolution(wanted);
    graphics->PreInitSetGameResolutionChosen(mbScreenSizeChosen);
    graphics->PreInitSetWindowedMode(!video.mbFullScreen);
}

void cVQMApp::ChooseDriver()
{
    cIHBGraphicSystem* graphics = JX::GS();
    cJXAutoRefCount<cIHBGraphicSystem2> second;
    if (!graphics || !graphics->QueryInterface(cIHBGraphicSystem2::kIID, second.AsPPVoidParam()) || !second)
        return;
    uint8& driver = mpPreferences->mVideo.mDriver;
    // A class ID set for the run overrides the stored driver, and mDriver is rewritten to agree
    // with it. Without one, mDriver decides, and a value other than hardware or software,
    // kDriverChosenByID included, sets no default driver.
    if (mGDriverClassID != 0)
    {
        if (mGDriverClassID == kSoftwareDriverClassID)
            driver = VQMVideoPreferences::kSoftwareDriver;
        else if (mGDriverClassID == kDirectXDriverClassID)
            driver = VQMVideoPreferences::kHardwareDriver;
        else
            driver = VQMVideoPreferences::kDriverChosenByID;
        second->SetDefaultDriverClassID(mGDriverClassID);
    }
    else if (driver == VQMVideoPreferences::kHardwareDriver)
        second->SetDefaultDriverClassID(kDirectXDriverClassID);
    else if (driver == VQMVideoPreferences::kSoftwareDriver)
        second->SetDefaultDriverClassID(kSoftwareDriverClassID);
}

void cVQMApp::SetSimulationTickBudget()
{
    cIVQMSimulator* simulator = mpCity ? mpCity->GetSimulator() : nullptr;
    // Without a city there is no simulator to set, and nothing is remembered for later: the budget
    // takes effect only on a call made while a city exists.
    if (!simulator)
        return;
    // A share that is no number at all counts as the default.
    double share = mpPreferences->mSimulationTimeShare;
    // std::clamp lets a NaN through, and converting that to an index would be undefined.
    if (!std::isfinite(share))
        share = VQMPreferences::kDefaultSimulationTimeShare;
    // Dividing by 101 keeps a share of 100 in the last entry: 800 / 101 truncates to 7, giving 80
    // ms. A share of 50 gives entry 3, or 20 ms, and 51 gives entry 4, or 30 ms. Clamping before
    // the conversion takes a negative share to entry 0.
    const double entry = std::clamp(std::trunc(share * 8 / 101), 0.0, double(std::size(kTickTable) - 1));
    simulator->SetMaxMillisecondsPerTick(kTickTable[size_t(entry)]);
}

void cVQMApp::ProcessCheatSwitches()
{
    const cIHBCmdLine* line = VQMAppCommandLine();
    if (!mpCheatCodeManager || !line)
        return;
    // Each switch is taken off a copy once processed, so that the next one
    // is found; the one erased is always the one just processed.
    cJXCmdLine copy(*line);
    const cJXString name("x");
    cJXString cheat;
    while (copy.IsSwitchPresent(name, cheat, true))
    {
        uint32 cheatID = 0;
        if (cheat.Strlen() != 0)
            mpCheatCodeManager->DoDefaultCheatCodeProcessing(cheat, cheatID);
        // Erased even when the value was empty and nothing was processed, since the loop would
        // otherwise keep finding the same switch. The copy is local, so a later call starts again
        // from the full command line.
        copy.EraseArgument(copy.GetIndexOfValueSwitch(name));
    }
}
