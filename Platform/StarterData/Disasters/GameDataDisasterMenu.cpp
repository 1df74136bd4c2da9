#include "Platform/StarterData/Disasters/GameDataDisasterMenu.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Platform/StarterData/Disasters/GameDataEarthquake.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Interface/GameDataButtonFaces.h"
#include "Platform/StarterData/Interface/GameDataCatalogItems.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMRes/Exemplars/cKZResExemplar.h"
#include "VQMUI/Catalog/VQMCatalogExemplars.h"

#include <vector>

namespace GameDataFolder
{
namespace
{
struct sDisasterEntry
{
    const char* name;
    const char* description;
    uint32 itemID;
    eGlyph glyph;
    uint32 glyphRGB;
    // An entry that starts a kind's disaster where the player clicks names
    // the effects of its cursor and the kind; its item is its own exemplar,
    // which the city view reads them from.
    const char* cursorFamily = nullptr;
    uint32 disasterType = 0;
};

constexpr sDisasterEntry kEntries[] = {
    {"Torch", "Set things on fire: hold the button over them", kTorchItem, eGlyph::kFire, kTorchRGB},
    {"Earthquake", "Shake the ground along a fault line through where you click", kEarthquakeItem,
     eGlyph::kLower, kEarthquakeRGB, kEarthquakeCursorFamily, kEarthquakeDisaster},
};

void FillEntry(cKZResExemplar& record, const sDisasterEntry& entry, uint32 instance)
{
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    record.AddProperty(nVQMUI::kCatalogNameProperty, cJXString(entry.name), false);
    record.AddProperty(nVQMUI::kCatalogDescriptionProperty, cJXString(entry.description), false);
    cKZPropertyHelp::SetPropertyValue(
        holder, nVQMUI::kCatalogNameKeyProperty,
        std::vector<uint32>{kVQMTextResourceType, kDisasterTextGroup, instance});
    cKZPropertyHelp::SetPropertyValue(holder, nVQMUI::kCatalogIconProperty, instance);
    cKZPropertyHelp::SetPropertyValue(holder, nVQMUI::kCatalogItemIDProperty, entry.itemID);
    if (!entry.cursorFamily)
        return;
    record.AddProperty(kDisasterCursorFamilyProperty, cJXString(entry.cursorFamily), false);
    cKZPropertyHelp::SetPropertyValue(holder, kDisasterTypeProperty, entry.disasterType);
}
} // namespace

bool WriteDisasterMenu(cPackageWriter& package, std::string& error)
{
    if (!package.Picture({kImageType, kInterfaceImageGroup, kDisastersMenuFrame},
                         SecondaryMenuFramePicture()))
        return error = "cannot write the disasters menu's frame", false;
    uint32 instance = kDisasterFirstInstance;
    for (const sDisasterEntry& entry : kEntries)
    {
        if (entry.cursorFamily && entry.itemID != instance)
            return error = std::string("the disaster entry ") + entry.name + " is not its own item", false;
        if (!package.Exemplar({cIKZResExemplar::kType, kDisasterGroup, instance},
                              [&](cKZResExemplar& record) { FillEntry(record, entry, instance); }) ||
            !package.Text({kVQMTextResourceType, kDisasterTextGroup, instance}, entry.name) ||
            !package.Picture({kImageType, nVQMUI::kCatalogIconGroup, instance},
                             CatalogIcon(entry.glyph, entry.glyphRGB)))
            return error = std::string("cannot write the disaster entry ") + entry.name, false;
        ++instance;
    }
    return true;
}
} // namespace GameDataFolder
