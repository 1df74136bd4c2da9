#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"
#include "VQMNetworks/Rules/cVQMTileEvaluator.h"
#include "VQMNetworks/tests/Rules/RulePackage.h"

#include <gtest/gtest.h>

// Rules read from a package resource the way the network type data opens
// them: through the resource manager as a record seen as a file.
TEST(TileRuleResource, RulesLoadFromAPackageRecord)
{
    cRecordingResourceManager resources;
    resources.AddRef();
    cRulePackage package(resources);
    const cHBPersistResourceKey key{cVQMTileEvaluator::kResourceType, cVQMTileEvaluator::kResourceGroup, 7};
    ASSERT_TRUE(package.Write(key, "#Transmogrify\r\n;a corner\r\n1,2,2,0,0\r\n3,0,0x5D01,0,0\r\n"));
    WL::spRM = &resources;

    cVQMTileEvaluator evaluator;
    EXPECT_FALSE(evaluator.AddRulesFromResource({key.type, key.group, 8})) << "no such resource";
    ASSERT_TRUE(evaluator.AddRulesFromResource(key));
    EXPECT_EQ(evaluator.GetRules().size(), 4u);
    EXPECT_EQ(evaluator.GetRules().begin()->second.mSolutions.at(0).mPieceID, 0x5D01u);
    WL::spRM = nullptr;
}
