#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

#include <list>

class cIHBMessageServer2;
class cIHBMessageTarget2;
class cIHBWin;

// The modal windows open now, the newest first. While any is open the
// target hears the canvas's mouse messages, to tell clicks outside the
// newest window.
class cVQMAudioModalWindows
{
public:
    static constexpr uint32 kMouseMessage = 0xFA0C6390;

    // The canvas's message server; the graphic system's canvas unless given.
    void SetCanvasMessages(cIHBMessageServer2* server) { mpGivenCanvasMessages = server; }

    void Opened(cIHBWin* window, cIHBMessageTarget2* target);
    void Closed(cIHBMessageTarget2* target);
    void CloseAll(cIHBMessageTarget2* target);
    bool IsOutsideNewest(int32 x, int32 y) const;
    size_t GetCount() const { return mWindows.size(); }

private:
    cIHBMessageServer2* CanvasMessages() const;
    void ListenToMouse(cIHBMessageTarget2* target, bool on);

    cIHBMessageServer2* mpGivenCanvasMessages = nullptr;
    cJXAutoRefCount<cIHBMessageServer2> mpListening;
    std::list<cJXAutoRefCount<cIHBWin>> mWindows;
};
