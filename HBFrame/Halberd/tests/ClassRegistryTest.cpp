#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Halberd/cIHBCOMLibrary.h"
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cZADID.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Halberd/tests/TestFramework.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
constexpr uint32 kTestIID = 0x7E570001;
int gObjectsAlive = 0;

// An object that says which creator made it.
class cMadeBy : public cJXUnknown
{
public:
    explicit cMadeBy(const char* maker) : mMaker(maker) { ++gObjectsAlive; }
    ~cMadeBy() override { --gObjectsAlive; }
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != kTestIID)
            return cJXUnknown::QueryInterface(iid, out);
        *out = this;
        AddRef();
        return true;
    }
    const char* mMaker;
};

template <const char* kMaker> cIHBUnknown* Make()
{
    return new cMadeBy(kMaker);
}

constexpr char kFirst[] = "first";
constexpr char kSecond[] = "second";
constexpr char kGrandchild[] = "grandchild";
constexpr char kRefused[] = "refused";

bool FactoryOfNothing(uint32, void**)
{
    return false;
}

class cTestDirector : public cJXCOMDllDirector
{
public:
    uint32 GetDirectorID() const override { return 0x7E57D1; }
};

// Whoever made the class, or "" when nobody could.
std::string Maker(cIHBCOMDirector& director, uint32 classID, uint32 iid = kTestIID)
{
    void* out = nullptr;
    if (!director.GetClassObject(classID, iid, &out))
        return out ? "out touched" : "";
    auto* object = static_cast<cMadeBy*>(out);
    std::string maker = object->mMaker;
    object->Release();
    return maker;
}

TEST(Directors, AskChildrenInOrderAndKeepTheFirstRegistration)
{
    cTestDirector root, first, second, grandchild;
    grandchild.AddCls(3, &Make<kGrandchild>);
    first.AddDirector(&grandchild);
    first.AddCls(1, &Make<kFirst>);
    second.AddCls(1, &Make<kSecond>);
    second.AddCls(2, &Make<kSecond>);
    second.AddCls(2, &Make<kFirst>);
    second.AddCls(3, &Make<kSecond>);
    second.AddCls(4, &FactoryOfNothing);
    root.AddDirector(&first);
    root.AddDirector(&second);

    struct Case
    {
        uint32 classID;
        uint32 iid;
        const char* maker;
    };
    const Case cases[] = {
        {1, kTestIID, "first"},      // the first child reached wins
        {2, kTestIID, "second"},     // the first registration wins
        {3, kTestIID, "grandchild"}, // children ask their own children first
        {4, kTestIID, ""},           // a factory that refuses
        {5, kTestIID, ""},           // nobody knows it
        {1, 0x7E57BAD, ""},          // made, but without the interface
    };
    for (const Case& c : cases)
        EXPECT_EQ(Maker(root, c.classID, c.iid), c.maker) << c.classID;
    EXPECT_EQ(gObjectsAlive, 0);

    std::vector<uint32> enumerated;
    root.EnumClassObjects([](uint32 classID, uint32, void* data)
                          { static_cast<std::vector<uint32>*>(data)->push_back(classID); },
                          &enumerated);
    EXPECT_EQ(enumerated.size(), 7u); // the grandchild is listed under both its parents
    EXPECT_FALSE(root.InitializeCOM(nullptr, cJXString("/game/")));
}

size_t EnumeratedCount(cJXCOMDllDirector& director)
{
    size_t count = 0;
    director.EnumClassObjects([](uint32, uint32, void* data) { ++*static_cast<size_t*>(data); }, &count);
    return count;
}

TEST(Directors, RemovingADirectorUndoesItsLatestAddition)
{
    cTestDirector root, standIn, grandchild, lasting;
    grandchild.AddCls(3, &Make<kGrandchild>);
    standIn.AddDirector(&grandchild);
    standIn.AddCls(1, &Make<kFirst>);
    lasting.AddCls(1, &Make<kSecond>);
    lasting.AddCls(3, &Make<kSecond>);
    root.AddDirector(&standIn);
    root.AddDirector(&lasting);
    root.AddDirector(&standIn);
    ASSERT_EQ(Maker(root, 1), "first");

    root.RemoveDirector(&standIn);
    EXPECT_EQ(Maker(root, 1), "first") << "the earlier addition stays";
    root.RemoveDirector(&standIn);
    EXPECT_EQ(Maker(root, 1), "second");
    EXPECT_EQ(Maker(root, 3), "second") << "the grandchild it brought left with it";
    EXPECT_EQ(EnumeratedCount(root), 2u);

    root.RemoveDirector(&standIn);
    root.RemoveDirector(nullptr);
    EXPECT_EQ(EnumeratedCount(root), 2u) << "a director that is no child is ignored";
    EXPECT_EQ(Maker(standIn, 3), "grandchild") << "the director keeps its own children";
    EXPECT_EQ(gObjectsAlive, 0);
}

class RegistryTest : public ::testing::Test
{
protected:
    RegistryTest()
    {
        mRegistry = mFramework->GetCOMObject();
        mRegistry->RealInit();
    }
    ~RegistryTest() override { mRegistry->RealShutdown(); }

    TestFramework mFramework;
    cIHBCOM* mRegistry;
};

TEST_F(RegistryTest, CreatesThroughTheDirectorTreeAndAnswersTheFramework)
{
    static cTestDirector module;
    module.AddCls(0x7E570100, &Make<kFirst>);
    JXGetCOMDllDirector()->AddDirector(&module);
    EXPECT_EQ(ZADID(), mRegistry);
    EXPECT_EQ(module.ZADID(), mRegistry);

    void* out = nullptr;
    ASSERT_TRUE(mRegistry->GetClassObject(1000, cIHBFrameWork::kIID, &out));
    EXPECT_EQ(out, static_cast<cIHBFrameWork*>(&*mFramework));
    static_cast<cIHBFrameWork*>(out)->Release();

    ASSERT_TRUE(mRegistry->GetClassObject(0x7E570100, kTestIID, &out));
    static_cast<cMadeBy*>(out)->Release();
    out = nullptr;
    EXPECT_FALSE(mRegistry->GetClassObject(0x7E570101, kTestIID, &out));
    EXPECT_EQ(out, nullptr);

    // A registry that has shut down is no longer handed out.
    mRegistry->RealShutdown();
    EXPECT_EQ(ZADID(), nullptr);
    EXPECT_EQ(module.ZADID(), nullptr);
}

TEST_F(RegistryTest, ListsLibrariesByPathWithoutLoadingThem)
{
    EXPECT_FALSE(mRegistry->AddLibrary(cJXString("plugins/lib2.so")));
    EXPECT_TRUE(mRegistry->AddLibrary(cJXString("plugins/lib2.so")));
    EXPECT_FALSE(mRegistry->AddLibrary(cJXString("plugins/lib.so")));
    EXPECT_FALSE(mRegistry->AddLibrary(cJXString("plugins/lib")));

    uint32 count = 99;
    EXPECT_EQ(mRegistry->EnumerateLibraries(nullptr, count), 3u);
    cIHBCOMLibrary* libraries[2] = {};
    EXPECT_EQ(mRegistry->EnumerateLibraries(libraries, count = 2), 2u);
    const char* expected[] = {"plugins/lib", "plugins/lib.so"};
    for (int i = 0; i < 2; ++i)
    {
        cJXString path;
        libraries[i]->GetPath(path);
        EXPECT_STREQ(path.ToChar(), expected[i]);
        EXPECT_FALSE(libraries[i]->IsLoaded());
        libraries[i]->Release();
    }

    int visited = 0;
    mRegistry->EnumerateLibraries([](cIHBCOMLibrary*, void* data) { return ++*static_cast<int*>(data) < 2; },
                                  &visited);
    EXPECT_EQ(visited, 2);
}

// A registry whose clock moves only when it pauses, a quarter second a time.
class cManualClockRegistry : public cZADID
{
public:
    std::time_t mStart = 854841600 + 86400; // 3 February 1997, 00:00 UTC
    int mQuarters = 0;

    uint32 Seconds(uint32 guid) const { return guid & 0x1FFFFFFF; }
    uint32 Slot(uint32 guid) const { return guid >> 29; }

protected:
    std::time_t CurrentTime() override { return mStart + mQuarters / 4; }
    void PauseBeforeNextCheck() override { ++mQuarters; }
};

class GuidTest : public ::testing::Test
{
protected:
    GuidTest()
    {
        setenv("TZ", "UTC", 1);
        tzset();
    }
    cManualClockRegistry mRegistry;
};

TEST_F(GuidTest, CountsLocalSecondsFromTheSecondOfFebruary1997)
{
    EXPECT_EQ(mRegistry.GetGuidGenSeconds(), 86400u);
    mRegistry.mStart = 854841600 + 5 * 86400 + 3661;
    EXPECT_EQ(mRegistry.GetGuidGenSeconds(), 5u * 86400 + 3661);
}

TEST_F(GuidTest, IssuesEightIDsASecondAndWaitsForTheNextSecond)
{
    uint32 ids[9];
    ASSERT_TRUE(mRegistry.CreateGuids(ids, 9));
    for (uint32 i = 0; i < 9; ++i)
    {
        EXPECT_EQ(mRegistry.Seconds(ids[i]), 86400u + i / 8) << i;
        EXPECT_EQ(mRegistry.Slot(ids[i]), i % 8) << i;
    }
    EXPECT_EQ(mRegistry.mQuarters, 0);

    uint32 next = 0;
    ASSERT_TRUE(mRegistry.CreateGuid(&next));
    EXPECT_EQ(mRegistry.mQuarters, 8); // two seconds were spent
    EXPECT_EQ(mRegistry.Seconds(next), 86402u);
    ASSERT_TRUE(mRegistry.CreateGuid(&next));
    EXPECT_EQ(mRegistry.mQuarters, 12);
    EXPECT_EQ(mRegistry.Seconds(next), 86403u);

    EXPECT_TRUE(mRegistry.CreateGuids(ids, 0));
    EXPECT_FALSE(mRegistry.CreateGuid(nullptr));
}

TEST_F(GuidTest, NeverGoesBackWhenTheClockIsSetBack)
{
    uint32 first = 0, second = 0;
    ASSERT_TRUE(mRegistry.CreateGuid(&first));
    mRegistry.mStart -= 3600;
    ASSERT_TRUE(mRegistry.CreateGuid(&second));
    EXPECT_EQ(mRegistry.Seconds(second), mRegistry.Seconds(first) + 1);
    EXPECT_LE(mRegistry.mQuarters, 4); // no hour-long wait
}
} // namespace
