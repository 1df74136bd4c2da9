#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIVQMCitySituationAdvice;
class cIVQMOccupant;

// The city's situations: driving missions.
class cIVQMCitySituationManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x6BB1437A;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // The city-situation indicator, hidden while the city is being destroyed.
    virtual bool GetCSIVisible() = 0;
    virtual void SetCSIVisible(bool visible) = 0;
    // Whether a situation can start with automata of the group.
    virtual bool IsSituationAvailable(uint32 group) = 0;
    // The automata the situations follow, and how many they may follow.
    virtual uint32 GetTrackedAutomataCount() = 0;
    virtual uint32 GetMaxCSI() = 0;
    virtual void ResetTutorials() = 0;
    // The running mission's advice and its current target occupant; null
    // when no mission runs. No reference is added.
    virtual cIVQMCitySituationAdvice* GetActiveSituation() = 0;
    virtual cIVQMOccupant* GetCurrentTarget() = 0;
};
