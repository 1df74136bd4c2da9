/*
 * Writes two records that belong together: an automaton's exemplar and the model it is drawn with.
 * The exemplar refers to the model by the same type, group and instance constants the model is
 * stored under, so changing one side alone would break the link.
 */
#include "Platform/StarterData/GameDataAutomata.h"

#include "Platform/StarterData/GameDataFolder.h"
#include "Platform/StarterData/GameDataPackageWriter.h"
#include "Q3DLib/tests/ModelRecordBuilder.h"
#include "VQMAutomata/cVQMAutomataExemplarCatalog.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"

#include <string_view>
#include <vector>

namespace GameDataFolder
{
namespace
{
using cAutomataCatalog = cVQMAutomataExemplarCatalog;

void FillAutomaton(cKZResExemplar& exemplar)
{
    cIKZPropertyHolder* holder = exemplar.AsIKZPropertyHolder();
    exemplar.AddProperty(kExemplarTypeProperty, kAutomatonExemplarType, false);
    exemplar.AddProperty(kExemplarNameProperty, cJXString(kAutomatonName), false);
    // The same group is stored twice, here as a list with one entry and below as a single value,
    // because these are two separate properties.
    cKZPropertyHelp::SetPropertyValue(holder, cAutomataCatalog::kPropOccupantGroups,
                                      std::vector<uint32>{kAutomatonGroup});
    exemplar.AddProperty(cAutomataCatalog::kPropAutomataGroup, kAutomatonGroup, false);
    // The key is a list in the order type, group, instance.
    cKZPropertyHelp::SetPropertyValue(
        holder, cAutomataCatalog::kPropModelKey,
        std::vector<uint32>{kModelType, kAutomatonModelGroup, kAutomatonModelInstance});
}

bool WriteAutomatonModel(cPackageWriter& package)
{
    // The square refers to its texture by instance only. The texture itself is not written here
    // and has to come from elsewhere in the data.
    const std::vector<uint8> model = nModelRecordBuilder::Build(nModelRecordBuilder::TexturedSquare(
        cQ3DModelVersion{1, 5}, kDXT1TextureInstance, kAutomatonModelSide));
    return package.Raw({kModelType, kAutomatonModelGroup, kAutomatonModelInstance},
                       std::string_view(reinterpret_cast<const char*>(model.data()), model.size()));
}
} // namespace

bool WriteAutomata(cPackageWriter& package, std::string& error)
{
    // The model is tried only after the exemplar succeeded, and one message stands for either
    // failure.
    return (package.Exemplar({cIKZResExemplar::kType, kAutomatonExemplarGroup, kAutomatonExemplarInstance},
                             FillAutomaton) &&
            WriteAutomatonModel(package)) ||
           (error = "cannot write the automaton or its model", false);
}
} // namespace GameDataFolder
