#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The key state the window manager records from its key messages, by
// virtual-key code (below 256). Not counted: it lives inside its owner.
class cIHBKeyboard
{
public:
    virtual void ClearKeyboard() = 0;
    virtual bool IsKeyDown(uint32 key) = 0;
    // Down, with exactly these modifiers (1 Shift, 2 Control, 4 Alt) down.
    virtual bool IsKeyDown(uint32 key, uint32 modifiers) = 0;
    // The live state from the platform, whatever was recorded.
    virtual bool IsKeyDownNow(uint32 key) = 0;
    virtual bool CharIsModifier(uint32 key) = 0;
    virtual uint32 GetCurrentModifierState() = 0;
    // Whether a toggle key such as Caps Lock is on.
    virtual bool IsToggleKeySet(uint32 key) = 0;
    virtual void ProcessKeyDown(uint32 key) = 0;
    virtual void ProcessKeyUp(uint32 key) = 0;

protected:
    virtual ~cIHBKeyboard() = default;
};
