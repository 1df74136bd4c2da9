#pragma once
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIKZLua;
class cIVQMTutorialTask;
class cIVQMWinCatalogView;

// The city's tutorial.
class cIVQMTutorialSystem : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xAA3836F6;
    // The class the city makes its tutorial system of.
    static constexpr uint32 kCLSID = 0xAA3836FB;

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

    virtual void startTutorial() = 0;
    // A tutorial ended without being completed is recorded as finished at
    // the city's next save.
    virtual void endTutorial(bool completed) = 0;
    // The advisors' interpreter; not counted.
    virtual cIKZLua* GetScriptingContext() = 0;
    // Whether a tutorial runs in this city.
    virtual bool IsTutorial() = 0;
    virtual bool IsEdgeScrollingAllowed() = 0;
    // The task the player is on, or null; no reference added.
    virtual cIVQMTutorialTask* GetCurrentTask() = 0;
    virtual int32 GetTutorialTaskNumber() = 0;
    virtual int32 GetTutorialGUID() = 0;
    // Sees a player's command; false refuses it.
    virtual bool FilterMessage(cHBMessage& message) = 0;
    virtual bool ShowUIHintsForUsers() = 0;
    virtual bool HandleCatalogMenu(cIVQMWinCatalogView* catalog) = 0;
    // False consumes the click; the tutorial may move it (x, y in view pixels).
    virtual bool FilterLeftMouseClick(int& x, int& y, int mode) = 0;
    virtual bool ResetTutorialNumAndIndex(int32 tutorial, int32 task) = 0;
    virtual bool OnTutorialEvent(eTutorialEvent event) = 0;
};

namespace nsVQMTutorialSystem
{
// Every window with player commands asks first. With no city, no tutorial
// system or no tutorial running, everything passes.
bool FilterUICommandMessage(cHBMessage& message);
} // namespace nsVQMTutorialSystem
