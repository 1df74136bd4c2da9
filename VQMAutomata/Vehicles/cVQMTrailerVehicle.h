#pragma once
#include "VQMAutomata/Vehicles/cVQMVehicle.h"

#include <vector>

// A road vehicle towing a chain of trailers, each a vehicle of its own
// group that the tractor creates and moves every frame: on the road the
// trailers hang on the path the tractor drove, off it they are dragged
// behind their hitch.
class cVQMTrailerVehicle : public cVQMVehicle
{
public:
    static constexpr uint32 kCLSID = 0x4A5B69ED;
    static constexpr uint16 kRecordVersion = 2;
    // Marks the automaton as a rig.
    static constexpr uint32 kFlagTowing = 0x10000000;
    // How fast a trailer follows its leaving tractor's opacity.
    static constexpr float kTrailerFadeSeconds = 0.01f;

    using cVQMVehicle::cVQMVehicle;

    // Counts by hand: its identity and count build on its base cVQMVehicle.
    bool QueryInterface(uint32 iid, void** out) override;
    bool Init() override;
    // Every trailer goes with the tractor.
    bool Shutdown() override;
    // Collisions are taken at the rear of the whole rig.
    void GetCollidePosition(cQ3DVector3& position) override;
    // Version 2: the vehicle's record, the trailers, the trailer groups and
    // where new trailers appear. Counts the bytes left cannot hold refuse
    // the record; trailer group 0 is dropped.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }
    bool DoAnimationTick(uint32 tickCount, float dt) override;
    bool ShouldCollide(cVQMAutomaton* other) override;
    // The group's trailer list becomes the trailer groups.
    void SetAutomataGroup(cVQMOccupantGroupTemplate* group) override;
    void SetPath(cIVQMNetworkOccupant* piece, uint32 key, const Points* points, bool keepPosition) override;

    // The rig's own operations, in slot order.
    virtual void AddTrailer(uint32 group) { mTrailerGroups.push_back(group); }
    virtual uint32 GetNumCars() const { return uint32(mTrailers.size()); }
    virtual uint32 GetDesiredNumCars() const { return uint32(mTrailerGroups.size()); }
    // True when the next trailer was created.
    virtual bool AddCarAtEnd();
    virtual void TickFollowingCars(float dt);
    virtual void TickFollowingCarsOffRoad(float dt);
    // The point of the segment from a to b beside the point, across the
    // segment on the ground plane, at the segment's height there; false when
    // the segment is too short or the cross line misses it.
    virtual bool FindPointOnPathSegment(const cQ3DVector3& point, const cQ3DVector3& a, const cQ3DVector3& b,
                                        cQ3DVector3& out);

    const std::vector<uint32>& GetTrailerGroups() const { return mTrailerGroups; }
    // The trailers hang on as many pieces as there are trailers, and the one
    // under the tractor: that many pieces behind it are remembered.
    uint16 PathHistoryLimit() const;
    const std::vector<cJXAutoRefCount<cVQMVehicle>>& GetTrailers() const { return mTrailers; }

protected:
    ~cVQMTrailerVehicle() override;

    // One segment of the walk back over the tractor's path.
    struct tWalkSegment
    {
        cQ3DVector3 start;
        cQ3DVector3 end;
        cIVQMNetworkOccupant* piece = nullptr;
        uint32 pathKey = kNoPathKey;
        const Points* points = nullptr;
    };
    // The tractor's polyline from its path position back over its current
    // path and its history, newest first.
    std::vector<tWalkSegment> WalkBack() const;
    // The path's segments from the one ending at the index back to its
    // start, newest first.
    static void AppendPathBackward(std::vector<tWalkSegment>& walk, cIVQMNetworkOccupant* piece, uint32 key,
                                   const Points& points, size_t lastIndex);
    void CaptureSpawnPoint();
    // The trailer fades with a tractor that is leaving.
    void FadeWithTractor(cVQMVehicle& trailer, float dt);
    // The leader's rear, where the trailer hangs.
    static cQ3DVector3 HitchPoint(cVQMVehicle& leader);
    // The throttle of the player's drive is set backwards.
    bool IsReversing();

    std::vector<uint32> mTrailerGroups;
    std::vector<cJXAutoRefCount<cVQMVehicle>> mTrailers;
    cQ3DVector3 mSpawnPoint{-1.0f, -1.0f, -1.0f};
    cJXAutoRefCount<cIVQMNetworkOccupant> mpSpawnPiece;
    uint32 mSpawnPathKey = 0;
};
