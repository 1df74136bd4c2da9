/*
 * Checks how occupant group templates answer questions from their place in a chain of parents and
 * from their own data. Group membership, depth, the ID list and the class ID are worked out by
 * walking up the parents, so SetParent has to keep that chain free of loops. Whether an occupant
 * is included depends instead on the template's own ID and on a random draw against its
 * percentage. Animations and key effects are plain lookups that report a miss with false.
 */
#include "VQMAutomata/Catalog/cVQMOccupantGroupTemplate.h"
#include "VQMAutomata/tests/Fixtures/ListedOccupant.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
TEST(OccupantGroupTemplate, AGroupIsAlsoEveryGroupAboveIt)
{
    cVQMOccupantGroupTemplate vehicle(0x4000);
    cVQMOccupantGroupTemplate train(0x4005, &vehicle);
    cVQMOccupantGroupTemplate car(0x4236, &train);

    // Depth is the number of parents above a group, so a root has 0.
    EXPECT_EQ(vehicle.GetGroupHierarchyDepth(), 0u);
    EXPECT_EQ(car.GetGroupHierarchyDepth(), 2u);
    EXPECT_TRUE(car.IsOccupantGroup(0x4236));
    EXPECT_TRUE(car.IsOccupantGroup(0x4000));
    EXPECT_FALSE(train.IsOccupantGroup(0x4236)) << "not the groups below";
    EXPECT_FALSE(car.IsOccupantIncluded(nullptr));
}

TEST(OccupantGroupTemplate, AnswersOnlyTheAnimationsItKnows)
{
    cVQMOccupantGroupTemplate group(1);
    group.mAnimOffsets["idle"] = 7;
    uint32 offset = 0;
    EXPECT_TRUE(group.GetAnimOffset(cJXString("idle"), offset));
    EXPECT_EQ(offset, 7u);
    EXPECT_FALSE(group.GetAnimOffset(cJXString("wave"), offset));
}
} // namespace

namespace
{
std::vector<uint32> VariantIDs(cJXVariant& variant)
{
    // The pointer is null when the variant holds no list of IDs, and an empty vector then stands
    // for no groups.
    const uint32* ids = variant.RefUint32();
    return ids ? std::vector<uint32>(ids, ids + variant.GetCount()) : std::vector<uint32>{};
}
} // namespace

TEST(OccupantGroupTemplate, AChainAnswersForItsNumberedGroupsAndTheNearestClass)
{
    cVQMOccupantGroupTemplate root(0x30);
    // A group of ID 0 still links the chain and counts towards the depth, which is why child has
    // depth 2, but it adds nothing to the ID list. The list runs from the group itself up to the
    // root.
    cVQMOccupantGroupTemplate unnumbered(0, &root);
    cVQMOccupantGroupTemplate child(0x10, &unnumbered);
    root.mClassID = 0x896E714A;

    EXPECT_EQ(VariantIDs(child.GetGroupIDVariant()), (std::vector<uint32>{0x10, 0x30}));
    EXPECT_EQ(child.GetGroupHierarchyDepth(), 2u);
    EXPECT_TRUE(child.IsOccupantGroup(0x30));
    EXPECT_EQ(child.GetClassID(), 0x896E714Au) << "inherited from the root";
    // A class ID of 0 sends the search on to the parent, so setting one halfway up hides the
    // root's.
    unnumbered.mClassID = 0x896E75AF;
    EXPECT_EQ(child.GetClassID(), 0x896E75AFu) << "the nearest class wins";

    cVQMOccupantGroupTemplate nothing(0);
    EXPECT_EQ(nothing.GetClassID(), 0u);
    EXPECT_EQ(nothing.GetGroupIDVariant().GetCount(), 0u) << "no numbered group, no IDs";
}

TEST(OccupantGroupTemplate, AParentThatWouldCloseALoopIsRefused)
{
    // A loop would leave a walk up the parents without an end. A refused call changes nothing, so
    // a still has no parent after the three attempts.
    cVQMOccupantGroupTemplate a(1), b(2), c(3);
    EXPECT_FALSE(a.SetParent(&a)) << "itself";

    ASSERT_TRUE(b.SetParent(&a));
    EXPECT_FALSE(a.SetParent(&b)) << "two naming each other";

    ASSERT_TRUE(c.SetParent(&b));
    EXPECT_FALSE(a.SetParent(&c)) << "a longer loop";
    EXPECT_EQ(a.GetParent(), nullptr);
    EXPECT_EQ(c.GetGroupHierarchyDepth(), 2u);

    EXPECT_TRUE(a.SetParent(nullptr));
    cVQMOccupantGroupTemplate d(4);
    EXPECT_TRUE(a.SetParent(&d)) << "a new root above the chain";
    // The new parent was given to a, and c, two levels below, sees it at the end of its own list.
    EXPECT_EQ(VariantIDs(c.GetGroupIDVariant()), (std::vector<uint32>{3, 2, 1, 4}));
}

TEST(OccupantGroupTemplate, IncludesOnlyOccupantsListingItsOwnID)
{
    cVQMOccupantGroupTemplate parent(0x20);
    cVQMOccupantGroupTemplate child(0x21, &parent);
    cVQMOccupantGroupTemplate special(0);

    cListedOccupant listsParent{0x20};
    cListedOccupant listsChild{0x21};
    cListedOccupant listsZero{0};
    // IsOccupantGroup would accept the parent's ID here, but inclusion compares with the
    // template's own ID alone.
    EXPECT_FALSE(child.IsOccupantIncluded(&listsParent)) << "the parent's ID is not the child's";
    EXPECT_TRUE(child.IsOccupantIncluded(&listsChild));
    EXPECT_FALSE(parent.IsOccupantIncluded(&listsChild)) << "nor the child's the parent's";
    EXPECT_FALSE(special.IsOccupantIncluded(&listsZero)) << "a group of ID 0 includes nothing";
}

TEST(OccupantGroupTemplate, APercentageIncludesAboutThatShareOfListedOccupants)
{
    cVQMOccupantGroupTemplate group(0x40);
    // A fixed seed makes the draws, and so the counts, the same in every run.
    group.SeedInclusionDraws(0x5EED);
    cListedOccupant listed{0x40};

    // The percentage is a fraction: 0.25 of 4000 draws should include about 1000, and the limits
    // allow 100 either way, over three standard deviations of about 27. At 1 no draw may fail, so
    // the count must be exactly 4000. Values above 1 act as 1 and negative ones as 0.
    const struct
    {
        float mPercentage;
        int mLeast, mMost;
    } cases[] = {{0.25f, 900, 1100}, {1.0f, 4000, 4000}, {2.0f, 4000, 4000}, {-1.0f, 0, 0}};
    for (const auto& c : cases)
    {
        group.mPercentage = c.mPercentage;
        int included = 0;
        // The draw is made anew on each call, so the same occupant can be included once and left
        // out the next time.
        for (int i = 0; i < 4000; ++i)
            included += group.IsOccupantIncluded(&listed) ? 1 : 0;
        EXPECT_GE(included, c.mLeast) << c.mPercentage;
        EXPECT_LE(included, c.mMost) << c.mPercentage;
    }
}

TEST(OccupantGroupTemplate, KeyEffectsAreFoundByTheCommandsLowByte)
{
    cVQMOccupantGroupTemplate group(1);
    group.mKeyEffects[3].mEffectName.FromChar("horn");
    group.mKeyEffects[3].mFlags = tKeyEffect::kFlagHasEffect;

    tKeyEffect effect;
    // 0x103 has the low byte 3, so it finds the effect stored under 3.
    ASSERT_TRUE(group.GetKeyEffect(cIVQMAutomaton::ePlayerDriveCommand(0x103), effect));
    EXPECT_STREQ(effect.mEffectName.ToChar(), "horn");
    EXPECT_EQ(effect.mFlags, tKeyEffect::kFlagHasEffect);

    // A command without an effect must leave the caller's structure as it was, so the name set
    // here has to survive the failed call.
    effect.mBoneName.FromChar("kept");
    EXPECT_FALSE(group.GetKeyEffect(cIVQMAutomaton::ePlayerDriveCommand(4), effect));
    EXPECT_STREQ(effect.mBoneName.ToChar(), "kept");
}
