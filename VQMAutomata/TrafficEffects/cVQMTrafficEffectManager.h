#pragma once
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQMAutomata/TrafficEffects/cVQMTrafficEffect.h"
#include "VQMLib/Utility/VQMPoint.h"

#include <list>

class cIHBIStream;
class cIHBOStream;
class cIVQMOccupant;

// The traffic effects of one traffic automata manager, in creation order:
// they follow their occupants, end when their time runs out, tell the
// population which cells to spare, and are saved inside the manager's
// record. The owning manager starts the timer in its Init, calls Update at
// the start of every frame tick and Shutdown in its own Shutdown.
class cVQMTrafficEffectManager
{
public:
    static constexpr const char* kTrafficAccidentControllerGroupName = "traffic_accident_2";
    static constexpr uint16 kRecordVersion = 1;
    static constexpr uint32 kUpdateIntervalMs = 500;
    // Bits of GetPopulateFlags.
    static constexpr int kInInnerRect = 1;
    static constexpr int kInOuterRect = 2;

    cVQMTrafficEffectManager();
    ~cVQMTrafficEffectManager();
    cVQMTrafficEffectManager(const cVQMTrafficEffectManager&) = delete;
    cVQMTrafficEffectManager& operator=(const cVQMTrafficEffectManager&) = delete;

    void StartTimer() { mTimer.Start(); }

    // An accident centred on the occupant's cells, with the accident
    // controllers at the occupant when the city's controller manager can add
    // them.
    cVQMTrafficEffect* CreateAccident(cIVQMOccupant* occupant, int radius, uint32 lifetimeMs);
    // An effect without end and without controllers; the occupant may be
    // null.
    cVQMTrafficEffect* CreateEffect(int x, int z, int radius, cIVQMOccupant* occupant);
    // Ends the effect and removes it; nothing for an effect not listed.
    void StopEffect(cVQMTrafficEffect* effect);
    // Ends the effect and leaves it listed.
    void ShutdownEffect(cVQMTrafficEffect& effect);
    // Every 500 ms of the timer: counts the effects' time down, drops the
    // ended ones and moves the others onto their occupants.
    void Update();
    // kInInnerRect and kInOuterRect of every effect covering the cell.
    int GetPopulateFlags(int x, int z) const;
    // The centre of the most recently created effect; false without one.
    bool GetMostRecentAccidentLocation(VQMPoint<int>& cell) const;
    // Ends every effect and empties the list.
    void Shutdown();

    bool Write(cIHBOStream& stream) const;
    // Appends the effects read; a refused record adds nothing.
    bool Read(cIHBIStream& stream);

    const std::list<cVQMTrafficEffect>& GetEffects() const { return mEffects; }

private:
    cVQMTrafficEffect& Append(int x, int z, int radius, cIVQMOccupant* occupant, uint32 remaining);
    // False when the effect's time ran out.
    bool UpdateEffect(cVQMTrafficEffect& effect, uint32 elapsed);
    void FollowOccupant(cVQMTrafficEffect& effect);

    std::list<cVQMTrafficEffect> mEffects;
    cJXTimer mTimer{cJXTimer::kMilliseconds};
    uint32 mNextUpdate = 0;
    uint32 mLastUpdate = 0;
};
