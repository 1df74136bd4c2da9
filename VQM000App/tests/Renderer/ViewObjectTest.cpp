/*
 * Checks how view objects built on cVQMViewObject3D count their references and answer interface
 * queries. One derived class answers to its own interface and reports its destruction through a
 * counter, while the other leaves everything but Update to the base.
 */
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/Renderer/cVQMViewObject3D.h"

#include <gtest/gtest.h>

namespace
{
// A view object that is found by interface, as the terrain's view is.
class FindableViewObject : public cVQMViewObject3D
{
public:
    // Keeps a reference to the test's counter, which must therefore outlive the object.
    explicit FindableViewObject(int& destroyed) : mDestroyed(destroyed) {}
    ~FindableViewObject() override { ++mDestroyed; }

    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIVQMViewObject3D::kIID)
            return cVQMViewObject3D::QueryInterface(iid, out);
        *out = static_cast<cIVQMViewObject3D*>(this);
        // The caller receives a counted pointer and has to release it.
        AddRef();
        return true;
    }
    bool Update(VQMDrawContext*) override { return true; }

private:
    int& mDestroyed;
};

// One that relies on the base alone.
class PlainViewObject : public cVQMViewObject3D
{
public:
    bool Update(VQMDrawContext*) override { return true; }
};
} // namespace

TEST(ViewObject3D, BaseAnswersOnlyTheUnknownInterface)
{
    PlainViewObject object;
    object.AddRef();
    void* out = nullptr;
    EXPECT_FALSE(object.QueryInterface(cIVQMViewObject3D::kIID, &out));
    EXPECT_EQ(out, nullptr);
    ASSERT_TRUE(object.QueryInterface(cIHBUnknown::kIID, &out));
    // The cast goes by way of cJXUnknown to name the exact cIHBUnknown part that the base hands
    // out.
    EXPECT_EQ(out, static_cast<cIHBUnknown*>(static_cast<cJXUnknown*>(&object)));
    // One from AddRef and one from the query that succeeded; the failed query adds none.
    EXPECT_EQ(object.RefCount(), 2u);

    float hit[3] = {7, 7, 7};
    EXPECT_FALSE(object.Pick({0, 10, 0}, {0, -1, 0}, nullptr, hit));
    EXPECT_EQ(hit[0], 7) << "a miss writes nothing";
}

TEST(ViewObject3D, DerivedObjectIsFoundByInterfaceAndKeepsTheBaseAnswers)
{
    int destroyed = 0;
    auto* object = new FindableViewObject(destroyed);
    object->AddRef();
    cIVQMViewObject3D* found = nullptr;
    ASSERT_TRUE(object->QueryInterface(cIVQMViewObject3D::kIID, reinterpret_cast<void**>(&found)));
    EXPECT_EQ(found, static_cast<cIVQMViewObject3D*>(object));
    void* unknown = nullptr;
    EXPECT_TRUE(object->QueryInterface(cIHBUnknown::kIID, &unknown));
    // One from AddRef and one from each query, so three releases are needed below.
    EXPECT_EQ(object->RefCount(), 3u);

    EXPECT_EQ(found->Release(), 2u);
    EXPECT_EQ(object->Release(), 1u);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(found->Release(), 0u) << "the release at a count of 1 destroys";
    EXPECT_EQ(destroyed, 1);
}

TEST(ViewObject3D, RemoveRefNeverDestroysAndStopsAtZero)
{
    int destroyed = 0;
    FindableViewObject object(destroyed);
    object.AddRef();
    EXPECT_EQ(object.RemoveRef(), 0u);
    EXPECT_EQ(object.RemoveRef(), 0u);
    EXPECT_EQ(object.RefCount(), 0u);
    // Read while the object is still in scope, since its destructor will raise the counter at the
    // end of the test.
    EXPECT_EQ(destroyed, 0);
}
