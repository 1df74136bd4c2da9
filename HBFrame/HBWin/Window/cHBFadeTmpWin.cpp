#include "HBFrame/HBWin/Window/cHBFadeTmpWin.h"

#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"

cHBFadeTmpWin::cHBFadeTmpWin(cIHBWinMgr* manager, cIHBKeyboard* keyboard) : cHBWin(manager, keyboard)
{
    cJXAutoRefCount<cIHBVariant> empty(new cJXVariant);
    SetParam(kFadeWindowParam, empty);
}

bool cHBFadeTmpWin::StealBuffer(cIHBWin* window)
{
    if (cIHBWin* parent = window->GetParentWin())
    {
        parent->ChildAdd(this);
        SetArea(window->GetArea());
        MoveRelativeTo(window, false);
    }
    else if (cIHBWin* main = GetMainWindow())
    {
        main->ChildAdd(this);
        SetArea(window->GetAreaAbsolute());
    }
    constexpr uint32 kSet = Visible | FadeEffects | PBuff | PBuffTrans | IgnoreMouse;
    // SetFlag is avoided because its side effects would start a fade-in and ask for a new private
    // buffer.
    SetRawFlags((GetRawFlags() | kSet) & ~uint32(PBuffErase));
    AdoptPrivateBuffer(window->GetPrivateBuffer());
    SetBufferToDrawTo();
    int32 fadeIn = 0, fadeOut = 0;
    window->GetFadeEffectPeriod(fadeIn, fadeOut);
    StartFade(255, -fadeOut);
    return true;
}

bool cHBFadeTmpWin::Plot()
{
    if (IsFadeInProgress())
    {
        cHBWin::Plot();
        InvalidateSelfAndParents();
        return true;
    }
    if (cIHBWinMgr* manager = GetWindowManager())
        manager->DestroyWindow(this);
    return true;
}
