#pragma once
#include "VQMAdvisors/System/cVQMAdvisorBase.h"

class cIHBMessage2Standard;

// The advisor for power, water, pollution, garbage and the utility deals
// with neighbour cities. Besides the figures it publishes, it keeps one
// neighbour-deal advice per deal: a report about a deal goes to the advice
// that already speaks of it, else to an idle advice of the deal's type,
// else to a new copy of a busy one.
class cVQMAdvisorUtility : public cVQMAdvisorBase
{
public:
    static constexpr uint32 kCLSID = 0xCA2C2A2F;
    static constexpr uint32 kMsgDealStatus = 0xEA418D8F;
    static constexpr uint32 kMsgPowerStrikeBegun = 0xCA358F85;
    static constexpr uint32 kMsgPowerStrikeEnded = 0xCA358F9C;

    ~cVQMAdvisorUtility() override;

    bool Init(int32 tableIndex) override;
    bool Shutdown() override;
    bool DoMessage(cIHBMessage2* message) override;
    uint32 GetHBCLSID() const override;
    void simulate_day_events() override;
    void update_variables() override;

    void update_occupant_variables();
    void update_neighbor_deal_variables();

private:
    void subscribe(bool on);
    void on_deal_status(cIHBMessage2Standard* message);
    // The deal event's report: true once an advice took it; a busy advice
    // of the deal's type becomes the template for a copy.
    bool offer_deal(int32 index, cIVQMAdviceSubject* subject, cJXAutoRefCount<cIVQMAdvice>& copyFrom);
    void offer_other(int32 index, cIVQMAdviceSubject* subject);
    void add_copy(cIVQMAdvice* from, cIVQMAdviceSubject* subject);

    bool mbSubscribed = false;
};

cIHBUnknown* ZADID_CreatecVQMAdvisorUtility();
