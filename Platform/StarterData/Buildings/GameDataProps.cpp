/*
 * Writes the prop data along two routes: WriteProps creates a package file through a resource
 * manager of its own, while WritePropModels adds the lamp's box to a package the caller has
 * opened. WriteProps registers its factories and opens the file before SaveAll stores the two prop
 * exemplars and the placement record, then closes the file and shuts the manager down whatever the
 * outcome. The lamp's exemplar refers to its model by group and instance alone, so both routes
 * must keep using the same two constants.
 */
#include "Platform/StarterData/Buildings/GameDataProps.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBDBSegmentPackedFile.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Interface/GameDataBoxModel.h"
#include "VQMLib/Occupants/cIVQMPropOccupant.h"
#include "VQMLib/Occupants/cVQMPropOccupantAutomataController.h"
#include "VQMLib/Properties/cVQMPropPlacementProperties.h"
#include "VQMLib/Properties/cVQMPropPlacementPropertiesFactory.h"
#include "VQMRes/Exemplars/cKZResExemplar.h"
#include "VQMRes/Exemplars/cKZResExemplarFactory.h"
#include "VQMSim/Props/cVQMPropDeveloper.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace GameDataFolder
{
namespace
{
constexpr uint32 kPropExemplarFactoryClass = 0x453429B3;
constexpr uint32 kPropClassProperty = 0xA977A86B;

// The parameter is a reference to an array of exactly three floats, so a size of another length
// does not compile.
void AddPropSize(cKZResExemplar& exemplar, const float (&size)[3])
{
    std::vector<float> values(size, size + 3);
    cJXVariant value;
    // The variant is given a pointer into the vector. The vector is declared first and so is
    // destroyed last, which keeps that storage alive as long as the variant.
    value.RefFloat32(values.data(), uint32(values.size()));
    exemplar.AddProperty(cVQMPropOccupantAutomataController::kSizeProperty, &value, false);
}

// Builds one exemplar: the type property first, then whatever fill adds, then the save. The same
// key is set on the exemplar and passed to the manager, so the two cannot differ.
bool SaveProp(cHBPersistResourceManager& manager, cHBDBSegmentPackedFile& package, uint32 type,
              const std::function<void(cKZResExemplar&)>& fill)
{
    const cHBPersistResourceKey key{cIKZResExemplar::kType, kPropExemplarGroup, type};
    cJXAutoRefCount<cKZResExemplar> exemplar(new cKZResExemplar);
    exemplar->SetKey(key);
    exemplar->AddProperty(kExemplarTypeProperty, kPropExemplarType, false);
    fill(*exemplar);
    return manager.SaveResource(exemplar, key, package);
}

bool SavePlacementProperties(cHBPersistResourceManager& manager, cHBDBSegmentPackedFile& package)
{
    const cHBPersistResourceKey key{cVQMPropPlacementProperties::kType, kPropExemplarGroup,
                                    kPlacementPropertiesInstance};
    cJXAutoRefCount<cVQMPropPlacementProperties> properties(new cVQMPropPlacementProperties);
    properties->SetKey(key);
    properties->mFirstFlag = kPlacementFirstFlag;
    // Covers the whole block whatever its length, as the bounds come from the member itself.
    std::fill(std::begin(properties->mBlock), std::end(properties->mBlock), kPlacementBlockFill);
    return manager.SaveResource(properties, key, package);
}

bool SaveAll(cHBPersistResourceManager& manager, cHBDBSegmentPackedFile& package)
{
    // The saves are chained with &&, so the first failure skips the rest and makes the result
    // false.
    return SaveProp(manager, package, kLampPropType,
                    [](cKZResExemplar& exemplar)
                    {
                        exemplar.AddProperty(kExemplarNameProperty, cJXString("Generated lamp"), false);
                        AddPropSize(exemplar, kLampSize);
                        NameBoxModel(exemplar, kPropModelGroup, kLampModelInstance);
                        // Lamps light up at dusk and go out at dawn.
                        const cJXVariant nightChange(uint8(1));
                        exemplar.AddProperty(cVQMPropDeveloper::kPropertyNightChange, &nightChange, false);
                    }) &&
           SaveProp(manager, package, kControllerPropType,
                    [](cKZResExemplar& exemplar)
                    {
                        exemplar.AddProperty(kExemplarNameProperty, cJXString("Generated spawner"), false);
                        // Unlike the lamp, this prop gets no size or model here; it carries a
                        // class and a template name instead.
                        exemplar.AddProperty(kPropClassProperty, cVQMPropOccupantAutomataController::kCLSID,
                                             false);
                        exemplar.AddProperty(cVQMPropOccupantAutomataController::kTemplateNameProperty,
                                             cJXString(kControllerTemplate), false);
                    }) &&
           SavePlacementProperties(manager, package);
}
} // namespace

bool WriteProps(const std::filesystem::path& folder, std::string& error)
{
    const std::filesystem::path path = folder / kPropPackage;
    cJXAutoRefCount<cHBPersistResourceManager> manager(new cHBPersistResourceManager);
    cJXAutoRefCount<cKZResExemplarFactory> exemplars(new cKZResExemplarFactory);
    cJXAutoRefCount<cVQMPropPlacementPropertiesFactory> placements(new cVQMPropPlacementPropertiesFactory);
    // One factory is registered for each of the two resource types that SaveAll stores, before any
    // save is made.
    manager->RegisterObjectFactory(kPropExemplarFactoryClass, cIKZResExemplar::kType, exemplars);
    manager->RegisterObjectFactory(cVQMPropPlacementPropertiesFactory::kCLSID,
                                   cVQMPropPlacementProperties::kType, placements);
    cJXAutoRefCount<cHBDBSegmentPackedFile> package(new cHBDBSegmentPackedFile);
    package->SetFixedTime(cPackageWriter::kPackageTime);
    // Each step runs only if the one before it succeeded, so the file is not opened without an
    // initialised package and an accepted path.
    bool written = package->Init() && package->SetPath(cJXString(path.c_str())) && package->Open(true, true);
    if (!written)
        error = "cannot open " + path.string();
    else if (!(written = SaveAll(*manager, *package)))
        error = "cannot write the props";
    // Close is tried even after a failed save, because the package is still open then. A failed
    // Close turns success into failure, but when written is already false the earlier reason stays
    // in error.
    if (package->IsOpen() && !package->Close() && written)
        written = (error = "cannot finish " + path.string(), false);
    // There is no early return above, so the manager is shut down on failure as well as on
    // success.
    manager->Shutdown();
    return written;
}

bool WritePropModels(cPackageWriter& package, std::string& error)
{
    // The height is taken from kLampSize, so the 6 m post matches the exemplar's size, while its
    // 0.8 m side is slimmer than the 2 m footprint.
    return WriteBoxModel(package, {kPropModelGroup, kLampModelInstance, kLampTexture, kLampBGRA,
                                   kLampPostSide, kLampSize[1]}) ||
           (error = "cannot write the lamp's model", false);
}
} // namespace GameDataFolder
