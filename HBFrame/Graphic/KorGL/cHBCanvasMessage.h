/*
 * Carries one canvas event. The base supplies counting and type, and a message from Create holds
 * kNone until Initialize sets its event.
 */
#pragma once
#include "HBFrame/Graphic/KorGL/cHBCanvasMessageBase.h"
#include "HBFrame/Graphic/cIHBCanvasMessage.h"

// The canvas's life-cycle, activation and paint message.
class cHBCanvasMessage : public cHBCanvasMessageBase<cIHBCanvasMessage, cHBCanvasMessage>
{
public:
    void Initialize(CanvasEvent event) override { mEvent = event; }
    CanvasEvent EventType() const override { return mEvent; }

private:
    CanvasEvent mEvent = kNone;
};
