#include "HBFrame/Game/HBUIScript/HBScriptParamFetch.h"

#include "HBFrame/Game/HBUIScript/HBScriptProperties.h"
#include "HBFrame/Game/HBUIScript/HBScriptResources.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"

#include <cstring>

namespace
{
constexpr uint32 kResourceKeyBytes = 12;
constexpr uint32 kImageSlotBytes = 8;

cJXAutoRefCount<cIHBVariant> WindowParam(cIHBWin* window, uint32 parameter)
{
    cJXAutoRefCount<cIHBVariant> value;
    if (window)
        window->GetParam(parameter, reinterpret_cast<cIHBVariant**>(value.AsPPVoidParam()));
    return value;
}

uint32 ReadLittleEndian(const uint8* at)
{
    return uint32(at[0]) | uint32(at[1]) << 8 | uint32(at[2]) << 16 | uint32(at[3]) << 24;
}

bool MappedFontName(int32 fontID, cIHBString& text)
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    const cIHBString* name = controls ? controls->GetFontMapping(fontID) : nullptr;
    if (!name)
        return false;
    text.Sprintf("%s", name->ToChar());
    return true;
}
} // namespace

bool GetResourceKeyParam(cIHBWin* window, uint32 parameter, cHBPersistResourceKey& key)
{
    const cJXAutoRefCount<cIHBVariant> value = WindowParam(window, parameter);
    if (!value || value->GetCount() != kResourceKeyBytes)
        return false;
    uint8 bytes[kResourceKeyBytes];
    uint32 length = sizeof bytes;
    // Only raw bytes copy; twelve elements of another type are no key.
    if (!value->GetValVoid(bytes, length) || length != kResourceKeyBytes)
        return false;
    key = cHBPersistResourceKey(ReadLittleEndian(bytes), ReadLittleEndian(bytes + 4),
                                ReadLittleEndian(bytes + 8));
    return true;
}

bool GetHBWinFont(cIHBWin* window, cIHBString& text, uint32 slot)
{
    const cJXAutoRefCount<cIHBVariant> value = WindowParam(window, kParamFontSlot + slot);
    if (!value)
        return false;
    if (value->GetType() == kScriptUint32Type)
    {
        const int32 fontID = value->AsSint32();
        if (!MappedFontName(fontID, text))
            text.Sprintf("%d", fontID);
        return true;
    }
    if (value->GetType() == kScriptTextType)
        return value->GetValString(text);
    return false;
}

bool GetHBWinFont(int32 fontID, cIHBString& text)
{
    if (MappedFontName(fontID, text))
        return true;
    if (fontID == kDefaultControlFontID)
        return false;
    text.Sprintf("0x%08x", uint32(fontID));
    return true;
}

// The array must hold two 32-bit numbers, whatever its element type.
bool GetGroupInstanceParam(cIHBWin* window, uint32 parameter, uint32& group, uint32& instance)
{
    const cJXAutoRefCount<cIHBVariant> value = WindowParam(window, parameter);
    if (!value || (value->GetType() & tagJXVariant::kVoid) == 0)
        return false;
    const uint64 bytes = uint64(value->GetCount()) * cJXVariant::ElementSize(value->GetType());
    const void* data = value->RefVoid();
    if (bytes < kImageSlotBytes || !data)
        return false;
    uint32 numbers[2];
    std::memcpy(numbers, data, sizeof numbers);
    group = numbers[0];
    instance = numbers[1];
    return true;
}

bool GetHBWinImage(cIHBWin* window, uint32& group, uint32& instance, uint32 slot)
{
    return GetGroupInstanceParam(window, kParamImageSlot + slot, group, instance);
}

bool GetBoolParam(cIHBWin* window, uint32 parameter)
{
    const cJXAutoRefCount<cIHBVariant> value = WindowParam(window, parameter);
    bool on = false;
    return value && value->GetValBool(on) && on;
}
