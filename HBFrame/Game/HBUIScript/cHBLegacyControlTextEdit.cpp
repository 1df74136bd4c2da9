// The text editor family: multi-line fields with scroll bars, undo, a caret
// and selection colours.
#include "HBFrame/Game/HBUIScript/HBScriptFamilySteps.h"
#include "HBFrame/Game/HBUIScript/HBScriptResources.h"
#include "HBFrame/Game/HBUIScript/HBScriptWords.h"
#include "HBFrame/Game/HBUIScript/cHBLegacyControl.h"
#include "HBFrame/HBWin/TextEdit/cIHBWinTextEdit.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

#include <utility>

namespace
{
namespace nTextEditLayout
{
using tEdit = cIHBWinTextEdit;

// The ids read one by one below have names; words that only switch a flag appear as bare numbers
// in kTextEditWords and kTextEditFlags, and the two tables must agree on them.
constexpr uint32 kKeyEditable = 0x400;
constexpr uint32 kKeyCaretColor = 0x407;
constexpr uint32 kKeyHighlightColor = 0x408;
constexpr uint32 kKeyMaxText = 0x409;
constexpr uint32 kKeyOutlineColor = 0x40B;
constexpr uint32 kKeyOverwrite = 0x40C;
constexpr uint32 kKeyInsertIndex = 0x40D;
constexpr uint32 kKeyInsertPos = 0x40E;
constexpr uint32 kKeyCaretPeriod = 0x40F;
constexpr uint32 kKeyMaxUndo = 0x410;
constexpr uint32 kKeyVScrollImage = 0x411;
constexpr uint32 kKeyVScrollImageRect = 0x412;
constexpr uint32 kKeyHScrollImage = 0x413;
constexpr uint32 kKeyHScrollImageRect = 0x414;
// The text family's words the editor reads as flags.
constexpr uint32 kKeyWrapped = 0x300;
// This id and kKeyWrapped have no entry in kTextEditWords: the text family's table binds "wrapped"
// and "opaque" to these numbers, so a change there has to be made here too.
constexpr uint32 kKeyOpaque = 0x301;

constexpr cHBLegacyControl::tWord kTextEditWords[] = {
    {"HBWinTextEdit", tEdit::kCLSID},
    {"IHBWinTextEdit", tEdit::kIID},
    {"editable", kKeyEditable},
    {"hscrollbar", 0x401},
    {"vscrollbar", 0x402},
    {"caretvisible", 0x403},
    {"allowinsert", 0x404},
    {"allowundo", 0x405},
    {"singleline", 0x406},
    {"caretcolor", kKeyCaretColor},
    {"highlightcolor", kKeyHighlightColor},
    {"maxtext", kKeyMaxText},
    {"initvalue", 0x40A},
    {"outlinecolor", kKeyOutlineColor},
    {"overwrite", kKeyOverwrite},
    {"insertindex", kKeyInsertIndex},
    {"insertpos", kKeyInsertPos},
    {"caretperiod", kKeyCaretPeriod},
    {"maxundo", kKeyMaxUndo},
    {"hscrollimage", kKeyHScrollImage},
    {"hscrollimageRect", kKeyHScrollImageRect},
    {"vscrollimage", kKeyVScrollImage},
    {"vscrollimageRect", kKeyVScrollImageRect},
    {"notifyonreturn", 0x415},
    {"notifyonchange", 0x416},
    {"notifyonlostfocus", 0x417},
    {"enableclipboard", 0x418},
    {"passwordmode", 0x419},
};

// Flag keywords in the order they are read, each with its bit.
constexpr std::pair<uint32, int> kTextEditFlags[] = {
    {kKeyEditable, tEdit::kFlagEditable},
    {kKeyWrapped, tEdit::kFlagWrapped},
    {0x401, tEdit::kFlagHorizontalScrollbar},
    {0x402, tEdit::kFlagVerticalScrollbar},
    {LayoutWord::kOutline, tEdit::kFlagOutline},
    {kKeyOpaque, tEdit::kFlagOpaque},
    {0x403, tEdit::kFlagCaretVisible},
    {0x404, tEdit::kFlagAllowInsert},
    {0x405, tEdit::kFlagAllowUndo},
    {0x406, tEdit::kFlagSingleLine},
    {0x415, tEdit::kFlagNotifyOnReturn},
    {0x416, tEdit::kFlagNotifyOnChange},
    {0x417, tEdit::kFlagNotifyOnLostFocus},
    {0x418, tEdit::kFlagEnableClipboard},
    {0x419, tEdit::kFlagPasswordMode},
};

// Three text states, each with a font colour and a background colour.
constexpr std::pair<uint32, tEdit::ColorIndex> kTextEditFontColors[] = {
    {LayoutWord::kColorFontNormal, tEdit::kColorFontNormal},
    {LayoutWord::kColorFontDisabled, tEdit::kColorFontDisabled},
    {LayoutWord::kColorFontHilited, tEdit::kColorFontHilited},
    {LayoutWord::kColorFontNormalBkg, tEdit::kColorFontNormalBackground},
    {LayoutWord::kColorFontDisabledBkg, tEdit::kColorFontDisabledBackground},
    {LayoutWord::kColorFontHilitedBkg, tEdit::kColorFontHilitedBackground},
};

// A scroll-bar image and the writer's record of it.
struct tScrollImage
{
    // The word that names the image.
    uint32 imageKeyword;
    // The word that gives the part of the image to use.
    uint32 rectKeyword;
    // The window parameter under which the image's key is recorded.
    uint32 parameter;
    // The place within that record: 0 for the horizontal bar, 1 for the vertical.
    uint32 slot;
    // The editor's setter for this bar, called through the pointer in ApplyScrollImage.
    bool (tEdit::*set)(cIHBBuffer*, const cJXRect&);
};
// The two bars differ only in these rows, so one function serves both.
constexpr tScrollImage kScrollImages[] = {
    {kKeyHScrollImage, kKeyHScrollImageRect, kParamHScrollImageKey, 0, &tEdit::SetScrollBarImageHorizontal},
    {kKeyVScrollImage, kKeyVScrollImageRect, kParamVScrollImageKey, 1, &tEdit::SetScrollBarImageVertical},
};

// Only the value 1 sets a bit: "yes" and "no" read as 1 and 0, and any
// other number clears it as well.
void ApplyTextEditFlags(tEdit* edit, const cHBScriptParameterList& parameters)
{
    // Starts from the editor's present flags, so a keyword the tag leaves out keeps its bit. With
    // editable and wrapped set and only "editable" given as no, editable is cleared and wrapped
    // stays.
    int flags = edit->GetFlags();
    for (const auto& [keyword, bit] : kTextEditFlags)
    {
        uint32 value = 0;
        if (GetPropertyUint32(parameters, keyword, value))
            flags = value == 1 ? flags | bit : flags & ~bit;
    }
    // One call with the final set. ApplyTextEditColors reads the outline bit back from the editor,
    // so this has to happen before it.
    edit->SetFlags(flags);
}

void ApplyTextEditColors(tEdit* edit, const cHBScriptParameterList& parameters)
{
    // The table's ids are looked up in the parameters, and the colours found go to the editor
    // under the paired index.
    ApplyNativeColors(parameters, kTextEditFontColors,
                      [edit](tEdit::ColorIndex index, uint32 native) { edit->SetFontColor(index, native); });
    // Reused for three colours; each setter is guarded by its own lookup, so one colour never
    // stands in for another that is missing.
    uint32 native = 0;
    if (GetPropertyNativeColor(parameters, kKeyCaretColor, native))
        edit->SetCaretColor(native);
    if (GetPropertyNativeColor(parameters, kKeyHighlightColor, native))
        edit->SetHighlightFillColor(native);
    // Without "outline" the outline stays as the flags left it.
    if (GetPropertyNativeColor(parameters, kKeyOutlineColor, native))
    {
        // An outline colour goes in together with the on or off state. With "outline" given as no,
        // the colour is still handed over but the use is off; any value other than 0 turns it on.
        // Without the word, the bit ApplyTextEditFlags left decides.
        uint32 outline = 0;
        const bool on = GetPropertyUint32(parameters, LayoutWord::kOutline, outline)
                            ? outline != 0
                            : (edit->GetFlags() & tEdit::kFlagOutline) != 0;
        edit->SetOutlineUse(on, native);
    }
}

// Each setting stands alone: a word that is missing leaves the editor's own value in place.
void ApplyTextEditCaret(tEdit* edit, const cHBScriptParameterList& parameters)
{
    uint32 value = 0;
    if (GetPropertyUint32(parameters, kKeyMaxText, value))
        edit->SetMaximumTextToAllow(value);
    // Pairs are read as signed numbers and cast to unsigned for the editor, so negative
    // coordinates have no meaning here.
    int32 x = 0;
    int32 y = 0;
    if (GetPropertyCoords(parameters, LayoutWord::kGutters, x, y))
    {
        edit->SetTextGutterX(unsigned(x));
        edit->SetTextGutterY(unsigned(y));
    }
    // The word says the opposite of the setter: "overwrite" as yes reads as 1 and turns insert
    // mode off, 0 turns it on.
    if (GetPropertyUint32(parameters, kKeyOverwrite, value))
        edit->SetInsertMode(value == 0);
    // Comes before "insertpos", so when a tag gives both, the line and column are the last to be
    // set.
    if (GetPropertyUint32(parameters, kKeyInsertIndex, value))
        edit->SetInsertionIndex(value);
    if (GetPropertyCoords(parameters, kKeyInsertPos, x, y))
        edit->SetInsertionLineAndColumn(unsigned(x), unsigned(y));
    if (GetPropertyUint32(parameters, kKeyCaretPeriod, value))
        edit->SetCaretPeriod(value);
    if (GetPropertyUint32(parameters, kKeyMaxUndo, value))
        edit->SetMaxUndoLevelCount(value);
}

// Without a rectangle the editor is handed the empty one: the whole image.
void ApplyScrollImage(cIHBWin* window, tEdit* edit, const cHBScriptParameterList& parameters,
                      const tScrollImage& scroll)
{
    // Receive the image's key from ApplyLayoutImage for the record below.
    uint32 group = 0;
    uint32 instance = 0;
    // Captures the table row by reference and calls the setter it names. It is meant for use
    // within this call and must not outlive the row.
    const auto set = [edit, &scroll](cIHBBuffer* image, const cJXRect* area) {
        (edit->*scroll.set)(image, area ? *area : cJXRect{0, 0, 0, 0});
    };
    // The key is recorded only when ApplyLayoutImage reports success, so a tag without this image
    // adds no record for its slot.
    if (ApplyLayoutImage(parameters, scroll.imageKeyword, scroll.rectKeyword, set, group, instance))
        RecordImageKey(window, scroll.parameter, group, instance, scroll.slot);
}

void InterpretTextEditFirstPass(cIHBWin* window, tEdit* edit, const cHBScriptParameterList& parameters)
{
    // The flags must go first, because the outline colour step falls back on the outline bit they
    // leave in the editor.
    ApplyTextEditFlags(edit, parameters);
    // Only a font given as a number reaches SetFontStyle; the editor otherwise keeps its style.
    uint32 font = 0;
    if (ReadLayoutFont(window, parameters, font) == tLayoutFont::Number)
        edit->SetFontStyle(font);
    ApplyTextEditColors(edit, parameters);
    ApplyTextEditCaret(edit, parameters);
    for (const tScrollImage& scroll : kScrollImages)
        ApplyScrollImage(window, edit, parameters, scroll);
}
} // namespace nTextEditLayout
} // namespace

void cHBLegacyControl::ControlVocabularyHBWinTextEdit()
{
    using namespace nTextEditLayout;
    // The handler goes in with its words, so the ids it looks up are the ones these words are
    // bound to.
    RegisterFamily(tEdit::kCLSID, tEdit::kIID, &InterpretPropertiesHBWinTextEdit, kTextEditWords);
}

// Lines have their height only once the editor is initialised, so it fits
// in the second pass alone.
void cHBLegacyControl::InterpretPropertiesHBWinTextEdit(cIHBWin* window, cHBScriptParameterList& parameters,
                                                        bool firstPass)
{
    using namespace nTextEditLayout;
    // Flags, font, colours, caret settings and scroll-bar images go in during the first pass.
    cJXAutoRefCount<tEdit> edit = FamilyInterface<tEdit>(window);
    if (!edit)
        return;
    // RecordAutoFit is called in the second pass only, where the text family calls it in both; its
    // answer decides whether the window is resized.
    if (firstPass)
        InterpretTextEditFirstPass(window, edit, parameters);
    else if (RecordAutoFit(window, parameters))
        edit->ResizeWindowForExactLineHeights();
}
