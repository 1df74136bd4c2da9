#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBBuffer;
class cIHBWin;

// A window that frames its own area with a picture cut into 3 x 3 cells
// (corners copied, edges tiled, the centre left alone).
class cIVQMWinAlertBorder : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xCA5D3290;

    virtual cIHBWin* AsIHBWin() = 0;
    // Holds the picture, magenta see-through; null removes the frame.
    virtual void SetImage(cIHBBuffer* image) = 0;
};
