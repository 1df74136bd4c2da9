/*
 * Tests how a disaster manager keeps its list of instances: one entry and one reference each,
 * whatever an instance does while it is being shut down. The instances are locals with visible
 * reference counts, so a count of 1 means that the manager has let go. The fixture releases the
 * manager without calling Shutdown, so each test empties the list before its instances die.
 */
#include "VQMDisasters/tests/DisasterWorld.h"
#include "VQMDisasters/tests/TestDisasterManager.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// An instance whose Shutdown does what a test asks of it.
class cShuttingInstance : public cTestInstance
{
public:
    // The call is counted before the hook runs, so mShutdowns is right even when the hook changes
    // the manager's list.
    bool Shutdown() override
    {
        cTestInstance::Shutdown();
        if (mOnShutdown)
            mOnShutdown();
        return true;
    }
    std::function<void()> mOnShutdown;
};

class DisasterManagerTest : public ::testing::Test
{
protected:
    DisasterManagerTest()
    {
        mManager->AddRef();
        mManager->Init();
    }
    ~DisasterManagerTest() override { mManager->Release(); }

    size_t Listed() { return mManager->GetInstances()->size(); }

    cTestDisasterManager* mManager = new cTestDisasterManager;
};
} // namespace

TEST_F(DisasterManagerTest, ListsAnInstanceOnceWithOneReference)
{
    cTestInstance instance;
    mManager->AddInstanceToList(&instance);
    // The second add must neither list the instance again nor take another reference.
    mManager->AddInstanceToList(&instance);
    EXPECT_EQ(Listed(), 1u);
    EXPECT_EQ(instance.mRefCount, 2u);

    EXPECT_TRUE(mManager->RemoveInstanceFromList(&instance));
    EXPECT_EQ(instance.mRefCount, 1u);
    EXPECT_FALSE(mManager->RemoveInstanceFromList(&instance)) << "no longer listed";
    EXPECT_EQ(instance.mRefCount, 1u);
}

// The instance leaves the list from within its own Shutdown, which already drops the manager's
// reference. A second release by the manager would bring the count to 0.
TEST_F(DisasterManagerTest, AnInstanceRemovingItselfAtShutdownGoesOnce)
{
    cShuttingInstance instance;
    instance.mOnShutdown = [&] { EXPECT_TRUE(mManager->RemoveInstanceFromList(&instance)); };
    mManager->AddInstanceToList(&instance);

    mManager->Shutdown();
    EXPECT_EQ(instance.mShutdowns, 1);
    EXPECT_EQ(instance.mRefCount, 1u) << "released once";
    EXPECT_EQ(Listed(), 0u);
}

// The list grows while Shutdown is going through it. The newcomer must survive with its reference,
// and the old instance must still be released.
TEST_F(DisasterManagerTest, AnInstanceAddedAtShutdownIsListedAfterwards)
{
    cShuttingInstance dying;
    cTestInstance born;
    dying.mOnShutdown = [&] { mManager->AddInstanceToList(&born); };
    mManager->AddInstanceToList(&dying);

    mManager->Shutdown();
    ASSERT_EQ(Listed(), 1u);
    EXPECT_EQ(mManager->GetInstances()->front(), &born);
    EXPECT_EQ(born.mRefCount, 2u);
    EXPECT_EQ(dying.mRefCount, 1u);
    // The instance is a local and dies before the fixture releases the manager.
    mManager->RemoveInstanceFromList(&born);
}

TEST_F(DisasterManagerTest, CountsOnlyActiveInstances)
{
    cTestInstance instances[4];
    const cIVQMDisasterInstance::ePhase phases[4] = {
        cIVQMDisasterInstance::kPhaseNotBegun, cIVQMDisasterInstance::kPhaseActive,
        cIVQMDisasterInstance::kPhaseDormant, cIVQMDisasterInstance::kPhaseEnded};
    for (int i = 0; i < 4; ++i)
    {
        instances[i].mPhase = phases[i];
        mManager->AddInstanceToList(&instances[i]);
    }
    EXPECT_EQ(mManager->GetActiveInstanceCount(), 1u);
    // The count follows the phases as they are now, not as they were when the instances were
    // added.
    instances[3].mPhase = cIVQMDisasterInstance::kPhaseActive;
    EXPECT_EQ(mManager->GetActiveInstanceCount(), 2u);
    mManager->Shutdown();
    for (const cTestInstance& instance : instances)
        EXPECT_EQ(instance.mRefCount, 1u);
}
