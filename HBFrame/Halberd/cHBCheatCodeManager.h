/*
 * Declares a system service that holds cheat texts, subscribers, switched-on IDs, an entry history
 * and an encoded password. These refer to a cheat by a plain 32-bit ID, without a check that it is
 * registered. Save data carries the history, the switched-on IDs and the password block; texts,
 * subscriptions and keywords are not in it and have to be set up again by the program.
 */
#pragma once
#include "HBFrame/HBWin/Window/cIHBMessageTarget.h"
#include "HBFrame/Halberd/cIHBCheatCodeManager.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <set>
#include <utility>
#include <vector>

class cIHBIStream;

// The cheat-code manager. Main thread only.
class cHBCheatCodeManager : public cJXSystemService, public cIHBCheatCodeManager
{
public:
    static constexpr uint32 kServiceID = 0x69D9E74B;
    static constexpr int32 kPriority = 1250000;

    // These numbers go into the save data, so changing one changes what existing saves mean.
    enum eHistoryAction : uint32
    {
        kEntered = 0,
        kSwitchedOn = 1,
        kSwitchedOff = 2,
    };

    struct CheatCodeStringAssociation
    {
        cJXString mText;
        uint32 mID;
        bool mbSaveState;
    };
    // Saved as 32-bit words in this order; a new field also changes kHistoryRecordSize and the
    // saved layout.
    struct CheatCodeHistoryRecord
    {
        uint32 mID;
        uint32 mJulianDay;
        uint32 mAction;
        // 0 in new records, and carried through saving and restoring as it is.
        uint32 mReserved;
    };
    // The second member is the cheat ID the target listens for, or 0 for whatever is sent.
    template <class Target>
    using CheatCodeNotificationAssociation = std::pair<cJXAutoRefCount<Target>, uint32>;

    cHBCheatCodeManager();
    ~cHBCheatCodeManager() override = default;

    // Counts by hand: its identity and count build on its base cJXSystemService.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool RegisterCheatCode(uint32 id, const cIHBString& text) override;
    bool UnregisterCheatCode(uint32 id) override;
    bool AddNotification(cIHBMessageTarget* target, uint32 id) override;
    bool RemoveNotification(cIHBMessageTarget* target, uint32 id) override;
    bool AddNotification2(cIHBMessageTarget2* target, uint32 id) override;
    bool RemoveNotification2(cIHBMessageTarget2* target, uint32 id) override;
    void EnableCheatCodeHistory(bool enable) override;
    void ClearCheatCodeHistory() override;
    bool GetCheatCodeSaveData(char* buffer, uint32& size) override;
    bool SetCheatCodeSaveData(const char* data, uint32 size) override;
    uint32 GetListOfAllCheatStrings(cIHBString** array, uint32& count) override;
    uint32 HasUserUsedCheat(uint32 id) override;
    bool GetCheatState(uint32 id) override;
    uint32 GetCheatsWithEnabledStates(uint32* ids, uint32& count) override;
    bool SetCheatState(uint32 id, bool on) override;
    bool SetStateShouldBeSaved(uint32 id, bool save) override;
    void ClearAllEnabledCheatStates() override;
    void SendCheatNotifications(const cIHBString& text, uint32 id) override;
    uint32 DoesCheatCodeMatch(const cIHBString& text, uint32& id) override;
    bool DoDefaultCheatCodeProcessing(const cIHBString& text, uint32& id) override;
    bool EnableCheatCodes(bool enable, const cIHBString& password) override;
    bool GetCheatCodesEnabled() override;
    bool GetCheatCodePassword(uint8* buffer, uint32& length) override;
    bool SetCheatCodePassword(uint8* block, uint32 length) override;
    bool SetEnableDisableStrings(const cIHBString& enable, const cIHBString& disable) override;

private:
    // Completed in the .cpp, where ReadSaveData and its caller use it.
    struct SaveData;

    void AddHistory(uint32 id, eHistoryAction action);
    bool PasswordMatches(const cIHBString& password) const;
    static bool ReadSaveData(cIHBIStream& in, uint32 size, SaveData& saved);
    template <class Target>
    static bool AddTo(std::vector<CheatCodeNotificationAssociation<Target>>& list, Target* target, uint32 id);
    template <class Target>
    static bool RemoveFrom(std::vector<CheatCodeNotificationAssociation<Target>>& list, Target* target,
                           uint32 id);

    bool mbHistory = true;
    // Kept in registration order, which decides the match when one text begins with another.
    std::vector<CheatCodeStringAssociation> mCheatTexts;
    std::vector<CheatCodeNotificationAssociation<cIHBMessageTarget>> mNotifications;
    std::vector<CheatCodeNotificationAssociation<cIHBMessageTarget2>> mNotifications2;
    // Holds the IDs that are on; an ID that is absent is off.
    std::set<uint32> mEnabledStates;
    std::vector<CheatCodeHistoryRecord> mHistory;
    // Empty when no password is set, and enabling then needs none.
    std::vector<uint8> mPasswordBlock;
    bool mbCheatCodesEnabled = true;
    // Must be lower case, like the typed text it is compared with.
    cJXString mEnableKeyword{"enable"};
    cJXString mDisableKeyword{"disable"};
};
