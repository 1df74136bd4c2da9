/*
 * Checks the full model instance and the light base class through counts, bounds and draw state.
 * FakeResModel stands in for a model and records references and bounds requests, so a test can see
 * what an instance holds and when it asks. The full instance takes its draw class from its first
 * material when the model is set, which is why material data has to be filled in before that call.
 * Instances live on the heap and end with their last Release, which also lets go of the model and
 * the owner.
 */
#include "Q3DLib/cQ3DModelInstance.h"
#include "Q3DLib/cQ3DModelInstanceBasic.h"
#include "Q3DLib/tests/CountingUnknown.h"

#include <gtest/gtest.h>

#include <numbers>

namespace
{
// A model with one material and fixed bounds, counting what it is asked.
class FakeResModel : public cIQ3DResModel
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return ++mRefCount; }
    // Only counts and never deletes: the tests keep the model on the stack and read its count
    // after the instance is gone.
    uint32 Release() override { return --mRefCount; }
    ~FakeResModel() override = default;

    const cQ3DAnimInfo* GetAnimInfo() override { return nullptr; }
    bool GetModelInstance(uint32, cIQ3DModelInstance**) override { return false; }
    bool GetModelInstance(uint32, cIQ3DModelInstanceAnimated**) override { return false; }
    bool GetMeshAndMaterial(uint32, cIQ3DMeshAndMaterial**) override { return false; }
    void GetModelBounds(cQ3DBoundingBox& box) override
    {
        // Tells a cached answer from a repeated request, which the returned box alone could not
        // show.
        ++mBoundsAsked;
        box = mBounds;
    }
    bool GetModelFrame(uint32, cQ3DModelData* data) override
    {
        data->mMeshes.resize(1);
        // The instance gets a copy of the material, so what it changes for drawing does not reach
        // the model.
        data->mMaterials.assign(1, mMaterial);
        return true;
    }

    uint32 mRefCount = 0;
    int mBoundsAsked = 0;
    cQ3DBoundingBox mBounds{{-1, 0, -2}, {3, 4, 5}};
    cQ3DMaterial mMaterial;
};

// Made the way a model hands out a frame: counted, filled, then given the model.
cQ3DModelInstance* MakeInstance(FakeResModel& model)
{
    auto* instance = new cQ3DModelInstance;
    instance->AddRef();
    // Must come before SetModelResource, which looks at the first material; with no materials yet,
    // the properties would stay as they were.
    model.GetModelFrame(0, &instance->GetModelData());
    instance->SetModelResource(&model);
    return instance;
}

void ExpectBoxNear(const cQ3DBoundingBox& actual, const cQ3DBoundingBox& expected)
{
    for (int i = 0; i < 3; ++i)
    {
        // A turn through sine and cosine leaves small float errors, so exact comparison would fail
        // on correct boxes.
        EXPECT_NEAR(actual.minimum[i], expected.minimum[i], 1e-4f) << "minimum " << i;
        EXPECT_NEAR(actual.maximum[i], expected.maximum[i], 1e-4f) << "maximum " << i;
    }
}

// The light base completed as an occupant would.
class BoxInstance : public cQ3DModelInstanceBasic
{
public:
    explicit BoxInstance(int& destroyed) : mDestroyed(destroyed) {}
    void GetWorldBounds(cQ3DBoundingBox& out) override { out = {{0, 0, 0}, {1, 2, 3}}; }
    // The value is both stored in out and returned, the same double answer the full instance
    // gives.
    uint32 GetSortValue(uint32& out) const override { return out = 7; }
    cIQ3DResModel* GetResModel() const override { return nullptr; }

protected:
    // Protected, so a test cannot delete the object directly and has to go through Release; the
    // counter then shows when destruction happened.
    ~BoxInstance() override { ++mDestroyed; }

private:
    // Refers to a variable of the test, which must outlive the instance because the destructor
    // writes to it.
    int& mDestroyed;
};
} // namespace

TEST(ModelInstance, StartsOrdinaryAtTheIdentityWithTheEmptyBox)
{
    auto* instance = new cQ3DModelInstance;
    instance->AddRef();
    EXPECT_EQ(instance->GetProperties(), 2);
    cQ3DTransform transform;
    // Turned away from the identity first, so GetTransform passes only if it really overwrites
    // what it is given.
    transform.Rotate({0, 1, 0}, 1);
    instance->GetTransform(transform);
    EXPECT_EQ(transform, cQ3DTransform());
    cQ3DBoundingBox box;
    instance->GetBounds(box);
    EXPECT_EQ(box, cQ3DBoundingBox::Empty());
    instance->GetWorldBounds(box);
    EXPECT_EQ(box, cQ3DBoundingBox::Empty()) << "no model is nowhere, not a unit box at the origin";
    EXPECT_FALSE(instance->RecalculateBounds());
    EXPECT_EQ(instance->GetDrawAttributes(), VQMDrawAttributes());
    EXPECT_EQ(instance->GetDrawAttributes().mColor, (cQ3DVector3{1, 1, 1}));
    // A value the call would not produce, to show that out is written even when the answer is 0.
    uint32 sort = 99;
    EXPECT_EQ(instance->GetSortValue(sort), 0u);
    EXPECT_EQ(sort, 0u);
    EXPECT_EQ(instance->GetResModel(), nullptr);
    EXPECT_EQ(instance->Release(), 0u);
}

TEST(ModelInstance, FirstMaterialSetsTheDrawClassAndItsOwnCopyOnly)
{
    constexpr uint16 kFlags =
        cQ3DMaterial::kDepthWrites | cQ3DMaterial::kColorWrites | cQ3DMaterial::kDepthTest;
    // Source 8 with destination 1 is treated as brightening with or without kBlend: depth writes
    // go off, the attribute flags become 0x0E and stage 0 gets mode 0. The 4 and 5 pair with
    // kBlend changes the properties but leaves material and attribute flags alone.
    struct
    {
        const char* name;
        uint8 blendSrc, blendDst;
        uint16 flags;
        int properties;
        uint8 attributeFlags;
        uint16 expectedFlags;
        uint8 stage0Mode;
    } const cases[] = {
        {"brightening", 8, 1, kFlags, 0x45, 0x0E, kFlags & ~cQ3DMaterial::kDepthWrites, 0},
        {"brightening without the blend flag", 8, 1, kFlags | cQ3DMaterial::kBlend, 0x45, 0x0E,
         (kFlags | cQ3DMaterial::kBlend) & ~cQ3DMaterial::kDepthWrites, 0},
        {"blending", 4, 5, kFlags | cQ3DMaterial::kBlend, 0x45, 0, kFlags | cQ3DMaterial::kBlend, 1},
        {"opaque", 8, 0, kFlags, 0x43, 0, kFlags, 1},
    };
    for (const auto& c : cases)
    {
        FakeResModel model;
        model.mMaterial.mBlendSrc = c.blendSrc;
        model.mMaterial.mBlendDst = c.blendDst;
        model.mMaterial.mRenderFlags = c.flags;
        auto* instance = new cQ3DModelInstance;
        instance->AddRef();
        // Of 0x43 only the low bits may change: 3 becomes 5 for the brightening and blending
        // cases, giving 0x45, and the 0x40 bit survives. The opaque case keeps 0x43.
        instance->SetProperties(0x43);
        model.GetModelFrame(0, &instance->GetModelData());
        instance->SetModelResource(&model);

        EXPECT_EQ(instance->GetProperties(), c.properties) << c.name;
        EXPECT_EQ(instance->GetDrawAttributes().mFlags, c.attributeFlags) << c.name;
        EXPECT_EQ(instance->Material(0).mRenderFlags, c.expectedFlags) << c.name;
        EXPECT_EQ(instance->Material(0).mStages[0].mEnvMode, c.stage0Mode) << c.name;
        // The instance edits its own copy; changing the model's would alter other instances made
        // from it later.
        EXPECT_EQ(model.mMaterial.mRenderFlags, c.flags) << c.name << ": the model's material is unchanged";
        EXPECT_EQ(model.mMaterial.mStages[0].mEnvMode, 1) << c.name;
        EXPECT_EQ(model.mRefCount, 1u) << c.name;
        instance->Release();
        EXPECT_EQ(model.mRefCount, 0u) << c.name << ": destruction releases the model";
    }
}

TEST(ModelInstance, WithoutMaterialsTheModelChangesNoProperties)
{
    FakeResModel model;
    auto* instance = new cQ3DModelInstance;
    instance->AddRef();
    instance->SetProperties(0x13);
    // GetModelFrame was not called, so there is no first material to read and 0x13 must survive.
    instance->SetModelResource(&model);
    EXPECT_EQ(instance->GetProperties(), 0x13);
    EXPECT_EQ(instance->GetResModel(), &model);
    instance->SetModelResource(&model);
    EXPECT_EQ(model.mRefCount, 1u) << "the held model is not counted twice";
    instance->Release();
}

TEST(ModelInstance, HoldsOneReferenceToItsOwner)
{
    // Declared before the instance and so still alive when the last Release calls back into it.
    FakeResModel model;
    CountingUnknown first, second;
    cQ3DModelInstance* instance = MakeInstance(model);
    instance->SetOwner(&first);
    instance->SetOwner(&first);
    EXPECT_EQ(first.mRefCount, 1u) << "re-setting the held owner changes no count";
    EXPECT_EQ(instance->GetOwner(), &first);
    // Changing the owner releases the old one and counts the new one, so first drops to 0 while
    // second rises to 1.
    instance->SetOwner(&second);
    EXPECT_EQ(first.mRefCount, 0u);
    EXPECT_EQ(second.mRefCount, 1u);
    instance->Release();
    EXPECT_EQ(second.mRefCount, 0u);
}

TEST(ModelInstance, AnswersBothInterfacesWithOneCount)
{
    FakeResModel model;
    cQ3DModelInstance* instance = MakeInstance(model);
    void* out = nullptr;
    ASSERT_TRUE(instance->QueryInterface(cIQ3DModelInstance::kIID, &out));
    EXPECT_EQ(out, static_cast<cIQ3DModelInstance*>(instance));
    ASSERT_TRUE(instance->QueryInterface(cIQ3DMeshAndMaterial::kIID, &out));
    EXPECT_EQ(out, static_cast<cIQ3DMeshAndMaterial*>(instance));
    ASSERT_TRUE(instance->QueryInterface(cIHBUnknown::kIID, &out));
    // Both interfaces derive from cIHBUnknown, so a direct cast would be ambiguous. The query
    // answers with the mesh and material side, and callers comparing identities rely on getting
    // that same pointer.
    EXPECT_EQ(out, static_cast<cIHBUnknown*>(static_cast<cIQ3DMeshAndMaterial*>(instance)));
    // Cleared so that a failed query which wrote a pointer would be noticed.
    out = nullptr;
    EXPECT_FALSE(instance->QueryInterface(cIQ3DResModel::kIID, &out));
    EXPECT_EQ(out, nullptr);

    cIQ3DModelInstance* asInstance = instance;
    // One reference from MakeInstance and three from the successful queries make four. Releasing
    // through either interface lowers the same count, so the calls give 3, 2, 1 and 0.
    EXPECT_EQ(asInstance->Release(), 3u);
    EXPECT_EQ(instance->Release(), 2u);
    EXPECT_EQ(asInstance->Release(), 1u);
    EXPECT_EQ(asInstance->Release(), 0u);
    EXPECT_EQ(model.mRefCount, 0u);
}

TEST(ModelInstance, BoundsComeFromTheModelOnceAndTurnWithTheTransform)
{
    FakeResModel model;
    model.mBounds = {{1, 2, 3}, {4, 5, 6}};
    cQ3DModelInstance* instance = MakeInstance(model);
    cQ3DTransform transform;
    transform.Rotate({0, 1, 0}, std::numbers::pi_v<float> / 2);
    transform.translation = {100, 0, 50};
    // The translation is assigned directly, so its bit in partMask has to be set by hand for the
    // transform to count it as present.
    transform.partMask |= cQ3DTransform::kTranslation;
    instance->SetTransform(transform);

    cQ3DBoundingBox box;
    instance->GetBounds(box);
    EXPECT_EQ(box, model.mBounds);
    // A quarter turn about y takes (x, y, z) to (z, y, -x).
    instance->GetWorldBounds(box);
    // The new x is the old z, 3 to 6, plus 100; y stays 2 to 5; the new z is the negated old x, -4
    // to -1, plus 50. Negating swaps the ends, so turning only the two corners without sorting
    // them would give an inverted box.
    ExpectBoxNear(box, {{103, 2, 46}, {106, 5, 49}});
    EXPECT_EQ(model.mBoundsAsked, 1) << "cached, and a new transform leaves the model space bounds valid";

    // The instance does not notice this change by itself; the cached box is replaced only once
    // RecalculateBounds asks the model again.
    model.mBounds = {{0, 0, 0}, {1, 1, 1}};
    EXPECT_TRUE(instance->RecalculateBounds());
    instance->GetBounds(box);
    EXPECT_EQ(box, model.mBounds);
    EXPECT_EQ(model.mBoundsAsked, 2);

    FakeResModel other;
    // Swapping the model must both release the old one and drop the cached box, or the next
    // GetBounds would return the first model's.
    instance->SetModelResource(&other);
    instance->GetBounds(box);
    EXPECT_EQ(box, other.mBounds) << "another model's bounds are asked for anew";
    EXPECT_EQ(model.mRefCount, 0u);
    instance->Release();
}

TEST(ModelInstance, SortsByTheFirstMaterialsBoundTexture)
{
    static const uint32 kTextureIDs[] = {0x1234};
    FakeResModel model;
    cQ3DModelInstance* instance = MakeInstance(model);
    uint32 sort = 99;
    EXPECT_EQ(instance->GetSortValue(sort), 0u) << "not bound";
    // The stage takes the new binding's only reference, so it goes when the instance and its
    // materials do. Its first texture ID then serves as the sort value.
    instance->Material(0).mStages[0].mpBinding = new cQ3DTextureBinding(kTextureIDs, 1, nullptr);
    EXPECT_EQ(instance->GetSortValue(sort), 0x1234u);
    EXPECT_EQ(sort, 0x1234u);
    instance->Release();
}

TEST(ModelInstanceBasic, KeepsTheSharedStateAndDrawsNothing)
{
    int destroyed = 0;
    CountingUnknown owner;
    auto* instance = new BoxInstance(destroyed);
    cIQ3DModelInstance* asInstance = instance;
    asInstance->AddRef();
    EXPECT_EQ(asInstance->GetProperties(), 2);
    EXPECT_EQ(asInstance->GetDrawAttributes(), VQMDrawAttributes());
    // Needs more than 16 bits: cut to a short, it would read back as 2.
    asInstance->SetProperties(0x10002);
    EXPECT_EQ(asInstance->GetProperties(), 0x10002) << "kept as a full int";

    cQ3DBoundingBox box;
    asInstance->GetBounds(box);
    EXPECT_EQ(box, (cQ3DBoundingBox{{0, 0, 0}, {1, 2, 3}})) << "the world bounds";
    cQ3DTransform transform;
    const uint8 counter = transform.changeCounter;
    asInstance->GetTransform(transform);
    // Resetting a transform that is already the identity must not count as a change, or code
    // watching the counter would redo work for nothing.
    EXPECT_EQ(transform.changeCounter, counter) << "already the identity";
    transform.Rotate({1, 0, 0}, 1);
    // The base ignores the transform it is given. The local one still holds the rotation, so the
    // next GetTransform has to reset it to the identity.
    asInstance->SetTransform(transform);
    asInstance->GetTransform(transform);
    EXPECT_EQ(transform, cQ3DTransform());
    cVQMPickContext* noContext = nullptr;
    EXPECT_FALSE(asInstance->Pick(noContext));
    EXPECT_EQ(asInstance->Draw(nullptr, false), cIQ3DModelInstance::kDrawDone);

    asInstance->SetOwner(&owner);
    asInstance->SetOwner(&owner);
    EXPECT_EQ(owner.mRefCount, 1u);
    void* out = nullptr;
    EXPECT_FALSE(asInstance->QueryInterface(cIQ3DMeshAndMaterial::kIID, &out));
    ASSERT_TRUE(asInstance->QueryInterface(cIQ3DModelInstance::kIID, &out));
    EXPECT_EQ(out, asInstance);
    // AddRef and the one successful query make two; the refused query added none.
    EXPECT_EQ(asInstance->Release(), 1u);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(asInstance->Release(), 0u);
    EXPECT_EQ(destroyed, 1);
    // Setting the same owner twice took one reference, so the single release on destruction brings
    // the count back to zero.
    EXPECT_EQ(owner.mRefCount, 0u);
}
