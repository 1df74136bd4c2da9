// The generated data folder's automaton, read back the way a base automata
// manager reads it: its exemplar into the manager's catalogue, its model
// through the model factory.
#include "Platform/StarterData/GameDataAutomata.h"
#include "Platform/StarterData/GameDataFolder.h"
#include "Platform/StarterData/GameDataPackageWriter.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "Q3DLib/cQ3DBoundingBox.h"
#include "Q3DLib/cQ3DMaterialManager.h"
#include "Q3DLib/cQ3DModelInstanceAnimated.h"
#include "Q3DLib/cQ3DResModelFactory.h"
#include "VQMAutomata/cVQMAutomataExemplarCatalog.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/cIKZResExemplar.h"
#include "VQMRes/cKZResExemplarFactory.h"

#include <gtest/gtest.h>

namespace
{
using namespace GameDataFolder;

TEST(GameDataAutomata, TheAutomatonIsCataloguedForItsExemplarTypeAndItsModelLoads)
{
    cWrittenDataPackage written("-automata", kAutomataPackage);
    ASSERT_TRUE(written.IsOpen()) << written.Failure();
    cHBPersistResourceManager* manager = written.Manager();
    manager->RegisterObjectFactory(cPackageWriter::kExemplarFactoryClass, cIKZResExemplar::kType,
                                   cJXAutoRefCount<cKZResExemplarFactory>(new cKZResExemplarFactory));
    manager->RegisterObjectFactory(cQ3DResModelFactory::kClassID, kModelType,
                                   cJXAutoRefCount<cQ3DResModelFactory>(new cQ3DResModelFactory));
    // Models read their materials through the material manager.
    ASSERT_TRUE(written.Start(cJXAutoRefCount<cQ3DMaterialManager>(new cQ3DMaterialManager)));
    WL::spRM = manager;

    cVQMAutomataExemplarCatalog catalog(kAutomatonExemplarType, 0);
    catalog.ScanExemplars();
    ASSERT_EQ(catalog.GetExemplarData().size(), 1u);
    const auto& entry = catalog.GetExemplarData().front();
    EXPECT_EQ(entry.automataGroup, kAutomatonGroup);
    EXPECT_EQ(entry.modelKey,
              (cHBPersistResourceKey{kModelType, kAutomatonModelGroup, kAutomatonModelInstance}));
    EXPECT_TRUE(catalog.CanCreateGroup(kAutomatonGroup));
    cVQMAutomataExemplarCatalog otherType(kAutomatonExemplarType + 1, 0);
    otherType.ScanExemplars();
    EXPECT_TRUE(otherType.GetExemplarData().empty()) << "no game manager makes it";

    cJXAutoRefCount<cIQ3DModelInstanceAnimated> model;
    ASSERT_TRUE(GetAnimatedModelFromResourceKey(
        entry.modelKey, reinterpret_cast<cIQ3DModelInstanceAnimated**>(model.AsPPVoidParam())));
    cQ3DBoundingBox bounds;
    model->GetWorldBounds(bounds);
    EXPECT_FLOAT_EQ(bounds.maximum.x - bounds.minimum.x, kAutomatonModelSide);
    EXPECT_FLOAT_EQ(bounds.maximum.y - bounds.minimum.y, kAutomatonModelSide) << "standing upright";

    model = nullptr;
    catalog.Clear();
    WL::spRM = nullptr;
}
} // namespace
