/*
 * Turns a table of traffic kinds, a car and a pedestrian, into the records each needs to appear in
 * the city. WriteTraffic walks the table and hands each row to WriteKind, which writes a menu
 * picture if the kind has an earned name, then the texture, the flat model and last the exemplar
 * that FillTrafficExemplar fills. The records refer to one another by the IDs in the row: the
 * model names the texture, and the exemplar names the model and the icon. The first failure ends
 * the run and sets the error text.
 */
#include "Platform/StarterData/Transport/GameDataTraffic.h"

#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Platform/StarterData/Audio/GameDataEngineSound.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Interface/GameDataButtonFaces.h"
#include "Platform/StarterData/Interface/GameDataCatalogItems.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"
#include "Platform/StarterData/Transport/GameDataTransit.h"
#include "VQMAutomata/Catalog/cVQMAutomataExemplarCatalog.h"
#include "VQMAutomata/Pedestrians/cVQMPedestrianManager.h"
#include "VQMAutomata/Vehicles/cVQMVehicleManager.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"

#include <iterator>
#include <vector>

namespace GameDataFolder
{
namespace
{
using cAutomataCatalog = cVQMAutomataExemplarCatalog;

struct tTrafficKind
{
    uint32 exemplarInstance;
    uint32 exemplarType;
    const char* name;
    uint32 group;
    uint32 modelInstance;
    float modelLength;
    uint32 texture;
    uint32 bgra;
    // The registration points on the top of the model.
    std::vector<tFlatRegPoint> regPoints;
    // The name and icon the Vehicles menu lists a vehicle the city earns
    // by; none for one it never lists.
    const char* earnedName = nullptr;
    uint32 earnedIcon = 0;
    // The audio-event engine's bank its engine plays from when the player
    // drives it; none for one never driven.
    uint32 soundBank = 0;
};

// The car's exhaust point at -1 lands at 5 / 2 * -1 = -2.5 m along z, and its camera point at 0 in
// the middle. The pedestrian's row stops after its empty point list, so its earned name, icon and
// sound bank keep their defaults, and the tests on them skip those properties and the picture.
const tTrafficKind kTrafficKinds[] = {
    {kCarExemplarInstance,
     cVQMVehicleManager::kVehicleExemplarType,
     "Generated car",
     kCarGroup,
     kCarModelInstance,
     kCarModelLength,
     kCarTexture,
     kCarBGRA,
     {{kCarCameraPoint, 0.0f}, {kCarExhaustPoint, -1.0f}},
     "Car",
     kCarMenuIcon,
     kCarEngineBank},
    {kPedestrianExemplarInstance,
     cVQMPedestrianManager::kExemplarKind,
     "Generated pedestrian",
     kPedestrianGroup,
     kPedestrianModelInstance,
     kPedestrianModelLength,
     kPedestrianTexture,
     kPedestrianBGRA,
     {}},
};

void FillTrafficExemplar(cKZResExemplar& exemplar, const tTrafficKind& kind)
{
    cIKZPropertyHolder* holder = exemplar.AsIKZPropertyHolder();
    exemplar.AddProperty(kExemplarTypeProperty, kind.exemplarType, false);
    exemplar.AddProperty(kExemplarNameProperty, cJXString(kind.name), false);
    cKZPropertyHelp::SetPropertyValue(holder, cAutomataCatalog::kPropOccupantGroups,
                                      std::vector<uint32>{kind.group});
    exemplar.AddProperty(cAutomataCatalog::kPropAutomataGroup, kind.group, false);
    cKZPropertyHelp::SetPropertyValue(
        holder, cAutomataCatalog::kPropLayerMask,
        std::vector<uint8>{std::begin(kTrafficPopulateLayers), std::end(kTrafficPopulateLayers)});
    // This key must match the one WriteTransitModel writes the model under, or the exemplar would
    // point at no model of this package.
    cKZPropertyHelp::SetPropertyValue(
        holder, cAutomataCatalog::kPropModelKey,
        std::vector<uint32>{kModelType, kTransitModelGroup, kind.modelInstance});
    if (kind.earnedName)
    {
        exemplar.AddProperty(kEarnedVehicleProperty, uint32(1), false);
        exemplar.AddProperty(kVehicleMenuNameProperty, cJXString(kind.earnedName), false);
        for (const uint32 icon : kVehicleMenuIconProperties)
            exemplar.AddProperty(icon, kind.earnedIcon, false);
    }
    if (kind.soundBank)
        exemplar.AddProperty(kSoundBankProperty, kind.soundBank, false);
}

bool WriteKind(cPackageWriter& package, const tTrafficKind& kind)
{
    const uint32 texture[] = {kind.texture};
    // The mask drops the top byte, so the car's 0xFFF08020 gives the icon the colour 0xF08020. A
    // kind without an earned name goes straight on to its texture.
    if (kind.earnedName && !package.Picture({kImageType, kCatalogIconGroup, kind.earnedIcon},
                                            CatalogIcon(eGlyph::kBus, kind.bgra & 0xFFFFFF)))
        return false;
    return WritePlainTextures(package, texture, kind.bgra) &&
           WriteTransitModel(package, kind.modelInstance, kind.modelLength, kind.texture, kind.regPoints) &&
           package.Exemplar({cIKZResExemplar::kType, kTrafficExemplarGroup, kind.exemplarInstance},
                            [&kind](cKZResExemplar& exemplar) { FillTrafficExemplar(exemplar, kind); });
}
} // namespace

bool WriteTraffic(cPackageWriter& package, std::string& error)
{
    // The comma operator assigns the message first and then makes false the returned value; error
    // is left untouched on success.
    for (const tTrafficKind& kind : kTrafficKinds)
        if (!WriteKind(package, kind))
            return error = std::string("cannot write the ") + kind.name + ", its model or its texture", false;
    return true;
}
} // namespace GameDataFolder
