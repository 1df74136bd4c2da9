#pragma once

class cHBWin;
class cIHBWinMessageFilter;
class cIVQMView3DWin;
class cIVQMViewInputControl;
class cVQMViewCityLink;
class cVQMViewCommands;
class cVQMViewCursorTexts;
class cVQMViewMenus;
class cVQMViewPanel;
class cVQMViewScroller;
class cVQMViewStatus;
class cVQMViewToolStack;

// What the city view's collaborators see of the view: its window, the
// interfaces it answers to, and each other. A collaborator never holds the
// view's whole header.
class cIVQMViewHost
{
public:
    // The window the view is, for its children, size and coordinates.
    virtual cHBWin& Window() = 0;
    virtual cIVQMView3DWin& View() = 0;
    // The view as the filter of its menus' and panels' messages.
    virtual cIHBWinMessageFilter& MessageFilter() = 0;
    // The tool's cursor, or the view's own for none.
    virtual void ShowCursorOf(cIVQMViewInputControl* tool) = 0;
    virtual bool AddWinAnimationRecorder(bool on) = 0;
    // Offers the tools a move to where a still mouse is over the view, so
    // that they see the ground that moved under it.
    virtual void OfferStillMouseMove() = 0;

    virtual cVQMViewToolStack& ToolStack() = 0;
    virtual cVQMViewScroller& Scroller() = 0;
    virtual cVQMViewCursorTexts& CursorTexts() = 0;
    virtual cVQMViewStatus& Status() = 0;
    virtual cVQMViewMenus& Menus() = 0;
    virtual cVQMViewPanel& Panel() = 0;
    virtual cVQMViewCommands& Commands() = 0;
    virtual cVQMViewCityLink& City() = 0;

protected:
    ~cIVQMViewHost() = default;
};
