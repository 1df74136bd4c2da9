#pragma once
#include "VQMAdvisors/System/cVQMAdvisor.h"

#include <initializer_list>
#include <span>

// The base of the department advisors, which publish city figures to their
// scripts: it recounts when the city's buildings or ordinances change,
// batching a burst of changes into one self-update message.
class cVQMAdvisorBase : public cVQMAdvisor
{
public:
    static constexpr uint32 kCLSID = 0xCA09F543;
    static constexpr uint32 kMsgOccupantInserted = 0x99EF1142;
    static constexpr uint32 kMsgOccupantRemoved = 0x99EF1143;
    static constexpr uint32 kMsgPostCityInit = 0x26D31EC1;
    static constexpr uint32 kMsgCityOpened = 0xEA8AE29A;
    static constexpr uint32 kMsgOrdinanceSwitched = 0xC2C09554;
    static constexpr uint32 kMsgSelfUpdate = 0xCA8F3DB6;
    static constexpr uint32 kUpdateReward = 1;
    static constexpr uint32 kUpdateOrdinances = 2;

    bool Init(int32 tableIndex) override;
    bool Shutdown() override;
    bool DoMessage(cIHBMessage2* message) override;
    uint32 GetHBCLSID() const override;
    void simulate_day() override;
    void simulate_month() override;
    // The department advisors publish their figures here.
    virtual void update_variables();

protected:
    void post_self_update(uint32 a, uint32 b);
    void on_occupant(void* occupant);
    void on_self_update(uint32 kind, uint32 guid);
    void run_triggers(bool (*select)(cIVQMAdvice* advice));
    void subscribe_base(bool on);
    // Follows the message types or stops, once per change of the flag.
    void follow(std::span<const uint32> types, bool on, bool& following);
    // Posts the self-update unless one is pending, then marks the bits.
    void mark_stale(uint32 bits);
    // The department advisors' batched recount: an occupant message about
    // an occupant of one of the types marks the bits stale; the self-update
    // answers the bits that were stale and clears them.
    uint32 take_stale_bits(cIHBMessage2* message, std::initializer_list<uint32> occupantTypes, uint32 bits);

    bool mbUpdateNeeded = true;
    bool mbBaseSubscribed = false;
    uint32 mUpdateBits = 0;
};

cIHBUnknown* ZADID_CreatecVQMAdvisorBase();
uint32 ZADID_cVQMAdvisorBaseCLSID();
