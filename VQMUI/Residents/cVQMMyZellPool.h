#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMUI/Residents/cIVQMMyZellPool.h"

struct cHBPersistResourceKey;

// The resident pool the pick-resident dialog makes and keeps for its
// lifetime. Built-in characters come from exemplars in the game data, the
// imported ones from the cache "MyZells.dat" in the residents' folder, which
// Import rebuilds from the families exported from the other game.
class cVQMMyZellPool : public cIVQMMyZellPool
{
public:
    static constexpr uint32 kFileMagicNumber = 0x4A32E4AA;
    static constexpr const char* kImportFileName = "MyZells.dat";
    // The preference that names the other game's folder.
    static constexpr const char* kInstallationPreference = "orvelle-installation";

    // Built-in characters: exemplars of this group whose type is kExemplarType.
    static constexpr uint32 kExemplarGroup = 0x6A297266;
    static constexpr uint32 kExemplarTypeProperty = 0x10;
    static constexpr uint32 kExemplarType = 0x26;
    static constexpr uint32 kBitmapIDProperty = 0xEA296F8D;
    static constexpr uint32 kNameKeyProperty = 0xCA416B3F;
    static constexpr uint32 kNameProperty = 0xEA296F8F;
    static constexpr uint32 kMaleProperty = 0xEA296F91;
    static constexpr uint32 kZodiacSignProperty = 0xEA296F90;

    // The gender word that marks a male family member.
    static constexpr uint32 kMaleWordGroup = 0xEA231E96;
    static constexpr uint32 kMaleWordID = 0x6A7630C6;

    // The residents' folder is the application's.
    cVQMMyZellPool();
    // The residents' folder given (with a closing "/"), for a pool used
    // apart from the application.
    explicit cVQMMyZellPool(const cJXString& residentsFolder);
    ~cVQMMyZellPool() override;

    // The other game's folder as the preference names it, empty when unset,
    // and the folder the player chose for it, kept in the preference.
    static cJXString GetInstallationFolder();
    static void SetInstallationFolder(const cJXString& folder);
    // Whether the folder holds one of the other game's user-data folders,
    // as its installation does.
    static bool HasUserDataFolder(const cJXString& installation);

    void GetMyZellTemplates(tMyZellTemplateList& list) override;
    bool Import(uint32& count) override;
    bool FindOrvelleInstallation() override;

    // Adds the built-in character of one exemplar key, when it is one; pool
    // is the cVQMMyZellPool.
    static void EnumKeysCallback(const cHBPersistResourceKey& key, void* pool);
    // Appends the characters of the import cache.
    void LoadImports();

private:
    void LoadBuiltIns();
    // False when there is none; with create set it is made when missing.
    bool GetResidentsFolder(cJXString& out, bool create) const;
    // What Import does once the other game and the residents' folder are known.
    bool ImportInto(const cJXString& residentsFolder, uint32& count);
    static bool IsFolder(const cJXString& path);

    bool mLoaded = false;
    tMyZellTemplateList mTemplates;
    cJXString mInstallationPath;
    cJXString mResidentsFolder;
};
