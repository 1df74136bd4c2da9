#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

class cIHBBuffer;
class cIHBWin;

// The strip with scroll arrows and a pointer that holds a build menu's
// catalog beside the button that opened it. Presses on its arrows post
// kScrollRequest to its notification target, -1 for up and +1 for down.
class cIVQMWinTertiaryMenuFrame : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x8A25CE2C;
    static constexpr uint32 kScrollRequest = 0xCA35E4BA;

    virtual cIHBWin* AsIHBWin() = 0;
    // The image holds every piece: the pointer at its left, then the arrow
    // caps in their four states above and below the strip's middle.
    virtual void SetBackgroundImage(cIHBBuffer* image, int32 stripWidth, int32 capHeight, int32 pointerWidth,
                                    int32 pointerHeight, int32 overlap, int32 offsetX, int32 offsetY) = 0;
    // Sizes the frame around content of that size, its pointer at the
    // anchor, kept between the top and bottom limits where it can be.
    virtual void PositionFrame(int32 contentWidth, int32 contentHeight, int32 anchorX, int32 anchorY,
                               int32 topLimit, int32 bottomLimit) = 0;
    // Where the content goes, in the frame's coordinates.
    virtual void GetContentRect(cJXRect& rect) = 0;
    virtual void EnableScrollArrow(bool up, bool down) = 0;
};
