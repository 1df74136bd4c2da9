#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

class cIHBString;
class cIHBVariant;

// The game's drawing area on the screen and the entry point of user input:
// it opens the window through the current 3D driver and announces its life
// cycle, input and each frame's paint as canvas messages.
class cIHBCanvas : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x66B217A1;
    static constexpr uint32 kServiceID = 0xA3460DEB;
    static constexpr uint32 kClassID = 0x445FABBB;
    static constexpr int32 kServicePriority = 1249999;

    virtual bool Init(const cJXRect& area) = 0;
    virtual bool Init(uint32 style, uint32 width, uint32 height) = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool Shutdown() = 0;
    // Closes the window before a driver change; Restore reopens it.
    virtual bool Uninitialize() = 0;
    virtual bool Restore() = 0;
    virtual void SetArea(int left, int top, int right, int bottom) = 0;
    virtual cJXRect GetArea() const = 0;
    virtual void ShowWindow() = 0;
    virtual void HideWindow() = 0;
    virtual void SetCaption(const cIHBString& caption) = 0;
    virtual void Paint() = 0;
    // Sends the paint message with which a frame's window plot begins.
    virtual void ForceFullSystemRedraw() = 0;
    virtual int LastCursorPositionX() const = 0;
    virtual int LastCursorPositionY() const = 0;
    virtual bool FlushInputMessageQueue() = 0;
    // A variant array of three unsigned 64-bit values: message, wParam, lParam.
    virtual bool PostSystemMessage(cIHBVariant* message) = 0;
    virtual void* GetSystemCanvasIdentifier() = 0;
};
