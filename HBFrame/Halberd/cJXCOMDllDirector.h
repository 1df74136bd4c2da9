#pragma once
#include "HBFrame/Halberd/cIHBCOMDirector.h"
#include "HBFrame/Halberd/cIHBFrameWorkHooks.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <unordered_map>
#include <vector>

// The base of every module's director: a table of creators by class ID and
// the child directors that are asked first. Directors are static objects,
// so their count never destroys them.
class cJXCOMDllDirector : public cIHBCOMDirector, public cIHBFrameWorkHooks
{
public:
    // Kind 1: builds a new object with no references.
    using Creator = cIHBUnknown* (*)();
    // Kind 2: answers the interface itself.
    using Factory = bool (*)(uint32 iid, void** out);

    cJXCOMDllDirector();
    cJXCOMDllDirector(const cJXCOMDllDirector&) = delete;
    cJXCOMDllDirector& operator=(const cJXCOMDllDirector&) = delete;
    virtual ~cJXCOMDllDirector();

    // Counts by hand: a release only counts down: the director lives as long as the library.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool InitializeCOM(cIHBCOM* registry, const cIHBString& libraryPath) override;
    // Drops the registry from this director and its children, so that nothing
    // reaches a registry that has shut down.
    void ForgetCOM(cIHBCOM* registry);
    bool OnStart(cIHBCOM* registry) override;
    void EnumClassObjects(void (*callback)(uint32 classID, uint32 version, void* data), void* data) override;
    bool GetClassObject(uint32 classID, uint32 iid, void** out) override;
    bool CanUnloadNow() override;
    void OnUnload() override;
    uint32 RefCount() override;
    uint32 RemoveRef() override;
    cIHBFrameWork* FrameWork() override;
    cIHBCOM* ZADID() override;
    bool GetLibraryPath(cIHBString& path) override;
    unsigned int GetHeapAllocatedSize() override;

    bool PreFrameWorkInit() override;
    bool PreAppInit() override;
    bool PostAppInit() override;
    bool PreAppShutdown() override;
    bool PostAppShutdown() override;
    bool PostSystemServiceShutdown() override;
    bool AbortiveQuit() override;
    bool OnInstall() override;

    // The child and, before it, each of its own children become children of
    // this director, initialised with this director's registry and path.
    void AddDirector(cJXCOMDllDirector* child);
    // Undoes the latest AddDirector of the child: it and the children it
    // brought leave this director, so that a director joined for a while
    // (a stand-in, or one that does not live as long as the process) leaves
    // the tree as it found it. A director that is not a child is ignored.
    void RemoveDirector(cJXCOMDllDirector* child);
    // The first registration of a class ID wins.
    void AddCls(uint32 classID, Creator creator);
    void AddCls(uint32 classID, Factory factory);

protected:
    cIHBCOM* mpCOM = nullptr;
    cIHBFrameWork* mpFrameWork = nullptr;

private:
    struct ClassEntry
    {
        Creator creator;
        Factory factory;
    };

    bool CreateFromOwnTable(uint32 classID, uint32 iid, void** out) const;

    uint32 mRefCount = 0;
    cJXString mLibraryPath;
    std::vector<cJXCOMDllDirector*> mChildren;
    std::unordered_map<uint32, ClassEntry> mClasses;
};
