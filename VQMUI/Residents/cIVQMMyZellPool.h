#pragma once
#include "HBFrame/Jaxell/Objects/cJXUnknown.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <vector>

// The characters a new resident can be made from: the game's own, then those
// imported from the families the player exported from the other game.
class cIVQMMyZellPool : public cJXUnknown
{
public:
    // One character the player can pick.
    struct tMyZellTemplate
    {
        // A built-in character's portrait image; 0 for an imported one.
        uint32 bitmapID = 0;
        // An imported character's portrait: a ".bmp" file in the residents'
        // folder; empty for a built-in one.
        cJXString bitmapFile;
        cJXString name;
        bool male = false;
        // 0 to 11, an index into the sign texts.
        uint8 zodiacSign = 0;
    };
    using tMyZellTemplateList = std::vector<tMyZellTemplate>;

    static constexpr uint32 kZodiacSignCount = 12;
    // The sign texts (group 0x6A231EAA), in sign order.
    static constexpr uint32 kZodiacStringIDs[kZodiacSignCount] = {
        0xEA822E90, 0xCA822E93, 0xCA822E97, 0xAA822E9B, 0xCA822EA4, 0xAA822EA8,
        0xCA822EAC, 0xCA822EAF, 0xCA822EB3, 0x6A822EB6, 0x6A822EB9, 0xEA822EBD};
    static constexpr uint32 kZodiacStringGroup = 0x6A231EAA;

    // Replaces list with the pool's characters, reading them on the first call.
    virtual void GetMyZellTemplates(tMyZellTemplateList& list) = 0;
    // Rebuilds the import cache from the other game's exported families;
    // true when at least one character was imported (count says how many).
    virtual bool Import(uint32& count) = 0;
    // True when the other game is installed where the settings say.
    virtual bool FindOrvelleInstallation() = 0;
};
