#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// What the event translator drives: the main window canvas's input entry
// points. Positions are game pixels; modifier words as the canvas takes them.
class cIMacEventTarget
{
public:
    virtual ~cIMacEventTarget() = default;
    virtual void SetLastCursorPosition(int x, int y) = 0;
    virtual void OnMouseMove(int x, int y, uint32 modifiers) = 0;
    virtual void OnMouseWheel(int x, int y, uint64 wheel) = 0;
    virtual void OnLButtonDown(int x, int y, uint32 modifiers) = 0;
    virtual void OnRButtonDown(int x, int y, uint32 modifiers) = 0;
    virtual void OnLButtonUp(int x, int y, uint32 modifiers) = 0;
    virtual void OnRButtonUp(int x, int y, uint32 modifiers) = 0;
    virtual void OnKeyDown(uint32 key, uint32 modifiers) = 0;
    virtual void OnKeyUp(uint32 key, uint32 modifiers) = 0;
    virtual void OnChar(char byte, uint32 modifiers) = 0;
    virtual void OnActivate(bool active) = 0;
};
