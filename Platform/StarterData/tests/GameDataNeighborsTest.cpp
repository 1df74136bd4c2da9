// The generated data folder's neighbour connection marker and texts, as the
// neighbours simulator asks for them.
#include "Platform/StarterData/Region/GameDataNeighbors.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cJXStringResourceFactory.h"
#include "Platform/StarterData/Buildings/GameDataProps.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cKZResExemplarFactory.h"
#include "VQMSim/Neighbors/VQMNeighborRequestText.h"
#include "VQMSim/Neighbors/cVQMNeighborsSimulator.h"

#include <gtest/gtest.h>

namespace
{
using Sim = cVQMNeighborsSimulator;
} // namespace

// Reads the marker by its full key of exemplar type, prop group and marker instance, so an
// exemplar written under another group or instance fails at GetResource, before its type property
// is looked at.
TEST(GameDataNeighbors, TheMarkerIsAPropExemplarUnderTheConnectionsPropType)
{
    cWrittenDataPackage data("-neighbor-props", GameDataFolder::kNeighborPropPackage);
    ASSERT_TRUE(data.IsOpen()) << data.Failure();
    // The factory is registered before the first GetResource, because the manager needs it to turn
    // an exemplar record into an object.
    ASSERT_TRUE(data.Manager()->RegisterObjectFactory(
        GameDataFolder::cPackageWriter::kExemplarFactoryClass, cIKZResExemplar::kType,
        cJXAutoRefCount<cKZResExemplarFactory>(new cKZResExemplarFactory)));
    cJXAutoRefCount<cIKZResExemplar> marker;
    ASSERT_TRUE(data.Manager()->GetResource(
        {cIKZResExemplar::kType, GameDataFolder::kPropExemplarGroup, Sim::kMarkerProp}, cIKZResExemplar::kIID,
        marker.AsPPVoidParam(), 0, nullptr));
    // Starts at 0 so that the comparison below has a defined value even when the property can't be
    // read.
    uint32 type = 0;
    EXPECT_TRUE(cKZPropertyHelp::GetPropertyValue(marker->AsIKZPropertyHolder(),
                                                  GameDataFolder::kExemplarTypeProperty, type));
    EXPECT_EQ(type, GameDataFolder::kPropExemplarType);
}

TEST(GameDataNeighbors, TheRequestTextsNameTheNeighbourTwice)
{
    cWrittenDataPackage data("-neighbor-texts", GameDataFolder::kNeighborTextPackage);
    ASSERT_TRUE(data.IsOpen()) << data.Failure();
    ASSERT_TRUE(data.Manager()->RegisterObjectFactory(
        GameDataFolder::cPackageWriter::kStringFactoryClass, kVQMTextResourceType,
        cJXAutoRefCount<cJXStringResourceFactory>(new cJXStringResourceFactory)));
    // Set before the loads, which are passed no manager of their own.
    WL::spRM = data.Manager();
    cJXString title, format, name;
    // These checks are EXPECT, not ASSERT: a failed load must still reach the line that clears
    // WL::spRM, or the global would outlive the local package and its manager.
    EXPECT_TRUE(VQMLoadString(title, Sim::kTextGroup, Sim::kTextTitle, nullptr));
    EXPECT_TRUE(VQMLoadString(format, Sim::kTextGroup, Sim::kTextMessage, nullptr));
    EXPECT_TRUE(VQMLoadString(name, Sim::kTextGroup, Sim::kTextDefaultName, nullptr));
    WL::spRM = nullptr;
    EXPECT_GT(title.Strlen(), 0u);
    // The whole sentence is compared, so rewording the package's text means changing it here too.
    // The default name fills both places: "neighbouring city" ends the question and ends the
    // sentence after it.
    EXPECT_EQ(VQMNeighborRequestText(format.ToChar(), name.ToChar()),
              "Connect this network to the neighbouring city? Traffic and services will cross to the "
              "neighbouring city.");
}
