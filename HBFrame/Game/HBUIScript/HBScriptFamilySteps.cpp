#include "HBFrame/Game/HBUIScript/HBScriptFamilySteps.h"

#include "HBFrame/Game/HBUIScript/HBScriptResources.h"
#include "HBFrame/Game/HBUIScript/HBScriptWords.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"

#include <algorithm>
#include <cstdio>
#include <utility>

bool GetPropertyNativeColor(const cHBScriptParameterList& parameters, uint32 keyword, uint32& native)
{
    uint8 red = 0;
    uint8 green = 0;
    uint8 blue = 0;
    cIHBGraphicSystem* graphics = JX::GS();
    if (!graphics || !GetPropertyColor(parameters, keyword, red, green, blue))
        return false;
    native = graphics->ConvertRGBValueToNative(red, green, blue);
    return true;
}

bool ParseNativeColor(const cJXString& text, uint32& native)
{
    int red = 0;
    int green = 0;
    int blue = 0;
    cIHBGraphicSystem* graphics = JX::GS();
    if (!graphics || std::sscanf(text.Data(), "(%d,%d,%d)", &red, &green, &blue) != 3)
        return false;
    native = graphics->ConvertRGBValueToNative(uint8(red), uint8(green), uint8(blue));
    return true;
}

tLayoutFont ReadLayoutFont(cIHBWin* window, const cHBScriptParameterList& parameters, uint32& number)
{
    if (GetPropertyUint32(parameters, LayoutWord::kFont, number))
    {
        SetHBWinFont(window, number, 0);
        return tLayoutFont::Number;
    }
    cJXString name;
    if (GetPropertyString(parameters, LayoutWord::kFont, name))
    {
        SetHBWinFont(window, name, 0);
        return tLayoutFont::Name;
    }
    return tLayoutFont::Absent;
}

void RecordSlotFont(cIHBWin* window, const cHBScriptParameterList& parameters, uint32 keyword, uint32 slot,
                    cIHBFont*& font, bool& numbered)
{
    uint32 number = 0;
    cJXString name;
    numbered = GetPropertyUint32(parameters, keyword, number);
    if (numbered)
    {
        SetHBWinFont(window, number, slot);
        font = SystemLayoutFont(number);
    }
    else if (GetPropertyString(parameters, keyword, name))
        SetHBWinFont(window, name, slot);
}

cIHBFont* DefaultLayoutFont()
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    if (!controls)
        return nullptr;
    const cJXString name("main9");
    return controls->SystemFont(controls->GetFontMappingID(&name));
}

cIHBFont* SystemLayoutFont(uint32 number)
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    return controls ? controls->SystemFont(int(number)) : nullptr;
}

bool ChooseLayoutFont(cIHBWin* window, const cHBScriptParameterList& parameters, tLayoutFontDefault rule,
                      cIHBFont*& font)
{
    uint32 number = 0;
    switch (ReadLayoutFont(window, parameters, number))
    {
    case tLayoutFont::Number:
        font = SystemLayoutFont(number);
        return true;
    case tLayoutFont::Absent:
        font = DefaultLayoutFont();
        return rule != tLayoutFontDefault::Never;
    case tLayoutFont::Name:
        font = DefaultLayoutFont();
        return rule == tLayoutFontDefault::UnlessNumbered;
    }
    return false;
}

int ReadLayoutGutters(const cHBScriptParameterList& parameters, cJXRect& out)
{
    cJXString text;
    if (!GetPropertyString(parameters, LayoutWord::kGutters, text) || text.Strlen() == 0)
        return 0;
    const auto commas = std::count(text.Data(), text.Data() + text.Strlen(), ',');
    int32 x = 0;
    int32 y = 0;
    if (commas == 1 && GetPropertyCoords(parameters, LayoutWord::kGutters, x, y))
    {
        out = cJXRect{x, y, x, y};
        return 2;
    }
    if (commas == 3 && GetPropertyRect(parameters, LayoutWord::kGutters, out))
        return 4;
    return 0;
}

cJXAutoRefCount<cIHBBuffer> LoadHeldBuffer(uint32 group, uint32 instance)
{
    cJXAutoRefCount<cIHBBuffer> held;
    *reinterpret_cast<cIHBBuffer**>(held.AsPPVoidParam()) = LoadBuffer(group, instance);
    return held;
}

bool ApplyLayoutImage(const cHBScriptParameterList& parameters, uint32 imageKeyword, uint32 rectKeyword,
                      const std::function<void(cIHBBuffer*, const cJXRect*)>& set, uint32& group,
                      uint32& instance)
{
    if (!GetPropertyGroupInstance(parameters, imageKeyword, group, instance))
        return false;
    if (cJXAutoRefCount<cIHBBuffer> image = LoadHeldBuffer(group, instance))
    {
        cJXRect area;
        const bool hasArea = GetPropertyRect(parameters, rectKeyword, area);
        set(image, hasArea ? &area : nullptr);
    }
    return true;
}

void RecordImageKey(cIHBWin* window, uint32 parameter, uint32 group, uint32 instance, uint32 slot)
{
    SetResourceKeyParam(window, parameter, {kScriptImageResourceType, group, instance});
    SetHBWinImage(window, group, instance, slot);
}

bool RecordAutoFit(cIHBWin* window, const cHBScriptParameterList& parameters)
{
    const bool present = HasProperty(parameters, LayoutWord::kAutoFit);
    window->SetParam(kParamAutoFit, cJXAutoRefCount<cIHBVariant>(new cJXVariant(present)));
    return present;
}
