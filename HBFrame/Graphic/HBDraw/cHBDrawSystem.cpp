/*
 * Keeps two lists: engine factories, searched from the front when a context needs an engine, and
 * hardware caches of buffers, aged by a clock that counts ticks. Init puts the software factory in
 * place and joins the tick that moves the clock; Shutdown leaves the tick but keeps both lists as
 * they are. The cache list is used under its lock, the factory list without one.
 */
#include "HBFrame/Graphic/HBDraw/cHBDrawSystem.h"

#include "HBFrame/Graphic/HBDraw/JXBufferConversion.h"
#include "HBFrame/Graphic/HBDraw/cHBDrawContext.h"
#include "HBFrame/Graphic/HBDraw/cHBDrawContextAsBuffer.h"
#include "HBFrame/Graphic/HBDraw/cHBDrawContextRenderToBufferFactory.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/cIHBBufferHardwareCache.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Time/cJXAutoLock.h"

#include <algorithm>

cHBDrawSystem::cHBDrawSystem() : cJXAddedFaces(cIHBDrawSystem::kServiceID, kServicePriority) {}

// A factory added later is asked earlier. Duplicates are kept, and RemoveEngine takes out one
// entry per call.
void cHBDrawSystem::AddEngine(cIHBDrawContextEngineFactory* factory)
{
    if (factory)
        mEngineFactories.emplace(mEngineFactories.begin(), factory);
}

void cHBDrawSystem::RemoveEngine(cIHBDrawContextEngineFactory* factory)
{
    const auto found = std::find_if(mEngineFactories.begin(), mEngineFactories.end(),
                                    [factory](const auto& entry) { return entry == factory; });
    if (found != mEngineFactories.end())
        mEngineFactories.erase(found);
}

bool cHBDrawSystem::CreateEngine(cIHBUnknown* target, cIHBDrawContextEngine** engine)
{
    if (!engine)
        return false;
    for (const auto& factory : mEngineFactories)
        if (factory->CreateEngine(target, engine))
            return true;
    return false;
}

// The failure returns leave *buffer untouched. On success the reference added to *buffer belongs
// to the caller and keeps the wrapper alive once the local references go.
bool cHBDrawSystem::CreatePrivateBuffer(cIHBBuffer** buffer, int32 width, int32 height,
                                        cHBBufferColorType::eColorType type)
{
    if (!buffer || width <= 0 || height <= 0)
        return false;
    cIHBGraphicSystem* graphicSystem = JX::GS();
    cJXAutoRefCount<cIHBBuffer> pixels;
    if (!graphicSystem || !graphicSystem->CreateBuffer(cIHBBuffer::kIID, pixels.AsPPVoidParam()) || !pixels)
        return false;
    if (!pixels->Init(uint32(width), uint32(height), ColorTypeWithDepth(type)))
        return false;
    cJXAutoRefCount<cHBDrawContextAsBuffer> wrapper(new cHBDrawContextAsBuffer);
    cJXAutoRefCount<cHBDrawContext> context(new cHBDrawContext);
    context->SetTarget(pixels);
    wrapper->Init(context, pixels);
    *buffer = wrapper->AsIHBBuffer();
    (*buffer)->AddRef();
    return true;
}

void cHBDrawSystem::RegisterBufferCache(cIHBBufferHardwareCache* cache)
{
    cJXAutoLock lock(mBufferCacheLock);
    mBufferCaches.insert(mBufferCaches.begin(), cache);
}

void cHBDrawSystem::UnregisterBufferCache(cIHBBufferHardwareCache* cache)
{
    cJXAutoLock lock(mBufferCacheLock);
    const auto found = std::find(mBufferCaches.begin(), mBufferCaches.end(), cache);
    if (found != mBufferCaches.end())
        mBufferCaches.erase(found);
}

void cHBDrawSystem::FlushOldBufferCaches(uint32 age)
{
    cJXAutoLock lock(mBufferCacheLock);
    // By index: the lock is recursive, so a cache may unregister from within.
    for (size_t i = 0; i < mBufferCaches.size(); ++i)
    {
        cIHBBufferHardwareCache* cache = mBufferCaches[i];
        // Unsigned subtraction keeps the age right when the clock wraps: clock 2 and last access
        // 0xFFFFFFFE give 4. An age equal to the limit already counts as old.
        if (cache->IsAllocated() && mBufferCacheClock - cache->GetLastAccess() >= age)
            cache->ShutdownCache();
    }
}

// Unlike FlushOldBufferCaches, this looks at neither age nor IsAllocated. It takes no entry off
// the list itself.
void cHBDrawSystem::FlushBufferCaches()
{
    cJXAutoLock lock(mBufferCacheLock);
    for (size_t i = 0; i < mBufferCaches.size(); ++i)
        mBufferCaches[i]->ShutdownCache();
}

uint32 cHBDrawSystem::GetBufferCacheClock()
{
    return mBufferCacheClock;
}

// Can be called again: the two flags prevent a second software factory and a second tick entry. It
// returns true even when joining the tick fails, and a later call tries again.
bool cHBDrawSystem::Init()
{
    if (!mbSoftwareFactoryAdded)
    {
        mEngineFactories.emplace_back(new cHBDrawContextRenderToBufferFactory);
        mbSoftwareFactoryAdded = true;
    }
    cIHBFrameWork* framework = JXGetFramework();
    if (framework && !mbTicking)
        mbTicking = framework->AddToTick(this);
    return true;
}

bool cHBDrawSystem::Shutdown()
{
    cIHBFrameWork* framework = JXGetFramework();
    if (framework && mbTicking)
        framework->RemoveFromTick(this);
    // mbSoftwareFactoryAdded stays set, because the factory is still in the list if Init runs
    // again.
    mbTicking = false;
    return true;
}

bool cHBDrawSystem::OnTick(uint32)
{
    // Tested before the count moves, so flushes come at 0, 5, 10 and so on. At 10, a cache last
    // used at 5 is shut down, while one last used at 6 is only 4 old and stays until 15.
    if (mBufferCacheClock % kBufferCacheAge == 0)
        FlushOldBufferCaches(kBufferCacheAge);
    ++mBufferCacheClock;
    return true;
}

cIHBUnknown* ZADID_CreatecHBDrawSystem()
{
    return static_cast<cIHBDrawSystem*>(new cHBDrawSystem);
}
