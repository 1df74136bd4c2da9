#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

struct cHBMessage;
class cIHBFont;
class cIHBString;
class cIHBWin;

// A one-line window that scrolls queued text messages from right to left.
// Messages get IDs from 1 on, never reused; the last message repeats while
// no other waits.
class cIHBWinTextTicker : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x032F0B3C;
    static constexpr uint32 kCLSID = 0xE32F0B31;
    // Message flags.
    static constexpr uint32 kFlagUnderline = 0x1;

    using tClickCallback = void (*)(unsigned int id, void* data);

    // Both answer the message's ID, 0 (nothing queued) without a font.
    virtual unsigned int AddMessage(cIHBString* text, unsigned int textColor, unsigned int backgroundColor,
                                    unsigned int flags, tClickCallback callback, void* data) = 0;
    virtual unsigned int AddMessage(cIHBString* text, unsigned int textColor, unsigned int backgroundColor,
                                    unsigned int flags, const cHBMessage* clickMessage) = 0;
    // True for a message still queued; one already scrolling stays.
    virtual bool RemoveMessage(unsigned int id) = 0;
    virtual bool ClearQueue() = 0;
    virtual bool SetFont(cIHBFont* font) = 0;
    virtual bool SetSpeed(unsigned int pixels) = 0;
    virtual bool SetFrequency(unsigned int milliseconds) = 0;
    virtual unsigned int GetSpeed() const = 0;
    virtual unsigned int GetFrequency() const = 0;
    virtual cIHBWin* AsIHBWin() = 0;
};
