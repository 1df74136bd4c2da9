#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Properties/cKZStringDetokenizer.h"

// The game's detokenizer: it knows the tokens "City", "Mayor", "Year",
// "Population" and "Region" from the open city, its simulators and the
// nation.
class cKZStringDetokenizerDefault : public cKZStringDetokenizer
{
public:
    // Asked of the class registry first; no class has it, so the game makes
    // its own.
    static constexpr uint32 kClassID = 0xAA2C8C2A;

    cKZStringDetokenizerDefault();

    // An initialised detokenizer of the class above from the class registry,
    // or, as no class has that ID, one of these.
    static cJXAutoRefCount<cIKZStringDetokenizer> Create();

    // Registers the five tokens.
    bool Init() override;

    static bool DefaultReplacementFunctionStatic(const cIHBString& token, cIHBString& out, void* context);
    // False when what the token stands for is absent.
    bool DefaultReplacementFunction(const cIHBString& token, cIHBString& out);

private:
    enum Token
    {
        kCity,
        kMayor,
        kYear,
        kPopulation,
        kRegion,
        kTokenCount
    };

    cJXString mTokenNames[kTokenCount];
};
