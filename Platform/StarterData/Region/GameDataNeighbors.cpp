/*
 * Writes two packages for neighbour connections, one with the marker's prop exemplar and one with
 * the texts of the question. The instances come from the neighbour simulator's own constants, so
 * what is stored here and what the simulator names stay in step.
 */
#include "Platform/StarterData/Region/GameDataNeighbors.h"

#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Platform/StarterData/Buildings/GameDataProps.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "VQMLib/Occupants/cVQMPropOccupantAutomataController.h"
#include "VQMRes/Exemplars/cKZResExemplar.h"
#include "VQMSim/Neighbors/cVQMNeighborsSimulator.h"

#include <utility>

namespace GameDataFolder
{
namespace
{
using Sim = cVQMNeighborsSimulator;

// The title, the question (the neighbour's name fills both slots) and the
// name of a neighbour that has none.
constexpr std::pair<uint32, const char*> kNeighborTexts[] = {
    {Sim::kTextTitle, "Connect to a neighbour"},
    {Sim::kTextMessage, "Connect this network to %s? Traffic and services will cross to %s."},
    {Sim::kTextDefaultName, "the neighbouring city"},
};

// The exemplar is filled in by the function handed to the package; the size goes in as three
// floats, 4, 8 and 4.
bool WriteNeighborMarker(cPackageWriter& package, std::string& error)
{
    const bool written = package.Exemplar(
        {cIKZResExemplar::kType, kPropExemplarGroup, Sim::kMarkerProp},
        [](cKZResExemplar& exemplar)
        {
            exemplar.AddProperty(kExemplarTypeProperty, kPropExemplarType, false);
            exemplar.AddProperty(kExemplarNameProperty, cJXString("Neighbour connection marker"), false);
            AddFloats(exemplar, cVQMPropOccupantAutomataController::kSizeProperty,
                      {kNeighborMarkerSize[0], kNeighborMarkerSize[1], kNeighborMarkerSize[2]});
        });
    return written || (error = "cannot write the neighbour connection marker", false);
}

bool WriteNeighborTexts(cPackageWriter& package, std::string& error)
{
    // The first failure ends the loop, and one message covers every text.
    for (const auto& [instance, text] : kNeighborTexts)
        if (!package.Text({kVQMTextResourceType, Sim::kTextGroup, instance}, text))
            return error = "cannot write a neighbour connection text", false;
    return true;
}
} // namespace

// The marker comes first; if its package fails, the texts are not tried, and the error still tells
// of the marker.
bool WriteNeighbors(const std::filesystem::path& folder, std::string& error)
{
    return WritePackage(folder / kNeighborPropPackage, error, WriteNeighborMarker) &&
           WritePackage(folder / kNeighborTextPackage, error, WriteNeighborTexts);
}
} // namespace GameDataFolder
