#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Types/cJXSize.h"

class cIHBBuffer;
class cIHBWin;

// A scroll bar modelling a scrolled view: a value between a minimum and a
// maximum, the part of the content in view (the visible range, which sets
// the thumb's length), the overlap kept when paging and the arrows' line
// step. It is drawn from three images (arrows, container, thumb) or, without
// them, in a look of its own. Every change of the value reaches the
// notification target at once as a Scrollbar2NotifyValue message whose
// parameters are the bar's window, its ID and the new value.
class cIHBWinScrollbar2 : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x4B42DA53;

    enum tNotification : uint32
    {
        Scrollbar2NotifyValue = 0x4B42DCC7,
    };
    enum tOrientation : int32
    {
        Horizontal = 0,
        Vertical = 1,
    };

    virtual cIHBWin* AsIHBWin() = 0;
    // 0 horizontal, any other value vertical.
    virtual bool SetOrientation(int orientation) = 0;
    virtual bool GetOrientation(int& orientation) = 0;
    // Kept in [minimum, maximum - visible range]; the minimum wins when the
    // two cross. A change is reported when notify is set and the bar has been
    // initialised.
    virtual bool SetValue(int value, bool notify) = 0;
    virtual int GetValue() = 0;
    virtual bool GetValue(int& value) = 0;
    virtual bool SetMinimumValue(int minimum) = 0;
    virtual bool GetMinimumValue(int& minimum) = 0;
    virtual bool SetMaximumValue(int maximum) = 0;
    virtual bool GetMaximumValue(int& maximum) = 0;
    virtual bool SetVisibleRange(int range) = 0;
    virtual bool GetVisibleRange(int& range) = 0;
    // How much of the view stays in view when paging.
    virtual bool SetPageOverlapRange(int range) = 0;
    virtual bool GetPageOverlapRange(int& range) = 0;
    virtual bool SetIncrementDelta(int delta) = 0;
    virtual bool GetIncrementDelta(int& delta) = 0;
    // The getters lend the images.
    virtual bool SetArrowsImage(cIHBBuffer* image) = 0;
    virtual cIHBBuffer* GetArrowsImage() = 0;
    virtual bool SetContainerImage(cIHBBuffer* image) = 0;
    virtual cIHBBuffer* GetContainerImage() = 0;
    virtual bool SetThumbImage(cIHBBuffer* image) = 0;
    virtual cIHBBuffer* GetThumbImage() = 0;
    // The smallest usable size, from the images.
    virtual bool GetMinimumSize(cJXSize& size) = 0;

protected:
    ~cIHBWinScrollbar2() override = default;
};
