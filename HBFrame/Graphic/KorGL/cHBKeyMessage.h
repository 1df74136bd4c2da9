/*
 * Carries one key or character event as four plain values, which Initialize overwrites together
 * and the getters hand back unchanged.
 */
#pragma once
#include "HBFrame/Graphic/KorGL/cHBCanvasMessageBase.h"
#include "HBFrame/Graphic/cIHBKeyMessage.h"

// The canvas's key and character message.
class cHBKeyMessage : public cHBCanvasMessageBase<cIHBKeyMessage, cHBKeyMessage>
{
public:
    void Initialize(KeyEvent event, uint32 key, uint32 keyFlags, uint32 repeatCount) override
    {
        mEvent = event;
        mKey = key;
        mKeyFlags = keyFlags;
        mRepeatCount = repeatCount;
    }
    KeyEvent EventType() const override { return mEvent; }
    uint32 Key() const override { return mKey; }
    uint32 KeyFlags() const override { return mKeyFlags; }
    uint32 RepeatCount() const override { return mRepeatCount; }

private:
    // Until Initialize runs, the message reads as kNone with key 0, no flags and repeat count 0.
    KeyEvent mEvent = kNone;
    uint32 mKey = 0;
    uint32 mKeyFlags = 0;
    uint32 mRepeatCount = 0;
};
