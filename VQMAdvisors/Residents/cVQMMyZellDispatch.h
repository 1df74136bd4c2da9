#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXUnknown.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Utility/VQMRect.h"
#include "VQMSim/Traffic/cIVQMPathFinder.h"

#include <deque>
#include <map>

class cIHBIStream;
class cIHBOStream;
class cIVQM24HourClock;
class cIVQMAutomaton;
class cIVQMAutomataManager;
class cIVQMMyZell;
class cVQMTrafficAutomaton;

// Moves one resident through the city: where it is, where it goes, its home
// and workplace, the destinations still queued, the route to the current
// destination and the automaton that carries it on the current leg. A small
// state machine (idle, travelling, at a location) runs on every animation
// tick; every change of state or flags is reported to the owner. Main
// thread only.
class cVQMMyZellDispatch : public cJXUnknown, public cIHBSerializable, public cIHBMessageTarget2
{
public:
    static constexpr uint32 kCLSID = 0xCBC14674;
    static constexpr uint32 kIID = 0xEB8B6F9A;
    static constexpr int32 kRecordVersion = 2;

    // The message the owner receives directly, with the code in data 1.
    static constexpr uint32 kMsgNotify = 0x2BA06B99;
    static constexpr uint32 kNotifyStateChanged = 0x4BB2CFC0;
    static constexpr uint32 kNotifyFlagsChanged = 0x4BB2D020;
    static constexpr uint32 kNotifyCommuteSet = 0xEBA06BF4;
    static constexpr uint32 kNotifyTripFailed = 0xEBA06C12;
    // The automata group of a resident's own car in a resident's mission.
    static constexpr uint32 kResidentCarGroup = 0x4209;
    static constexpr uint32 kNotifyRouteFound = 0x4BB71A7E;
    static constexpr uint32 kNotifyStartsWalking = 0xEBA06BD0;
    static constexpr uint32 kNotifyAtTransitStop = 0xEBA0732E;
    static constexpr uint32 kNotifyArrived = 0xEBA06BD4;
    static constexpr uint32 kNotifyEndedShort = 0x2BAC398F;

    // Messages the dispatch hears.
    static constexpr uint32 kMsgAnimationTick = 0x86AD10EE;
    static constexpr uint32 kMsgFiveMinutes = 0x44778231;
    static constexpr uint32 kMsgCameraFollow = 0x8BBBD22A;
    static constexpr uint32 kMsgViewChanged = 0xA6B79601;
    static constexpr uint32 kMsgViewChangedOther = 0xA6B79611;
    static constexpr uint32 kMsgPostCityInit = 0x26D31EC1;
    static constexpr uint32 kMsgPlayerDriveEnded = 0x0BB324BD;

    // The resident's own automata carry this occupant property.
    static constexpr uint32 kPropertyResidentAutomaton = 0x1BC42C49;

    enum eState : int32
    {
        kStateLoaded = -2,
        kStateIdle = -1,
        kStateTravelling = 2,
        kStateAtLocation = 3,
    };

    // Travel types of the path finder, and the dispatch's own two.
    enum eTravelType : int32
    {
        kTravelFoot = 0,
        kTravelCar = 1,
        kTravelBus = 2,
        kTravelTrain = 3,
        kTravelSubway = 6,
        kTravelElevated = 7,
        kTravelMonorail = 8,
        kTravelAtLocation = 254,
        kTravelNone = 255,
    };

    // The models an automaton is made from.
    enum eModelType : int32
    {
        kModelNone = -1,
        kModelCar = 0,
        kModelPedestrian = 1,
        kModelWalking = 2,
    };

    enum eFlags : uint32
    {
        kFlagWalking = 0x1,
        kFlagAtLocation = 0x2,
        kFlagOutsideCity = 0x4,
        kFlagTransitSwitch = 0x10,
        kFlagLegFinished = 0x20,
        kFlagStuck = 0x40,
        kFlagHasHome = 0x80,
        kFlagTracking = 0x100,
        kFlagLegDispatched = 0x200,
        kFlagSwitchPending = 0x400,
        kFlagRouteFound = 0x1000,
        kFlagWandering = 0x2000,
        kFlagReroute = 0x4000,
        kFlagApproaching = 0x8000,
        kFlagDriving = 0x10000,
        kFlagDriveRequested = 0x20000,
        // Walking, travel switch pending and wandering together.
        kWalkRequest = 0x2401,
    };

    // A place the resident is at or goes to: a building or stop, a cell of
    // the city, or the edge cell where a trip leaves for a neighbour city.
    class cLocation
    {
    public:
        cJXAutoRefCount<cIVQMOccupant> occupant;
        float x = -16.0f;
        float z = -16.0f;
        int32 cellX = -1;
        int32 cellZ = -1;
        int32 regionX = -1;
        int32 regionZ = -1;
        bool inCity = true;
        // A placeholder for the workplace, still to be looked up.
        bool byCommute = false;
        int32 stay = 0;
        int32 leaveTime = 0;

        void SetCellPosition(int32 newX, int32 newZ);
        // The world position in metres and the cell that holds it.
        void SetWorldPosition(const float position[3]);
        // Resets every field; null gives an empty location.
        bool SetByOccupant(cIVQMOccupant* newOccupant);
        bool SetByCommute();
        // In the city: the cell lies in it; else a travel connection to the
        // neighbour exists.
        bool IsValid() const;
        bool HasOccupant() const { return bool(occupant); }
        // World position, stay and leave time are not compared.
        bool operator==(const cLocation& other) const;

        bool Write(cIHBOStream& stream) const;
        bool Read(cIHBIStream& stream);
    };

    // A model the resident's automata are made from, and the animation
    // they play while idle (below 0 none).
    struct cModel
    {
        cHBPersistResourceKey key;
        int32 offset = -1;
    };

    using tRoute = std::deque<cIVQMPathFinder::RouteData>;

    // The automata groups of a transit travel type and the stops it serves.
    struct cTransitGroups
    {
        int32 travelType;
        uint32 automata;
        uint32 stop;
    };

    // Whether the neighbour city at the region tile can be travelled to.
    static bool AnyTravelConnectionExists(int32 regionX, int32 regionZ);

    // The owner is not counted: it owns the dispatch and outlives it.
    explicit cVQMMyZellDispatch(cIVQMMyZell* owner = nullptr);
    ~cVQMMyZellDispatch() override;
    cVQMMyZellDispatch(const cVQMMyZellDispatch&) = delete;
    cVQMMyZellDispatch& operator=(const cVQMMyZellDispatch&) = delete;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Write(cIHBOStream& stream) const override;
    // Only version 1; a refused record leaves the dispatch as it was.
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }
    bool DoMessage(cIHBMessage2* message) override;

    virtual bool CanZorvanit();
    virtual bool EnterZorvanit();
    virtual bool ExitZorvanit();

    // Lifecycle.
    bool Init();
    bool Shutdown();
    bool Reset();
    bool IsInitialized() const { return bool(mpPathFinder); }
    cIVQMMyZell* GetOwner() const { return mpOwner; }
    void SetOwner(cIVQMMyZell* owner) { mpOwner = owner; }

    // Tuning, set by the owner.
    void SetApproachDistance(int32 cells) { mApproachDistance = cells; }
    void SetProximityMinimum(int32 cells) { mProximityMinimum = cells; }
    void SetMinimumIdleTime(int32 minutes) { mMinIdleTime = minutes; }
    void SetMinimumTimeAtLocation(int32 minutes) { mMinTimeAtLocation = minutes; }
    void SetMinimumTimeAtTransitSwitch(int32 minutes) { mMinTimeAtTransitSwitch = minutes; }

    // What the owner reads back.
    int32 GetState() const { return mState; }
    int32 GetTravelType() const { return mTravelType; }
    uint32 GetFlags() const { return mFlags; }
    bool CheckFlags(uint32 mask) const { return (mFlags & mask) != 0; }
    int32 GetClock() const { return mClock; }
    const cLocation& GetCurrentLocation() const { return mCurrentLocation; }
    const cLocation& GetCurrentDestination() const { return mCurrentDestination; }
    const cLocation& GetCurrentDefaultDestination() const { return mDefaultDestination; }
    const cLocation& GetCurrentCommuteDestination() const { return mCommuteDestination; }
    const std::deque<cLocation>& GetDestinationQueue() const { return mDestinations; }
    const tRoute& GetRoute() const { return mRoute; }
    int32 GetLegStart() const { return mLegStart; }
    int32 GetLegEnd() const { return mLegEnd; }
    // The occupant of the automaton that carries the resident, not counted.
    cIVQMOccupant* GetAutomatonOccupant() const { return mAutomaton; }
    // The tracking indicator's handle, -1 without one.
    int32 GetTrackingHandle() const { return mIndicatorHandle; }
    bool GetCameraFollow() const { return mbCameraFollow; }
    void SetCameraFollow(bool follow) { mbCameraFollow = follow; }
    int32 GetTransitSwitchWaitTimeMunutes();

    // What the owner sets.
    bool SetDefaultDestination(const cLocation& location);
    bool SetCurrentCommuteDestination(const cLocation& location, bool notify);
    // Mode 0x4 empties the queue first; 0x1 queues at the front.
    bool AddDestinationLocation(const cLocation& location, uint32 mode);
    // False only when the resident is marked stuck.
    bool GoTo(const cLocation& location);
    bool TeleportToCommuteLocation();
    // Stores or replaces the model of the type.
    void SetModelBaseResKey(int32 modelType, const cHBPersistResourceKey& key, int32 offset);
    // False without a model of the type; with apply the current automaton
    // plays the offset at once.
    bool SetModelOffset(int32 modelType, int32 offset, bool apply);
    const std::map<int32, cModel>& GetModels() const { return mModels; }

    // The indicator with the resident's portrait over what carries it.
    int32 StartTracking(uint32 bitmapID, const cJXString& bitmapFile);
    bool StopTracking();

    // The state machine, run on every animation tick.
    void updateState();

    // Travel legs.
    bool resetPath();
    bool setNextPathLeg();
    bool snapCurrentPathSegmentToNearestNetworkTile();
    bool getNextSwitchPathSegment(tRoute& segment, bool append) const;
    bool jumpToNextSwitch();
    VQMRect<int32> getLocationCellRect(const cLocation& location) const;
    int32 distance_between_locations(const cLocation& a, const cLocation& b) const;
    bool isBuilding(const cLocation& location) const;
    bool snapToNearestRoadTile(cLocation& location);
    bool setAutomataOccupant(cIVQMOccupant* occupant);
    bool getAutoGroupAndModelType(int32 travelType, uint32* group, int32* modelType) const;
    static cIVQMAutomataManager* pickAutomataManager(uint32 group);
    bool createAutomaton(int32 travelType, cIVQMAutomaton** automaton);
    int32 basicDispatch(const tRoute& segment, cIVQMAutomaton* automaton, bool walk);
    int32 basicDispatchOnNewPathLeg(cIVQMAutomaton* automaton, bool walk);
    bool setStuck();
    bool switchTravel();

    bool setFlags(uint32 mask, bool on);
    bool setState(int32 state);
    bool validateCommuteLocation(cLocation& location);

private:
    struct cSwitchOutcome;

    // Automaton states the dispatch asks for.
    static constexpr uint32 kAutomatonFollowRoute = 0;
    static constexpr uint32 kAutomatonWalkAbout = 7;

    template <class tVisit, class... tSelf> static void ForEachSavedField(tVisit&& visit, tSelf&... self);
    static const cTransitGroups* transitGroups(int32 travelType);

    void notifyMyZell(uint32 code, uint32 a = 0, uint32 b = 0, uint32 c = 0);
    void subscribe(bool on);
    void postLoadInit();
    void viewChanged();
    void handleAutomatonEvent(cIVQMAutomaton* automaton, uint32 event);
    void automatonReachedRouteEnd(cIVQMAutomaton* automaton);
    void automatonMoved(cIVQMAutomaton* automaton);

    // The states of updateState; false where the update ends without
    // looking at the tracking indicator.
    bool updateAtLocation();
    bool updateTravelling();
    void updateIdle();
    cLocation takeNextDestination();
    void searchRoute();
    void allowTravel(uint32 flag, bool on);
    void routeFound(bool reroute);
    void sendHome();
    bool takeWorkplaceBuilding(cLocation& location, int32 x, int32 z);
    bool takeNeighborWorkplace(cLocation& location, int32 x, int32 z);

    void removeAutomaton();
    void releaseAutomaton();
    void takeAutomatonPosition(cIVQMAutomaton* automaton);
    void setTravelType(int32 travelType);
    // The dispatch clock that many minutes on, held inside its range.
    int32 clockIn(int64 minutes) const;
    // The automaton interfaces of the held occupant, not counted.
    cIVQMAutomaton* heldAutomaton() const;
    void refresh_resident_missions();
    void start_drive(cIVQMAutomaton& automaton);
    cVQMTrafficAutomaton* heldTrafficAutomaton() const;
    int32 modelOffset(int32 modelType) const;
    uint32 walkerGroup(int32 modelType) const;
    void prepareCarrier(cIVQMAutomaton& carrier, bool walk);
    bool startCarrier(cIVQMAutomaton& carrier, const tRoute& segment, bool walk, int32 offset);

    cIVQMOccupant* occupantToTrack() const;
    void updateTrackingOccupant();
    // Takes the indicator away; the tracking flag stays as it is.
    void stopIndicator();

    bool cellHoldsNetwork(int32 x, int32 z, uint32 mask) const;
    // The travel type of the node at leg start; at a location past the end.
    int32 legStartType() const;
    // A route end counts as reached within the proximity minimum.
    bool routeEndIsNear() const;

    // The cases of switchTravel; each fills the outcome.
    void applySwitch(const cSwitchOutcome& outcome);
    void switchWalking(cSwitchOutcome& outcome);
    bool startWalking(cSwitchOutcome& outcome);
    void switchWanderCheck(cSwitchOutcome& outcome, int32 offset);
    void settleAtDestination(cSwitchOutcome& outcome);
    void putOnNodeBeforeLeg(cSwitchOutcome& outcome);
    void switchAtTransitStop(cSwitchOutcome& outcome);
    void legDispatched(cSwitchOutcome& outcome, int32 leg);
    template <class tVisit> bool forEachOccupantAround(int32 x1, int32 z1, int32 x2, int32 z2, tVisit visit);
    bool findTransitStop();
    cJXAutoRefCount<cIVQMAutomaton> findTransitVehicle();
    void switchOutsideCity(cSwitchOutcome& outcome);
    void switchLegFinished(cSwitchOutcome& outcome);
    void leaveVehicleFor(uint32 flag, int32 minutes, cSwitchOutcome& outcome);
    void routeComplete(cSwitchOutcome& outcome);
    void switchDispatchLeg(cSwitchOutcome& outcome);

    bool mbCameraFollow = false;
    int32 mApproachDistance = 10;
    int32 mProximityMinimum = 10;
    int32 mMinIdleTime = 5;
    int32 mMinTimeAtLocation = 0;
    int32 mMinTimeAtTransitSwitch = 5;
    uint32 mTransitAutomataGroup = 0;
    int32 mLegEnd = 0;
    int32 mLegStart = 0;
    int32 mChangeCounter = 0;
    int32 mTrackingMark = 0;
    int32 mIndicatorHandle = -1;
    int32 mState = kStateIdle;
    int32 mPreviousState = kStateIdle;
    uint32 mFlags = 0;
    int32 mClock = 0;
    int32 mTravelType = kTravelNone;
    int32 mTransitWaitStart = 0;
    int32 mNeighborRetry = 0;
    cLocation mCurrentLocation;
    cLocation mDefaultDestination;
    cLocation mCurrentDestination;
    cLocation mCommuteDestination;
    cJXAutoRefCount<cIVQMOccupant> mTrackedOccupant;
    uint32 mTrackingBitmapID = 0;
    cJXString mTrackingBitmapFile;
    cJXAutoRefCount<cIVQMOccupant> mAutomaton;
    cIVQMMyZell* mpOwner = nullptr;
    cJXAutoRefCount<cIVQM24HourClock> mp24HourClock;
    cJXAutoRefCount<cIVQMPathFinder> mpPathFinder;
    tRoute mRoute;
    std::map<int32, cModel> mModels;
    int32 mCurrentModelType = kModelNone;
    std::deque<cLocation> mDestinations;
    bool mbNeedsPostLoadInit = false;
    bool mbSubscribed = false;
};

cIHBUnknown* ZADID_CreatecVQMMyZellDispatch();
