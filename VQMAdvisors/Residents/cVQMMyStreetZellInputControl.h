#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Commands/cVQMViewInputControl.h"

class cIVQMMyStreetZell;
class cIVQMOccupant;
class cVQMMyStreetZell;
class cVQMTrafficAutomaton;

// The street resident's tool: the cursor shows which car, bus, train or
// pedestrian under it may be followed, and a click gives it to the street
// resident to ride along with.
class cVQMMyStreetZellInputControl : public cVQMViewInputControl
{
public:
    static constexpr uint32 kToolID = 0xCC23D564;
    static constexpr uint32 kCursor = 0xEBF9C962;
    static constexpr uint32 kFollowCursor = 0xEBF9C971;
    static constexpr uint32 kPedestrianGroup = 0x4001;
    // Around the ground point under the cursor, in metres.
    static constexpr float kPedestrianReach = 3.0f;
    static constexpr float kPedestrianHeight = 7.0f;
    static constexpr uint32 kEscapeKey = 27;

    cVQMMyStreetZellInputControl();

    bool Init() override;
    // False when the tool cannot start; holds the resident otherwise.
    virtual bool Init(cVQMMyStreetZell* resident);
    bool Shutdown() override;
    bool ShouldStack() override { return false; }
    bool OnKeyDown(uint32 key, uint32 modifiers) override;
    bool OnMouseDownL(int32 x, int32 z, uint32 modifiers) override;
    bool OnMouseMove(int32 x, int32 z, uint32 modifiers) override;
    bool OnMouseExit() override { return true; }

    // Not counted; null when nothing under the cursor may be followed.
    cVQMTrafficAutomaton* GetHoveredAutomaton() const { return mHovered; }

protected:
    ~cVQMMyStreetZellInputControl() override;

private:
    // Null unless the occupant is a traffic automaton not being removed.
    static cJXAutoRefCount<cVQMTrafficAutomaton> AsTrafficAutomaton(cIVQMOccupant* occupant);
    static bool IsPickedDirectly(cVQMTrafficAutomaton& automaton);
    // The first pedestrian near the ground point under the cursor.
    void hover_pedestrian_near(int32 x, int32 z);

    cJXAutoRefCount<cIVQMMyStreetZell> mStreetZell;
    cJXAutoRefCount<cVQMTrafficAutomaton> mHovered;
};
