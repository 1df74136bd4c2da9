// The file browser family: the in-game file open and save control, with its
// default folder and selection, sorts, columns, fields, grids and filters.
// Everything is set in the first pass, before the browser's Init.
#include "HBFrame/Game/HBUIScript/HBScriptFamilySteps.h"
#include "HBFrame/Game/HBUIScript/HBScriptResources.h"
#include "HBFrame/Game/HBUIScript/HBScriptWords.h"
#include "HBFrame/Game/HBUIScript/cHBLegacyControl.h"
#include "HBFrame/HBWin/Files/cIHBWinFileBrowser.h"
#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "HBFrame/Jaxell/Text/JXNumber.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <cstdio>
#include <optional>

namespace
{
namespace nFileBrowserLayout
{
// The family's words, numbered from 0x1301 in this order.
enum tFileBrowserWord : uint32
{
    // The values that follow are implicit, so inserting a word shifts all later numbers. A new
    // word must go at the same place in kFileBrowserKeywords, and the runs of colours must stay
    // unbroken.
    kDefaultPath = 0x1301,
    kBackDir,
    kDir,
    kFile,
    kDefaultSelectionType,
    kDefaultSelectionName,
    kDefaultSelectionExtension,
    kByNameAscending,
    kByNameDescending,
    kByExtensionAscending,
    kByExtensionDescending,
    kFileSortPrimary,
    kFileSortSecondary,
    kTopAscending,
    kTopDescending,
    kBottomAscending,
    kBottomDescending,
    kDirectorySort,
    kIcon,
    kName,
    kExtension,
    kEmpty,
    kUnused,
    kDefault,
    kColumn1Data,
    kColumn2Data,
    kColumn3Data,
    kFileNameFont,
    // One name stands for six numbers, 0x131D to 0x1322, which puts the alignment at 0x1323. The
    // keyword list spells all six out, as foreground and background pairs for normal, disabled and
    // hilited.
    kFileNameColors, // six colours
    kFileNameAlignment = kFileNameColors + 6,
    kFileExtensionFont,
    kFileExtensionColors, // six colours
    kFileExtensionAlignment = kFileExtensionColors + 6,
    kDriveNameFont,
    kDriveNameColors, // six colours
    kDriveNameAlignment = kDriveNameColors + 6,
    kIconColumnWidth,
    kExtensionColumnWidth,
    kRowHeight,
    kLineGridEnabled,
    kLineGridColor,
    kColumnGridEnabled,
    kColumnGridColor,
    kHighlightColorForeground,
    kHighlightColorBackground,
    kBackDirText,
    kDriveListSize,
    kBackgroundColor,
    kBackgroundImage,
    kBackgroundTransparent,
    kFilter,
};

// AddNumberedWords pairs these with numbers by position alone, so each string must stand where its
// enumerator does.
constexpr const char* kFileBrowserKeywords[] = {
    "defaultpath",
    "backdir",
    "dir",
    "file",
    "defaultselectiontype",
    "defaultselectionname",
    "defaultselectionextension",
    "bynameascending",
    "bynamedescending",
    "byextensionascending",
    "byextensiondescending",
    "filesortprimary",
    "filesortsecondary",
    "topascending",
    "topdescending",
    "bottomascending",
    "bottomdescending",
    "directorysort",
    "icon",
    "name",
    "extension",
    "empty",
    "unused",
    "default",
    "column1data",
    "column2data",
    "column3data",
    "filenamefont",
    "filenameforegroundcolor",
    "filenamebackgroundcolor",
    "filenameforegroundcolordisabled",
    "filenamebackgroundcolordisabled",
    "filenameforegroundcolorhilited",
    "filenamebackgroundcolorhilited",
    "filenamealignment",
    "fileextensionfont",
    "fileextensionforegroundcolor",
    "fileextensionbackgroundcolor",
    "fileextensionforegroundcolordisabled",
    "fileextensionbackgroundcolordisabled",
    "fileextensionforegroundcolorhilited",
    "fileextensionbackgroundcolorhilited",
    "fileextensionalignment",
    "drivenamefont",
    "drivenameforegroundcolor",
    "drivenamebackgroundcolor",
    "drivenameforegroundcolordisabled",
    "drivenamebackgroundcolordisabled",
    "drivenameforegroundcolorhilited",
    "drivenamebackgroundcolorhilited",
    "drivenamealignment",
    "iconcolumnwidth",
    "extensioncolumnwidth",
    "rowheight",
    "linegridenabled",
    "linegridcolor",
    "columngridenabled",
    "columngridcolor",
    "highlightcolorforeground",
    "highlightcolorbackground",
    "backdirtext",
    "drivelistsize",
    "backgroundcolor",
    "backgroundimage",
    "backgroundtransparent",
    "filter",
};
// Catches a word added to only one of the two lists: 0x1342 - 0x1301 + 1 is 66 words. It checks
// the count, not the order.
static_assert(std::size(kFileBrowserKeywords) == kFilter - kDefaultPath + 1);

using tBrowser = cIHBWinFileBrowser;

// A value word and the code the browser takes for it.
struct tWordCode
{
    // The registered number of the value word, which is what the parameter holds in place of its
    // text.
    uint32 word;
    uint32 code;
};
// The words may serve as keywords or as values: "dir" here is a value of "defaultselectiontype".
constexpr tWordCode kSelectionTypes[] = {{kBackDir, 0}, {kDir, 1}, {kFile, 2}};
constexpr tWordCode kFileSorts[] = {
    {kByNameAscending, 0}, {kByNameDescending, 1}, {kByExtensionAscending, 2}, {kByExtensionDescending, 3}};
constexpr tWordCode kDirectorySorts[] = {
    {kTopAscending, 0}, {kTopDescending, 1}, {kBottomAscending, 2}, {kBottomDescending, 3}};
// Kind 3 is not a layout choice: "empty" is 5.
constexpr tWordCode kColumnKinds[] = {{kIcon, 0}, {kName, 1}, {kExtension, 2}, {kEmpty, 5}};
// Left, center and right are shared layout words, while "unused" and "default" belong to this
// family.
constexpr tWordCode kAlignments[] = {
    {kUnused, 0}, {kDefault, 1}, {LayoutWord::kLeft, 2}, {LayoutWord::kCenter, 3}, {LayoutWord::kRight, 4}};

// The code of the keyword's value word; none when the keyword is absent or
// its value is not one of the words.
template <size_t n>
std::optional<uint32> ReadWordCode(const cHBScriptParameterList& parameters, uint32 keyword,
                                   const tWordCode (&words)[n])
{
    // A tag with "filesortprimary" set to "bynamedescending" holds 0x1309 here, which kFileSorts
    // turns into 1. Since 0 is a valid code in every table, absence is reported as an empty
    // optional and not as 0.
    uint32 value = 0;
    if (!GetPropertyUint32(parameters, keyword, value))
        return std::nullopt;
    for (const tWordCode& word : words)
        if (word.word == value)
            return word.code;
    return std::nullopt;
}

void ApplyDefaultSelection(tBrowser* browser, const cHBScriptParameterList& parameters)
{
    cJXString name;
    cJXString extension;
    GetPropertyString(parameters, kDefaultSelectionName, name);
    GetPropertyString(parameters, kDefaultSelectionExtension, extension);
    // The type is required: a name or extension without a recognised type changes nothing. With a
    // type, a missing name or extension is passed on as an empty string.
    if (const auto type = ReadWordCode(parameters, kDefaultSelectionType, kSelectionTypes))
        browser->SetDefaultSelection(*type, name, extension);
}

// The sorts and columns keep what the browser has where the tag says
// nothing, and are handed back in any case.
void ApplySortsAndColumns(tBrowser* browser, const cHBScriptParameterList& parameters)
{
    uint32 primary = 0;
    uint32 secondary = 0;
    // The browser takes both sorts in one call, so the current pair is read first. Giving only
    // "filesortsecondary" then leaves the primary sort as it was.
    browser->GetFileSort(primary, secondary);
    primary = ReadWordCode(parameters, kFileSortPrimary, kFileSorts).value_or(primary);
    secondary = ReadWordCode(parameters, kFileSortSecondary, kFileSorts).value_or(secondary);
    browser->SetFileSort(primary, secondary);

    // This is a single value with its own setter, so it needs no read beforehand and is skipped
    // when absent or unknown.
    if (const auto sort = ReadWordCode(parameters, kDirectorySort, kDirectorySorts))
        browser->SetDirectorySort(*sort);

    uint32 kinds[3] = {};
    browser->GetFileListLayout(kinds[0], kinds[1], kinds[2]);
    // Counts on the three column keywords having consecutive numbers, 0x1319 to 0x131B. An unknown
    // word leaves that column's present kind in place.
    for (uint32 column = 0; column < 3; ++column)
        kinds[column] = ReadWordCode(parameters, kColumn1Data + column, kColumnKinds).value_or(kinds[column]);
    browser->SetFileListLayout(kinds[0], kinds[1], kinds[2]);
}

// One of the three fields: its font (slot), six colours and alignment.
struct tField
{
    // All the field's other keywords are found by offset from this one: +1 to +6 for the colours
    // and +7 for the alignment. For the file name that is 0x131C, then 0x131D to 0x1322, then
    // 0x1323.
    uint32 firstKeyword; // the font; the colours and the alignment follow
    uint32 fontSlot;
    // Pointers to the browser's setters let one ApplyField serve the three fields, which differ
    // only in which methods they call.
    bool (tBrowser::*setFont)(cIHBFont*);
    bool (tBrowser::*setColor)(int, uint32);
    bool (tBrowser::*setAlignment)(int);
};
// Each row must name the setters of the same field as its font keyword. The slots 0, 1 and 2 keep
// the three fonts apart on the window.
constexpr tField kFields[] = {
    {kFileNameFont, 0, &tBrowser::SetNameFieldFont, &tBrowser::SetNameFieldColors,
     &tBrowser::SetNameFieldAlignment},
    {kFileExtensionFont, 1, &tBrowser::SetTypeFieldFont, &tBrowser::SetTypeFieldColors,
     &tBrowser::SetTypeFieldAlignment},
    {kDriveNameFont, 2, &tBrowser::SetDriveFieldFont, &tBrowser::SetDriveFieldColors,
     &tBrowser::SetDriveFieldAlignment},
};

void ApplyField(cIHBWin* window, tBrowser* browser, const cHBScriptParameterList& parameters,
                const tField& field)
{
    ApplySlotFont(window, browser, parameters, field.firstKeyword, field.fontSlot, field.setFont);
    for (int index = 0; index < 6; ++index)
    {
        uint32 native = 0;
        // The index goes to the setter unchanged, so its meaning comes from the keyword order: 0
        // is the normal foreground, 1 the normal background, 5 the hilited background. Colours not
        // given are not touched.
        if (GetPropertyNativeColor(parameters, field.firstKeyword + 1 + index, native))
            (browser->*field.setColor)(index, native);
    }
    // An unknown alignment word is ignored, like a missing one.
    if (const auto alignment = ReadWordCode(parameters, field.firstKeyword + 7, kAlignments))
        (browser->*field.setAlignment)(int(*alignment));
}

// Row or column lines: what the browser has, changed by what the tag gives.
void ApplyLines(tBrowser* browser, const cHBScriptParameterList& parameters, uint32 enabledKeyword,
                bool (tBrowser::*get)(bool&, uint32&), bool (tBrowser::*set)(bool, uint32))
{
    // Reading the present state first lets a tag give only the colour or only the switch, since
    // the setter takes both at once.
    bool on = false;
    uint32 colour = 0;
    (browser->*get)(on, colour);
    uint32 enabled = 0;
    // Any value other than 0 switches the lines on.
    if (GetPropertyUint32(parameters, enabledKeyword, enabled))
        on = enabled != 0;
    // The colour keyword must directly follow its switch: 0x1337 is followed by 0x1338, and 0x1339
    // by 0x133A.
    GetPropertyNativeColor(parameters, enabledKeyword + 1, colour);
    (browser->*set)(on, colour);
}

void ApplyHighlight(tBrowser* browser, const cHBScriptParameterList& parameters)
{
    uint32 foreground = 0;
    uint32 background = 0;
    // As with the lines, the two colours are set together, so the browser's own values stand in
    // for whichever the tag leaves out.
    browser->GetHighlightColor(foreground, background);
    GetPropertyNativeColor(parameters, kHighlightColorForeground, foreground);
    GetPropertyNativeColor(parameters, kHighlightColorBackground, background);
    browser->SetHighlightColor(foreground, background);
}

void ApplySizes(tBrowser* browser, const cHBScriptParameterList& parameters)
{
    // One variable serves the three reads; a value left from an earlier one cannot leak, because
    // each setter runs only when its own keyword was read.
    uint32 value = 0;
    if (GetPropertyUint32(parameters, kIconColumnWidth, value))
        browser->SetIconColumnWidth(value);
    if (GetPropertyUint32(parameters, kExtensionColumnWidth, value))
        browser->SetTypeColumnWidth(value);
    if (GetPropertyUint32(parameters, kRowHeight, value))
        browser->SetRowHeight(value);
}

void ApplyBackground(cIHBWin* window, tBrowser* browser, const cHBScriptParameterList& parameters)
{
    cJXString text;
    if (GetPropertyString(parameters, kBackDirText, text))
        browser->SetParentDirectoryText(text);
    uint32 value = 0;
    if (GetPropertyUint32(parameters, kDriveListSize, value))
        browser->SetDriveListSize(value);
    // The colour arrives already in native form, so it goes to the browser without conversion.
    if (GetPropertyNativeColor(parameters, kBackgroundColor, value))
        browser->SetBackgroundColor(value);
    if (GetPropertyUint32(parameters, kBackgroundTransparent, value))
        browser->SetBackgroundTransparent(value != 0);
    // "outline" is one of the common words, not one of this family's, so its number comes from
    // LayoutWord.
    if (GetPropertyUint32(parameters, LayoutWord::kOutline, value))
        browser->SetOutlineUse(value != 0);
    uint32 group = 0;
    uint32 instance = 0;
    if (GetPropertyGroupInstance(parameters, kBackgroundImage, group, instance))
    {
        // An image that cannot be loaded leaves the browser's background alone. Its key is still
        // recorded in slot 0 below, so the reference stays with the window.
        if (cJXAutoRefCount<cIHBBuffer> image = LoadHeldBuffer(group, instance))
            browser->SetBackgroundImage(image);
        SetHBWinImage(window, group, instance, 0);
    }
}

// A filter record "label:number:{group,instance}". A missing colon leaves
// the field empty and the rest whole, so "Maps:7" has no number and the
// key text "7". The k-th filter's icon key goes to image slot k + 1.
void AddFilter(cIHBWin* window, tBrowser* browser, cJXString record, uint32 k)
{
    // The record is taken by value because each split consumes its front. "Maps:7:{1a,2b}" gives
    // the label "Maps", then "7", and leaves "{1a,2b}" for the scan.
    const cJXString label = record.SplitToken(":");
    const cJXString number = record.SplitToken(":");
    unsigned group = 0;
    unsigned instance = 0;
    cJXAutoRefCount<cIHBBuffer> icon;
    // Both numbers are hexadecimal and both are needed. If the key does not match, the filter is
    // still added, with a null icon and no image slot.
    if (std::sscanf(record.ToChar(), "{%x,%x}", &group, &instance) == 2)
    {
        icon = LoadHeldBuffer(group, instance);
        // Slot 0 belongs to the background image, hence the shift by one.
        SetHBWinImage(window, group, instance, k + 1);
    }
    // The number is read in 64 bits and cut to its low 32, so a value above the signed 32-bit
    // range, such as 4000000000, keeps its bits.
    browser->AddFilter(label, icon, uint32(JXAtoi64A(number.ToChar())), 0);
}

void ApplyFilters(cIHBWin* window, tBrowser* browser, const cHBScriptParameterList& parameters)
{
    uint32 k = 0;
    // The counter rises for every record, with or without an icon, so an image slot always matches
    // its filter's position. If only the second filter has an icon, it goes to slot 2 and slot 1
    // is not written.
    ForEachTextValue(parameters, kFilter,
                     [&](const cJXString& record) { AddFilter(window, browser, record, k++); });
}

void InterpretFileBrowserFirstPass(cIHBWin* window, tBrowser* browser,
                                   const cHBScriptParameterList& parameters)
{
    cJXString path;
    if (GetPropertyString(parameters, kDefaultPath, path))
        browser->SetDefaultDirectoryLocation(path);
    // The remaining steps each read their own keywords, and a missing keyword leaves the browser's
    // setting alone. Filters are the exception in kind: they are added to the browser, not
    // replaced.
    ApplyDefaultSelection(browser, parameters);
    ApplySortsAndColumns(browser, parameters);
    for (const tField& field : kFields)
        ApplyField(window, browser, parameters, field);
    ApplySizes(browser, parameters);
    ApplyLines(browser, parameters, kLineGridEnabled, &tBrowser::GetLineGrid, &tBrowser::SetLineGrid);
    ApplyLines(browser, parameters, kColumnGridEnabled, &tBrowser::GetColumnGrid, &tBrowser::SetColumnGrid);
    ApplyHighlight(browser, parameters);
    ApplyBackground(window, browser, parameters);
    ApplyFilters(window, browser, parameters);
}
} // namespace nFileBrowserLayout
} // namespace

void cHBLegacyControl::ControlVocabularyHBWinFileBrowser()
{
    using namespace nFileBrowserLayout;
    // The family entry ties the class to its interpreter. The class and interface names are added
    // apart from the numbered words, because their numbers are identifiers outside the run that
    // starts at 0x1301.
    AddFamily(tBrowser::kCLSID, tBrowser::kIID, &InterpretPropertiesHBWinFileBrowser);
    AddWord("HBWinFileBrowser", tBrowser::kCLSID);
    AddWord("IHBWinFileBrowser", tBrowser::kIID);
    AddNumberedWords(kDefaultPath, kFileBrowserKeywords);
}

void cHBLegacyControl::InterpretPropertiesHBWinFileBrowser(cIHBWin* window,
                                                           cHBScriptParameterList& parameters, bool firstPass)
{
    using namespace nFileBrowserLayout;
    // Nothing may be applied again in the second pass; the filters in particular would be added
    // twice.
    if (!firstPass)
        return;
    // A window that does not offer the browser interface is left alone. The counted pointer holds
    // the browser until the pass is done.
    if (cJXAutoRefCount<tBrowser> browser = FamilyInterface<tBrowser>(window))
        InterpretFileBrowserFirstPass(window, browser, parameters);
}
