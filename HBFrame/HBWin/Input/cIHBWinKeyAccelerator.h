#pragma once
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// A table binding accelerator keys to window messages.
//
// An accelerator key packs a key code (bits 0-15), the key flags of a key
// message without its mouse-button bits (shift, control and alt at bits
// 16-18, the others at 19-27) and, at bit 28, whether the binding fires on
// key up. Lookups match exactly: no modifier is ever ignored, only held mouse
// buttons.
class cIHBWinKeyAccelerator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xE2C1B3C4;

    static constexpr uint32 kShift = 1u << 16;
    static constexpr uint32 kControl = 1u << 17;
    static constexpr uint32 kAlt = 1u << 18;
    static constexpr uint32 kKeyUp = 1u << 28;

    static constexpr uint32 MakeAcceleratorKey(uint32 keyCode, uint32 keyFlags, bool down)
    {
        return keyCode | ((keyFlags & ~uint32(cHBMessage::kMouseButtons)) << 16) | (down ? 0 : kKeyUp);
    }

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    // Binds the key to a message of that type with zero parameters.
    virtual bool RegisterAccelerator(uint32 key, uint32 commandID) = 0;
    // A key already bound keeps its binding; the answer is true either way.
    virtual bool RegisterAccelerator(uint32 key, const cHBMessage& message) = 0;
    virtual bool UnregisterAccelerator(uint32 key) = 0;
    // Unmatched modifiers (shift, control, alt) or key-up flags are cleared
    // from the bound keys, never from the given one.
    virtual bool IsAcceleratorPresent(uint32 key, bool matchModifiers, bool matchKeyUp) = 0;
    // Key-down and key-up messages only. Out values are untouched on a miss.
    virtual bool TestForAccelerator(const cHBMessage& keyMessage, uint32& commandID) = 0;
    virtual bool TestForAccelerator(const cHBMessage& keyMessage, cHBMessage& bound) = 0;
    virtual bool TestForAccelerator(uint32 keyCode, uint32 modifiers, bool down, uint32& commandID) = 0;
    virtual bool TestForAccelerator(uint32 keyCode, uint32 modifiers, bool down, cHBMessage& bound) = 0;
    // Stores up to count keys bound to the command, lowest first, and sets
    // count to how many were stored; answers how many there are.
    virtual uint32 GetKeysForAccelerator(uint32 commandID, uint32* keys, uint32& count) = 0;
    // Sends the bound message of a key message through message server 1.
    virtual bool ProcessAccelerator(const cHBMessage& keyMessage) = 0;
};
