/*
 * Exercises the effects collection on its own: descriptions go in by name, and the checks read
 * back the slot each one took, the indices that point to it and the references held on it. Names
 * are matched without regard to case, and an index of -1 marks a reference that found nothing. The
 * last tests pour one collection into another, which either swaps the two or appends and
 * renumbers.
 */
#include "VQMEffects/tests/TestCollection.h"

#include <gtest/gtest.h>

using tComponent = cVQMEffectDescription::cDescriptionRec;
using tEvent = cVQMEffectDescription::cEventRec;

namespace
{
tComponent ComponentNamed(const char* name, int32 kind, int32 index = -1)
{
    tComponent component;
    component.mName = name;
    component.mType = kind;
    component.mIndex = index;
    return component;
}

cVQMEffectDescription EffectOf(uint32 priority, std::vector<tComponent> components = {})
{
    cVQMEffectDescription description;
    description.mPriority = priority;
    description.mComponents = std::move(components);
    return description;
}

// A component description of a kind, counting its references.
class cCountedDescription : public cIVQMComponentDescription
{
public:
    explicit cCountedDescription(tVQMComponentEffectType kind) : mKind(kind) {}
    tVQMComponentEffectType Type() const override { return mKind; }
    cIVQMComponentEffect* Instantiate() override { return nullptr; }
    bool Read(cIHBIStream&) override { return true; }
    bool Write(cIHBOStream&) override { return true; }
    uint32 AddRef() override { return ++mCount; }
    // Counts down without deleting, so the tests can keep these objects on the stack and read
    // mCount after the collection has gone. A Release at 0 would wrap the unsigned count.
    uint32 Release() override { return --mCount; }

    tVQMComponentEffectType mKind;
    uint32 mCount = 0;
};

// Returns a reference to one static object that the next call overwrites, so finish with one
// result before looking up another. A failed lookup does not stop the test, and the caller then
// reads whatever the object holds.
const cVQMEffectDescription& Looked(cTestCollection& collection, const char* name)
{
    static cVQMEffectDescription found;
    EXPECT_TRUE(collection.GetEffectDescription(name, &found)) << name;
    return found;
}
} // namespace

TEST(EffectsCollection, NamesDifferingInCaseShareOneEntry)
{
    cTestCollection collection;
    collection.AddParticleDescription("Fire", cVQMParticlesDescription());
    const cVQMParticlesDescription* first = collection.Particles().At(0);
    collection.AddParticleDescription("FIRE", cVQMParticlesDescription());
    EXPECT_EQ(collection.Particles().Size(), 1);
    EXPECT_EQ(static_cast<const cVQMParticlesDescription*>(collection.Particles().At(0)), first);
    EXPECT_TRUE(collection.GetParticleDescription("fIrE", nullptr));

    cVQMLightDescription flash;
    flash.mLength = 2.0f;
    collection.AddLightDescription("Flash", flash);
    flash.mLength = 3.0f;
    collection.AddLightDescription("FLASH", flash);
    cVQMLightDescription read;
    ASSERT_TRUE(collection.GetLightDescription("flash", &read));
    EXPECT_EQ(read.mLength, 3.0f);
    EXPECT_EQ(collection.Lights().Size(), 1);
    EXPECT_FALSE(collection.GetLightDescription("glow", &read));
}

TEST(EffectsCollection, OneEntryPerNameAndPriority)
{
    cTestCollection collection;
    collection.AddEffectDescription("smoke", EffectOf(1));
    collection.AddEffectDescription("Smoke", EffectOf(3));
    ASSERT_EQ(collection.Effects().EntriesOf("smoke").size(), 2u);
    // Slot 1 already has this name with priority 3, so this add overwrites it in place and leaves
    // priority 1 in slot 0 alone. Three adds therefore give two entries.
    cVQMEffectDescription later = EffectOf(3);
    later.mFlags = cVQMEffectDescription::kHardStop;
    later.mChainEffect = "Ash";
    collection.AddEffectDescription("SMOKE", later);
    const std::vector<int32>& entries = collection.Effects().EntriesOf("smoke");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(collection.Effects().Size(), 2);
    EXPECT_EQ(collection.Effects().At(entries[1]).mFlags, cVQMEffectDescription::kHardStop);
    EXPECT_STREQ(collection.Effects().At(entries[1]).mChainEffect.ToChar(), "ash");
    EXPECT_EQ(collection.Effects().At(entries[0]).mPriority, 1u);
}

TEST(EffectsCollection, ComponentsResolveByKindOnceTheirDescriptionsExist)
{
    // Declared before the collection so that it is destroyed after it, as the collection holds
    // references to it until then.
    cCountedDescription brush(kVQMComponentBrush);
    cTestCollection collection;
    collection.AddParticleDescription("spark", cVQMParticlesDescription());
    // A null name still takes a slot. This one gets 0, so Scorch gets 1, the index expected of the
    // brush component below.
    collection.AddComponentDescription(nullptr, &brush);
    collection.AddComponentDescription("Scorch", &brush);
    const auto effect = EffectOf(
        1, {ComponentNamed("SPARK", kVQMComponentParticles), ComponentNamed("crater", kVQMComponentDecal),
            ComponentNamed("nested", kVQMComponentVisualEffect), ComponentNamed("scorch", kVQMComponentBrush),
            ComponentNamed("scorch", kVQMComponentAttractor)});
    cVQMEffectDescription::cEventRec rumble;
    rumble.mFlags = tEvent::kShake;
    rumble.mName = "Rumble";
    auto withEvent = effect;
    withEvent.mEvents = {rumble};
    collection.AddEffectDescription("blast", withEvent);

    const cVQMEffectDescription& first = Looked(collection, "blast");
    EXPECT_EQ(first.mComponents[0].mIndex, 0);
    EXPECT_STREQ(first.mComponents[0].mName.ToChar(), "spark");
    EXPECT_EQ(first.mComponents[1].mIndex, -1);
    // No effect called nested was added, yet this kind gets 0 and not -1, so here a 0 does not
    // show that the name was found.
    EXPECT_EQ(first.mComponents[2].mIndex, 0);
    EXPECT_EQ(first.mComponents[3].mIndex, 1);
    EXPECT_EQ(first.mComponents[4].mIndex, -1);
    EXPECT_EQ(first.mEvents[0].mIndex, -1);

    collection.AddDecalDescription("crater", cVQMDecalDescription());
    collection.AddShakeDescription("rumble", cVQMShakeDescription());
    // The same name and priority replace the entry, so the size stays 1. The record passed in
    // still has -1 for crater and rumble; the stored one now has 0 for both, each being the first
    // of its kind.
    collection.AddEffectDescription("blast", withEvent);
    const cVQMEffectDescription& again = Looked(collection, "blast");
    EXPECT_EQ(again.mComponents[1].mIndex, 0);
    EXPECT_EQ(again.mEvents[0].mIndex, 0);
    EXPECT_EQ(collection.Effects().Size(), 1);

    cIVQMComponentDescription* got = nullptr;
    ASSERT_TRUE(collection.GetComponentDescription("SCORCH", kVQMComponentBrush, &got));
    EXPECT_EQ(got, &brush);
    // Two references come from the two adds of the brush, unnamed and as Scorch. The third was
    // taken by the lookup for the caller, who has to give it back with Release.
    EXPECT_EQ(brush.mCount, 3u);
    got->Release();
    EXPECT_FALSE(collection.GetComponentDescription("scorch", kVQMComponentSound, &got));
}

TEST(EffectsCollection, ComponentDescriptionsReplaceByName)
{
    cCountedDescription first(kVQMComponentSound), second(kVQMComponentSound);
    {
        cTestCollection collection;
        EXPECT_EQ(collection.AddComponentDescription("boom", &first), 0u);
        EXPECT_EQ(collection.AddComponentDescription(nullptr, &first), 1u);
        // Takes over slot 0. First loses one of its two references and keeps the one for the
        // unnamed slot 1, while second gains one.
        EXPECT_EQ(collection.AddComponentDescription("BOOM", &second), 0u);
        EXPECT_EQ(first.mCount, 1u);
        EXPECT_EQ(second.mCount, 1u);
    }
    EXPECT_EQ(first.mCount, 0u);
    EXPECT_EQ(second.mCount, 0u);
}

TEST(EffectsCollection, UpdateEffectPriority)
{
    cTestCollection collection;
    EXPECT_FALSE(collection.UpdateEffectPriority("missing", 2, nullptr));

    collection.AddEffectDescription("rain", EffectOf(1));
    EXPECT_TRUE(collection.UpdateEffectPriority("RAIN", 4, nullptr));
    EXPECT_EQ(Looked(collection, "rain").mPriority, 4u);

    // A new name becomes a further name of the same description.
    EXPECT_TRUE(collection.UpdateEffectPriority("rain", 2, "Drizzle"));
    // Both lists hold slot 0, so a priority changed through one name changes for the other.
    EXPECT_EQ(collection.Effects().EntriesOf("drizzle"), std::vector<int32>{0});
    EXPECT_EQ(collection.Effects().EntriesOf("rain"), std::vector<int32>{0});

    collection.AddEffectDescription("storm", EffectOf(3));
    // False does not mean that nothing happened. The priority of rain still moves from 2 to 3;
    // what fails is adding the name, as storm already has an entry of priority 3.
    EXPECT_FALSE(collection.UpdateEffectPriority("rain", 3, "storm"));
    EXPECT_EQ(Looked(collection, "rain").mPriority, 3u);
    EXPECT_EQ(collection.Effects().EntriesOf("storm").size(), 1u);
}

TEST(EffectsCollection, BeginCollectionKeepsOnlyTheDescriptions)
{
    cTestCollection collection;
    collection.AddEffectDescription("fog", EffectOf(1));
    collection.AddEffectBinding("fog", 1, 2);
    collection.AddMessageTrigger({0x99, cJXString("fog")});
    collection.SetCameraParams(cVQMCameraParams());
    collection.BeginCollection();
    EXPECT_TRUE(collection.Bindings().empty());
    EXPECT_TRUE(collection.MessageTriggers().empty());
    EXPECT_FALSE(collection.IsCameraParamsSet());
    EXPECT_TRUE(collection.GetEffectDescription("fog", nullptr));
}

TEST(EffectsCollection, MergeIntoAnEffectlessTargetSwaps)
{
    cTestCollection source, target;
    source.AddEffectDescription("glow", EffectOf(1));
    source.AddParticleDescription("mote", cVQMParticlesDescription());
    source.AddEffectBinding("glow", 5, 6);
    cVQMCameraParams camera;
    camera.mSize = 11.0f;
    source.SetCameraParams(camera);
    // A decal does not count as an effect, so the target still takes the swap path and this decal
    // ends up in the source.
    target.AddDecalDescription("mark", cVQMDecalDescription());

    source.AddToCollection(&target);
    EXPECT_TRUE(target.GetEffectDescription("glow", nullptr));
    EXPECT_TRUE(target.GetParticleDescription("mote", nullptr));
    EXPECT_FALSE(target.GetDecalDescription("mark", nullptr));
    ASSERT_EQ(target.Bindings().size(), 1u);
    EXPECT_EQ(target.CameraParams().mSize, 11.0f);
    // The camera values cross over but the mark that they were set does not, so the target has
    // size 11 and reports none set.
    EXPECT_FALSE(target.IsCameraParamsSet());
    EXPECT_TRUE(source.GetDecalDescription("mark", nullptr));
    EXPECT_FALSE(source.GetEffectDescription("glow", nullptr));
}

TEST(EffectsCollection, MergeRenumbersValidReferencesOnly)
{
    cTestCollection target, source;
    for (const char* name : {"a", "b", "c", "d", "e"})
        target.AddParticleDescription(name, cVQMParticlesDescription());
    target.AddDynamicParticleDescription("crate", cVQMDynamicParticleDescription());
    target.AddDynamicParticleDescription("barrel", cVQMDynamicParticleDescription());
    target.AddEffectDescription("smoke", EffectOf(2));
    target.AddEffectDescription("dust", EffectOf(1));

    source.AddParticleDescription("p", cVQMParticlesDescription());
    source.AddParticleDescription("q", cVQMParticlesDescription());
    source.AddDynamicParticleDescription("rock", cVQMDynamicParticleDescription());
    cVQMEffectDescription effect = EffectOf(2, {ComponentNamed("q", kVQMComponentParticles),
                                                ComponentNamed("rock", kVQMComponentDynamicParticles),
                                                ComponentNamed("gone", kVQMComponentDecal)});
    tEvent flash;
    flash.mFlags = tEvent::kFlash;
    flash.mName = "nowhere";
    effect.mEvents = {flash};
    source.AddEffectDescription("smoke", effect);
    source.AddMessageTrigger({0x42, cJXString("smoke")});

    source.AddToCollection(&target);
    EXPECT_EQ(target.Particles().Size(), 7);
    EXPECT_EQ(target.Effects().Size(), 3);
    EXPECT_FALSE(target.GetParticleDescription("q", nullptr));
    const std::vector<int32>& entries = target.Effects().EntriesOf("smoke");
    // The source's smoke takes over the name although both have priority 2. Slot 0 stays in the
    // list, which makes three effects, but the name no longer leads to it.
    ASSERT_EQ(entries, std::vector<int32>{2});
    const cVQMEffectDescription& merged = target.Effects().At(2);
    // The particle q was index 1 in the source and follows the target's five, so 1 + 5 = 6. For
    // rock the sum is 0 + 2 = 2, as each kind has its own offset.
    EXPECT_EQ(merged.mComponents[0].mIndex, 6);
    EXPECT_EQ(merged.mComponents[1].mIndex, 2);
    EXPECT_EQ(merged.mComponents[2].mIndex, -1);
    EXPECT_EQ(merged.mEvents[0].mIndex, -1);
    EXPECT_EQ(target.MessageTriggers().size(), 1u);
    // The source keeps its own.
    EXPECT_TRUE(source.GetParticleDescription("q", nullptr));
    // Shared, not copied.
    EXPECT_EQ(static_cast<const cVQMParticlesDescription*>(target.Particles().At(6)),
              static_cast<const cVQMParticlesDescription*>(source.Particles().At(1)));
}
