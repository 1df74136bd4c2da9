#pragma once
#include "HBFrame/Jaxell/cJXString.h"
#include "VQMUI/Residents/cIVQMMyZellPool.h"

class cHBPersistResourceKey;

// The resident pool the pick-resident dialog makes and keeps for its
// lifetime. Built-in characters come from exemplars in the game data, the
// imported ones from the cache "MyZells.dat" in the residents' folder.
class cVQMMyZellPool : public cIVQMMyZellPool
{
public:
    static constexpr uint32 kFileMagicNumber = 0x4A32E4AA;
    static constexpr const char* kImportFileName = "MyZells.dat";

    cVQMMyZellPool();
    ~cVQMMyZellPool() override;

    void GetMyZellTemplates(tMyZellTemplateList& list) override;
    bool Import(uint32& count) override;
    bool FindOrvelleInstallation() override;

    // Adds the built-in character of one exemplar key, when it is one.
    static void EnumKeysCallback(const cHBPersistResourceKey& key, cVQMMyZellPool* pool);
    // Appends the characters of the import cache.
    void LoadImports();

private:
    bool mLoaded = false;
    tMyZellTemplateList mTemplates;
    cJXString mInstallationPath;
};
