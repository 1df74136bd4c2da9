#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXUnknown.h"
#include "VQMAdvisors/Advice/cIVQMAdvice.h"
#include "VQMAdvisors/Advice/cIVQMAdviceSubject.h"
#include "VQMAdvisors/Scripting/cADVString.h"
#include "VQMAdvisors/System/cIVQMAdvisor.h"

#include <list>
#include <map>
#include <utility>
#include <vector>

class cIHBMessage2Standard;
struct tSavedAdvisor;

// An advisor run by its entry of the scripts' "advisors": it owns the
// advices of its type and decides, day by day, which are current. Each day
// it tests a few of its advices in turn, so that all are tested about once
// a month, and ends those whose time is up or whose trigger no longer holds.
class cVQMAdvisor : public cJXUnknown, public cIVQMAdvisor, public cIHBSerializable, public cIHBMessageTarget2
{
public:
    static constexpr uint32 kCLSID = 0xEAC937B4;
    static constexpr uint16 kRecordVersion = 3;
    static constexpr uint32 kMsgAdvisorRead = 0x8A09FA68;
    static constexpr uint32 kMsgAdvicesCleared = 0x8A09FA67;
    static constexpr uint32 kMsgAdviceActivated = 0x8A09FA64;
    static constexpr uint32 kMsgAdviceDeactivated = 0x8A09FA65;
    static constexpr uint32 kMsgAdviceTextRefreshed = 0x8A09FA66;
    static constexpr uint32 kMsgAdviceCommand = 0x8A09FA6C;
    static constexpr int32 kNever = 0x7FFFFFFF;

    // What the advisor keeps of each of its advices.
    struct cAdviceInfo
    {
        cJXAutoRefCount<cIVQMAdvice> advice;
        // The first day the daily sweep may test it again.
        int32 nextCheckDay = 0;
        // The day an active advice ends.
        int32 expiryDay = 0;
        // The month counter of its last daily-sweep test.
        int32 lastEvaluatedMonth = 0;
    };

    cVQMAdvisor() = default;
    cVQMAdvisor(const cVQMAdvisor&) = delete;
    cVQMAdvisor& operator=(const cVQMAdvisor&) = delete;
    ~cVQMAdvisor() override = default;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init(int32 tableIndex) override;
    bool Shutdown() override;
    int32 GetID() const override;
    const cIHBString& GetName() const override;
    void SetName(const cIHBString& name) override;
    cIHBString& GetPersonalName() override;
    void SetPersonalName(const cIHBString& name) override;
    const tCurrentAdvices& GetCurrentAdvices() const override;
    tCurrentAdvices& GetCurrentAdvices() override;
    cIVQMAdvice* GetAdviceByGUID(int32 guid) const override;
    cIVQMAdvice* GetAdviceBySessionID(int32 sessionID) const override;
    bool Simulate(int32 interval) override;
    int32 GetHeadAnimCount(bool listA) override;
    bool SetHeadAnim(bool listA, int32 index) override;
    uint32 GetHeadAnimID(int32 element) override;
    bool PushEvent(int32 eventID, cIVQMAdviceSubject* subject) override;
    bool CommandWouldTrigger(uint32 commandID) override;
    bool RetireAdvice(cIVQMAdvice* advice) override;

    bool DoMessage(cIHBMessage2* message) override;
    bool Write(cIHBOStream& stream) const override;
    // Only version 3; a refused record leaves the advisor as it was.
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override;
    virtual void simulate_day();
    virtual void simulate_day_events();
    virtual void simulate_month();

    const std::vector<cAdviceInfo>& GetAdviceInfos() const { return mAdvices; }
    int32 GetMonthCounter() const { return mMonthCounter; }
    int32 GetCurrentDay() const { return mCurrentDay; }

protected:
    // The record read whole into saved, the advisor untouched; the advisor
    // takes it with AdoptSavedAdvisor.
    static bool ReadSavedAdvisor(cIHBIStream& stream, tSavedAdvisor& saved);
    void AdoptSavedAdvisor(tSavedAdvisor& saved);
    void on_advice_activation(int32 index);
    void on_advice_deactivation(int32 index);
    // Puts the advice into the current map and activates it.
    void activate(int32 index);
    int32 index_of(const cIVQMAdvice* advice) const;
    void send(uint32 type, cIHBUnknown* object, uint32 data, bool post);
    void load_heads();
    bool load_name(const cJXString& caption, cADVString& into, bool cutAtBar);
    // The GUIDs of the script's advices of this advisor's type, each with
    // its entry number and class.
    std::map<int32, std::pair<int32, uint32>> read_advice_entries();
    void reconcile_advices(std::map<int32, std::pair<int32, uint32>>& entries);
    void rebuild_event_map();
    void subscribe_debug(bool on);
    void force(uint32 data);
    void refresh_all();
    // The advice whose GUID, title or message GUID is the number.
    int32 find_for_command(uint32 data) const;
    bool can_force(int32 index) const;

    int32 mTableIndex = 0;
    cADVString mName;
    cADVString mPersonalName;
    int32 mMonthCounter = 0;
    int32 mCurrentDay = 0;
    int32 mID = 0;
    int32 mCursor = 0;
    int32 mAdviceType = 0;
    std::multimap<int32, int32> mEventMap;
    tCurrentAdvices mCurrentAdvices;
    std::vector<cAdviceInfo> mAdvices;
    std::vector<int32> mHeadsA;
    std::vector<int32> mHeadsB;
    bool mbHeadListA = true;
    int32 mSelectedHead = -1;
    std::list<std::pair<int32, cJXAutoRefCount<cIVQMAdviceSubject>>> mPendingEvents;
    bool mbSubscribed = false;
};

cIHBUnknown* ZADID_CreatecVQMAdvisor();
uint32 ZADID_cVQMAdvisorCLSID();
