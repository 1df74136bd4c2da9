#include "HBFrame/Graphic/HBDraw/cHBDrawCOMDirector.h"
#include "HBFrame/Graphic/HBDraw/cHBDrawContextRenderToBufferFactory.h"
#include "HBFrame/Graphic/HBDraw/cHBDrawSystem.h"
#include "HBFrame/Graphic/HBDraw/cIHBBufferHardwareCache.h"
#include "HBFrame/Graphic/HBDraw/cIHBDrawContext.h"
#include "HBFrame/Graphic/HBDraw/cIHBDrawContextAsBuffer.h"
#include "HBFrame/Graphic/HBDraw/cIHBDrawContextEngine.h"
#include "HBFrame/Graphic/HBDraw/tests/DrawTestBuffer.h"
#include "HBFrame/Graphic/HBDraw/tests/TestGraphicSystem.h"
#include "HBFrame/Graphic/cIHBFontRenderer.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Objects/cJXCountedInterface.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
// A cache whose last access the test sets; it records the clock at which the
// draw system freed its textures.
class cAgedCache : public cJXCountedInterface<cIHBBufferHardwareCache>
{
public:
    explicit cAgedCache(cIHBDrawSystem* drawSystem) : mpDrawSystem(drawSystem) {}
    bool Init(cIHBBuffer*) override { return true; }
    void Shutdown() override {}
    bool InitCache(uint32) override { return true; }
    void ShutdownCache() override
    {
        mFreedAt.push_back(mpDrawSystem->GetBufferCacheClock());
        mbAllocated = false;
    }
    bool IsDirty() override { return false; }
    void Invalidate() override {}
    bool IsAllocated() override { return mbAllocated; }
    bool Refresh(uint32) override { return true; }
    uint32 GetLastAccess() override { return mLastAccess; }

    cIHBDrawSystem* mpDrawSystem;
    bool mbAllocated = true;
    uint32 mLastAccess = 0;
    std::vector<uint32> mFreedAt;
};

// Accepts only the targets it is given, making software engines for them.
class cChoosyFactory : public cJXCountedInterface<cIHBDrawContextEngineFactory>
{
public:
    explicit cChoosyFactory(std::vector<cIHBUnknown*> targets) : mTargets(std::move(targets)) {}
    bool CreateEngine(cIHBUnknown* target, cIHBDrawContextEngine** engine) override
    {
        if (std::find(mTargets.begin(), mTargets.end(), target) == mTargets.end())
            return false;
        ++mEnginesMade;
        return mSoftware->CreateEngine(target, engine);
    }

    std::vector<cIHBUnknown*> mTargets;
    cJXAutoRefCount<cHBDrawContextRenderToBufferFactory> mSoftware{new cHBDrawContextRenderToBufferFactory};
    int mEnginesMade = 0;
};

struct DrawSystemFixture : ::testing::Test
{
    void SetUp() override { ASSERT_TRUE(mFramework.Start(mDrawSystem)); }

    void TickUntil(uint32 clock)
    {
        while (mDrawSystem->GetBufferCacheClock() < clock)
            mDrawSystem->OnTick(0);
    }

    TestFramework mFramework;
    cJXAutoRefCount<cHBDrawSystem> mDrawSystem{new cHBDrawSystem};
};

using DrawSystem = DrawSystemFixture;

TEST_F(DrawSystem, FreesCachesUnusedForFiveTicksOnEveryFifthTick)
{
    cJXAutoRefCount<cAgedCache> recent(new cAgedCache(mDrawSystem));
    cJXAutoRefCount<cAgedCache> idle(new cAgedCache(mDrawSystem));
    cJXAutoRefCount<cAgedCache> empty(new cAgedCache(mDrawSystem));
    empty->mbAllocated = false;
    mDrawSystem->RegisterBufferCache(idle);
    mDrawSystem->RegisterBufferCache(empty);
    TickUntil(7);
    recent->mLastAccess = 7;
    mDrawSystem->RegisterBufferCache(recent);
    TickUntil(16);
    // At the tick of clock 10 the recent cache is only 3 ticks old.
    EXPECT_EQ(recent->mFreedAt, std::vector<uint32>{15});
    EXPECT_EQ(idle->mFreedAt, std::vector<uint32>{5});
    EXPECT_TRUE(empty->mFreedAt.empty());
}

TEST_F(DrawSystem, UnregisteredCachesAreLeftAloneAndFlushingFreesTheRest)
{
    cJXAutoRefCount<cAgedCache> kept(new cAgedCache(mDrawSystem));
    cJXAutoRefCount<cAgedCache> dropped(new cAgedCache(mDrawSystem));
    cJXAutoRefCount<cAgedCache> stranger(new cAgedCache(mDrawSystem));
    mDrawSystem->RegisterBufferCache(kept);
    mDrawSystem->RegisterBufferCache(dropped);
    mDrawSystem->UnregisterBufferCache(dropped);
    mDrawSystem->UnregisterBufferCache(stranger);
    mDrawSystem->FlushBufferCaches();
    EXPECT_EQ(kept->mFreedAt.size(), 1u);
    EXPECT_TRUE(dropped->mFreedAt.empty());
    EXPECT_TRUE(stranger->mFreedAt.empty());
    TickUntil(6);
    EXPECT_TRUE(dropped->mFreedAt.empty());
}

TEST_F(DrawSystem, FactoriesAddedLaterAreAskedFirstAndSoftwareLast)
{
    auto screen = MakeDrawBuffer(4, 4);
    auto other = MakeDrawBuffer(4, 4);
    cIHBBuffer* screenFace = screen;
    cIHBBuffer* otherFace = other;
    cJXAutoRefCount<cChoosyFactory> first(new cChoosyFactory({screenFace, otherFace}));
    cJXAutoRefCount<cChoosyFactory> later(new cChoosyFactory({screenFace}));
    mDrawSystem->AddEngine(first);
    mDrawSystem->AddEngine(later);

    cIHBDrawContextEngine* engine = nullptr;
    ASSERT_TRUE(mDrawSystem->CreateEngine(static_cast<cIHBBuffer*>(screen), &engine));
    engine->Release();
    EXPECT_EQ(later->mEnginesMade, 1);
    EXPECT_EQ(first->mEnginesMade, 0);
    ASSERT_TRUE(mDrawSystem->CreateEngine(static_cast<cIHBBuffer*>(other), &engine));
    engine->Release();
    EXPECT_EQ(first->mEnginesMade, 1);

    // Neither accepts it: the software factory behind them does.
    auto third = MakeDrawBuffer(4, 4);
    engine = nullptr;
    ASSERT_TRUE(mDrawSystem->CreateEngine(static_cast<cIHBBuffer*>(third), &engine));
    ASSERT_NE(engine, nullptr);
    engine->Release();
    EXPECT_EQ(first->mEnginesMade + later->mEnginesMade, 2);
    EXPECT_FALSE(mDrawSystem->CreateEngine(nullptr, &engine));
}

TEST_F(DrawSystem, MakesNoPrivateBufferWithoutAGraphicsSystem)
{
    cIHBBuffer* buffer = nullptr;
    EXPECT_FALSE(mDrawSystem->CreatePrivateBuffer(&buffer, 4, 4, cHBBufferColorType::kColorType8888));
    EXPECT_EQ(buffer, nullptr);
}

TEST(DrawSystemPrivateBuffer, DrawsThroughItsOwnContextInto32BitPixels)
{
    TestFramework framework;
    cJXAutoRefCount<cTestGraphicSystem> graphicSystem(new cTestGraphicSystem);
    ASSERT_TRUE(framework.Start(graphicSystem));
    cJXAutoRefCount<cHBDrawSystem> drawSystem(new cHBDrawSystem);
    ASSERT_TRUE(framework.Start(drawSystem));

    cIHBBuffer* made = nullptr;
    ASSERT_TRUE(drawSystem->CreatePrivateBuffer(&made, 6, 5, cHBBufferColorType::kColorType888));
    cJXAutoRefCount<cIHBBuffer> buffer(made);
    made->Release();
    EXPECT_EQ(buffer->GetBitsPerPixel(), 32u);
    EXPECT_EQ(buffer->GetColorType().type, cHBBufferColorType::kColorType888);
    EXPECT_EQ(buffer->Width(), 6u);

    // Drawing through the buffer face and through the context reaches the
    // same pixels.
    ASSERT_TRUE(buffer->Fill(0, nullptr));
    cJXAutoRefCount<cIHBDrawContextAsBuffer> wrapper;
    ASSERT_TRUE(buffer->QueryInterface(cIHBDrawContextAsBuffer::kIID, wrapper.AsPPVoidParam()));
    cIHBDrawContext* context = wrapper->LockContext();
    ASSERT_NE(context, nullptr);
    context->SetColor(0xFF336699);
    context->Fill({1, 1, 3, 2});
    wrapper->UnlockContext();
    EXPECT_EQ(buffer->GetPixel(1, 1) & 0xFFFFFF, 0x336699u);
    EXPECT_EQ(buffer->GetPixel(3, 1) & 0xFFFFFF, 0u);

    // Pixels that cannot be had: nothing is handed out.
    cIHBBuffer* none = nullptr;
    EXPECT_FALSE(drawSystem->CreatePrivateBuffer(&none, 0, 5, cHBBufferColorType::kColorType888));
    EXPECT_FALSE(drawSystem->CreatePrivateBuffer(&none, 1 << 20, 5, cHBBufferColorType::kColorType888));
    EXPECT_EQ(none, nullptr);
}

// Caches register and unregister on loader threads while the main thread
// ticks and flushes; each thread leaves its cache registered once.
TEST_F(DrawSystem, CachesComeAndGoOnOtherThreadsWhileTicking)
{
    std::vector<cJXAutoRefCount<cAgedCache>> caches;
    for (int t = 0; t < 3; ++t)
        caches.emplace_back(new cAgedCache(mDrawSystem));
    const uint32 clock = mDrawSystem->GetBufferCacheClock();
    std::vector<std::thread> threads;
    for (cAgedCache* cache : caches)
        threads.emplace_back(
            [this, cache]
            {
                for (int i = 0; i < 500; ++i)
                {
                    mDrawSystem->RegisterBufferCache(cache);
                    mDrawSystem->UnregisterBufferCache(cache);
                }
                mDrawSystem->RegisterBufferCache(cache);
            });
    for (int i = 0; i < 500; ++i)
    {
        mDrawSystem->OnTick(0);
        if (i % 50 == 0)
            mDrawSystem->FlushBufferCaches();
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(mDrawSystem->GetBufferCacheClock(), clock + 500);

    std::vector<size_t> freed;
    for (cAgedCache* cache : caches)
        freed.push_back(cache->mFreedAt.size());
    mDrawSystem->FlushBufferCaches();
    for (size_t i = 0; i < caches.size(); ++i)
        EXPECT_EQ(caches[i]->mFreedAt.size(), freed[i] + 1) << "cache " << i << " is registered once";
    for (cAgedCache* cache : caches)
        mDrawSystem->UnregisterBufferCache(cache);
    mDrawSystem->FlushBufferCaches();
    for (size_t i = 0; i < caches.size(); ++i)
        EXPECT_EQ(caches[i]->mFreedAt.size(), freed[i] + 1) << "cache " << i << " is gone";
}
} // namespace

namespace
{
// A real framework whose class registry reaches the drawing library's classes.
struct DrawDirectorFixture : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(Registry()->RealInit());
        static const bool sAdded = (JXGetCOMDllDirector()->AddDirector(GetHBDrawCOMDllDirector()), true);
        (void)sAdded;
    }
    void TearDown() override
    {
        cJXAutoRefCount<cIHBSystemService> drawSystem;
        if (mFramework->GetSystemService(cIHBDrawSystem::kServiceID, cIHBSystemService::kIID,
                                         drawSystem.AsPPVoidParam()))
            mFramework->RemoveSystemService(drawSystem);
        Registry()->RealShutdown();
    }
    cIHBCOM* Registry() { return mFramework->GetCOMObject(); }

    TestFramework mFramework;
};

using DrawDirector = DrawDirectorFixture;

TEST_F(DrawDirector, MakesTheDrawingClassesAndStartsTheDrawSystem)
{
    const struct
    {
        uint32 classID;
        uint32 iid;
    } classes[] = {
        {0x0AE6320E, cIHBDrawContext::kIID},         {0xAB2EA3AA, cIHBDrawSystem::kIID},
        {0xAB300B20, cIHBDrawContextAsBuffer::kIID}, {0xC470D325, cIHBBuffer::kIID},
        {0x8B3255F9, cIHBFontRenderer::kIID},
    };
    for (const auto& c : classes)
    {
        cJXAutoRefCount<cIHBUnknown> object;
        EXPECT_TRUE(Registry()->GetClassObject(c.classID, c.iid, object.AsPPVoidParam()))
            << std::hex << c.classID;
    }
    EXPECT_EQ(GetHBDrawCOMDllDirector()->GetDirectorID(), 0x0B2EA939u);
    ASSERT_TRUE(GetHBDrawCOMDllDirector()->OnStart(Registry()));
    cJXAutoRefCount<cIHBDrawSystem> drawSystem;
    EXPECT_TRUE(mFramework->GetSystemService(cIHBDrawSystem::kServiceID, cIHBDrawSystem::kIID,
                                             drawSystem.AsPPVoidParam()));
}
} // namespace
