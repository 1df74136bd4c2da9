// The list box family: entries from the tag's "listelement" values.
#include "HBFrame/Game/HBUIScript/HBScriptFamilySteps.h"
#include "HBFrame/Game/HBUIScript/HBScriptWords.h"
#include "HBFrame/Game/HBUIScript/cHBLegacyControl.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/HBWin/Controls/cHBWinListBox.h"
#include "HBFrame/HBWin/Controls/cIHBWinListBox.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"

#include <cstdio>
#include <utility>

namespace
{
namespace nListBoxLayout
{
using tList = cIHBWinListBox;

// Each word in kListBoxWords is paired with its code explicitly, so the order of that table is
// free, unlike the line input's keyword list.
constexpr uint32 kKeyScrollbarGutters = 0x500;
constexpr uint32 kKeyInitSelection = 0x501;
constexpr uint32 kKeyListElement = 0x502;
constexpr uint32 kKeySort = 0x503;
constexpr uint32 kKeyDrop = 0x504;
constexpr uint32 kKeySetLineVisible = 0x505;
constexpr uint32 kKeySetLineOnTop = 0x506;
// The text editor's words the list box reads.
constexpr uint32 kKeyHScrollbar = 0x401;
// The codes from 0x401 to 0x40B have no entry in kListBoxWords, so this family reads them but does
// not register their words.
constexpr uint32 kKeyVScrollbar = 0x402;
constexpr uint32 kKeyHighlightColor = 0x408;
constexpr uint32 kKeyOutlineColor = 0x40B;

constexpr cHBLegacyControl::tWord kListBoxWords[] = {
    {"HBWinListBox", cHBWinListBox::kCLSID},
    {"IHBWinListBox", tList::kIID},
    {"scrollbargutters", kKeyScrollbarGutters},
    {"initselection", kKeyInitSelection},
    {"sort", kKeySort},
    {"drop", kKeyDrop},
    {"setlinevisible", kKeySetLineVisible},
    {"setlineontop", kKeySetLineOnTop},
    {"listelement", kKeyListElement},
};

// The shared "hilited" font colour sets the colour of selected entries.
constexpr std::pair<uint32, tList::tFontColorIdx> kListBoxFontColors[] = {
    {LayoutWord::kColorFontNormal, tList::FontColorNormal},
    {LayoutWord::kColorFontDisabled, tList::FontColorDisabled},
    {LayoutWord::kColorFontHilited, tList::FontColorSelected},
};

// A missing property and any number other than 1 both give false, so 0 and 2 mean the same.
// Callers that must tell "absent" from "off" read the value themselves.
bool HoldsOne(const cHBScriptParameterList& parameters, uint32 keyword)
{
    uint32 value = 0;
    return GetPropertyUint32(parameters, keyword, value) && value == 1;
}

// The vertical bar is on unless the tag says otherwise, the horizontal one
// only when it asks for it.
void ApplyListBoxScrollBars(tList* list, const cHBScriptParameterList& parameters)
{
    // The result of the read is ignored on purpose: if the property is missing, the variable keeps
    // its 1 and the bar is on. A given 0 or 2 turns it off.
    uint32 vertical = 1;
    GetPropertyUint32(parameters, kKeyVScrollbar, vertical);
    // Both bars are set in a single call, so this runs for every tag, even one that names neither
    // of them.
    list->EnableScrollBar(vertical == 1, HoldsOne(parameters, kKeyHScrollbar));
}

// Two colours "(r,g,b)(r,g,b)"; three numbers alone are not enough.
void ApplyListBoxOutlineColors(tList* list, const cHBScriptParameterList& parameters)
{
    cJXString text;
    int c[6] = {};
    cIHBGraphicSystem* graphics = JX::GS();
    // The order of the tests matters, since the text is scanned only after it was read. "(1,2,3)"
    // converts three numbers, not six, and leaves the outline colours as they were.
    if (!graphics || !GetPropertyString(parameters, kKeyOutlineColor, text) ||
        std::sscanf(text.Data(), "(%d,%d,%d)(%d,%d,%d)", &c[0], &c[1], &c[2], &c[3], &c[4], &c[5]) != 6)
        return;
    // The first triple becomes the first colour argument and the second triple the second. The
    // casts keep the low eight bits, so components belong in 0 to 255.
    list->SetOutlineColors(graphics->ConvertRGBValueToNative(uint8(c[0]), uint8(c[1]), uint8(c[2])),
                           graphics->ConvertRGBValueToNative(uint8(c[3]), uint8(c[4]), uint8(c[5])));
}

// The outline and the sunken frame each switch the other off; the frame
// comes later and wins.
void ApplyListBoxFrame(tList* list, const cHBScriptParameterList& parameters)
{
    uint32 value = 0;
    // The setter is skipped when the property is absent, so the list keeps its own state; a given
    // value other than 1 switches the outline off explicitly.
    if (GetPropertyUint32(parameters, LayoutWord::kOutline, value))
        list->SetOutlineDrawing(value == 1);
    ApplyListBoxOutlineColors(list, parameters);
    if (GetPropertyUint32(parameters, LayoutWord::kSunken, value))
        list->SetDrawSunkenRect(value == 1);
}

void InterpretListBoxFirstPass(cIHBWin* window, tList* list, const cHBScriptParameterList& parameters)
{
    ApplyListBoxScrollBars(list, parameters);
    cIHBFont* font = nullptr;
    // With Never no default font is requested, so a tag that names no font can leave the list's
    // own font in place.
    if (ChooseLayoutFont(window, parameters, tLayoutFontDefault::Never, font))
        list->SetFont(font);
    ApplyNativeColors(parameters, kListBoxFontColors,
                      [list](tList::tFontColorIdx index, uint32 native)
                      { list->SetFontColor(index, native); });
    uint32 native = 0;
    if (GetPropertyNativeColor(parameters, kKeyHighlightColor, native))
        list->SetHighlightColor(native);
    ApplyListBoxFrame(list, parameters);
    // The pair is reused for both gutter properties, and each setter runs only after its own read
    // succeeded. The casts to int8 limit each value to -128 to 127.
    int32 x = 0;
    int32 y = 0;
    if (GetPropertyCoords(parameters, kKeyScrollbarGutters, x, y))
        list->SetScrollbarGutters(int8(x), int8(y));
    if (GetPropertyCoords(parameters, LayoutWord::kGutters, x, y))
        list->SetTextGutters(int8(x), int8(y));
    uint32 drop = 0;
    if (GetPropertyUint32(parameters, kKeyDrop, drop))
        list->SetDrop(drop == 1);
}

// The entries exist only now, so the selection and the lines in view
// address entries of the same tag.
void InterpretListBoxSecondPass(cIHBWin* window, tList* list, const cHBScriptParameterList& parameters)
{
    // Inserting at kLastIndex appends, so the entries stand in tag order until a sort changes it.
    ForEachTextValue(parameters, kKeyListElement,
                     [list](const cJXString& text) { list->InsertString(text, tList::kLastIndex, 0); });
    // Sorting has to come before the index properties below, which therefore count in sorted
    // order. With entries "pear" and "apple" and a sort that puts "apple" first, an initial
    // selection of 0 picks "apple", not "pear".
    if (HoldsOne(parameters, kKeySort))
    {
        list->SetShouldSort();
        list->Sort();
    }
    uint32 index = 0;
    if (GetPropertyUint32(parameters, kKeyInitSelection, index))
        list->SetSelection(int(index), true);
    // When both scroll properties are given, the top line is applied last, after the other index
    // was brought into view.
    if (GetPropertyUint32(parameters, kKeySetLineVisible, index))
        list->PutIndexInView(int(index));
    if (GetPropertyUint32(parameters, kKeySetLineOnTop, index))
        list->SetIndexOfTopLine(int(index));
    // Fitting comes last because it measures the contents: the entries are in place by now, and
    // font and gutters were set in the first pass. Moved before the insertions, it would fit a box
    // without the tag's entries.
    if (RecordAutoFit(window, parameters))
    {
        list->ResizeWindowForExactLineHeights();
        list->ResizeBoxToFitContents();
        list->ResizeBoxToFitContentsHorizontal();
    }
}
} // namespace nListBoxLayout
} // namespace

void cHBLegacyControl::ControlVocabularyHBWinListBox()
{
    using namespace nListBoxLayout;
    // One call hands over the IDs, the handler and the whole word table; a new word needs only its
    // constant and a table row here.
    RegisterFamily(cHBWinListBox::kCLSID, tList::kIID, &InterpretPropertiesHBWinListBox, kListBoxWords);
}

void cHBLegacyControl::InterpretPropertiesHBWinListBox(cIHBWin* window, cHBScriptParameterList& parameters,
                                                       bool firstPass)
{
    using namespace nListBoxLayout;
    // Null means the window does not offer the list interface, and neither pass then touches it.
    cJXAutoRefCount<tList> list = FamilyInterface<tList>(window);
    if (!list)
        return;
    // The caller selects the pass: appearance is set in the first, while entries and whatever
    // depends on them wait for the second.
    if (firstPass)
        InterpretListBoxFirstPass(window, list, parameters);
    else
        InterpretListBoxSecondPass(window, list, parameters);
}
