#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "VQMAutomata/Paths/cIVQMPathInfo.h"

class cIQ3DModelInstanceAnimated;
class cIVQMNetworkOccupant;
struct cQ3DVector3;

// A traffic automaton as code outside the automata library steers it: put
// on one path of a network piece and moved along it by hand (a construction
// crew's vehicles and workers). Answered by every traffic automaton.
class cIVQMPathFollower : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x6B5C2E91;
    using Points = cIVQMPathInfo::Points;

    // Puts the automaton on the keyed path of the piece; with keepPosition
    // it stays where it stands instead of jumping to the path's start.
    virtual void SetPath(cIVQMNetworkOccupant* piece, uint32 key, const Points* points,
                         bool keepPosition) = 0;
    // Advances `from` by the distance along the path (defaults: the own path
    // and segment) into `to` without moving anything; false when the end was
    // passed, with the distance beyond it in the leftover.
    virtual bool InterpolateAlongPath(float distance, const cQ3DVector3& from, cQ3DVector3& to,
                                      int32* index = nullptr, const Points* points = nullptr,
                                      float* leftover = nullptr) = 0;
    // Sideways from the path's centre line, in metres.
    virtual void SetPathOffset(float offset) = 0;
    // The first model, null before the models are loaded; no reference.
    virtual cIQ3DModelInstanceAnimated* GetModelInstance() = 0;

protected:
    ~cIVQMPathFollower() override = default;
};
