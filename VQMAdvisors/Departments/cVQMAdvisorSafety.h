#pragma once
#include "VQMAdvisors/System/cVQMAdvisorBase.h"

class cIHBMessage2Standard;

// The advisor for fire, police, crime, strikes and disasters: it publishes
// the safety figures, records the city's average crime in the history, and
// turns strikes, jailbreaks, escapes, blocked emergency vehicles, pipe
// bursts and disasters into advisor events.
class cVQMAdvisorSafety : public cVQMAdvisorBase
{
public:
    static constexpr uint32 kCLSID = 0xEA19E825;
    static constexpr uint32 kFireDisaster = 0x621CDA33;
    static constexpr uint32 kRiotDisaster = 0xCA380B06;
    static constexpr uint32 kPipeBurstDisaster = 0x4A1332E8;
    // The history series of the city's average crime.
    static constexpr uint32 kCrimeHistory = 0xAA662693;

    bool Init(int32 tableIndex) override;
    bool Shutdown() override;
    bool DoMessage(cIHBMessage2* message) override;
    uint32 GetHBCLSID() const override;
    void update_variables() override;

    void update_occupant_variables();

private:
    void subscribe(bool on);
    // False for a message that is not its own.
    bool on_own_message(uint32 type, cIHBMessage2Standard* message);
    void on_disaster_begun(cIHBMessage2Standard* message);
    void on_fire_begun(cIHBUnknown* instance);
    void on_disaster_ended();
    void push(int32 event, cIVQMAdviceSubject* subject);

    bool mbSubscribed = false;
    bool mbFireStarted = false;
    bool mbRiotStarted = false;
    bool mbGenericDisaster = false;
};

cIHBUnknown* ZADID_CreatecVQMAdvisorSafety();
