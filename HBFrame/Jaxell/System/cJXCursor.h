#pragma once
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXUnknown.h"
#include "HBFrame/Jaxell/System/cIHBCursor.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <vector>

class cIHBGraphicSystem;

// A cursor loaded from a 32 x 32 icon or cursor file. The image becomes a
// named platform cursor when the platform can make one; otherwise the
// graphics system draws it as its software cursor. A system cursor handle
// shows one of the platform's standard cursors instead.
class cJXCursor : public cIHBCursor, public cJXUnknown
{
public:
    static constexpr uint32 kClassID = 0x286A98A8;

    cJXCursor();
    explicit cJXCursor(const cIHBString& path);
    explicit cJXCursor(const cJXString& path);
    ~cJXCursor() override = default;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return cJXUnknown::AddRef(); }
    uint32 Release() override { return cJXUnknown::Release(); }

    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool SetCursor(bool apply) override;
    bool ShowCursor(bool show) override;
    bool GetCursorHotSpot(int& x, int& y) override;
    bool SetCursorHotSpot(int x, int y) override;
    bool LoadCursorA(const cIHBString& path) override;
    bool SetCursorHandle(void* handle) override;
    bool SetCursorBuffer(cIHBBuffer* buffer) override;
    bool SystemHasCursorSupport() override { return mbPlatformCursor; }
    cIHBBuffer* GetCursorBuffer() override { return mpBuffer; }
    bool IsLoaded() override { return mpBuffer || mHandle != 0; }

    // The platform name the last load gave the cursor, "<n>-VQM".
    const cJXString& PlatformName() const { return mName; }

protected:
    uintptr_t mHandle = 0;

private:
    bool LoadFromBytes(const std::vector<uint8>& bytes);
    bool MakeImageBuffer(cJXAutoRefCount<cIHBBuffer>& buffer, uint32& transparent);
    void AddPlatformCursor(uint32 transparent);
    void Unload();

    bool mbPlatformCursor = false;
    cIHBGraphicSystem* mpGraphicSystem = nullptr;
    cJXString mName;
    cJXAutoRefCount<cIHBBuffer> mpBuffer;
    int16 mHotX = 0;
    int16 mHotY = 0;
};
