/*
 * Writes a short rule text as a record into a packed file, lets a tile evaluator load it through
 * the global resource manager, and checks the rules that result. The package must be open and
 * registered and WL::spRM set before the evaluator asks; all of this is undone before the file is
 * deleted.
 */
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/cJXString.h"
#include "HBFrame/Persist/cHBDBSegmentPackedFile.h"
#include "HBFrame/Persist/cHBResManCOMDirector.h"
#include "VQMLib/WLAccessors.h"
#include "VQMLib/tests/RecordingResourceManager.h"
#include "VQMNetworks/cVQMTileEvaluator.h"
#include "VQMNetworks/cVQMTileNeighborhood.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <unistd.h>

// Rules read from a package resource the way the network type data opens
// them: through the resource manager as a record seen as a file.
TEST(TileRuleResource, RulesLoadFromAPackageRecord)
{
    TestFramework framework;
    ASSERT_TRUE(framework->GetCOMObject()->RealInit());
    // The static initialiser runs once per process, so a repeated run of the test does not add the
    // director a second time.
    static const bool sAdded = (JXGetCOMDllDirector()->AddDirector(GetHBResManCOMDirector()), true);
    (void)sAdded;
    cRecordingResourceManager resources;
    // The object lives on the stack, so the test holds a reference of its own to keep the count
    // above zero while others take and return theirs.
    resources.AddRef();
    // The process id keeps test processes that run at the same time from sharing one file.
    const std::string path = testing::TempDir() + "tilerules_" + std::to_string(getpid()) + ".dat";
    cJXAutoRefCount<cHBDBSegmentPackedFile> package(new cHBDBSegmentPackedFile);
    package->Init();
    package->SetPath(cJXString(path.c_str()));
    ASSERT_TRUE(package->Open(true, true));
    const cHBPersistResourceKey key{cVQMTileEvaluator::kResourceType, cVQMTileEvaluator::kResourceGroup, 7};
    char text[] = "#Transmogrify\r\n;a corner\r\n1,2,2,0,0\r\n3,0,0x5D01,0,0\r\n";
    ASSERT_TRUE(package->WriteRecord(key, text, uint32(std::strlen(text))));
    resources.RegisterDBSegment(*package);
    WL::spRM = &resources;

    cVQMTileEvaluator evaluator;
    EXPECT_FALSE(evaluator.AddRulesFromResource({key.type, key.group, 8})) << "no such resource";
    ASSERT_TRUE(evaluator.AddRulesFromResource(key));
    // Two rule rows become four rules; the line starting with a semicolon and the header add none.
    EXPECT_EQ(evaluator.GetRules().size(), 4u);
    EXPECT_EQ(evaluator.GetRules().begin()->second.mSolutions.at(0).mPieceID, 0x5D01u);

    WL::spRM = nullptr;
    resources.UnregisterDBSegment(*package);
    package->Close();
    framework->GetCOMObject()->RealShutdown();
    unlink(path.c_str());
}
