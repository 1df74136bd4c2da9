/*
 * Sets up and repaints the windows of the editors: PrepareWindow requests the buffer that
 * ClearPrivateBuffer later fills.
 */
#include "VQMRes/Editors/KZEditorPanel.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/Controls/cHBWinFlatRect.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

namespace
{
constexpr int kAllOutlines = 15;
constexpr auto kPaintLock = cIHBBuffer::eLockFlags(cIHBBuffer::kLockWrite | cIHBBuffer::kLockEllipseFill);
} // namespace

void KZEditorPanel::PrepareWindow(cIHBWin& window)
{
    window.SetFlag(cIHBWin::Raisable, false);
    window.SetFlag(cIHBWin::PBuff, true);
}

void KZEditorPanel::AddBackground(cIHBWin& window, uint8 red, uint8 green, uint8 blue)
{
    cJXAutoRefCount<cHBWinFlatRect> background(new cHBWinFlatRect);
    // Takes the window's size at this moment, so the window must be sized before the call.
    background->SetArea(0, 0, window.GetW(), window.GetH());
    background->SetFillColor(red, green, blue);
    background->SetFlag(cIHBWin::Raisable, false);
    background->SetOutlineColor(uint8(0), uint8(0), uint8(0));
    background->SetSizeMode(0);
    background->SetOutlineFlags(kAllOutlines);
    window.ChildAdd(background);
}

void KZEditorPanel::ClearPrivateBuffer(cIHBWin& window)
{
    cIHBBuffer* buffer = window.GetPrivateBuffer();
    // A window without a buffer, or a refused lock, is left unpainted. Unlock is reached only
    // after a successful Lock and repeats its flags.
    if (!buffer || !buffer->Lock(kPaintLock))
        return;
    buffer->Fill(0, 0, 0, window.GetW(), window.GetH(), nullptr);
    buffer->Unlock(kPaintLock);
}
