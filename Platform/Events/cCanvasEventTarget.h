/*
 * Adapts the canvas to the interface the translator drives, so that the translator itself does not
 * depend on the canvas class.
 */
#pragma once
#include "Platform/Events/cIMacEventTarget.h"

// A forward declaration is enough, as the header holds just a reference.
class cHBCanvasW32;

// The event translator's calls on the main window's canvas.
class cCanvasEventTarget : public cIMacEventTarget
{
public:
    explicit cCanvasEventTarget(cHBCanvasW32& canvas);

    void SetLastCursorPosition(int x, int y) override;
    void OnMouseMove(int x, int y, uint32 modifiers) override;
    void OnMouseWheel(int x, int y, uint64 wheel) override;
    void OnLButtonDown(int x, int y, uint32 modifiers) override;
    void OnRButtonDown(int x, int y, uint32 modifiers) override;
    void OnLButtonUp(int x, int y, uint32 modifiers) override;
    void OnRButtonUp(int x, int y, uint32 modifiers) override;
    void OnKeyDown(uint32 key, uint32 modifiers) override;
    void OnKeyUp(uint32 key, uint32 modifiers) override;
    void OnChar(char byte, uint32 modifiers) override;
    void OnActivate(bool active) override;

private:
    // Not owned: the canvas must outlive this object, which SDLHandleEvent builds afresh for each
    // event.
    cHBCanvasW32& mCanvas;
};
