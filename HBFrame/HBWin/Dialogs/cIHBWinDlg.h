#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// A dialog window: it ends the modal loop that runs it with a result.
class cIHBWinDlg : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xC12E57E2;

    virtual bool HBEndDialog(uint64 result) = 0;

protected:
    ~cIHBWinDlg() = default;
};
