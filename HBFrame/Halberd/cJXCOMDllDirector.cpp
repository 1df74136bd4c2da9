/*
 * Answers requests for classes by ID through a tree of directors: the children are asked in order,
 * then the director's own table. AddCls fills that table, AddDirector brings a child and its
 * subtree in, and InitializeCOM hands the registry, framework and library path down the tree until
 * ForgetCOM takes the first two away. OnStart, OnUnload and the framework hooks do no work here
 * and are left for derived classes to override.
 */
#include "HBFrame/Halberd/cJXCOMDllDirector.h"

#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Jaxell/Memory/JXHeap.h"
#include "HBFrame/Jaxell/Objects/JXRefCountRules.h"

#include <algorithm>
#include <iterator>

cJXCOMDllDirector::cJXCOMDllDirector()
{
    mClasses.max_load_factor(1.0f);
}

cJXCOMDllDirector::~cJXCOMDllDirector() = default;

bool cJXCOMDllDirector::QueryInterface(uint32 iid, void** out)
{
    // With two interface bases the cast must name one: a request for cIHBUnknown gets the
    // cIHBCOMDirector side each time, which keeps the pointer the same for identity checks.
    if (iid == cIHBUnknown::kIID || iid == cIHBCOMDirector::kIID)
        *out = static_cast<cIHBCOMDirector*>(this);
    else if (iid == cIHBFrameWorkHooks::kIID)
        *out = static_cast<cIHBFrameWorkHooks*>(this);
    else
        return false;
    AddRef();
    return true;
}

uint32 cJXCOMDllDirector::AddRef()
{
    return ++mRefCount;
}

uint32 cJXCOMDllDirector::Release()
{
    return RemoveRef();
}

bool cJXCOMDllDirector::InitializeCOM(cIHBCOM* registry, const cIHBString& libraryPath)
{
    // A null registry changes nothing. AddDirector meets this case when its director has no
    // registry yet; the child is then initialised by the later InitializeCOM of its parent.
    if (!registry)
        return false;
    mpCOM = registry;
    mpFrameWork = registry->FrameWork();
    mLibraryPath = libraryPath;
    for (cJXCOMDllDirector* child : mChildren)
        child->InitializeCOM(registry, libraryPath);
    return true;
}

void cJXCOMDllDirector::ForgetCOM(cIHBCOM* registry)
{
    // A different registry ends the walk here, so the children are not asked either.
    if (mpCOM != registry)
        return;
    mpCOM = nullptr;
    mpFrameWork = nullptr;
    for (cJXCOMDllDirector* child : mChildren)
        child->ForgetCOM(registry);
}

bool cJXCOMDllDirector::OnStart(cIHBCOM*)
{
    return true;
}

void cJXCOMDllDirector::EnumClassObjects(void (*callback)(uint32, uint32, void*), void* data)
{
    // A class can be reported more than once, since AddDirector lists a grandchild here while it
    // also stays under its own parent.
    for (cJXCOMDllDirector* child : mChildren)
        child->EnumClassObjects(callback, data);
    for (const auto& entry : mClasses)
        callback(entry.first, 0, data);
}

bool cJXCOMDllDirector::GetClassObject(uint32 classID, uint32 iid, void** out)
{
    // Children come first, so their class overrides an own entry with the same ID. A child that
    // knows the class but refuses the interface answers false, and the search goes on.
    for (cJXCOMDllDirector* child : mChildren)
    {
        if (child->GetClassObject(classID, iid, out))
            return true;
    }
    return CreateFromOwnTable(classID, iid, out);
}

bool cJXCOMDllDirector::CreateFromOwnTable(uint32 classID, uint32 iid, void** out) const
{
    const auto entry = mClasses.find(classID);
    if (entry == mClasses.end())
        return false;
    // AddCls stores exactly one non-null pointer per entry, so without a factory there is a
    // creator to call.
    if (entry->second.factory)
        return entry->second.factory(iid, out);
    cIHBUnknown* object = entry->second.creator();
    if (!object)
        return false;
    if (object->QueryInterface(iid, out))
        return true;
    // Nobody else knows the new object: one round trip of its count destroys it.
    object->AddRef();
    object->Release();
    return false;
}

bool cJXCOMDllDirector::CanUnloadNow()
{
    // Without children the answer is true; the director's own reference count plays no part.
    return std::all_of(mChildren.begin(), mChildren.end(),
                       [](cJXCOMDllDirector* child) { return child->CanUnloadNow(); });
}

void cJXCOMDllDirector::OnUnload() {}

uint32 cJXCOMDllDirector::RefCount()
{
    return mRefCount;
}

uint32 cJXCOMDllDirector::RemoveRef()
{
    return nJXRefCount::RemoveRef(mRefCount);
}

cIHBFrameWork* cJXCOMDllDirector::FrameWork()
{
    return mpFrameWork;
}

cIHBCOM* cJXCOMDllDirector::ZADID()
{
    return mpCOM;
}

bool cJXCOMDllDirector::GetLibraryPath(cIHBString& path)
{
    path.Copy(mLibraryPath);
    return true;
}

unsigned int cJXCOMDllDirector::GetHeapAllocatedSize()
{
    return JXGetHeapAllocatedSize();
}

bool cJXCOMDllDirector::PreFrameWorkInit()
{
    return true;
}

bool cJXCOMDllDirector::PreAppInit()
{
    return true;
}

bool cJXCOMDllDirector::PostAppInit()
{
    return true;
}

bool cJXCOMDllDirector::PreAppShutdown()
{
    return true;
}

bool cJXCOMDllDirector::PostAppShutdown()
{
    return true;
}

bool cJXCOMDllDirector::PostSystemServiceShutdown()
{
    return true;
}

bool cJXCOMDllDirector::AbortiveQuit()
{
    return true;
}

bool cJXCOMDllDirector::OnInstall()
{
    return true;
}

void cJXCOMDllDirector::AddDirector(cJXCOMDllDirector* child)
{
    if (!child)
        return;
    child->InitializeCOM(mpCOM, mLibraryPath);
    // A child with children g1 and g2 gives the order g1, g2, child, which RemoveDirector relies
    // on when it unwinds from the back.
    for (cJXCOMDllDirector* grandchild : child->mChildren)
        AddDirector(grandchild);
    mChildren.push_back(child);
}

void cJXCOMDllDirector::RemoveDirector(cJXCOMDllDirector* child)
{
    // The latest addition goes, and its grandchildren in the reverse order of
    // their joining, so that adding and removing nest.
    const auto latest = std::find(mChildren.rbegin(), mChildren.rend(), child);
    if (latest == mChildren.rend())
        return;
    // The base() of a reverse iterator points one past its element, hence the extra step: in [A,
    // B, A] the match for A is index 2, its base() is 3, and next brings that to 2.
    mChildren.erase(std::next(latest).base());
    // This undoes the add only if the child's own list is still what it was then.
    for (auto grandchild = child->mChildren.rbegin(); grandchild != child->mChildren.rend(); ++grandchild)
        RemoveDirector(*grandchild);
}

void cJXCOMDllDirector::AddCls(uint32 classID, Creator creator)
{
    if (creator)
        mClasses.try_emplace(classID, ClassEntry{creator, nullptr});
}

void cJXCOMDllDirector::AddCls(uint32 classID, Factory factory)
{
    if (factory)
        mClasses.try_emplace(classID, ClassEntry{nullptr, factory});
}
