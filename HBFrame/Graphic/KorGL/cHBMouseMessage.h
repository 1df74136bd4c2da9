/*
 * Carries one mouse event from Initialize to its readers as plain values, with no conversion on
 * the way.
 */
#pragma once
#include "HBFrame/Graphic/KorGL/cHBCanvasMessageBase.h"
#include "HBFrame/Graphic/cIHBMouseMessage.h"

// The canvas's mouse message.
class cHBMouseMessage : public cHBCanvasMessageBase<cIHBMouseMessage, cHBMouseMessage>
{
public:
    // The key flags come before the wheel delta here but after it in the fields; both are 32-bit
    // integers, so swapped arguments would still compile.
    void Initialize(MouseEvent event, const cJXPoint& position, uint32 keyFlags, int32 wheelDelta) override
    {
        mEvent = event;
        mPosition = position;
        mKeyFlags = keyFlags;
        mWheelDelta = wheelDelta;
    }
    MouseEvent EventType() const override { return mEvent; }
    cJXPoint Position() const override { return mPosition; }
    int32 WheelDelta() const override { return mWheelDelta; }
    uint32 KeyFlags() const override { return mKeyFlags; }

private:
    MouseEvent mEvent = kNone;
    cJXPoint mPosition;
    int32 mWheelDelta = 0;
    uint32 mKeyFlags = 0;
};
