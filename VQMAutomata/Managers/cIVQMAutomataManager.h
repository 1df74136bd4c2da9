#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQMLib/Utility/VQMRect.h"

#include <cstddef>
#include <functional>
#include <map>
#include <unordered_set>
#include <vector>

class cIHBMessageTarget2;
struct cHBPersistResourceKey;
class cIVQMAutomaton;
struct cQ3DVector3;
struct tDispatchLocation;

// One of the city's automata managers: vehicles, pedestrians, aircraft or
// watercraft.
class cIVQMAutomataManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x098F9BF4;

    // One catalogued automaton exemplar.
    struct tExemplarData;
    using tExemplarDataVector = std::vector<tExemplarData>;
    // Automata group to the indices of the entries of the group.
    using tExemplarDataMap = std::map<uint32, std::vector<uint32>>;

    struct tAutomatonPtrHash
    {
        size_t operator()(const cIVQMAutomaton* automaton) const
        {
            return std::hash<const cIVQMAutomaton*>()(automaton);
        }
    };
    // Each member holds one reference.
    using tAutomatonSet = std::unordered_set<cIVQMAutomaton*, tAutomatonPtrHash>;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    virtual bool Activate(bool active) = 0;
    virtual bool IsActive() = 0;
    virtual bool AddAutomaton(cIVQMAutomaton* automaton) = 0;
    // Fades the automaton out, or takes it away at once.
    virtual bool RemoveAutomaton(cIVQMAutomaton* automaton, bool immediately) = 0;
    // While paused the manager's tick does nothing.
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual bool IsPaused() = 0;
    virtual uint32 GetAutomataCount() = 0;
    // The player is driving a vehicle through the city view.
    virtual bool IsDrivingMode() = 0;
    // Below this zoom the manager shows nothing.
    virtual uint8 GetMinZoom() = 0;
    // Creates an automaton of the group from the key's exemplar or model,
    // places it and adds it; the manager keeps its own reference. Null when
    // none could be made. The priority runs from 0 to 255.
    virtual cIVQMAutomaton* CreateAutomaton(uint32 group, const cQ3DVector3& position, uint32 flags,
                                            const cHBPersistResourceKey& key, cIHBMessageTarget2* target,
                                            uint8 priority, const cQ3DVector3* direction) = 0;
    // A random point between the distances low and high from the centre.
    virtual bool GetRandomCreationPoint(uint32 group, const cQ3DVector3& centre, float low, float high,
                                        cQ3DVector3& point, uint32 flags, const cQ3DVector3* unused) = 0;
    // Creates an automaton of the group (a random exemplar of the group when
    // the key is empty), sets the flags on it, adds it and routes it from
    // one place to the other; null when it cannot.
    virtual cIVQMAutomaton* Dispatch(uint32 group, const tDispatchLocation& from, const tDispatchLocation& to,
                                     uint32 flags, uint8 minRouteCells, const cHBPersistResourceKey& key,
                                     uint8 priority) = 0;
    // Routes an automaton again; an occupant location without an occupant
    // starts where it stands.
    virtual cIVQMAutomaton* Dispatch(cIVQMAutomaton* automaton, const tDispatchLocation& from,
                                     const tDispatchLocation& to, uint32 flags, uint8 minRouteCells) = 0;
    virtual bool TranslateDispatchLocation(const tDispatchLocation& location, VQMRect<int32>& cells) = 0;
    virtual bool TranslateDispatchLocation(const tDispatchLocation& location, cQ3DVector3& point) = 0;
    virtual bool ChaseAutomaton(cIVQMAutomaton* chaser, cIVQMAutomaton* target) = 0;
    virtual bool ChaseAutomaton(uint32 group, float radius, cIVQMAutomaton* target, bool all) = 0;
    // Clamped to 0..5000; the soft maximum is a quarter above it.
    virtual bool SetMaxCount(int32 count) = 0;
    virtual bool HandleTuningParametersChanged() = 0;

    // The catalogue's choices; null when no entry fits.
    virtual const tExemplarData* ChooseRandomExemplar(uint32 group, uint32 layer, int32 cellX,
                                                      int32 cellZ) = 0;
    virtual const tExemplarData* ChooseRandomExemplarByFilter(uint32 group, uint32 layerMask, uint32 mask1,
                                                              uint32 mask2, uint32 mask3) = 0;
    virtual const tExemplarData* ChooseExemplarByCrimeType(uint32 group, uint32 crimeType, uint32 layer) = 0;
    virtual const tExemplarDataVector& GetExemplarData() = 0;
    virtual const tExemplarDataMap& GetExemplarDataMap() = 0;
    // Whether the manager makes automata of the group.
    virtual bool CanCreateGroup(uint32 group) const = 0;

    // Keeps (or stops keeping) the set of the live automata of a group.
    virtual bool TrackAutomataGroupInstances(uint32 group, bool track) = 0;
    // Adds the group's live automata, each with a reference; true when the
    // set is not empty. The caller gives the set back with
    // ReleaseAutomatonSet.
    virtual bool GetInstancesOfGroup(uint32 group, tAutomatonSet& set) = 0;
    virtual bool ReleaseAutomatonSet(tAutomatonSet& set) = 0;

    // The camera keeps the automaton in view; null stops following.
    virtual bool SetCameraFollow(cIVQMAutomaton* automaton) = 0;
    // True while the manager itself moves the camera.
    virtual bool IsCameraFollowUpdating() = 0;

    // The city's finished buildings of an occupant group.
    virtual uint32 GetSourceBuildingCount(uint32 group) = 0;
    // The count of the source building group of an automata group.
    virtual uint32 GetSourceBuildingCountForAutomataGroup(uint32 group) = 0;
};
