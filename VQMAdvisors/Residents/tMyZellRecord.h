#pragma once
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQMLib/Occupants/cIVQMPylonOccupant.h"

class cVQMMyZellDispatch;

// Everything a resident saves, so that a read fills a copy that the
// resident adopts only when it is whole. ForEachField walks the fields a
// record version holds, in record order, for both directions; the fields
// after the state exist only for a resident in the city.
struct tMyZellRecord
{
    static constexpr uint16 kVersion = 17;
    // Older records hold five numbers where the model keys are now.
    static constexpr uint16 kFirstVersionWithOldModels = 11;
    static constexpr uint16 kFirstVersionWithDispatch = 12;
    static constexpr uint16 kFirstVersionWithDispatchReference = 13;
    static constexpr uint16 kFirstVersionWithPylonLock = 14;
    static constexpr uint16 kFirstVersionWithModels = 15;
    static constexpr uint16 kFirstVersionWithTripDay = 16;
    static constexpr uint16 kFirstVersionWithButtons = 17;
    static constexpr int kOldModelNumbers = 5;
    static constexpr int kHistoryLength = 6;

    // The ranges a saved resident must keep to.
    static constexpr int32 kLastState = 6;
    static constexpr uint8 kLastSlot = 4;
    static constexpr int32 kLastWealth = 3;
    static constexpr uint8 kLastSign = 11;

    // A number kept wider than it is saved.
    template <class tSaved, class tKept> struct tNarrow
    {
        tKept& value;
    };
    // A reference saved with the interface it is read as.
    template <class tObject> struct tReference
    {
        cJXAutoRefCount<tObject>& object;
        uint32 iid;
    };
    // Five numbers of old records, read and dropped.
    struct tOldModels
    {
    };
    // The dispatch: its reference, or in version 12 its own record.
    struct tDispatch
    {
        cJXAutoRefCount<cVQMMyZellDispatch>& dispatch;
        uint16 version;
    };
    // The pylon, saved only when present and not being dragged.
    struct tPylon
    {
        cJXAutoRefCount<cIVQMPylonOccupant>& pylon;
    };

    int32 state = 0;
    uint8 slot = 0;
    cJXAutoRefCount<cIVQMBuildingOccupant> residence;
    uint32 homeCellX = 0;
    uint32 homeCellZ = 0;
    cJXAutoRefCount<cIVQMBuildingOccupant> job;
    int32 jobCityTileX = 0;
    int32 jobCityTileZ = 0;
    int32 jobCellX = 0;
    int32 jobCellZ = 0;
    uint32 unemployedDays = 0;
    cHBPersistResourceKey vehicleKey;
    int32 wealth = 0;
    uint16 generation = 1;
    uint8 sign = 0;
    bool male = true;
    cJXString bio;
    uint8 age = 0;
    uint8 birthMonth = 0;
    uint32 bitmapID = 0;
    cJXString bitmapFile;
    uint32 lastCommuteTime = 0;
    bool retired = false;
    uint32 lastLocalDisaster = 0;
    float homePosition[3] = {};
    uint8 eqHistoryPosition = 0;
    float deltaEQ = 0;
    float eqHistory[kHistoryLength] = {};
    uint8 hqHistoryPosition = 0;
    float deltaHQ = 0;
    float hqHistory[kHistoryLength] = {};
    cHBPersistResourceKey carModelKey;
    cHBPersistResourceKey pedestrianModelKey;
    int32 pedestrianButtonBitmap = 0;
    int32 carButtonBitmap = 0;
    cJXAutoRefCount<cVQMMyZellDispatch> dispatch;
    cJXTimer pylonTimer{cJXTimer::kSeconds};
    cJXAutoRefCount<cIVQMPylonOccupant> pylon;
    bool pylonLocked = false;
    int32 lastPlayerTripDay = 0;

    // The state and the fields that follow it.
    template <class tSelf, class tVisitor>
    static bool ForEachField(tSelf& self, tVisitor& visit, uint16 version)
    {
        if (!visit(tNarrow<uint8, int32>{self.state}))
            return false;
        if (self.state == 0)
            return true;
        return visit(self.slot) && visit(reference(self.residence)) && visit(self.homeCellX) &&
               visit(self.homeCellZ) && visit(reference(self.job)) && visit(self.jobCityTileX) &&
               visit(self.jobCityTileZ) && visit(self.jobCellX) && visit(self.jobCellZ) &&
               visit(self.unemployedDays) && visit(self.vehicleKey) &&
               visit(tNarrow<uint8, int32>{self.wealth}) && visit(self.generation) && visit(self.sign) &&
               visit(self.male) && visit(self.bio) && visit(self.age) && visit(self.birthMonth) &&
               visit(self.bitmapID) && visit(self.bitmapFile) && visit(self.lastCommuteTime) &&
               visit(self.retired) && visit(self.lastLocalDisaster) && visit(self.homePosition) &&
               visit(self.eqHistoryPosition) && visit(self.deltaEQ) && visit(self.eqHistory) &&
               visit(self.hqHistoryPosition) && visit(self.deltaHQ) && visit(self.hqHistory) &&
               ForEachLaterField(self, visit, version);
    }

private:
    template <class tObject>
    static tReference<tObject> reference(cJXAutoRefCount<tObject>& object, uint32 iid = tObject::kIID)
    {
        return {object, iid};
    }

    template <class tSelf, class tVisitor>
    static bool ForEachLaterField(tSelf& self, tVisitor& visit, uint16 version)
    {
        if (version >= kFirstVersionWithOldModels && version < kFirstVersionWithModels &&
            !visit(tOldModels{}))
            return false;
        return (version < kFirstVersionWithModels ||
                (visit(self.carModelKey) && visit(self.pedestrianModelKey))) &&
               (version < kFirstVersionWithButtons ||
                (visit(self.pedestrianButtonBitmap) && visit(self.carButtonBitmap))) &&
               (version < kFirstVersionWithDispatch ||
                (visit(tDispatch{self.dispatch, version}) && visit(self.pylonTimer) &&
                 visit(tPylon{self.pylon}))) &&
               (version < kFirstVersionWithPylonLock || visit(self.pylonLocked)) &&
               (version < kFirstVersionWithTripDay || visit(self.lastPlayerTripDay));
    }
};
