#include "HBFrame/Game/HBUIScript/HBScriptFamilySteps.h"

#include "HBFrame/Game/HBUIScript/HBScriptResources.h"
#include "HBFrame/Game/HBUIScript/HBScriptWords.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/HBWin/cIHBWinCtrlMgr.h"
#include "HBFrame/Jaxell/JXShortcuts.h"
#include "HBFrame/Jaxell/cJXString.h"
#include "HBFrame/Jaxell/cJXVariant.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"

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
        cIHBWinCtrlMgr* controls = JX::WCM();
        font = controls ? controls->SystemFont(int(number)) : nullptr;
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

cJXAutoRefCount<cIHBBuffer> LoadHeldBuffer(uint32 group, uint32 instance)
{
    cJXAutoRefCount<cIHBBuffer> held;
    *reinterpret_cast<cIHBBuffer**>(held.AsPPVoidParam()) = LoadBuffer(group, instance);
    return held;
}

void RecordImageKey(cIHBWin* window, uint32 parameter, uint32 group, uint32 instance)
{
    SetResourceKeyParam(window, parameter, {kScriptImageResourceType, group, instance});
    SetHBWinImage(window, group, instance, 0);
}

bool RecordAutoFit(cIHBWin* window, const cHBScriptParameterList& parameters)
{
    const bool present = HasProperty(parameters, LayoutWord::kAutoFit);
    window->SetParam(kParamAutoFit, cJXAutoRefCount<cIHBVariant>(new cJXVariant(present)));
    return present;
}
