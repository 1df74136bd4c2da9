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
// Waits for: the effects parser (`cVQMEffectsParser`)
class cIVQMEffectsParser : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x6956BABC;
    static constexpr uint32 kCLSID = 0xA956AD14;

    // The manager whose collection the parsed descriptions go into.
    virtual void SetManager(cIVQMEffectsManager* manager) = 0;
    // The face the file driver is given.
    virtual nKZRes::cICommandParser* AsCommandParser() = 0;
    // Starts the effects the parsed files asked to see at once.
    virtual void StartTestEffects() = 0;
};
