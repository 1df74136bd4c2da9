/*
 * Brings a city onto the tile selected in the region view and then has the region screen built
 * anew. ImportCity checks the selection, asks before a city is replaced and takes the player's
 * choice of source; a file path leads to ImportCityFromFile, an empty path to
 * ImportCityFromRegion. Both hand the city to MoveCity of the active region and report whether it
 * moved, and without a move the screen stays as it is. A flag shared through the namespace is up
 * during the run, for callers of IsImportInProgress.
 */
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/cIVQMNation.h"
#include "VQM000App/City/cIVQMRegion.h"
#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQM000App/Region/cVQMRegionViewCity.h"
#include "VQM000App/Region/cVQMWinRegionScreen.h"
#include "VQM000App/Region/cVQMWinRegionView.h"
#include "VQM000App/RegionDialogs/VQMRegionDialogs.h"
#include "VQMLib/Saving/VQMSaveGame.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMUI/Dialogs/VQMDialogs.h"

#include <iterator>

// Importing a city onto the selected tile: from another region of the
// nation, or from a city file of the downloads folder.

namespace RegionImport
{
constexpr uint32 kTextGroup = 0x6A231EAA;
// The confirmation's caption by the tile's size.
constexpr uint32 kImportCityCaptionIDs[] = {0x6A7A268A, 0xAA7A26BF, 0xAA7A26CE};
constexpr uint32 kReplaceTextGroup = 0x0A554AE8;
constexpr uint32 kReplaceTextInstance = 0x4AA59E23;
constexpr uint32 kReplaceYesInstance = 0xEA8DFC1B;
constexpr const char* kCaption = "Import a city";
constexpr const char* kReplaceText = "This tile has a city. Import another city in its place?";

bool sImportInProgress = false;

cJXString Text(uint32 group, uint32 instance, const char* fallback)
{
    cJXString text;
    // The fallback stands in both when the load fails and when it yields an empty text, so the
    // dialog is not left without words.
    if (!VQMLoadString(text, group, instance, nullptr) || text.Strlen() == 0)
        text.FromChar(fallback);
    return text;
}

// Set for the import's run, and cleared however it ends.
struct tImportUnderWay
{
    // The flag is not a count, so two of these must not overlap: the end of the first would clear
    // it for the other.
    tImportUnderWay() { sImportInProgress = true; }
    ~tImportUnderWay() { sImportInProgress = false; }
    // A copy's destructor would clear the flag while the import still runs.
    tImportUnderWay(const tImportUnderWay&) = delete;
    tImportUnderWay& operator=(const tImportUnderWay&) = delete;
};
} // namespace RegionImport

bool cVQMWinRegionScreen::IsImportInProgress()
{
    return RegionImport::sImportInProgress;
}

bool cVQMWinRegionScreen::ConfirmImportOver(uint8 sizeExponent)
{
    using namespace RegionImport;
    // Size exponents 0 to 2 pick their own caption; a larger one, say 3, takes the first caption
    // instead of reading past the array.
    const uint32 caption =
        kImportCityCaptionIDs[sizeExponent < std::size(kImportCityCaptionIDs) ? sizeExponent : 0];
    // A named local, because the dialog takes its address.
    const cJXString yes = Text(kTextGroup, kReplaceYesInstance, "Import");
    return nVQMUI::GenericConfirmationDialog(Text(kTextGroup, caption, kCaption),
                                             Text(kReplaceTextGroup, kReplaceTextInstance, kReplaceText),
                                             &yes, nullptr);
}

bool cVQMWinRegionScreen::ChooseCityToImport(int32 side, int32& regionIndex, int32& x, int32& y,
                                             cJXString& path)
{
    return VQMDisplayImportCityDialog(this, side, side, regionIndex, x, y, path);
}

void cVQMWinRegionScreen::ImportCity()
{
    const RegionImport::tImportUnderWay underWay;
    cVQMRegionViewCity* selected = mpRegionView ? mpRegionView->GetSelectedCity() : nullptr;
    if (!selected || !ActiveRegion())
        return;
    // Tile and size are copied out before any dialog opens, so nothing after the confirmation
    // depends on the selected record.
    const int32 x = selected->mTileX, z = selected->mTileZ;
    const uint8 sizeExponent = selected->mSizeExponent;
    // With create false this just looks the tile up: an empty tile is not filled, and its import
    // goes ahead without the question.
    if (GetOrCreateRegionalCity(*selected, false) && !ConfirmImportOver(sizeExponent))
        return;
    // The side in tiles doubles with each step: exponents 0, 1 and 2 give 1, 2 and 4.
    const int32 side = 1 << sizeExponent;
    int32 regionIndex = -1, fromX = 0, fromZ = 0;
    cJXString path;
    if (!ChooseCityToImport(side, regionIndex, fromX, fromZ, path))
        return;
    const bool moved = path.Strlen() != 0 ? ImportCityFromFile(path, x, z)
                                          : ImportCityFromRegion(regionIndex, fromX, fromZ, x, z);
    if (!moved)
        return;
    // Done before the request below, while this screen is still the one in place.
    SetUserPreferencesToCurrentPosition();
    // The region's new screen replaces this one.
    const cJXAutoRefCount<cVQMWinRegionScreen> keep(this);
    if (cIVQMApp* app = WL::spVQM)
        app->RequestGoToRegionView(false);
}

bool cVQMWinRegionScreen::ImportCityFromFile(const cJXString& path, int32 x, int32 z)
{
    cIVQMRegion* region = ActiveRegion();
    cIVQMRegionalCity* read = nullptr;
    if (!region || !VQMReadRegionalCity(path, read) || !read)
        return false;
    const cJXAutoRefCount<cIVQMRegionalCity> city(read);
    // The holder has its own reference by now, so the one that came from the read is given back,
    // not before.
    read->Release();
    city->SetCitySaveFilePath(path);
    // A city read from a file has no source region, hence the null.
    const bool moved = region->MoveCity(nullptr, city, x, z);
    city->Shutdown();
    return moved;
}

bool cVQMWinRegionScreen::ImportCityFromRegion(int32 regionIndex, int32 fromX, int32 fromZ, int32 x, int32 z)
{
    cIVQMApp* app = WL::spVQM;
    cIVQMNation* nation = app ? app->GetNation() : nullptr;
    cIVQMRegion* region = ActiveRegion();
    cIVQMRegion* source = nation ? nation->GetRegion(regionIndex) : nullptr;
    if (!region || !source)
        return false;
    // The active region is already in use; another one is started here and has to be shut down
    // again on each path that fails.
    if (source != region)
        source->Init();
    cIVQMRegion::tCityHolder* holder = source->GetCity(fromX, fromZ);
    const cJXAutoRefCount<cIVQMRegionalCity> city = holder ? *holder : nullptr;
    // The move shuts the source region down when it is another one.
    const bool moved = city && region->MoveCity(source, city, x, z);
    // Also reached when the source tile has no city, since moved is false then too.
    if (!moved && source != region)
        source->Shutdown();
    return moved;
}
