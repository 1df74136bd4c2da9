#pragma once
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Jaxell/cIHBUnknown.h"

class cIVQMTutorialTask;

// The city's tutorial.
class cIVQMTutorialSystem : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xAA3836F6;

    // Events the tools report to the tutorial.
    enum eTutorialEvent : int
    {
        kEventZoningRefused = 1,
    };

    // Modes of FilterLeftMouseClick.
    enum ClickMode : int
    {
        kClickMove = 0,
        kClickRelease = 1,
        kClickPress = -1,
    };

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // Whether a tutorial runs in this city.
    virtual bool IsTutorial() = 0;
    virtual bool IsEdgeScrollingAllowed() = 0;
    // The task the player is on, or null; no reference added.
    virtual cIVQMTutorialTask* GetCurrentTask() = 0;
    virtual bool ShowUIHintsForUsers() = 0;
    // False consumes the click; the tutorial may move it (x, y in view pixels).
    virtual bool FilterLeftMouseClick(int& x, int& y, int mode) = 0;
    // Sees a player's command; false refuses it.
    virtual bool FilterMessage(cHBMessage& message) = 0;
    virtual bool OnTutorialEvent(eTutorialEvent event) = 0;
};

namespace nsVQMTutorialSystem
{
// Every window with player commands asks first. With no city, no tutorial
// system or no tutorial running, everything passes.
bool FilterUICommandMessage(cHBMessage& message);
} // namespace nsVQMTutorialSystem
