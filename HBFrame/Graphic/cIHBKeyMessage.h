#pragma once
#include "HBFrame/Halberd/cIHBMessage2.h"

// A key or character event on the canvas. Keys are Windows virtual-key
// codes; a character carries its byte sign-extended. Key flags as in
// cIHBMouseMessage.
class cIHBKeyMessage : public cIHBMessage2
{
public:
    static constexpr uint32 kIID = 0x1A104742;
    static constexpr uint32 kType = 0x7A104750;

    enum KeyEvent : int32
    {
        kNone = -1,
        kCharacter = 4,
        kKeyDown = 5,
        kKeyUp = 6,
    };

    virtual void Initialize(KeyEvent event, uint32 key, uint32 keyFlags, uint32 repeatCount) = 0;
    virtual KeyEvent EventType() const = 0;
    virtual uint32 Key() const = 0;
    virtual uint32 KeyFlags() const = 0;
    virtual uint32 RepeatCount() const = 0;
};
