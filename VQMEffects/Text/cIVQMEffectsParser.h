#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

namespace nKZRes
{
class cICommandParser;
}
class cIVQMEffectsCollection;
class cIVQMEffectsManager;

// Reads the effect description language into a collection; the file
// driver of the text command language hands it each file's commands.
class cIVQMEffectsParser : public virtual cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x6956BABC;
    static constexpr uint32 kCLSID = 0xA956AD14;

    // The manager whose collection the parsed descriptions go into.
    // Also turns resource saving off.
    virtual void SetManager(cIVQMEffectsManager* manager) = 0;
    // The "effectsResource" blocks of the next parse save packed effects
    // resources.
    virtual void EnableResourceSaving() = 0;
    // The face the file driver is given.
    virtual nKZRes::cICommandParser* AsCommandParser() = 0;
    // Starts the effects the parsed files asked to see at once.
    virtual void StartTestEffects() = 0;
};
