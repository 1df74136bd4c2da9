/*
 * Gives the window controls their starting colours, fonts, pictures, texts and cursors, and builds
 * the list of fonts the game can draw with. SetupWinCtrlMgr drives the work: it fills and trims
 * the font list, takes the system fonts from it, and then reads the font style file, whose entries
 * can replace them. The tables pair the IDs the controls ask for with values or resource
 * instances. An absent service skips the steps that need it and the rest still runs.
 * mpFontStyleVocabulary is set only while the style entries are being read, so that the callbacks
 * can reach it.
 */
#include "VQM000App/App/cVQMApp.h"

#include "HBFrame/Game/HBScript/cHBScriptVocab.h"
#include "HBFrame/Game/HBScript/cIHBScriptTerp.h"
#include "HBFrame/Game/HBScript/cIHBScriptVocab.h"
#include "HBFrame/Game/HBUIScript/cIHBUIScriptService.h"
#include "HBFrame/Graphic/HBDraw/cHBDrawFontRenderer.h"
#include "HBFrame/Graphic/HBDraw/cIHBDrawSystem.h"
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/Graphic/cIHBFontRenderer.h"
#include "HBFrame/Graphic/cIHBFontSys.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXIniFile.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Jaxell/System/cIHBCursorManager.h"
#include "HBFrame/Jaxell/Text/cIHBLanguageManager.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cIHBPersistResourceKeyList.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQM000App/App/VQMAppSwitches.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQMLib/Drawing/VQMFontStyle.h"
#include "VQMLib/Saving/VQMSaveGame.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cWLBuffer.h"
#include "VQMLib/Windows/cWLCursor.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>
#include <vector>

namespace nVQMControlDefaults
{
struct cDefaultColor
{
    uint32 id;
    uint8 red, green, blue;
};

// Many IDs have their top bit set, so the table keeps them unsigned and they are cast to int only
// in the call to the control manager.
constexpr cDefaultColor kColors[] = {
    {0x08963F6C, 255, 0, 255},   {0x68963F6F, 189, 188, 188}, {0xC8963F7A, 255, 255, 255},
    {0x68963F7D, 0, 0, 0},       {0x28963FC5, 128, 0, 0},     {0xA8963F82, 0, 128, 0},
    {0x48963F84, 128, 128, 64},  {0x68963F8A, 0, 0, 128},     {0xA8963F8C, 128, 0, 128},
    {0x68963F8F, 0, 128, 128},   {0x08963F91, 128, 128, 128}, {0x28963F93, 192, 192, 192},
    {0xE8963F95, 255, 0, 0},     {0x28963F98, 0, 255, 0},     {0xE8963F9A, 255, 255, 0},
    {0xC8963FA2, 0, 0, 255},     {0x08963FA5, 0, 255, 255},   {0x28963FA8, 255, 255, 255},
    {0xBB5B2EC6, 124, 144, 255},
};

struct cSystemBitmap
{
    uint32 instance;
    // Every ID the picture serves; 0 ends the list.
    uint32 ids[2];
};

constexpr uint32 kBitmapType = 0x856DDBAC;
constexpr uint32 kBitmapGroup = 0x46A006B0;
// A row with a single ID leaves the second element zero, and SetSystemBitmaps passes over it. The
// first row sets the same picture under two IDs.
constexpr cSystemBitmap kBitmaps[] = {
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

struct cDefaultText
{
    uint32 instance;
    uint32 id;
};

constexpr uint32 kTextGroup = 0x6A231EAA;
constexpr cDefaultText kTexts[] = {
    {0x0A56B09E, 0x5301814C}, {0x8A56B0AF, 0x53018149}, {0x4A56B0B4, 0x5301814A}, {0x6A56B0BB, 0x53018147},
    {0x2A56B0BE, 0x53018146}, {0xAA56B0C3, 0x5301814B}, {0xCA56B0C8, 0x53018148},
};
// This text is built in code and not loaded, so it is set even when the string resources are
// missing.
constexpr uint32 kEllipsisTextID = 0x5377BE31;
constexpr const char* kEllipsis = "\xE2\x80\xA6";

// The fonts every control starts with: "Zizu" at two sizes.
constexpr const char* kSystemFontFace = "Zizu";
// All four share one font object of size 12. The last is also the tool tip ID, which SetupControls
// later points at the font of the first.
constexpr uint32 kSmallSystemFontIDs[] = {0x68963C4C, 0xC8963C5C, 0x68963C54, 0xA2CAE9DF};
constexpr uint32 kLargeSystemFontID = 0x28963C70;
constexpr uint32 kFontColorFlags = 0x08000000;

constexpr const char* kFontStyleFileName = "FontStyle.ini";
const cHBPersistResourceKey kFontStyleResource(0, 0x4A87BFE8, 0x2A87BFFC);

// Language IDs of the language manager.
constexpr uint32 kJapanese = 15;
constexpr uint32 kSimplifiedChinese = 17;
constexpr uint32 kTraditionalChinese = 18;
constexpr uint32 kThai = 19;
constexpr uint32 kKorean = 20;
// Only the first fonts listed are looked at.
constexpr uint32 kFontsExamined = 64;

// Cursor types 0 to 4 (off, black and white, 16, 256 and full colour)
// choose these resource groups; other types count from a base.
constexpr uint32 kCursorGroups[] = {0x0, 0x1, 0x4, 0x8, 0x20};
constexpr uint32 kCursorGroupBase = 0x4A708EFB;
// The colour cursors, left out when the switch "CustomCursors" turns them off.
constexpr uint32 kColorCursors[] = {0x88024B02, 0xC8024B17, 0xE8024B13, 1,          3,         15,
                                    16,         17,         18,         0x43401C71, 0x68024B0E};

// Types 0 to 4 index the table, so type 3 gives group 0x8. Type 5 gives 0x4A708EFB + 5 =
// 0x4A708F00, and a negative type wraps below the base instead of reading outside the table.
uint32 CursorGroup(int cursorType)
{
    if (cursorType >= 0 && cursorType < int(std::size(kCursorGroups)))
        return kCursorGroups[cursorType];
    return uint32(cursorType) + kCursorGroupBase;
}

// The colour cursors stay unless the switch is found with one of the two refusing values. Without
// the switch the value is not looked at and the answer is true.
bool ColorCursorsWanted()
{
    cJXString value;
    return !VQMLoweredSwitchValue({"CustomCursors"}, value) ||
           !(value.IsEqual("off", 3, true) || value.IsEqual("disabled", 8, true));
}

bool IsColorCursor(uint32 instance)
{
    return std::find(std::begin(kColorCursors), std::end(kColorCursors), instance) != std::end(kColorCursors);
}

// The fonts that cannot show the language, as lower-case parts of names.
std::vector<std::string> FontsNotShowing(uint32 language, bool thaiSystemFont, bool koreanSystemFont)
{
    // RemoveFontsNamed looks for these as parts of lowered font names, so an entry with a capital
    // letter would never match.
    std::vector<std::string> names = {"arial mt", "zizu", "courier ld", "stoclet"};
    auto add = [&names](std::initializer_list<const char*> more)
    { names.insert(names.end(), more.begin(), more.end()); };
    switch (language)
    {
    case kJapanese:
        // The blank keeps the bare "MHei GB" and removes its styled faces.
        add({"mhei gb ", "mhei b5", "hy round gothic", "cordiaupc"});
        break;
    case kSimplifiedChinese:
        add({"hg-gothic", "mhei b5", "hy round gothic", "cordiaupc"});
        break;
    case kTraditionalChinese:
        add({"hg-gothic", "mhei gb", "hy round gothic", "cordiaupc"});
        break;
    case kThai:
        // "cordiaupc" goes only when the system font was really added in its place. Removing it
        // regardless could leave no font in the list for the language. Korean treats "hy round
        // gothic" the same way.
        add({"hg-gothic", "mhei gb", "mhei b5", "hy round gothic"});
        if (thaiSystemFont)
            add({"cordiaupc"});
        break;
    case kKorean:
        add({"hg-gothic", "mhei gb", "mhei b5", "cordiaupc"});
        if (koreanSystemFont)
            add({"hy round gothic"});
        break;
    // Any other language gets an empty list and not the four common names, so SetupFontSet removes
    // nothing for it.
    default:
        return {};
    }
    return names;
}

// Whether the system fonts folder holds the file and the font system takes it.
bool AddSystemFont(cIHBFontSys& fonts, const char* fileName)
{
    cJXString path;
    if (!VQMGetSystemFontsDirectory(path))
        return false;
    // No separator is inserted, so the folder has to end with one.
    path.Append(cJXString(fileName));
    return cJXFile::FileExists(path) && fonts.AddFont(path);
}

// An unknown (empty) folder would name a place relative to wherever the
// process runs.
bool IsKnownFolder(const cJXString& folder)
{
    return folder.Strlen() != 0;
}

std::string Lowered(const char* text)
{
    std::string lowered(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, and a byte above 127 is negative where char is signed.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return lowered;
}

// Works on a copy of the font list taken before the first removal, so removing a font cannot shift
// the entries still to be looked at.
void RemoveFontsNamed(cIHBFontSys& fonts, const std::vector<std::string>& parts)
{
    std::vector<cIHBFontSys::FontInfo> infos(kFontsExamined);
    // The count is held to the size of the buffer. Should the call answer 80, only the 64 entries
    // that exist are read.
    const uint32 count = std::min(fonts.EnumerateFontInfo(infos.data(), kFontsExamined), kFontsExamined);
    for (uint32 i = 0; i < count; ++i)
    {
        const std::string name = Lowered(infos[i].mName);
        const bool unwanted =
            std::any_of(parts.begin(), parts.end(),
                        [&name](const std::string& part) { return name.find(part) != std::string::npos; });
        if (unwanted)
            fonts.RemoveFontByName(cJXString(infos[i].mName));
    }
}

// Needs both the draw system service and the class registry. If either is absent, or the renderer
// cannot be made, the font system keeps the default renderer it has.
void UseDrawSystemFontRenderer(cIHBFontSys& fonts)
{
    cJXSysServPtr<cIHBDrawSystem, cIHBDrawSystem::kIID, cIHBDrawSystem::kServiceID> drawSystem;
    cIHBCOM* registry = ZADID();
    if (!drawSystem || !registry)
        return;
    cJXAutoRefCount<cIHBFontRenderer> renderer;
    if (registry->GetClassObject(cHBDrawFontRenderer::kCLSID, cIHBFontRenderer::kIID,
                                 renderer.AsPPVoidParam()) &&
        renderer)
        fonts.SetDefaultFontRenderer(renderer);
}

// A shared "Zizu" in black becomes each of the control manager's fonts.
void GiveSystemFont(cIHBFontSys& fonts, cIHBWinCtrlMgr* controls, uint32 size, const uint32* ids,
                    size_t count)
{
    // One acquired font serves every ID in the list, and the single release at the end pairs with
    // this call however many IDs were set. When no font comes back the IDs are left as they were.
    cIHBFont* font = fonts.FontAcquire(cJXString(kSystemFontFace), 0, size, 2, true);
    if (!font)
        return;
    cIHBGraphicSystem* graphics = JX::GS();
    font->SetFontColor(graphics ? graphics->ConvertRGBValueToNative(0, 0, 0) : 0, kFontColorFlags);
    // The manager is tested in the loop condition and not by an early return, so the font is
    // released when there is no manager.
    for (size_t i = 0; controls && i < count; ++i)
        controls->SetSystemFont(int(ids[i]), font);
    fonts.FontRelease(font);
}
} // namespace nVQMControlDefaults

using namespace nVQMControlDefaults;

// The control manager is tested around each step that uses it instead of once at the top, because
// the font list and the cursors can be set up without it. The result is true whichever services
// were absent.
bool cVQMApp::SetupWinCtrlMgr()
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    if (controls)
    {
        for (const cDefaultColor& color : kColors)
            controls->SetDefaultColor(int(color.id), color.red, color.green, color.blue);
    }
    if (cIHBFontSys* fonts = JX::FO())
    {
        // The antialiasing and the renderer are set before any font is loaded or acquired below,
        // so that they are in place for all of them.
        fonts->SetDefaultFontAntialiasing(3);
        UseDrawSystemFontRenderer(*fonts);
        // The list must be filled and trimmed before GiveSystemFont asks for a font by name.
        SetupFontSet();
        GiveSystemFont(*fonts, controls, 12, kSmallSystemFontIDs, std::size(kSmallSystemFontIDs));
        GiveSystemFont(*fonts, controls, 20, &kLargeSystemFontID, 1);
        ReadFontStyles();
    }
    if (controls)
        SetSystemBitmaps(*controls);
    SetupCursors();
    if (controls)
        SetDefaultTexts(*controls);
    return true;
}

bool cVQMApp::SetupFontSet()
{
    cIHBFontSys* fonts = JX::FO();
    if (!fonts)
        return false;
    cJXString folder;
    GetPluginDirectory(folder);
    // With no plugin folder this step is skipped, and the fonts of the data folder are still
    // added.
    if (IsKnownFolder(folder))
        fonts->AddAllFontsFromDirectory(folder);
    GetDataDirectory(folder, -1);
    // Tested before "Fonts/" is appended, as the joined text would never be empty.
    if (IsKnownFolder(folder))
    {
        folder.Append(cJXString("Fonts/"));
        fonts->AddAllFontsFromDirectory(folder);
    }

    cIHBLanguageManager* languages = JX::LM();
    // Without a language manager the language is 0, which has no removal list, so every font
    // stays.
    const uint32 language = languages ? languages->GetCurrentLanguage() : 0;
    // The system fonts are offered only where they decide the list.
    const bool thaiFont = language == kThai && AddSystemFont(*fonts, "micross.ttf");
    const bool koreanFont = language == kKorean && AddSystemFont(*fonts, "Gulim.ttc");
    const std::vector<std::string> unwanted = FontsNotShowing(language, thaiFont, koreanFont);
    if (!unwanted.empty())
        RemoveFontsNamed(*fonts, unwanted);
    return true;
}

// Called once for each alias entry. The arguments change places: an entry a=b becomes
// AddSubstitution(b, a). The context pointer is not needed here.
void cVQMApp::SetFontAliasStatic(const cJXString& key, const cJXString& value, void*)
{
    if (cIHBFontSys* fonts = JX::FO())
        fonts->AddSubstitution(value, key);
}

void cVQMApp::SetFontStyleStatic(const cJXString& key, const cJXString& value, void* app)
{
    // The pointer must be exactly the cVQMApp pointer that ReadFontStyles passed as context. A
    // pointer to one of its bases could not be cast back this way.
    static_cast<cVQMApp*>(app)->SetFontStyle(key, value);
}

// Makes a font from one entry, registers it under the ID that the specification yields, and ties
// the entry's name to that ID. An entry that gives no font is skipped without stopping the others.
void cVQMApp::SetFontStyle(const cJXString& name, const cJXString& specification)
{
    uint32 id = 0;
    cIHBFont* style = CreateFontStyleFromSpecification(specification, id);
    if (!style)
        return;
    if (cIHBWinCtrlMgr* controls = JX::WCM())
    {
        controls->SetSystemFont(int(id), style);
        cJXAutoRefCount<cJXString> mapped(new cJXString(name));
        controls->SetFontMapping(int(id), mapped);
        // Null when no vocabulary could be made. The style is then still registered, only without
        // a name for the scripts.
        if (mpFontStyleVocabulary)
            mpFontStyleVocabulary->AddTranslation(name, id);
    }
    // Gives back the font made above, also when there was no control manager to take it.
    if (cIHBFontSys* fonts = JX::FO())
        fonts->FontRelease(style);
}

// Looks in the plugin folder, then in the language's data folder, and last copies the packaged
// resource to a temporary file. The parameter is filled only in the last case, which tells the
// caller what to delete. An empty result means there are no styles to read.
cJXString cVQMApp::FindFontStyleFile(cJXString& temporary)
{
    cJXString path;
    GetPluginDirectory(path);
    path.Append(cJXString(kFontStyleFileName));
    // The member is tested and not the path, because the path already holds the file name and so
    // is never empty.
    if (IsKnownFolder(mPluginDirectory) && cJXFile::FileExists(path))
        return path;
    GetDataDirectory(path, 0);
    path.Append(cJXString(kFontStyleFileName));
    if (IsKnownFolder(mDataDirectory) && cJXFile::FileExists(path))
        return path;
    if (!cJXFile::MakeTempPathName(temporary))
        return {};
    // The temporary name stays set on failure, so ReadFontStyles still removes whatever was
    // created.
    if (VQMReadBinaryRecord(kFontStyleResource, temporary) == -1)
        return {};
    return temporary;
}

void cVQMApp::ReadFontStyles()
{
    cJXString temporary;
    const cJXString path = FindFontStyleFile(temporary);
    if (path.Strlen() != 0)
    {
        // The reader lives inside this block, so it is gone before the temporary file is removed
        // below.
        cJXIniFile ini(path);
        // Aliases are entered before the styles, so that they are known when a style's font is
        // created.
        ini.EnumEntries(cJXString("Font Aliases"), &SetFontAliasStatic, this);
        // This local reference keeps the vocabulary alive while SetFontStyle adds names to it
        // through the member.
        const cJXAutoRefCount<cIHBScriptVocab> vocabulary = PushFontStyleVocabulary();
        mpFontStyleVocabulary = vocabulary;
        ini.EnumEntries(cJXString("Font Styles"), &SetFontStyleStatic, this);
        mpFontStyleVocabulary = nullptr;
    }
    // The resource's copy is never left behind.
    if (temporary.Strlen() != 0)
        cJXFile::Remove(temporary);
}

// The vocabulary is pushed while still empty. The names added to it later reach the interpreter
// because both sides use the same object. The result is null when the vocabulary could not be
// made.
cJXAutoRefCount<cIHBScriptVocab> cVQMApp::PushFontStyleVocabulary()
{
    cJXAutoRefCount<cIHBScriptVocab> vocabulary;
    cJXSysServPtr<cIHBUIScriptService, cIHBUIScriptService::kIID, cIHBUIScriptService::kServiceID> scripts;
    cIHBCOM* registry = ZADID();
    cIHBScriptTerp* interpreter = scripts && registry ? scripts->GetScriptInterpreter() : nullptr;
    if (interpreter &&
        registry->GetClassObject(cHBScriptVocab::kCLSID, cIHBScriptVocab::kIID, vocabulary.AsPPVoidParam()) &&
        vocabulary)
        interpreter->PushVocabulary(vocabulary);
    return vocabulary;
}

void cVQMApp::SetSystemBitmaps(cIHBWinCtrlMgr& controls)
{
    for (const cSystemBitmap& bitmap : kBitmaps)
    {
        cWLBuffer image(kBitmapType, kBitmapGroup, bitmap.instance, cHBBufferColorType::kColorTypeScreen,
                        false);
        // A picture that cannot be loaded leaves its IDs unset and does not stop the rows after
        // it.
        if (!image.GetBuffer())
            continue;
        for (uint32 id : bitmap.ids)
        {
            if (id != 0)
                controls.SetSystemBMP(int(id), image.GetBuffer());
        }
    }
}

void cVQMApp::SetDefaultTexts(cIHBWinCtrlMgr& controls)
{
    for (const cDefaultText& text : kTexts)
    {
        // Each text gets its own string object, so loading the next one cannot change a text
        // already handed over.
        cJXAutoRefCount<cJXString> loaded(new cJXString);
        if (VQMLoadString(*loaded, kTextGroup, text.instance, nullptr))
            controls.SetDefaultText(int(text.id), loaded);
    }
    cJXAutoRefCount<cJXString> ellipsis(new cJXString(kEllipsis));
    controls.SetDefaultText(int(kEllipsisTextID), ellipsis);
}

// A type given by the switch is stored in the render properties, so other readers of the property
// see it too. Without the switch the stored value decides. Without render properties the switch's
// own value is returned, with 0 as the starting value.
int cVQMApp::ApplyCursorTypeSwitch()
{
    int type = 0;
    const bool switched = GetCursorTypeSwitch(type);
    if (!mpRenderProperties)
        return type;
    if (switched)
        mpRenderProperties->SetIntValue(cIVQMRenderProperties::kCursorType, type);
    return mpRenderProperties->IntValue(cIVQMRenderProperties::kCursorType);
}

void cVQMApp::SetupCursors()
{
    const bool colorCursors = ColorCursorsWanted();
    const uint32 group = CursorGroup(ApplyCursorTypeSwitch());
    cIHBWinMgr* windows = JX::WM();
    cIHBCursorManager* cursors = windows ? windows->GetCursorManager() : nullptr;
    cIHBPersistResourceManager* resources = WL::RM();
    // The type switch has been applied by now, so the render property is up to date even when this
    // returns.
    if (!cursors || !resources)
        return;
    // Every cursor in the packages, not only those loaded so far.
    cJXAutoRefCount<cIHBPersistResourceKeyList> keys;
    resources->GetAvailableResourceListForType(
        reinterpret_cast<cIHBPersistResourceKeyList**>(keys.AsPPVoidParam()), cWLCursor::kResourceType);
    for (uint32 i = 0; keys && i < keys->Size(); ++i)
    {
        const cHBPersistResourceKey key = keys->GetKey(i);
        // Cursors are added under their instance alone, so only one group may pass. The same
        // instance from two groups would otherwise be added twice.
        if (key.group != group || (!colorCursors && IsColorCursor(key.instance)))
            continue;
        cWLCursor cursor(key);
        if (cursor.GetCursor())
            cursors->AddCursor(cursor.GetCursor(), key.instance);
    }
}
