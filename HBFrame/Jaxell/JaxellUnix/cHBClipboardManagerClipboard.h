#pragma once
#include "HBFrame/Halberd/cIHBMessageServer.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXCriticalSection.h"
#include "HBFrame/Jaxell/cIHBClipboard.h"
#include "HBFrame/Jaxell/cJXAutoRefCount.h"

#include <map>

// A clipboard with its own recursive lock, under which every operation runs.
// Changes are announced on message server 1 once a user enables them.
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
    using Contents = std::map<uint32, cJXAutoRefCount<cIHBClipboardData>>;

    // False when nothing changed; otherwise the data type to announce once
    // the lock is left.
    bool StoreData(cIHBClipboardData* data, bool clearFirst, uint32& changedType);
    void ClearQuietly(uint32 type);
    void RemoveData(Contents::iterator entry, uint32 announcedType);
    // Both leave the lock before the server is called.
    void SendState(uint32 state);
    void PostChange(uint32 type);
    cIHBMessageServer* MessageServer();
    cHBMessage Notification(uint32 detail) const;

    bool mbStarted = false;
    bool mbChangeNotificationEnabled = false;
    uint32 mRefCount = 0;
    uint32 mID = 0xFFFFFFFD;
    int32 mNotificationSuppression = 0;
    uint32 mChangeCount = 0;
    Contents mContents;
    cJXAutoRefCount<cIHBMessageServer> mMessageServer;
    mutable cJXCriticalSection mLock;
};
