#pragma once
#include "HBFrame/Game/HBScript/cHBScriptParameter.h"
#include "HBFrame/Game/HBUIScript/HBScriptProperties.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXUnknownAutoObject.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

#include <functional>
#include <span>
#include <utility>

class cIHBFont;

// Steps that several control families' interpreters share.

// The family's interface on the window for one interpreter call; null when
// the window belongs to another family.
template <class tInterface> cJXAutoRefCount<tInterface> FamilyInterface(cIHBWin* window)
{
    cJXAutoRefCount<tInterface> family;
    if (window)
        window->QueryInterface(tInterface::kIID, family.AsPPVoidParam());
    return family;
}

// A keyword that holds a number and sets or clears one flag bit.
struct tLayoutFlag
{
    uint32 keyword;
    int bit;
    // Most flags are on for a non-zero value; "negative" ones ("fill=no"
    // sets a no-fill bit) are on for zero.
    bool onWhenZero = false;
};

template <class tSetFlag>
void ApplyLayoutFlags(const cHBScriptParameterList& parameters, std::span<const tLayoutFlag> flags,
                      tSetFlag set)
{
    for (const tLayoutFlag& flag : flags)
    {
        uint32 value = 0;
        if (GetPropertyUint32(parameters, flag.keyword, value))
            set(flag.bit, (value == 0) == flag.onWhenZero);
    }
}

// The code of the word the keyword holds; false for a number of no word.
template <class tCode, size_t N>
bool ReadWordCode(const cHBScriptParameterList& parameters, uint32 keyword,
                  const std::pair<uint32, tCode> (&table)[N], tCode& code)
{
    uint32 word = 0;
    if (!GetPropertyUint32(parameters, keyword, word))
        return false;
    for (const auto& [known, value] : table)
        if (known == word)
        {
            code = value;
            return true;
        }
    return false;
}

// A colour keyword converted to the screen's native value; false when the
// colour is absent or there is no graphics system to convert it.
bool GetPropertyNativeColor(const cHBScriptParameterList& parameters, uint32 keyword, uint32& native);

// A text "(r,g,b)" made native; false, native untouched, unless all three
// numbers read and there is a graphics system to convert them.
bool ParseNativeColor(const cJXString& text, uint32& native);

// Colour keywords and the family's index of each, applied in table order:
// set(index, native colour) for every keyword that reads as a colour.
template <class tIndex, size_t N, class tSet>
void ApplyNativeColors(const cHBScriptParameterList& parameters, const std::pair<uint32, tIndex> (&table)[N],
                       tSet set)
{
    for (const auto& [keyword, index] : table)
    {
        uint32 native = 0;
        if (GetPropertyNativeColor(parameters, keyword, native))
            set(index, native);
    }
}

// "gutters" as a pair "(x,y)" (two) or as four numbers (four), told apart
// by the count of commas; 0, out untouched, when it reads as neither. A
// pair fills out as (x, y, x, y).
int ReadLayoutGutters(const cHBScriptParameterList& parameters, cJXRect& out);

// What the "font" keyword held; it is recorded in font slot 0 either way.
enum class tLayoutFont
{
    Absent,
    Number,
    Name,
};
tLayoutFont ReadLayoutFont(cIHBWin* window, const cHBScriptParameterList& parameters, uint32& number);
// A font keyword of a family with several font slots: a number is a system
// font, recorded in the slot and handed to the setter (null when the control
// manager has none); a name is only recorded.
void RecordSlotFont(cIHBWin* window, const cHBScriptParameterList& parameters, uint32 keyword, uint32 slot,
                    cIHBFont*& font, bool& numbered);
template <class tFamily>
void ApplySlotFont(cIHBWin* window, tFamily* family, const cHBScriptParameterList& parameters, uint32 keyword,
                   uint32 slot, bool (tFamily::*setFont)(cIHBFont*))
{
    cIHBFont* font = nullptr;
    bool numbered = false;
    RecordSlotFont(window, parameters, keyword, slot, font, numbered);
    if (numbered)
        (family->*setFont)(font);
}
// The control manager's font mapped to "main9", which controls get when the
// tag names none; null without one.
cIHBFont* DefaultLayoutFont();
// The control manager's system font of the number; null when it has none.
cIHBFont* SystemLayoutFont(uint32 number);

// When a family whose controls hold a font object falls back to the
// default font.
enum class tLayoutFontDefault
{
    Never,
    WhenAbsent,
    // Also when "font" names a font by text, which no system font answers.
    UnlessNumbered,
};
// "font" recorded in font slot 0, and the font to hand the control: a
// number's system font, else the default font where the rule says; false
// when the control is to be handed nothing.
bool ChooseLayoutFont(cIHBWin* window, const cHBScriptParameterList& parameters, tLayoutFontDefault rule,
                      cIHBFont*& font);

// The image of a key, its reference held here; null when it does not load.
cJXAutoRefCount<cIHBBuffer> LoadHeldBuffer(uint32 group, uint32 instance);
// The image the keyword names as "{group,instance}": when it loads, handed
// to set with the area the rectangle keyword gives, or null when that does
// not read as a rectangle. False, group and instance untouched, when the
// keyword does not read as a key; the caller records the key either way.
bool ApplyLayoutImage(const cHBScriptParameterList& parameters, uint32 imageKeyword, uint32 rectKeyword,
                      const std::function<void(cIHBBuffer*, const cJXRect*)>& set, uint32& group,
                      uint32& instance);
// The image key, kept for the writer also when the image did not load: in
// the family's resource-key parameter and in the image slot.
void RecordImageKey(cIHBWin* window, uint32 parameter, uint32 group, uint32 instance, uint32 slot = 0);

// Whether the tag has "autofit", whatever its value; recorded in the
// auto-fit parameter.
bool RecordAutoFit(cIHBWin* window, const cHBScriptParameterList& parameters);

// A value left on the window for the layout writer and owned by the window
// parameter through a counted holder: the parameter holds the only
// reference, so replacing the parameter or destroying the window frees it.
template <class T> T& StoreOwnedParam(cIHBWin* window, uint32 parameter, T value = T{})
{
    cJXAutoRefCount<cJXUnknownAutoObject<T>> holder(new cJXUnknownAutoObject<T>(std::move(value)));
    holder->Release(); // the parameter's reference is the only one
    cJXAutoRefCount<cIHBVariant> param(new cJXVariant);
    param->RefIHBUnknown(holder);
    window->SetParam(parameter, param);
    return holder->Get();
}

// The value StoreOwnedParam left under the parameter; null when there is
// none, also when the parameter holds anything else.
template <class T> T* OwnedParam(cIHBWin* window, uint32 parameter)
{
    cJXAutoRefCount<cIHBVariant> param;
    if (!window || !window->GetParam(parameter, reinterpret_cast<cIHBVariant**>(param.AsPPVoidParam())) ||
        !param)
        return nullptr;
    auto* holder = dynamic_cast<cJXUnknownAutoObject<T>*>(param->RefIHBUnknown());
    return holder ? &holder->Get() : nullptr;
}

// Every pair of the keyword that holds text, in the order of the tag; pairs
// holding a number are passed over.
template <class tVisit>
void ForEachTextValue(const cHBScriptParameterList& parameters, uint32 keyword, tVisit visit)
{
    for (const cHBScriptParameter& parameter : parameters)
    {
        cJXString text;
        if (parameter.mID == keyword && parameter.mpValue &&
            parameter.mpValue->GetType() == kScriptTextType && parameter.mpValue->GetValString(text))
            visit(text);
    }
}
