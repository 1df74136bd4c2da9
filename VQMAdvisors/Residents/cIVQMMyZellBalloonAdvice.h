#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBBuffer;
class cIHBString;
class cIVQMAdvice;

// A speech balloon of a resident: an advice of the resident's advisor that
// also names the balloon's pictures, text and spoken sound, and carries
// where the balloon stands in the resident's queues.
class cIVQMMyZellBalloonAdvice : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x6B70E6D9;

    // The status bits.
    static constexpr int32 kStatusQueued = 0x1;
    static constexpr int32 kStatusShown = 0x2;
    // Shown and replaced, or skipped for want of a picture.
    static constexpr int32 kStatusFinished = 0x4;
    static constexpr int32 kStatusAll = kStatusQueued | kStatusShown | kStatusFinished;

    // Not counted.
    virtual cIVQMAdvice* AsIVQMAdvice() = 0;
    virtual const cIVQMAdvice* AsIVQMAdvice() const = 0;
    virtual const cIHBString& GetTextBalloon() const = 0;
    virtual uint32 GetTextBalloonID() const = 0;
    virtual int32 GetIconBalloonCount() const = 0;
    // The picture's pixels, not counted; null outside 0 to count - 1.
    virtual cIHBBuffer* GetIconBalloon(int32 index) const = 0;
    // The picture's resource instance; 0 outside the range.
    virtual uint32 GetIconBalloonID(int32 index) const = 0;
    // 0 when the resident of that sex says nothing.
    virtual uint32 GetSoundID(bool male) const = 0;
    // Percent, 0 to 100.
    virtual int32 GetSoundChance() const = 0;
    // The script's trigger alone, whatever the balloon's status.
    virtual bool GetRawTrigger() const = 0;
    virtual void SetStatusFlags(int32 bits, bool on) = 0;
    // True when any of the bits is set.
    virtual bool CheckStatusFlags(int32 bits) const = 0;
};
