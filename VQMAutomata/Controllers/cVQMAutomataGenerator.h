#pragma once
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "VQMAutomata/Controllers/cVQMAutomataController.h"
#include "VQMAutomata/Controllers/tControllerTime.h"
#include "VQMAutomata/Controllers/tGeneratorTemplate.h"

#include <vector>

// A controller that makes automata around its occupant on a schedule: at a
// rate of controller time, on the days of its calendar, scaled by the time
// of day and a chance, on free ground or on nearby roads or rails, in runs
// of one group, up to a maximum count and a lifetime total.
class cVQMAutomataGenerator : public cVQMAutomataController
{
public:
    static constexpr uint32 kCLSID = kGeneratorType;
    using tTemplate = tGeneratorTemplate;
    static constexpr uint16 kGeneratorRecordVersion = 4;
    // No event makes more automata than this.
    static constexpr int32 kMaxAmount = 25;
    // The automata flags of what a generator makes.
    static constexpr uint32 kSpawnedAutomatonFlags = 0x2000002;
    // Road, street, avenue, one-way road and dirt road; rail.
    static constexpr uint32 kRoadNetworkMask = 0xC49;
    static constexpr uint32 kRailNetworkMask = 0x2;
    // The city layer whose visibility lets generators work.
    static constexpr uint32 kPopulationLayer = 7;

    // A network cell, in cell coordinates.
    struct tCell
    {
        int32 x;
        int32 z;
        bool operator==(const tCell&) const = default;
    };

    cVQMAutomataGenerator();

    bool Init() override;
    bool Shutdown() override;
    uint32 GetControllerType() const override;
    float GetRadius() const override;
    void SetTemplate(const tControllerTemplate* controllerTemplate) override;
    void SetAutomataGroups(const std::vector<uint32>& groups) override;
    void Activate(bool active) override;
    void CheckTimeOfDay(const tControllerTime& now, const tControllerTime& elapsed) override;
    bool IsExpired() const override;
    bool ReadyToExpire() const override;
    bool IsTickable() const override;
    void DoAnimationTick(float milliseconds, uint32 tick, const tControllerTime& elapsed) override;

    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override;

    // The most automata the generator makes in its life; 0 for no limit.
    virtual void SetLifetimeAutomataCount(uint32 count);
    // One event: makes the automata the amount asks for at that time of
    // day.
    virtual void TriggerGenerator(const tControllerTime& now, float factor);

    // The network cells of the mask around the occupant that automata may
    // appear on, row by row.
    void GetNetworksInRadius(std::vector<tCell>& cells, uint32 networkMask);

    const tControllerTime& GetTimer() const { return mTimer; }
    const tControllerTime& GetInterval() const { return mInterval; }
    uint32 GetSpawnedTotal() const { return mSpawnedTotal; }
    uint32 GetCurrentGroup() const { return mCurrentGroup; }
    int32 GetGroupSize() const { return mGroupSize; }
    void SeedRandom(uint32 seed) { mRandom.Seed(seed); }

private:
    // The generator's own saved fields, after the base record, in order.
    template <class tSelf> static auto SavedGeneratorFields(tSelf& self);

    const tGeneratorTemplate* GeneratorTemplate() const;
    // Not expired, not waiting for its delay and on screen.
    bool IsWorking() const;
    // An event that is due happens on the days of the calendar, by the time
    // of day and the chance.
    void TryEvent(const tGeneratorTemplate& generatorTemplate);
    bool TimerBelowInterval() const;
    void AddToTimer(const tControllerTime& elapsed);
    void ScheduleNextEvent();
    // The most automata alive at once: the run size, else the maximum
    // count; 0 for no limit.
    uint32 SpawnLimit() const;
    bool BelowLimit(uint32 limit) const;
    int32 AmountFor(const tGeneratorTemplate& generatorTemplate, float factor) const;
    float OccupancyAmount() const;
    bool ChooseSpawnPoint(const std::vector<tCell>& cells, const cQ3DVector3& origin, cQ3DVector3& point,
                          float& distance);
    void ChooseFreeSpawnPoint(const cQ3DVector3& origin, cQ3DVector3& point, float& distance);
    bool ChooseNetworkSpawnPoint(const std::vector<tCell>& cells, const cQ3DVector3& origin,
                                 cQ3DVector3& point, float& distance);
    void ChooseAutomataGroup();
    // Makes one automaton of the current group; false when the group has no
    // manager, which ends the event.
    bool SpawnOne(const cQ3DVector3& point, float distance);
    void AdoptSpawned(cIVQMAutomaton* automaton, const cQ3DVector3& point, float distance);

    cJXRandom mRandom;
    tControllerTime mTimer;
    tControllerTime mInterval;
    uint32 mSpawnedTotal = 0;
    uint32 mLifetimeSpawnLimit = 0;
    uint32 mCurrentGroup = 0;
    uint32 mSpawnedInGroup = 0;
    int32 mGroupSize = 0;
};
