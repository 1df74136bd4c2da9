/*
 * Declares the interface to a set of clipboards keyed by a 32-bit ID. Its data and text calls
 * mirror those of a single clipboard, with an added id that says which clipboard is meant. Three
 * values at the top of the ID range are reserved, so a clipboard with one of them as its own ID
 * could not be told from the special meaning.
 */
#pragma once
#include "HBFrame/Jaxell/System/cIHBClipboard.h"

// The clipboards of the process, by ID.
class cIHBClipboardManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x07EC0010;
    static constexpr uint32 kDefaultClipboard = 0;
    // Removing, setting and clearing: every clipboard.
    static constexpr uint32 kAllClipboards = 0xFFFFFFFF;
    // Asking and getting: the first clipboard, by ascending ID, that answers.
    static constexpr uint32 kAnyClipboard = 0xFFFFFFFE;
    // Not 0, because 0 is the ID of the default clipboard.
    static constexpr uint32 kNoClipboard = 0xFFFFFFFD;

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    virtual uint32 GetClipboardCount() = 0;
    virtual cIHBClipboard* GetClipboard(uint32 id) = 0;
    virtual uint32 GetClipboards(cIHBClipboard** clipboards, uint32& count) = 0;
    virtual bool AddClipboard(cIHBClipboard* clipboard) = 0;
    virtual bool RemoveClipboard(cIHBClipboard* clipboard) = 0;
    // A literal 0 fits this overload and the pointer one equally well and does not compile;
    // kDefaultClipboard is a uint32 and picks this one.
    virtual bool RemoveClipboard(uint32 id) = 0;
    virtual bool IsClipboardDataTypeAvailable(uint32 type, uint32 id) = 0;
    virtual uint32 GetAvailableClipboardDataTypes(uint32* types, uint32& count, uint32 id) = 0;
    virtual uint32 GetClipboardWithDataTypeAvailable(uint32 type) = 0;
    virtual bool GetClipboardData(uint32 type, uint32 iid, void** out, uint32 id) = 0;
    virtual bool SetClipboardData(cIHBClipboardData* data, uint8 clearFirst, uint32 id) = 0;
    virtual bool ClearClipboard(uint32 type, uint32 id) = 0;
    virtual bool GetClipboardText(cIHBString& text, uint32 id) = 0;
    virtual bool SetClipboardText(const cIHBString& text, uint8 clearFirst, uint32 id) = 0;
    virtual bool GetClipboardText(void* buffer, uint32& length, uint32 format, uint32 id) = 0;
    virtual bool SetClipboardText(void* buffer, uint32 length, uint32 format, uint8 clearFirst,
                                  uint32 id) = 0;
};
