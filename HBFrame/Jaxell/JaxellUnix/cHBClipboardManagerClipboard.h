#pragma once
#include "HBFrame/Halberd/cIHBMessageServer.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXCriticalSection.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/System/cIHBClipboard.h"

#include <map>
#include <optional>
#include <vector>

// A clipboard with its own recursive lock, under which every operation runs.
// Changes are announced on message server 1 once a user enables them.
// Nothing outside the clipboard and its data is called while the lock is
// held: the server is looked up and notified after the lock is left.
class cHBClipboardManagerClipboard : public cIHBClipboard
{
public:
    // The window message that announces a start, a shutdown or a change.
    static constexpr uint32 kNotificationType = 0x87EC0025;
    static constexpr uint32 kStarted = 1;
    static constexpr uint32 kShutDown = 0;

    cHBClipboardManagerClipboard() = default;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init() override;
    bool Shutdown() override;
    uint32 GetID() const override;
    void SetID(uint32 id) override;
    bool GetChangeNotificationEnabled() const override;
    void SetChangeNotificationEnabled(uint8 enabled) override;
    uint32 GetChangeCount() const override;
    bool IsClipboardDataTypeAvailable(uint32 type) override;
    uint32 GetAvailableClipboardDataTypes(uint32* types, uint32& count) override;
    cIHBClipboardData* GetClipboardData(uint32 type) override;
    bool GetClipboardData(uint32 type, uint32 iid, void** out) override;
    bool SetClipboardData(cIHBClipboardData* data, uint8 clearFirst) override;
    void Clear(uint32 type) override;
    bool GetClipboardText(cIHBString& text) override;
    bool SetClipboardText(const cIHBString& text, uint8 clearFirst) override;
    bool GetClipboardText(void* buffer, uint32& length, uint32 format) override;
    bool SetClipboardText(void* buffer, uint32 length, uint32 format, uint8 clearFirst) override;

protected:
    ~cHBClipboardManagerClipboard() override = default;

private:
    using DataRef = cJXAutoRefCount<cIHBClipboardData>;
    using Contents = std::map<uint32, DataRef>;

    // Under the lock. Replacing or clearing on the way counts as changes of
    // their own; false when nothing changed, otherwise changedType is the
    // one change the caller made. What leaves goes into removed.
    bool StoreData(DataRef data, uint32 type, bool clearFirst, std::vector<DataRef>& removed,
                   uint32& changedType);
    // Under the lock: moves the data of the type (of every type for
    // kAllDataTypes) into removed, each a change of its own; answers how
    // many went.
    uint32 TakeData(uint32 type, std::vector<DataRef>& removed);
    // Under the lock: the notification of a change of the type, or nothing
    // when such a change is not announced.
    std::optional<cHBMessage> ChangeNotification(uint32 type) const;
    cHBMessage Notification(uint32 detail) const;
    // Without the lock.
    void SendState(uint32 state);
    void PostChange(const cHBMessage& notification, size_t times);
    cIHBMessageServer* MessageServer();

    bool mbStarted = false;
    bool mbChangeNotificationEnabled = false;
    uint32 mRefCount = 0;
    uint32 mID = 0xFFFFFFFD;
    uint32 mChangeCount = 0;
    Contents mContents;
    // Asked for once; null when the framework had no message server 1.
    bool mbMessageServerLookedUp = false;
    cJXAutoRefCount<cIHBMessageServer> mMessageServer;
    mutable cJXCriticalSection mLock;
};
