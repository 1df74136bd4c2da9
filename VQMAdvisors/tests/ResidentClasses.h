/*
 * Gives tests access to the protected side of a resident and registers the classes that residents
 * are made of. The registration has to run before anything creates those classes by their IDs;
 * calling it again does nothing.
 */
#pragma once
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQMAdvisors/Residents/cVQMMyZell.h"
#include "VQMAdvisors/Residents/cVQMMyZellAdvice.h"
#include "VQMAdvisors/Residents/cVQMMyZellDispatch.h"
#include "VQMLib/Occupants/cVQMPylonOccupant.h"

// A resident whose saved fields a test sets and reads.
class cTestResident : public cVQMMyZell
{
public:
    // Hands out the live record without checks, so a test can also store values that a load must
    // refuse, such as a slot of 5.
    tMyZellRecord& Fields() { return mRecord; }
    void SetHQ(float hq) { mHQ = hq; }
    // A count the advisor's record refuses when it is negative.
    void SetMonthCounter(int32 months) { mMonthCounter = months; }
    cJXRandom& Random() { return mRandom; }
    void UpdateAll() { UpdateVariables(); }
    void SetJobCity(cIVQMRegionalCity* city) { mJobCity = city; }
    void UpdateTrip(int32 newState, int32 oldState, int32 newFlags, int32 oldFlags, bool force)
    {
        UpdateTripVariables(newState, oldState, newFlags, oldFlags, force);
    }
};

// Makes the residents' classes known to the class registry once.
inline void RegisterResidentClasses()
{
    class cResidentDirector : public cJXCOMDllDirector
    {
    public:
        cResidentDirector()
        {
            AddCls(cVQMMyZell::kCLSID, &ZADID_CreatecVQMMyZell);
            AddCls(cVQMMyZellAdvice::kCLSID, &ZADID_CreatecVQMMyZellAdvice);
            AddCls(cVQMMyZellDispatch::kCLSID, &ZADID_CreatecVQMMyZellDispatch);
            AddCls(cVQMPylonOccupant::kCLSID, &ZADID_CreatecVQMPylonOccupant);
        }
        uint32 GetDirectorID() const override { return 0x7E5AD003; }
    };
    // The initializer of a static local runs once per process, so later calls add no second
    // director. The director is not deleted here, since the registry goes on using it.
    static cResidentDirector* director = []
    {
        auto* made = new cResidentDirector;
        JXGetCOMDllDirector()->AddDirector(made);
        return made;
    }();
    (void)director;
}
