#pragma once
#include "HBFrame/Halberd/cIHBMessage2.h"
#include "HBFrame/Jaxell/Types/cJXPoint.h"

// A mouse event on the canvas, in game pixels clamped to the canvas.
class cIHBMouseMessage : public cIHBMessage2
{
public:
    static constexpr uint32 kIID = 0x1A0C615F;
    static constexpr uint32 kType = 0xFA0C6390;

    enum MouseEvent : int32
    {
        kNone = -1,
        kLeftButtonDown = 7,
        kRightButtonDown = 8,
        kLeftButtonUp = 10,
        kRightButtonUp = 11,
        kMove = 13,
        kWheel = 14,
    };

    // Key flags of mouse and key messages.
    static constexpr uint32 kShift = 0x01;
    static constexpr uint32 kControl = 0x02;
    static constexpr uint32 kOption = 0x04;
    static constexpr uint32 kLeftButton = 0x10;
    static constexpr uint32 kRightButton = 0x20;
    static constexpr uint32 kMiddleButton = 0x40;

    virtual void Initialize(MouseEvent event, const cJXPoint& position, uint32 keyFlags,
                            int32 wheelDelta) = 0;
    virtual MouseEvent EventType() const = 0;
    virtual cJXPoint Position() const = 0;
    // 100 per wheel notch.
    virtual int32 WheelDelta() const = 0;
    virtual uint32 KeyFlags() const = 0;
};
