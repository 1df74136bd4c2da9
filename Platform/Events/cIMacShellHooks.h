#pragma once

// What the event translator needs of the game, which the platform layer
// cannot see: the application installs its hooks at start-up.
class cIMacShellHooks
{
public:
    virtual ~cIMacShellHooks() = default;
    // True when the running game took the quit request (its own quit
    // command); false leaves the quit to the framework.
    virtual bool RequestGameQuit() = 0;
    // The edge-scrolling preference.
    virtual bool GetEdgeScrolling() = 0;
    virtual void SetEdgeScrolling(bool enabled) = 0;
};
