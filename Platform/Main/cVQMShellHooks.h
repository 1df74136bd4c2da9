#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "Platform/Events/cIMacShellHooks.h"

// The game's side of the event translator: the window's close request runs
// the game's quit command while a region or city is open, and edge
// scrolling is the application preference of that name.
class cVQMShellHooks : public cIMacShellHooks
{
public:
    static constexpr uint32 kQuitGameCommand = 0x6A935E3C;

    // False, leaving the quit to the framework, whenever the command cannot
    // take it: no game open, no command server, or no such command.
    bool RequestGameQuit() override;
    bool GetEdgeScrolling() override;
    void SetEdgeScrolling(bool enabled) override;
};
