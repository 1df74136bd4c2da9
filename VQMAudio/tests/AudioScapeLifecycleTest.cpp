/*
 * Covers the audio-scape manager as a framework service: when it can start, how it is created from
 * the class table, which interfaces it answers, and what it does before Init and at Shutdown. The
 * tests use the bed directly instead of the fixture, because the fixture has already started its
 * manager by the time a test body runs.
 */
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/JXFindSystemService.h"
#include "HBFrame/Jaxell/Objects/cIHBSystemService.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMAudio/VQMAudioClassTable.h"
#include "VQMAudio/VQMSoundEvents.h"
#include "VQMAudio/cVQMAudioScapeManager.h"
#include "VQMAudio/tests/cPostingGameSndSys.h"
#include "VQMAudio/tests/tAudioScapeBed.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
using Scape = cIVQMAudioScapeManager;

cIVQMAudioScapeManager* FoundScape()
{
    return JXFindSystemService<Scape, Scape::kIID, Scape::kServiceID>();
}

TEST(AudioScapeLifecycle, StartsOnlyWithASoundSystemAndASoundManagerAndJoinsTheFrameworkMeanwhile)
{
    // The bed begins without a sound manager, so the first Init has to fail and must leave nothing
    // registered.
    tAudioScapeBed<cPostingGameSndSys> bed(false);
    auto& scape = bed.scape;
    EXPECT_FALSE(scape->Init());
    EXPECT_EQ(FoundScape(), nullptr);

    bed.AddSoundManager();
    EXPECT_TRUE(scape->Init());
    // Starting twice is allowed, and so is shutting down twice below.
    EXPECT_TRUE(scape->Init());
    EXPECT_EQ(FoundScape(), static_cast<Scape*>(scape));
    // The smallest int32, -2147483648.
    EXPECT_EQ(scape->GetServicePriority(), int32(0x80000000));
    EXPECT_EQ(scape->GetServiceTickPriority(), 0);
    EXPECT_TRUE(scape->Shutdown());
    EXPECT_EQ(FoundScape(), nullptr);
    EXPECT_TRUE(scape->Shutdown());
}

// The audio director makes it from the audio class table.
TEST(AudioScapeLifecycle, IsMadeFromTheAudioClassesAndAnswersItsOwnFacesOnly)
{
    // The row is found by class ID; the two checks after it must pass before the creator is
    // called.
    const auto entry = std::find_if(VQMAudioClassTable().begin(), VQMAudioClassTable().end(),
                                    [](const VQMClassTableEntry& row) { return row.classID == 0x29E2797F; });
    ASSERT_NE(entry, VQMAudioClassTable().end());
    ASSERT_NE(entry->creator, nullptr);
    cJXAutoRefCount<cIHBUnknown> made(entry->creator());
    cJXAutoRefCount<Scape> scape;
    ASSERT_TRUE(made->QueryInterface(Scape::kIID, scape.AsPPVoidParam()));
    // The last row is the class ID, which must not be taken for an interface ID.
    const struct
    {
        uint32 iid;
        bool answered;
    } cases[] = {{cIHBUnknown::kIID, true},
                 {Scape::kIID, true},
                 {cIHBSystemService::kIID, true},
                 {cIHBMessageTarget2::kIID, false},
                 {0x29E2797F, false}};
    for (const auto& c : cases)
    {
        cJXAutoRefCount<cIHBUnknown> face;
        EXPECT_EQ(scape->QueryInterface(c.iid, face.AsPPVoidParam()), c.answered) << std::hex << c.iid;
    }
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    // The downcast holds only because the table's creator for this ID makes a
    // cVQMAudioScapeManager.
    auto* manager = static_cast<cVQMAudioScapeManager*>(scape.operator->());
    EXPECT_TRUE(manager->DoMessage(message));
    EXPECT_FALSE(manager->DoMessage(nullptr));
    EXPECT_EQ(manager->GetServiceID(), Scape::kServiceID);
}

// Without a sound system the groups are counted but nothing is posted, and
// no group goes, since its sounds could not be stopped.
TEST(AudioScapeLifecycle, BeforeStartingItKeepsCountWithoutSoundsOrDeletingGroups)
{
    tAudioScapeBed<cPostingGameSndSys> bed;
    auto& scape = bed.scape;
    auto& sounds = bed.sounds;
    // Layer 0x10 does not exist yet; this insertion creates it, even before Init.
    ASSERT_TRUE(scape->InsertInstance(0x10, 1, cQ3DVector3{}, 0.0f));
    ASSERT_TRUE(scape->RemoveInstance(0x10, 1));
    cQ3DVector3 centre{1.0f, 1.0f, 1.0f};
    int32 count = 1;
    int32 instances = -1;
    // The group is still reported although it holds no instance; after Init, losing its last
    // instance would have deleted it.
    EXPECT_TRUE(scape->GetGroupPositions(0x10, &centre, count, instances));
    EXPECT_EQ(count, 1);
    EXPECT_EQ(instances, 0);
    EXPECT_TRUE(sounds->mPosted.empty());
    // Started, it stops what its layers play when it shuts down.
    ASSERT_TRUE(scape->Init());
    // Too far away to join the silent group left from before, so it starts a group of its own.
    // That makes one start here and one stop at shutdown.
    ASSERT_TRUE(scape->InsertInstance(0x10, 2, cQ3DVector3{100.0f, 0.0f, 0.0f}, 0.0f));
    EXPECT_EQ(sounds->PostedOf(nVQMSoundEvent::kStartSound).size(), 1u);
    EXPECT_TRUE(scape->Shutdown());
    EXPECT_EQ(sounds->PostedOf(nVQMSoundEvent::kStopSound).size(), 1u);
    EXPECT_EQ(scape->GetLayerCount(), 0);
}
} // namespace
