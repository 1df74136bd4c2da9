#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBMessageTarget2;
class cIVQMAutomaton;

// What the automata manager asks of the player-drive control it installs:
// the city view's tool answers this interface when it is that control.
class cIVQMPlayerDriveControl : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xCB709680;

    // The player drives the automaton (the leader of its train, when it
    // has one); the flag is unused.
    virtual void EnterDrivingMode(cIVQMAutomaton* automaton, bool flag) = 0;
    // The city stands paused while the player picks what to drive.
    virtual void EnterChoosingMode() = 0;
    // The target hears that the drive ended; each target once.
    virtual void AddCallbackTarget(cIHBMessageTarget2* target) = 0;

protected:
    ~cIVQMPlayerDriveControl() override = default;
};
