#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"

// An effect a player-drive command runs on the driven automaton's model,
// from its automata group's key-effects table.
struct tKeyEffect
{
    // Flags: the table asked for hold, one shot, a hard transition and
    // override; the effect and the controller have names.
    static constexpr uint32 kFlagHold = 0x1;
    static constexpr uint32 kFlagOneShot = 0x2;
    static constexpr uint32 kFlagHardTransition = 0x4;
    static constexpr uint32 kFlagOverride = 0x8;
    static constexpr uint32 kFlagHasEffect = 0x10;
    static constexpr uint32 kFlagHasController = 0x20;

    cJXString mEffectName;
    // The registration point the effect runs at; none for effects the
    // model carries already.
    cJXString mBoneName;
    cJXString mControllerName;
    uint32 mFlags = 0;
};
