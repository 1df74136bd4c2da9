#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

class cIHBBuffer;
class cIHBWin;

// A track with a thumb standing for an integer between a minimum and a
// maximum. Changes reach the notification target at once as Command
// messages with the window's ID.
class cIHBWinSlider : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x21325207;

    enum tSliderWindowDirection : int32
    {
        Horizontal = 1,
        Vertical = 2,
    };
    enum tNotification : uint32
    {
        SliderNotifyValue = 0x887113A3,
        SliderNotifyReleased = 0x887113A4,
    };

    virtual cIHBWin* AsIHBWin() = 0;
    virtual int GetValue() = 0;
    // False while a change is being processed, or when nothing changes.
    virtual bool SetValue(int value) = 0;
    virtual bool SetMinimumValue(int minimum) = 0;
    virtual int GetMinimumValue() = 0;
    virtual bool SetMaximumValue(int maximum) = 0;
    virtual int GetMaximumValue() = 0;
    virtual bool SetDirection(tSliderWindowDirection direction) = 0;
    virtual bool GetDirection(tSliderWindowDirection& direction) = 0;
    // Null pieces take the image's whole area.
    virtual bool SetImage(cIHBBuffer* image, const cJXRect* pieces) = 0;
    // The image is lent.
    virtual bool GetImage(cIHBBuffer*& image, cJXRect& piece) = 0;

protected:
    ~cIHBWinSlider() override = default;
};
