#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIHBCommandParameterSet;
class cIVQMEffectsManager;
class cIVQMGameDataRegistry;

// The game-data registry's node "effects", through which scripts call
// "create_effect" (name, x, y, z): the named effect is made at the point,
// started softly and let go; output 1 tells whether it was made.
class cVQMEffectsScriptNode
{
public:
    static constexpr const char* kNodeName = "effects";
    static constexpr const char* kCreateEffectName = "create_effect";
    static constexpr uint32 kResultParameter = 1;

    // Adds the node holding the manager; nothing without a registry.
    void Add(cIVQMEffectsManager* manager);
    void Remove();

    // The call itself, with the node's manager as its context.
    static bool CreateEffect(void* datum, cIHBCommandParameterSet* in, cIHBCommandParameterSet* out,
                             cIVQMGameDataRegistry* registry);

private:
    cIVQMEffectsManager* mpManager = nullptr;
};
