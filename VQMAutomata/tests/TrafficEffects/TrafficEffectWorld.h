#pragma once
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMAutomata/TrafficEffects/cVQMTrafficEffectManager.h"
#include "VQMAutomata/tests/Fixtures/AutomatonRecordFixture.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/NullVQMAutomataControllerManager.h"
#include "VQMLib/tests/Utility/FakeCity.h"

#include <cmath>
#include <string>
#include <vector>

// An automaton covering the cells a test gives it, standing where the test
// puts it; saved as the record automaton.
class cEffectOccupant : public cRecordAutomaton
{
public:
    void GetBoundingCityCells(VQMRect<int>& cells) override { cells = mCells; }
    void Place(float x, float z) { mPosition = {x, 0.0f, z}; }

    VQMRect<int> mCells;
};

// Notes the controllers added and removed; adding answers as the test says.
class cEffectControllerManager : public cUncounted<cNullVQMAutomataControllerManager>
{
public:
    bool AddControllersFromOccupantGroup(const cJXString& name, cIVQMOccupant* occupant,
                                         const float*) override
    {
        mAdded.emplace_back(name.Data());
        mpLastOccupant = occupant;
        return mbAddSucceeds;
    }
    bool RemoveControllers(cIVQMOccupant* occupant) override
    {
        mRemoved.push_back(occupant);
        return true;
    }

    bool mbAddSucceeds = true;
    std::vector<std::string> mAdded;
    std::vector<cIVQMOccupant*> mRemoved;
    cIVQMOccupant* mpLastOccupant = nullptr;
};

// Cells of 16 metres from the origin.
class cEffectCity : public cFakeCity
{
public:
    void PositionToCell(float x, float z, int& cellX, int& cellZ) const override
    {
        cellX = int(std::floor(x / 16.0f));
        cellZ = int(std::floor(z / 16.0f));
    }
};

// A city with a controller manager and a clock the test advances.
class cTrafficEffectWorld
{
public:
    cTrafficEffectWorld()
    {
        sEffectClockMs = 0;
        cJXTimer::SetTickSource(&EffectClock);
        mCity.mpAutomataControllerManager = &mControllers;
        WL::spCity = &mCity;
        mEffects.StartTimer();
    }
    ~cTrafficEffectWorld()
    {
        mEffects.Shutdown();
        WL::spCity = nullptr;
        cJXTimer::SetTickSource(nullptr);
    }

    // Moves the clock on and updates the effects.
    void AdvanceAndUpdate(uint32 ms)
    {
        sEffectClockMs += ms;
        mEffects.Update();
    }

    cEffectCity mCity;
    cEffectControllerManager mControllers;
    cVQMTrafficEffectManager mEffects;

private:
    // Starts well above 0: a stopwatch reads a start tick of 0 as stopped.
    static uint64 EffectClock() { return 1000 + sEffectClockMs; }
    static inline uint64 sEffectClockMs = 0;
};
