/*
 * Passes each translated input event straight to the canvas method of the same name. The canvas's
 * signatures carry extra parameters that the translator has no value for, and these are filled
 * with null or 0 here, so the translator need not know of them. Nothing is checked, converted or
 * stored on the way.
 */
#include "Platform/Events/cCanvasEventTarget.h"

#include "HBFrame/Graphic/KorGL/cHBCanvasW32.h"

cCanvasEventTarget::cCanvasEventTarget(cHBCanvasW32& canvas) : mCanvas(canvas) {}

void cCanvasEventTarget::SetLastCursorPosition(int x, int y)
{
    mCanvas.SetLastCursorPosition(x, y);
}

void cCanvasEventTarget::OnMouseMove(int x, int y, uint32 modifiers)
{
    mCanvas.OnMouseMove(nullptr, x, y, modifiers);
}

void cCanvasEventTarget::OnMouseWheel(int x, int y, uint64 wheel)
{
    // The wheel word stays 64 bits wide, with the amount above the low 16 bits and the modifier
    // flags in them.
    mCanvas.OnMouseWheel(nullptr, x, y, wheel);
}

void cCanvasEventTarget::OnLButtonDown(int x, int y, uint32 modifiers)
{
    mCanvas.OnLButtonDown(nullptr, 0, x, y, modifiers);
}

void cCanvasEventTarget::OnRButtonDown(int x, int y, uint32 modifiers)
{
    mCanvas.OnRButtonDown(nullptr, 0, x, y, modifiers);
}

void cCanvasEventTarget::OnLButtonUp(int x, int y, uint32 modifiers)
{
    mCanvas.OnLButtonUp(nullptr, x, y, modifiers);
}

void cCanvasEventTarget::OnRButtonUp(int x, int y, uint32 modifiers)
{
    mCanvas.OnRButtonUp(nullptr, x, y, modifiers);
}

void cCanvasEventTarget::OnKeyDown(uint32 key, uint32 modifiers)
{
    mCanvas.OnKeyDown(nullptr, key, 0, modifiers);
}

void cCanvasEventTarget::OnKeyUp(uint32 key, uint32 modifiers)
{
    mCanvas.OnKeyUp(nullptr, key, 0, modifiers);
}

void cCanvasEventTarget::OnChar(char byte, uint32 modifiers)
{
    mCanvas.OnChar(nullptr, byte, 0, modifiers);
}

void cCanvasEventTarget::OnActivate(bool active)
{
    mCanvas.OnActivate(nullptr, active ? 1 : 0, nullptr, 0);
}
