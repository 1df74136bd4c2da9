#pragma once
#include "HBFrame/Jaxell/JaxellUnix/cJXCriticalSection.h"
#include "HBFrame/Jaxell/cIHBClipboardManager.h"
#include "HBFrame/Jaxell/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/cJXSystemService.h"

#include <map>

// The service behind copy and paste: clipboards inside the process, by ID.
// The manager calls into clipboards while holding its own lock, so the lock
// order is manager, then clipboard.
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
    using ClipboardMap = std::map<uint32, cJXAutoRefCount<cIHBClipboard>>;

    // Runs act on the clipboard id names, under the lock. Every clipboard
    // (the answer is then false), the first that answers true, or the one
    // clipboard (false when it is not held).
    template <class tAct> bool ForClipboards(uint32 id, tAct&& act);
    void RemoveEntry(ClipboardMap::iterator entry);
    void RemoveAllClipboards();

    bool mbStarted = false;
    ClipboardMap mClipboards;
    cJXCriticalSection mLock;
};
