#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBString;
class cIHBWin;
class cIHBWinBtn;
class cIHBWinText;

// The standard modal message box: a title line, a message and one to three
// buttons from a fixed set. Run modally, it ends with the ID of the button
// that closed it.
class cIHBWinMsgBox : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x57C;

    virtual ~cIHBWinMsgBox() = default;
    virtual cIHBWin* AsIHBWin() = 0;
    virtual bool CreateDlg(const cIHBString& message, const cIHBString& title, unsigned buttonSet) = 0;
    virtual bool CreateDlg(const cIHBString& message, unsigned buttonSet) = 0;
    virtual bool DestroyDlg() = 0;
    virtual void SetTitleFillColor(unsigned native) = 0;
    virtual void SetTitleFillColor(uint8 red, uint8 green, uint8 blue) = 0;
    // Borrowed pointers.
    virtual cIHBWinBtn* GetDefaultButton() = 0;
    virtual cIHBWinBtn* GetCancelButton() = 0;
    virtual cIHBWinText* GetTitleText() = 0;
    virtual cIHBWinText* GetMessageText() = 0;
};
