/*
 * Writes the menu's frame picture and then, for each row of a constant table, an exemplar, a name
 * text and an icon that share one instance number. FillEntry stores that number in the exemplar to
 * point at the other two, so all three have to be written under it. Numbers count up from
 * kDisasterFirstInstance in table order, and the first failed write ends the run with its reason
 * in error.
 */
#include "Platform/StarterData/Disasters/GameDataDisasterMenu.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Platform/StarterData/Disasters/GameDataEarthquake.h"
#include "Platform/StarterData/Effects/GameDataEffects.h"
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
// An entry of item ID 0 is started by its own exemplar's instance, which
// names its tool's effect family and the disaster its click starts.
struct sDisasterEntry
{
    const char* name;
    const char* description;
    uint32 itemID;
    eGlyph glyph;
    uint32 glyphRGB;
    // Null leaves the effect property off the exemplar, as for the torch.
    const char* effect = nullptr;
    // Zero leaves the type property off: Meteors has an effect but no type.
    uint32 disasterType = 0;
};

// A row's position fixes its instance. Earthquake, at index 3, gets 0x0D15A503, which
// kEarthquakeItem repeats, so a row inserted above it would break that match.
constexpr sDisasterEntry kEntries[] = {
    {"Torch", "Set things on fire: hold the button over them", kTorchItem, eGlyph::kFire, kTorchRGB},
    {"Volcano", "Raise a volcano where you click; its lava flows for a while", 0, eGlyph::kRaise, kVolcanoRGB,
     kVolcanoCursorEffect, kVolcanoDisasterType},
    {"Meteors", "Click to let meteors fall, steer them with the pointer, click again to stop them", 0,
     eGlyph::kStar, kMeteorRGB, kMeteorEffect},
    {"Earthquake", "Shake the ground along a fault line through where you click", 0, eGlyph::kLower,
     kEarthquakeRGB, kEarthquakeCursorFamily, kEarthquakeDisaster},
    {"Toxic Spill", "Spill toxic waste where you click", 0, eGlyph::kGarbage, kToxicSpillRGB,
     kToxicCursorEffect, kToxicSpillDisaster},
};

void FillEntry(cKZResExemplar& record, const sDisasterEntry& entry, uint32 instance)
{
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    record.AddProperty(nVQMUI::kCatalogNameProperty, cJXString(entry.name), false);
    record.AddProperty(nVQMUI::kCatalogDescriptionProperty, cJXString(entry.description), false);
    // The name is stored twice: as plain text above and here as the type, group and instance of
    // the text resource WriteDisasterMenu writes.
    cKZPropertyHelp::SetPropertyValue(
        holder, nVQMUI::kCatalogNameKeyProperty,
        std::vector<uint32>{kVQMTextResourceType, kDisasterTextGroup, instance});
    cKZPropertyHelp::SetPropertyValue(holder, nVQMUI::kCatalogIconProperty, instance);
    // The torch keeps kTorchItem, while Volcano, the second row, stores its own instance,
    // 0x0D15A501.
    cKZPropertyHelp::SetPropertyValue(holder, nVQMUI::kCatalogItemIDProperty,
                                      entry.itemID != 0 ? entry.itemID : instance);
    if (entry.effect)
        record.AddProperty(kDisasterEffectNameProperty, cJXString(entry.effect), false);
    if (entry.disasterType != 0)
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
        // The lambda captures the entry and instance by reference, and the number moves on only
        // after all three writes have used it.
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
