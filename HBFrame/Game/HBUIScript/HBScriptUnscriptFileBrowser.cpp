// The layout writer's attributes of a file browser.
#include "HBFrame/Game/HBUIScript/HBScriptParamFetch.h"
#include "HBFrame/Game/HBUIScript/HBScriptUnscript.h"
#include "HBFrame/Game/HBUIScript/HBScriptUnscriptSteps.h"
#include "HBFrame/Game/HBUIScript/HBScriptValueWriters.h"
#include "HBFrame/HBWin/Files/cIHBWinFileBrowser.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <string>

namespace
{
// The position of a word is the sort code, so code 2 is written as "byextensionascending".
// Reordering the entries changes what existing codes are written as. The same holds for the other
// word tables passed to WriteCodeWord below.
constexpr const char* kFileSorts[] = {"bynameascending", "bynamedescending", "byextensionascending",
                                      "byextensiondescending"};
constexpr const char* kDirectorySorts[] = {"topascending", "topdescending", "bottomascending",
                                           "bottomdescending"};
// Codes 3 and 4 have no word. The null entries keep "empty" at index 5, and WriteCodeWord skips a
// column that reports 3 or 4.
constexpr const char* kColumnContents[] = {"icon", "name", "extension", nullptr, nullptr, "empty"};
constexpr const char* kFieldAlignments[] = {"unused", "default", "left", "center", "right"};
constexpr const char* kDefaultSelections[] = {"backdir", "dir", "file"};
// The order is that of the colour index handed to the field getters: 0 is the plain foreground and
// 5 the highlighted background.
constexpr const char* kColorSuffixes[] = {"foregroundcolor",         "backgroundcolor",
                                          "foregroundcolordisabled", "backgroundcolordisabled",
                                          "foregroundcolorhilited",  "backgroundcolorhilited"};

// One text field (file name, extension, drive name): its font slot, six
// colours and alignment.
template <class tColors>
void WriteField(cIHBWin* window, cJXString& text, const std::string& field, uint32 slot, tColors colors,
                int alignment)
{
    WriteSlotFont(window, text, (field + "font").c_str(), slot);
    // The keyword is the field prefix joined to the suffix: for "filename", index 3 gives
    // "filenamebackgroundcolordisabled". The getter is called once for each index from 0 to 5.
    for (int index = 0; index < int(std::size(kColorSuffixes)); ++index)
        script_tag_nativecolor(text, (field + kColorSuffixes[index]).c_str(), colors(index));
    WriteCodeWord(text, (field + "alignment").c_str(), alignment, kFieldAlignments);
}

// The codes read here start at uint32(-1), which matches no word. If a getter leaves one
// untouched, WriteCodeWord receives 4294967295 as a 64-bit number, finds it past the end of the
// table and writes nothing. Starting from 0 would instead write the first word of the table as if
// it had been set.
void WriteSelectionAndSorts(cIHBWinFileBrowser* control, cJXString& text)
{
    cJXString path;
    control->GetDefaultDirectoryLocation(path);
    script_tag_quoted(text, "defaultpath", path);
    uint32 type = uint32(-1);
    cJXString name;
    cJXString extension;
    control->GetDefaultSelection(type, name, extension);
    WriteCodeWord(text, "defaultselectiontype", type, kDefaultSelections);
    script_tag_quoted(text, "defaultselectionname", name);
    script_tag_quoted(text, "defaultselectionextension", extension);
    uint32 primary = uint32(-1);
    uint32 secondary = uint32(-1);
    // Both sort levels come from one call and share one word table, but each is written on its
    // own, so a secondary code without a word does not suppress the primary one.
    control->GetFileSort(primary, secondary);
    WriteCodeWord(text, "filesortprimary", primary, kFileSorts);
    WriteCodeWord(text, "filesortsecondary", secondary, kFileSorts);
    uint32 directories = uint32(-1);
    control->GetDirectorySort(directories);
    WriteCodeWord(text, "directorysort", directories, kDirectorySorts);
    uint32 columns[3] = {uint32(-1), uint32(-1), uint32(-1)};
    control->GetFileListLayout(columns[0], columns[1], columns[2]);
    static const char* const kColumnWords[] = {"column1data", "column2data", "column3data"};
    // Columns are independent. A layout of 0, 1, 3 writes "icon" for the first column and "name"
    // for the second, and leaves the third attribute out.
    for (int column = 0; column < 3; ++column)
        WriteCodeWord(text, kColumnWords[column], columns[column], kColumnContents);
}

void WriteSizesAndGrids(cIHBWinFileBrowser* control, cJXString& text)
{
    script_tag_int(text, "iconcolumnwidth", int32(control->GetIconColumnWidth()));
    script_tag_int(text, "extensioncolumnwidth", int32(control->GetTypeColumnWidth()));
    script_tag_int(text, "rowheight", int32(control->GetRowHeight()));
    bool on = false;
    uint32 native = 0;
    control->GetLineGrid(on, native);
    script_tag_binary(text, "linegridenabled", on);
    script_tag_nativecolor(text, "linegridcolor", native);
    // The two variables are used again for the column grid. Clearing them keeps the line grid's
    // state and colour from being written a second time if the getter leaves its outputs alone.
    on = false;
    native = 0;
    control->GetColumnGrid(on, native);
    script_tag_binary(text, "columngridenabled", on);
    script_tag_nativecolor(text, "columngridcolor", native);
    uint32 foreground = 0;
    uint32 background = 0;
    control->GetHighlightColor(foreground, background);
    script_tag_nativecolor(text, "highlightcolorforeground", foreground);
    script_tag_nativecolor(text, "highlightcolorbackground", background);
}

// Filters are numbered from 0 without gaps: the first index that GetFilter refuses ends the loop.
// The icon buffer is only received because the call demands it; what gets written is the resource
// key kept in the window's image slots.
void WriteFilters(cIHBWinFileBrowser* control, cJXString& text)
{
    cJXString label;
    cIHBBuffer* icon = nullptr;
    uint32 number = 0;
    for (uint32 k = 0; control->GetFilter(k, label, icon, number, 0); ++k)
    {
        // The key is declared inside the loop, so each filter starts from zero and cannot take
        // over the key of the filter before it. The result of the image lookup is not tested, and
        // the filter is written either way.
        uint32 group = 0;
        uint32 instance = 0;
        // Slot 0 holds the background image, so the image of filter k sits in slot k + 1: filter 0
        // uses slot 1 and filter 1 uses slot 2.
        GetHBWinImage(control->AsIHBWin(), group, instance, k + 1);
        cJXString filter;
        // A label "Pictures" with number 2, group 0x1a and instance 0x2b becomes
        // Pictures:2:{0000001a,0000002b}. The key is padded to eight hexadecimal digits, while the
        // number is decimal.
        filter.Sprintf("%s:%d:{%08x,%08x}", label.ToChar(), int32(number), group, instance);
        script_tag_quoted(text, "filter", filter);
    }
}
} // namespace

// Fonts and images belong to the window behind the control and are read through it by slot, while
// the other values come from the control's own getters.
void unscript(cIHBWinFileBrowser* control, cJXString& text)
{
    cIHBWin* window = control->AsIHBWin();
    WriteSelectionAndSorts(control, text);
    // The lambdas give the three differently named colour getters one shape, so WriteField can
    // serve all of the text fields. The number before each lambda is the font slot of that field:
    // 0, 1 and 2.
    WriteField(
        window, text, "filename", 0, [control](int i) { return control->GetNameFieldColors(i); },
        control->GetNameFieldAlignment());
    WriteField(
        window, text, "fileextension", 1, [control](int i) { return control->GetTypeFieldColors(i); },
        control->GetTypeFieldAlignment());
    WriteField(
        window, text, "drivename", 2, [control](int i) { return control->GetDriveFieldColors(i); },
        control->GetDriveFieldAlignment());
    WriteSizesAndGrids(control, text);
    cJXString parent;
    control->GetParentDirectoryText(parent);
    script_tag_quoted(text, "backdirtext", parent);
    script_tag_int(text, "drivelistsize", int32(control->GetDriveListSize()));
    script_tag_nativecolor(text, "backgroundcolor", control->GetBackgroundColor());
    script_tag_binary(text, "backgroundtransparent", control->GetBackgroundTransparent());
    script_tag_binary(text, "outline", control->GetOutlineUse());
    WriteSlotImage(window, text, "backgroundimage", 0);
    WriteFilters(control, text);
}
