// The layout writer's attributes of the folders, the value controls and the
// option group.
#include "HBFrame/Game/HBUIScript/HBScriptOptionsWalk.h"
#include "HBFrame/Game/HBUIScript/HBScriptResources.h"
#include "HBFrame/Game/HBUIScript/HBScriptUnscript.h"
#include "HBFrame/Game/HBUIScript/HBScriptUnscriptSteps.h"
#include "HBFrame/Game/HBUIScript/HBScriptValueWriters.h"
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cIHBWinOptGrp.h"
#include "HBFrame/HBWin/Controls/cIHBWinScrollbar.h"
#include "HBFrame/HBWin/Controls/cIHBWinSlider.h"
#include "HBFrame/HBWin/Controls/cIHBWinSpinner.h"
#include "HBFrame/HBWin/Files/cIHBWinFolders.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <utility>
#include <vector>

namespace
{
// Looked up by the control's direction code, so position matters: 0 has no word, 1 is "horizontal"
// and 2 is "vertical". ReadLayoutDirection produces the same 1 and 2 when a layout is read.
constexpr const char* kDirections[] = {nullptr, "horizontal", "vertical"};
// The spinner's type and alignment serve as codes into these two tables, so the words have to stay
// in the order of the enum values.
constexpr const char* kSpinnerDigits[] = {"no", "left", "right"};
constexpr const char* kSpinnerAlignments[] = {"left", "center", "right"};
constexpr const char* kAutoFillTypes[] = {"automatic", "manual"};

// One on/off attribute of the spinner and the flag that decides between "yes" and "no".
struct tSpinnerFlagKeyword
{
    const char* mKeyword;
    cIHBWinSpinner::tSpinnerFlag mFlag;
};
constexpr tSpinnerFlagKeyword kSpinnerFlags[] = {
    {"outline", cIHBWinSpinner::SpinnerOutline},
    {"fill", cIHBWinSpinner::SpinnerFill},
    {"autonumber", cIHBWinSpinner::SpinnerShowValue},
    {"autonumbercomma", cIHBWinSpinner::SpinnerNumberFormat},
    {"autonumbercurrency", cIHBWinSpinner::SpinnerMoneyFormat},
};

// One colour attribute and the index its getter takes. The index is a plain int so that the option
// group and the spinner, which have different enums, can share the row type; each caller casts it
// back.
struct tFontColorKeyword
{
    const char* mKeyword;
    int mIndex;
};

// Writes the four outline colours as four separate attributes, whereas the option group puts its
// four into one.
void WriteSpinnerColors(cIHBWinSpinner* control, cJXString& text)
{
    // Zeroed first, so a side the getter leaves alone is written from native value 0. The keywords
    // below follow the getter's argument order: l, t, r, b.
    unsigned sides[4] = {};
    control->GetOutlineColors(sides[0], sides[1], sides[2], sides[3]);
    static const char* const kSides[] = {"coloroutlinel", "coloroutlinet", "coloroutliner", "coloroutlineb"};
    for (int side = 0; side < 4; ++side)
        script_tag_nativecolor(text, kSides[side], sides[side]);
}

// Writes up to five font colours and then the outline, asking the control for each one.
void WriteOptGrpColors(cIHBWinOptGrp* control, cJXString& text)
{
    static constexpr tFontColorKeyword kColors[] = {
        {"labelfontcolornormal", cIHBWinOptGrp::kLabelNormal},
        {"labelfontcolordisabled", cIHBWinOptGrp::kLabelDisabled},
        {"buttonfontcolornormal", cIHBWinOptGrp::kOptionNormal},
        {"buttonfontcolorhilited", cIHBWinOptGrp::kOptionHighlighted},
        {"buttonfontcolordisabled", cIHBWinOptGrp::kOptionDisabled},
    };
    for (const tFontColorKeyword& row : kColors)
    {
        // The lambda passes the getter's own result on, so the writer knows whether the control
        // had a colour at this index.
        WriteNativeColorIf(
            text, row.mKeyword,
            [&](unsigned& c)
            { return control->GetFontColor(cIHBWinOptGrp::tOptGrpFontColorIdx(row.mIndex), c); });
    }
    unsigned c[4] = {};
    // All four sides share one attribute, and script_tag_nativecolors appends nothing if one of
    // them can't be converted, so a partial outline never reaches the text.
    if (control->GetOutlineColors(c[0], c[1], c[2], c[3]))
        script_tag_nativecolors(text, "outlinecolor", {c[0], c[1], c[2], c[3]});
}
} // namespace

void unscript(cIHBWinFolders* control, cJXString& text)
{
    cIHBWin* window = control->AsIHBWin();
    WriteSlotFont(window, text, "font", 0);
    WriteSlotImage(window, text, "image", 0);
    cJXString name;
    // The folder count is not asked for: the first index the control rejects ends the loop. Three
    // folders give three "listelement" attributes, from index 0 to 2.
    for (uint32 index = 0; control->GetFolderByIndex(index, name); ++index)
        script_tag_quoted(text, "listelement", name);
}

void unscript(cIHBWinSlider* control, cJXString& text)
{
    script_tag_pair(text, "minmaxvalue", control->GetMinimumValue(), control->GetMaximumValue());
    cIHBWinSlider::tSliderWindowDirection direction{};
    // A slider that reports no direction gets no "direction" attribute, rather than a word for the
    // zero the variable starts with.
    if (control->GetDirection(direction))
        WriteCodeWord(text, "direction", direction, kDirections);
    // The key comes from the window parameter that ApplyValueImage fills when a layout is read,
    // not from the image itself.
    WriteResourceImage(control->AsIHBWin(), text, "image", kParamValueImageKey);
    script_tag_int(text, "initvalue", control->GetValue());
}

void unscript(cIHBWinScrollbar* control, cJXString& text)
{
    int minimum = 0;
    int maximum = 0;
    // Without a range from the control the attribute is left out, so (0,0) is written only when
    // the control really reports it.
    if (control->GetMinMax(minimum, maximum))
        script_tag_pair(text, "minmaxvalue", minimum, maximum);
    WriteCodeWord(text, "direction", control->GetOrientation(), kDirections);
    script_tag_int(text, "pagesize", control->GetPageSize());
    script_tag_int(text, "linesize", control->GetLineSize());
    unsigned lines = 0;
    unsigned pages = 0;
    control->GetLineAndPageCount(lines, pages);
    // The pair writer takes signed numbers, hence the casts; counts up to 2147483647 come through
    // unchanged.
    script_tag_pair(text, "linepagecount", int32(lines), int32(pages));
    WriteResourceImage(control->AsIHBWin(), text, "image", kParamValueImageKey);
    script_tag_int(text, "initvalue", control->GetValue());
}

// Writes the spinner's image, font, flags, value, range, step and colours. Type and alignment are
// written only when their getters succeed, while range, step and gutters are written in any case.
void unscript(cIHBWinSpinner* control, cJXString& text)
{
    cIHBWin* window = control->AsIHBWin();
    WriteResourceImage(window, text, "image", kParamSpinnerImageKey);
    WriteSlotFont(window, text, "font", 0);
    // Flags that are off are written too, as "no", so the text states each of the five explicitly
    // instead of leaning on a default.
    for (const tSpinnerFlagKeyword& row : kSpinnerFlags)
        script_tag_binary(text, row.mKeyword, control->GetSpinnerFlag(row.mFlag));
    script_tag_int(text, "initvalue", control->GetValue());
    int minimum = 0;
    int maximum = 0;
    control->GetMinMax(minimum, maximum);
    // The keyword here is "minmax"; the slider and the scroll bar use "minmaxvalue" for the same
    // kind of pair.
    script_tag_pair(text, "minmax", minimum, maximum);
    int step = 0;
    control->GetStepSize(step);
    script_tag_int(text, "stepsize", step);
    WriteSpinnerColors(control, text);
    cIHBWinSpinner::tSpinnerType type{};
    if (control->GetSpinnerType(type))
        WriteCodeWord(text, "digits", type, kSpinnerDigits);
    cIHBWinSpinner::tTextAlignment alignment{};
    if (control->GetTextAlignment(alignment))
        WriteCodeWord(text, "align", alignment, kSpinnerAlignments);
    static constexpr tFontColorKeyword kColors[] = {
        {"colorfontnormal", cIHBWinSpinner::FontColorNormal},
        {"colorfontdisabled", cIHBWinSpinner::FontColorDisabled},
        {"colorfonthilited", cIHBWinSpinner::FontColorHover},
    };
    for (const tFontColorKeyword& row : kColors)
    {
        // The row's int becomes the spinner's own colour enum again here; the option group casts
        // the same row type to a different enum.
        WriteNativeColorIf(text, row.mKeyword,
                           [&](unsigned& c)
                           { return control->GetFontColor(cIHBWinSpinner::tFontColorIdx(row.mIndex), c); });
    }
    unsigned char x = 0;
    unsigned char y = 0;
    control->GetGutters(x, y);
    script_tag_pair(text, "gutters", x, y);
}

namespace
{
// A window lists its newest child first. The options are written oldest
// first, so that the text adds them back in the same order and the group
// lays them out as it did.
void WriteOptionsInAddedOrder(cIHBWin* window, cJXString& text)
{
    using tOption = std::pair<uint32, void*>;
    // Each entry is a child's ID and the button interface that the enumeration delivered for it.
    std::vector<tOption> options;
    // A lambda passed as a plain callback can't capture, so the vector travels through the untyped
    // last argument and is cast back inside. Nothing is written yet, because the order can only be
    // turned round once the whole list is known.
    window->EnumChildren(
        cIHBWinBtn::kIID,
        [](cIHBWin*, uint32 id, void* button, void* found)
        {
            static_cast<std::vector<tOption>*>(found)->emplace_back(id, button);
            return true;
        },
        &options);
    // Options added as 1, 2, 3 are enumerated as 3, 2, 1, and the reverse walk writes 1, 2, 3.
    for (auto option = options.rbegin(); option != options.rend(); ++option)
        optionswalk(window, option->first, option->second, &text);
}
} // namespace

// Writes the group's own attributes first and its option buttons last, one optionswalk call for
// each button.
void unscript(cIHBWinOptGrp* control, cJXString& text)
{
    cIHBWin* window = control->AsIHBWin();
    // Each mask is a single bit, so the four captions and drawing flags are read independently of
    // one another.
    script_tag_binary(text, "maincaption", control->GetOptGrpFlag(0x1));
    script_tag_binary(text, "itemcaption", control->GetOptGrpFlag(0x2));
    script_tag_binary(text, "drawfill", control->GetOptGrpFlag(0x4));
    script_tag_binary(text, "outline", control->GetOptGrpFlag(0x8));
    int x = 0;
    int y = 0;
    control->GetGutters(x, y);
    script_tag_pair(text, "gutters", x, y);
    // The group has two font slots: 0 for its label and 1 for its buttons.
    WriteSlotFont(window, text, "labelfont", 0);
    WriteSlotFont(window, text, "buttonfont", 1);
    WriteGroupInstanceKey(window, text, "captiontextresid", kParamCaptionTextKey);
    WriteSlotImage(window, text, "backimage", 0);
    WriteOptGrpColors(control, text);
    script_tag_int(text, "initselection", int32(control->GetValue()));
    int type = 0;
    int size = 0;
    if (control->GetAutoFillType(type, size))
    {
        // Any type other than 0 is folded to 1, which keeps the code inside the two-word table: a
        // type of 3 is written as "manual".
        WriteCodeWord(text, "autofilltype", type == 0 ? 0 : 1, kAutoFillTypes);
        // The size is written only next to "automatic"; for "manual" the number the getter
        // returned is dropped.
        if (type == 0)
            script_tag_int(text, "autofillsize", size);
    }
    WriteAutoFit(window, text);
    if (window)
        WriteOptionsInAddedOrder(window, text);
}
