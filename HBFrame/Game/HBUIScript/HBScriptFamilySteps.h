#pragma once
#include "HBFrame/Game/HBScript/cHBScriptParameter.h"
#include "HBFrame/Game/HBUIScript/HBScriptProperties.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/cIHBWin.h"
#include "HBFrame/Jaxell/cJXAutoRefCount.h"

#include <span>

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

// A colour keyword converted to the screen's native value; false when the
// colour is absent or there is no graphics system to convert it.
bool GetPropertyNativeColor(const cHBScriptParameterList& parameters, uint32 keyword, uint32& native);

// What the "font" keyword held; it is recorded in font slot 0 either way.
enum class tLayoutFont
{
    Absent,
    Number,
    Name,
};
tLayoutFont ReadLayoutFont(cIHBWin* window, const cHBScriptParameterList& parameters, uint32& number);
// The control manager's font mapped to "main9", which controls get when the
// tag names none; null without one.
cIHBFont* DefaultLayoutFont();

// The image of a key, its reference held here; null when it does not load.
cJXAutoRefCount<cIHBBuffer> LoadHeldBuffer(uint32 group, uint32 instance);
// The image key, kept for the writer also when the image did not load: in
// the family's resource-key parameter and in image slot 0.
void RecordImageKey(cIHBWin* window, uint32 parameter, uint32 group, uint32 instance);

// Whether the tag has "autofit", whatever its value; recorded in the
// auto-fit parameter.
bool RecordAutoFit(cIHBWin* window, const cHBScriptParameterList& parameters);
