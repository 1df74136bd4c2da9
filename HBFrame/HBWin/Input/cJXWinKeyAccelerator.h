#pragma once
#include "HBFrame/HBWin/Input/cIHBWinKeyAccelerator.h"
#include "HBFrame/Halberd/cIHBMessageServer.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"

#include <map>

// The key accelerator table. Usable for binding and testing as soon as it
// is made; sending needs message server 1, taken by Init or, failing that,
// on the first key that hits.
class cJXWinKeyAccelerator
    : public cJXCountedObject<cJXWinKeyAccelerator, eJXLastRelease::kShutdownThenDelete,
                              cIHBWinKeyAccelerator>
{
public:
    static constexpr uint32 kCLSID = 0x42E967BE;

    cJXWinKeyAccelerator() = default;
    cJXWinKeyAccelerator(const cJXWinKeyAccelerator&) = delete;
    cJXWinKeyAccelerator& operator=(const cJXWinKeyAccelerator&) = delete;

    bool Init() override;
    bool Shutdown() override;
    bool RegisterAccelerator(uint32 key, uint32 commandID) override;
    bool RegisterAccelerator(uint32 key, const cHBMessage& message) override;
    bool UnregisterAccelerator(uint32 key) override;
    bool IsAcceleratorPresent(uint32 key, bool matchModifiers, bool matchKeyUp) override;
    bool TestForAccelerator(const cHBMessage& keyMessage, uint32& commandID) override;
    bool TestForAccelerator(const cHBMessage& keyMessage, cHBMessage& bound) override;
    bool TestForAccelerator(uint32 keyCode, uint32 modifiers, bool down, uint32& commandID) override;
    bool TestForAccelerator(uint32 keyCode, uint32 modifiers, bool down, cHBMessage& bound) override;
    uint32 GetKeysForAccelerator(uint32 commandID, uint32* keys, uint32& count) override;
    // False when nothing was sent: no binding, or no message server at all.
    bool ProcessAccelerator(const cHBMessage& keyMessage) override;

protected:
    virtual ~cJXWinKeyAccelerator();

private:
    bool mbInitialized = false;
    std::map<uint32, cHBMessage> mBindings;
    cJXAutoRefCount<cIHBMessageServer> mpMessageServer;
};
