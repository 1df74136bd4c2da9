#pragma once
#include "HBFrame/Jaxell/JaxellUnix/cJXCriticalSection.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"
#include "HBFrame/Jaxell/System/cIHBClipboardManager.h"

#include <map>
#include <vector>

// The service behind copy and paste: clipboards inside the process, by ID.
// Under its lock the manager only takes references to its clipboards; it
// calls them after leaving it, as a clipboard may call the framework, which
// calls this manager under its own lock.
class cHBClipboardManager : public cJXSystemService, public cIHBClipboardManager
{
public:
    static constexpr uint32 kServiceID = 0x27EBFFFD;
    static constexpr int32 kPriority = 1250100;

    cHBClipboardManager();

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;
    bool Init() override;
    bool Shutdown() override;

    uint32 GetClipboardCount() override;
    cIHBClipboard* GetClipboard(uint32 id) override;
    uint32 GetClipboards(cIHBClipboard** clipboards, uint32& count) override;
    bool AddClipboard(cIHBClipboard* clipboard) override;
    bool RemoveClipboard(cIHBClipboard* clipboard) override;
    bool RemoveClipboard(uint32 id) override;
    bool IsClipboardDataTypeAvailable(uint32 type, uint32 id) override;
    uint32 GetAvailableClipboardDataTypes(uint32* types, uint32& count, uint32 id) override;
    uint32 GetClipboardWithDataTypeAvailable(uint32 type) override;
    bool GetClipboardData(uint32 type, uint32 iid, void** out, uint32 id) override;
    bool SetClipboardData(cIHBClipboardData* data, uint8 clearFirst, uint32 id) override;
    bool ClearClipboard(uint32 type, uint32 id) override;
    bool GetClipboardText(cIHBString& text, uint32 id) override;
    bool SetClipboardText(const cIHBString& text, uint8 clearFirst, uint32 id) override;
    bool GetClipboardText(void* buffer, uint32& length, uint32 format, uint32 id) override;
    bool SetClipboardText(void* buffer, uint32 length, uint32 format, uint8 clearFirst, uint32 id) override;

private:
    using ClipboardRef = cJXAutoRefCount<cIHBClipboard>;
    using ClipboardMap = std::map<uint32, ClipboardRef>;

    // The clipboards id names, in ascending ID order: every one for
    // kAllClipboards and kAnyClipboard, otherwise the one (or none).
    std::vector<ClipboardRef> Clipboards(uint32 id);
    // Runs act on the clipboards id names: on every clipboard (the answer is
    // then false), until the first answers true, or on the one clipboard
    // (false when it is not held).
    template <class tAct> bool ForClipboards(uint32 id, tAct&& act);
    // Forgets the clipboards that match, then shuts them down; false when
    // none matched.
    template <class tMatch> bool RemoveClipboards(tMatch&& match);

    bool mbStarted = false;
    ClipboardMap mClipboards;
    cJXCriticalSection mLock;
};
