#pragma once
#include "VQMAdvisors/Residents/cIVQMMyStreetZell.h"
#include "VQMAdvisors/Residents/cVQMMyZell.h"

class cIVQMAutomaton;

// The street resident: a resident character without home or job that rides
// along with a car, bus, train or pedestrian the player picks, shows its
// portrait over it and tells its scripts about the place it passes through.
class cVQMMyStreetZell : public cVQMMyZell, public cIVQMMyStreetZell
{
public:
    static constexpr uint32 kCLSID = 0x0BF606A5;
    // Answers the object itself.
    static constexpr uint32 kIID = 0x0BF6069F;
    static constexpr uint32 kPortraitBitmap = 0x0BFA331E;
    // The automaton's events: it was removed, or it reached its route's end.
    static constexpr uint32 kEventRemoved = 2;
    static constexpr uint32 kEventRouteEnd = 3;
    static constexpr uint32 kEventRouteEndOther = 5;
    static constexpr uint32 kMsgAnimationTick = 0x86AD10EE;
    // A pedestrian standing idle.
    static constexpr uint32 kIdleBehavior = 7;
    // The travel type of an automaton of none of the known groups.
    static constexpr int32 kNoTravelType = 9;
    // How often the trip and the balloons are brought up to date while paused.
    static constexpr uint32 kPausedUpdateSeconds = 3;

    cVQMMyStreetZell();
    ~cVQMMyStreetZell() override;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init(int32 tableIndex) override;
    bool Shutdown() override;
    bool DoMessage(cIHBMessage2* message) override;
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override;
    void simulate_day() override;
    void simulate_day_events() override;
    void simulate_month() override;
    void ShowLocation() override;
    void HideLocation() override;
    int32 get_track_handle() override;

    // cIVQMMyStreetZell
    bool AttachAutomaton(cIVQMAutomaton* automaton) override;
    bool DetachAutomaton() override;
    bool CreateMyStreetZellTool() override;

    // Not counted; null while nothing is followed.
    cIVQMAutomaton* GetFollowedAutomaton() const { return mFollowedAutomaton; }
    int32 GetTravelType() const { return mTravelType; }

protected:
    // What the scripts learn of the place the followed automaton passes through.
    void update_trip_variables();
    // The life state and travel type the followed automaton's group gives,
    // its mode of travel written to the script table on top of the stack.
    void take_travel_mode(cIVQMAutomaton& automaton);
    void on_automaton_event(uint32 event);
    void on_animation_tick();

private:
    int32 mTravelType = kNoTravelType;
};

cIHBUnknown* ZADID_CreatecVQMMyStreetZell();
uint32 ZADID_cVQMMyStreetZellCLSID();
