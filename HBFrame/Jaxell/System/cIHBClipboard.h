#pragma once
#include "HBFrame/Jaxell/System/cIHBClipboardData.h"

class cIHBString;

// A clipboard inside the process: at most one data item per data type.
class cIHBClipboard : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x87EC000B;
    // The data type of text, held as a string.
    static constexpr uint32 kTextDataType = 0x67EC001D;
    // In a change notification or a clear: every data type.
    static constexpr uint32 kAllDataTypes = 0xFFFFFFFF;

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    virtual uint32 GetID() const = 0;
    virtual void SetID(uint32 id) = 0;
    virtual bool GetChangeNotificationEnabled() const = 0;
    virtual void SetChangeNotificationEnabled(uint8 enabled) = 0;
    virtual uint32 GetChangeCount() const = 0;
    virtual bool IsClipboardDataTypeAvailable(uint32 type) = 0;
    // Without an array, answers the number of types held; with one, fills at
    // most count types in ascending order and answers how many.
    virtual uint32 GetAvailableClipboardDataTypes(uint32* types, uint32& count) = 0;
    virtual cIHBClipboardData* GetClipboardData(uint32 type) = 0;
    virtual bool GetClipboardData(uint32 type, uint32 iid, void** out) = 0;
    virtual bool SetClipboardData(cIHBClipboardData* data, uint8 clearFirst) = 0;
    virtual void Clear(uint32 type) = 0;
    virtual bool GetClipboardText(cIHBString& text) = 0;
    virtual bool SetClipboardText(const cIHBString& text, uint8 clearFirst) = 0;
    // Raw buffers are not exchanged on this platform: both answer false.
    virtual bool GetClipboardText(void* buffer, uint32& length, uint32 format) = 0;
    virtual bool SetClipboardText(void* buffer, uint32 length, uint32 format, uint8 clearFirst) = 0;
};
