#pragma once
#include "HBFrame/Graphic/cIHBCanvas.h"

// The canvas's own operations answering nothing, over a base that derives
// from cIHBCanvas and brings the counting: tests give the few they need.
template <class tBase> class cNullCanvas : public tBase
{
public:
    bool Init(const cJXRect&) override { return true; }
    bool Init(uint32, uint32, uint32) override { return true; }
    bool IsInitialized() const override { return true; }
    bool Shutdown() override { return true; }
    bool Uninitialize() override { return true; }
    bool Restore() override { return true; }
    void SetArea(int, int, int, int) override {}
    cJXRect GetArea() const override { return {}; }
    void ShowWindow() override {}
    void HideWindow() override {}
    void SetCaption(const cIHBString&) override {}
    void Paint() override {}
    void ForceFullSystemRedraw() override {}
    int LastCursorPositionX() const override { return 0; }
    int LastCursorPositionY() const override { return 0; }
    bool FlushInputMessageQueue() override { return true; }
    bool PostSystemMessage(cIHBVariant*) override { return false; }
    void* GetSystemCanvasIdentifier() override { return nullptr; }
};
