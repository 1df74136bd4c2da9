#pragma once
#include "HBFrame/HBWin/Window/cIHBMessageTarget.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXUnknown.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "HBFrame/Script/HBLua5/HBLua5Types.h"
#include "VQMAdvisors/System/cIVQMAdvisorSystem.h"
#include "VQMAdvisors/UI/cVQMAdvisorUIAdvisorWinProc.h"

#include <map>
#include <set>
#include <vector>

class cIKZStringDetokenizer;
class cIHBMessage2Standard;

// The city's advisor system: it runs the advisor scripts, steps every
// advisor once a game day (the monthly step first on day 28), routes script
// events, keeps the stack of advices that texts and scripts work for and
// follows advice links. It drives itself with a tick it posts to itself on
// message server 2. Main thread only.
class cVQMAdvisorSystem : public cIVQMAdvisorSystem,
                          public cIHBMessageTarget2,
                          public cIHBMessageTarget,
                          public cIHBSerializable,
                          public cJXUnknown
{
public:
    static constexpr uint16 kRecordVersion = 1;
    // The scripts' resource group.
    static constexpr uint32 kScriptGroup = 0x4A5E8EF6;
    static constexpr uint32 kMsgPostCityInit = 0x26D31EC1;
    static constexpr uint32 kMsgCityEstablished = 0x26D31EC4;
    static constexpr uint32 kMsgTick = 0xCA5501F2;
    static constexpr uint32 kMsgCheatEntered = 0x230E27AC;
    static constexpr uint32 kMsgAdvisorAdded = 0x8A09FA6A;
    static constexpr uint32 kMsgAdvisorRemoved = 0x8A09FA69;
    static constexpr uint32 kMsgAllAdvisorsRemoved = 0x8A09FA6B;
    // The advisors' debug commands.
    static constexpr uint32 kMsgShowGUIDs = 0xEA917750;
    static constexpr uint32 kMsgForce = 0x4A91DD6E;
    static constexpr uint32 kMsgPrint = 0x4A92ECEF;
    static constexpr uint32 kMsgRefresh = 0x8A917759;
    static constexpr uint32 kEventCityEstablished = 0xAA31A210;
    static constexpr uint32 kCheatLlama = 0xAAB7F42A;
    static constexpr uint32 kCheatAdvisors = 0xA919D25E;
    // While paused, the daily step repeats no sooner than this.
    static constexpr uint32 kPausedStepMilliseconds = 501;
    static constexpr int32 kDefaultPopupThreshold = 100;
    // The link number that runs its text as Lua for no advice.
    static constexpr int32 kScriptLinkAdvisor = 0x1D;

    // The one advisor system while it exists.
    static cVQMAdvisorSystem* spInstance;

    cVQMAdvisorSystem();
    cVQMAdvisorSystem(const cVQMAdvisorSystem&) = delete;
    cVQMAdvisorSystem& operator=(const cVQMAdvisorSystem&) = delete;
    ~cVQMAdvisorSystem() override;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init() override;
    bool Shutdown() override;
    bool AddAdvisor(cIVQMAdvisor* advisor) override;
    bool RemoveAdvisor(int32 advisorID) override;
    cIVQMAdvisor* GetAdvisor(int32 advisorID) override;
    const tAdvisors& GetAdvisors() override;
    cJXRandom* GetRandom() override;
    cIKZLua* GetScriptingContext() override;
    bool DoLink(const cIHBString& text) override;
    bool SetGlobalValue(const char* name, double value) override;
    bool SetGlobalValue(const char* name, cIHBString* value) override;
    bool SetLocalValue(const char* name, double value, cIVQMAdviceSubject* subject) override;
    void PushEvent(int32 eventID, cIVQMAdviceSubject* subject) override;
    bool SubscribeToEvent(int32 eventID, cIVQMAdvisor* advisor) override;
    bool UnsubscribeFromEvent(int32 eventID, cIVQMAdvisor* advisor) override;
    void PushContextAdvice(cIVQMAdvice* advice) override;
    cIVQMAdvice* PopContextAdvice() override;
    cIVQMAdvice* GetContextAdvice() override;
    int32 GetAdvicePopupPriorityThreshold() const override;
    int32 GetDataTag(int32 index) override;

    // The advisor panel, made once the city view is there; null before.
    cVQMAdvisorUIAdvisorWinProc* GetAdvisorWinProc() const { return mpAdvisorWinProc; }
    void startAdvisorWindow();
    void ShowAdvisorWindow();
    void HideAdvisorWindow();
    bool IsAdvisorWindowVisible();
    void RemoveWinProcs();

    bool Write(cIHBOStream& stream) const override;
    // Only version 1; a refused record leaves the advisors as they were.
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override;
    bool DoMessage(cIHBMessage2* message) override;
    bool DoMessage(cHBMessage& message) override;

    // Reloads the scripts: the advisor folders' files over the packaged
    // ones, then the game functions into "game".
    bool reload_data();
    bool load_advisors();
    bool update_advisors();
    void kill_advisors();
    bool register_api(bool globalFunctions);
    // The Lua stack's "gc" method of both data tags.
    static int gc_tag_method(lua_State* state);

    // The subscriptions of each event, for tests.
    const std::map<int32, std::set<cIVQMAdvisor*>>& GetEventSubscriptions() const { return mEvents; }
    int32 GetLastProcessedDay() const { return mLastProcessedDay; }

private:
    bool load_advisor(int32 index);
    void init_advice_popup_priority_thresholds();
    void tick_self();
    void on_tick();
    void on_post_city_init(cIHBMessage2Standard* message);
    void on_city_established();
    void on_cheat(cIHBMessage2Standard* message);
    void do_advisor_cheat(const cIHBString& text);
    void simulate_all_advisors(int32 interval);
    void publish_date(uint32 dayNumber);
    void post_message(uint32 type, cIHBUnknown* object, uint32 data);
    void run_link_chunk(const char* chunk);
    // Makes "game" when the scripts made none, and pushes it.
    void push_game_table();
    void subscribe(bool on);
    void register_cheats(bool on);

    cJXRandom mRandom;
    bool mbLoadedFromSave = false;
    bool mbInitialized = false;
    int32 mThresholdLow = kDefaultPopupThreshold;
    int32 mThresholdMedium = kDefaultPopupThreshold;
    int32 mThresholdHigh = kDefaultPopupThreshold;
    int32 mLastProcessedDay = 0;
    tAdvisors mAdvisors;
    cJXAutoRefCount<cIKZLua> mpLua;
    cJXAutoRefCount<cVQMAdvisorUIAdvisorWinProc> mpAdvisorWinProc;
    cJXAutoRefCount<cIKZStringDetokenizer> mpDetokenizer;
    std::map<int32, std::set<cIVQMAdvisor*>> mEvents;
    std::vector<cJXAutoRefCount<cIVQMAdvice>> mContextAdvices;
    std::vector<int32> mDataTags;
    cJXTimer mTimer;
};

cIHBUnknown* ZADID_CreatecVQMAdvisorSystem();
uint32 ZADID_cVQMAdvisorSystemCLSID();
