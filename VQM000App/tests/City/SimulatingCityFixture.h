/*
 * Sets up a city whose ordinance, power and land value simulators are the real ones, and lets
 * tests move it through a month's end. SetUp puts two ordinance exemplars into the resource map
 * before the base fixture's SetUp runs, and EndMonth sends the new month message straight to the
 * simulators through Deliver. The fixture owns the exemplars while the resource map holds bare
 * pointers to them, so TearDown drops the kept messages while the exemplars are still alive.
 */
#pragma once
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQM000App/tests/City/CityFileFixture.h"
#include "VQM000App/tests/City/CityGroundFixture.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMSim/Growth/cVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/LandValue/cVQMLandValueSimulator.h"
#include "VQMSim/Ordinances/cVQMOrdinanceSimple.h"
#include "VQMSim/Ordinances/cVQMOrdinanceSimulator.h"
#include "VQMSim/Ordinances/cVQMOrdinanceYouthCurfew.h"
#include "VQMSim/Power/cVQMPowerSimulator.h"
#include "VQMSim/Simulator/cVQMSimulator.h"

// The real ordinance, pollution, power and land value simulators, with a
// standard ordinance and a youth curfew.
class SimulatingCityTest : public CityGroundTest
{
protected:
    static constexpr uint32 kOrdinanceID = 0x51;
    static constexpr uint32 kCurfewID = 0x52;

    void SetUp() override
    {
        mResources.AddRef();
        mOrdinance = OrdinanceExemplar(cVQMOrdinanceSimple::kCLSID, kOrdinanceID);
        mCurfew = OrdinanceExemplar(cVQMOrdinanceYouthCurfew::kCLSID, kCurfewID);
        cGroundDirector::sbSimulating = true;
        mAlsoReal.insert(
            {cVQMOrdinanceSimulator::kCLSID, cVQMPowerSimulator::kCLSID, cVQMLandValueSimulator::kCLSID});
        CityGroundTest::SetUp();
    }
    void TearDown() override
    {
        CityGroundTest::TearDown();
        // The flag is static and would outlive this test, so the next fixture would start with it
        // still set.
        cGroundDirector::sbSimulating = false;
        // Posted messages hold the ordinance simulator, whose ordinance holds
        // the exemplar.
        mServer.mPosted.clear();
        mServer.mPostedToTargets.clear();
    }
    // Calls the component directly, so it has handled the message by the time this returns. A
    // failed assertion leaves only this function; EndMonth would still go on to its second
    // delivery.
    static void Deliver(cIHBUnknown* component, uint32 type)
    {
        cJXAutoRefCount<cIHBMessageTarget2> target;
        ASSERT_TRUE(component->QueryInterface(cIHBMessageTarget2::kIID, target.AsPPVoidParam()));
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
        message->SetType(type);
        target->DoMessage(message);
    }
    // The month's end as the clock delivers it: ordinances first, then the
    // budget.
    void EndMonth()
    {
        Deliver(City()->GetOrdinanceSimulator(), cVQMSimulator::kMsgNewMonth);
        Deliver(City()->GetBudgetSimulator(), cVQMSimulator::kMsgNewMonth);
    }

    // An ordinance exemplar the city makes an ordinance of the class from,
    // costing 500 to enact and 100 a month.
    std::unique_ptr<cFakeExemplar> OrdinanceExemplar(uint32 classID, uint32 id)
    {
        // The class ID is the last part of the key, so there is one exemplar per class: a second
        // call for the same class replaces the first one's entry in the map.
        const cHBPersistResourceKey key{cIKZResExemplar::kType, 0x7E570020, classID};
        auto exemplar = std::make_unique<cFakeExemplar>(key);
        // The caller has to keep the returned exemplar for as long as the resources may be asked
        // for it.
        mResources.mObjects[key] = exemplar.get();
        cKZPropertyHolder& properties = exemplar->mProperties;
        cKZPropertyHelp::SetPropertyValue(&properties, cVQMBuildingDevelopmentSimulator::kPropExemplarType,
                                          cVQMOrdinanceSimulator::kOrdinanceExemplarType);
        cKZPropertyHelp::SetPropertyValue(&properties, cVQMOrdinanceSimple::kPropID, id);
        // Costs are negative incomes: enacting takes 500, and a year in force 12 * 100 = 1200
        // more.
        cKZPropertyHelp::SetPropertyValue(&properties, cVQMOrdinanceSimple::kPropEnactmentIncome,
                                          int64(-500));
        cKZPropertyHelp::SetPropertyValue(&properties, cVQMOrdinanceSimple::kPropMonthlyConstantIncome,
                                          int64(-100));
        return exemplar;
    }

    std::unique_ptr<cFakeExemplar> mOrdinance;
    std::unique_ptr<cFakeExemplar> mCurfew;
};
