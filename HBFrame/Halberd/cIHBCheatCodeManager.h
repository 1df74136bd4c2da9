#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBMessageTarget;
class cIHBMessageTarget2;
class cIHBString;

// The cheat codes: texts the player types, matched against registered ones,
// announced to subscribers, with on/off states, a history of use and a lock
// opened and closed by keywords and an optional password.
class cIHBCheatCodeManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xA1085722;
    // The type of the cheat-code-entered message.
    static constexpr uint32 kCheatCodeEnteredMessage = 0x230E27AC;
    // Pseudo cheats announcing the lock.
    static constexpr uint32 kCheatCodesEnabledID = 0x030E27B7;
    static constexpr uint32 kCheatCodesDisabledID = 0x69D9A743;
    static constexpr uint32 kMaxPasswordLength = 64;

    enum eMatch : uint32
    {
        kNoMatch = 0,
        kPrefixMatch = 1,
        kExactMatch = 2,
    };

    virtual bool RegisterCheatCode(uint32 id, const cIHBString& text) = 0;
    virtual bool UnregisterCheatCode(uint32 id) = 0;
    // Cheat ID 0 subscribes to every cheat.
    virtual bool AddNotification(cIHBMessageTarget* target, uint32 id) = 0;
    virtual bool RemoveNotification(cIHBMessageTarget* target, uint32 id) = 0;
    virtual bool AddNotification2(cIHBMessageTarget2* target, uint32 id) = 0;
    virtual bool RemoveNotification2(cIHBMessageTarget2* target, uint32 id) = 0;
    virtual void EnableCheatCodeHistory(bool enable) = 0;
    virtual void ClearCheatCodeHistory() = 0;
    virtual bool GetCheatCodeSaveData(char* buffer, uint32& size) = 0;
    virtual bool SetCheatCodeSaveData(const char* data, uint32 size) = 0;
    virtual uint32 GetListOfAllCheatStrings(cIHBString** array, uint32& count) = 0;
    virtual uint32 HasUserUsedCheat(uint32 id) = 0;
    virtual bool GetCheatState(uint32 id) = 0;
    virtual uint32 GetCheatsWithEnabledStates(uint32* ids, uint32& count) = 0;
    virtual bool SetCheatState(uint32 id, bool on) = 0;
    virtual bool SetStateShouldBeSaved(uint32 id, bool save) = 0;
    virtual void ClearAllEnabledCheatStates() = 0;
    virtual void SendCheatNotifications(const cIHBString& text, uint32 id) = 0;
    virtual uint32 DoesCheatCodeMatch(const cIHBString& text, uint32& id) = 0;
    virtual bool DoDefaultCheatCodeProcessing(const cIHBString& text, uint32& id) = 0;
    virtual bool EnableCheatCodes(bool enable, const cIHBString& password) = 0;
    virtual bool GetCheatCodesEnabled() = 0;
    virtual bool GetCheatCodePassword(uint8* buffer, uint32& length) = 0;
    virtual bool SetCheatCodePassword(uint8* block, uint32 length) = 0;
    virtual bool SetEnableDisableStrings(const cIHBString& enable, const cIHBString& disable) = 0;

    ~cIHBCheatCodeManager() override = default;
};
