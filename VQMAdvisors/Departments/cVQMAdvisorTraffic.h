#pragma once
#include "VQMAdvisors/System/cVQMAdvisorBase.h"

#include <set>

class cIVQMLot;

// The advisor for traffic, transit and ports: it publishes congestion,
// station use, network sizes and port counts from the traffic simulator's
// statistics and the port developers, and keeps count of the lots that
// show the car zot.
class cVQMAdvisorTraffic : public cVQMAdvisorBase
{
public:
    static constexpr uint32 kCLSID = 0x4A3AD3E1;
    // A lot's car zot was added (data 1) or removed (data 2).
    static constexpr uint32 kMsgZot = 0x4C04DE69;

    ~cVQMAdvisorTraffic() override;

    bool Init(int32 tableIndex) override;
    bool Shutdown() override;
    bool DoMessage(cIHBMessage2* message) override;
    uint32 GetHBCLSID() const override;
    void update_variables() override;

    void update_occupant_variables();

private:
    void subscribe(bool on);
    void on_zot(uint64 change, cIHBUnknown* object);

    // Not counted: only compared, never called.
    std::set<const void*> mZotLots;
    bool mbSubscribed = false;
};

cIHBUnknown* ZADID_CreatecVQMAdvisorTraffic();
