/*
 * Puts an ordinance simulator into a fake city and lets a test feed it ordinances built from
 * made-up exemplars. SetUp points the WL globals at members of the fixture, and TearDown undoes
 * its steps in reverse order. A test describes the amounts with Exemplar and turns them into an
 * ordinance with Ordinance, or does both and registers the result with Added, then reads the
 * messages that follow through Posted. The ordinance is given only the exemplar's key, which the
 * fake resource manager maps to the exemplar.
 */
#pragma once
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/NullVQMResidentialSimulator.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"
#include "VQMSim/Ordinances/cVQMOrdinanceSimple.h"
#include "VQMSim/Ordinances/cVQMOrdinanceSimulator.h"
#include "VQMSim/tests/Budget/BudgetFixture.h"

#include <gtest/gtest.h>

#include <deque>
#include <utility>
#include <vector>

// A city of the population the test sets.
class cOrdinanceResidents : public cUncounted<cNullVQMResidentialSimulator>
{
public:
    // Read afresh on each call, so a test may change the population after SetUp.
    uint32 GetPopulation() override { return mnPopulation; }
    uint32 mnPopulation = 0;
};

// An ordinance simulator in an open city in 2004, with ordinance exemplars
// the test makes, posting to a fake message server 2.
class OrdinanceTest : public ::testing::Test
{
protected:
    static constexpr uint32 kExemplarGroup = 0x7E0D1000;

    void SetUp() override
    {
        mFramework->GetCOMObject()->RealInit();
        mResources.AddRef();
        WL::spRM = &mResources;
        WL::spMS2 = &mServer;
        // The clock is in place before OnCityCreate receives the city, so whatever that call reads
        // from the city already includes it.
        mCity.mpSimulator = &mClock;
        WL::OnCityCreate(&mCity);
        WL::spResidentialSim = &mResidents;
        mSimulator = new cVQMOrdinanceSimulator();
        mSimulator->AddRef();
    }
    void TearDown() override
    {
        mServer.mPosted.clear();
        static_cast<cIVQMOrdinanceSimulator*>(mSimulator)->Release();
        for (cVQMOrdinanceSimple* ordinance : mOrdinances)
            static_cast<cIVQMOrdinance*>(ordinance)->Release();
        WL::spResidentialSim = nullptr;
        WL::OnCityDestroy(&mCity);
        WL::spMS2 = nullptr;
        WL::spRM = nullptr;
        // The class registry is this test's; a later test must not find it.
        mFramework->GetCOMObject()->RealShutdown();
    }

    // An exemplar for ordinance id with the given amounts, known to the
    // resource manager under instance id.
    cFakeExemplar& Exemplar(uint32 id, int64 enactment = 0, int64 retracment = 0, int64 constant = 0,
                            float factor = 0.0f)
    {
        // A deque leaves earlier elements where they are as it grows at the end, so the address
        // stored in mObjects and the reference returned stay valid for the whole test.
        cFakeExemplar& exemplar =
            mExemplars.emplace_back(cHBPersistResourceKey{cIKZResExemplar::kType, kExemplarGroup, id});
        cKZPropertyHolder* holder = &exemplar.mProperties;
        cKZPropertyHelp::SetPropertyValue(holder, cVQMOrdinanceSimple::kPropID, id);
        cKZPropertyHelp::SetPropertyValue(holder, cVQMOrdinanceSimple::kPropEnactmentIncome, enactment);
        cKZPropertyHelp::SetPropertyValue(holder, cVQMOrdinanceSimple::kPropRetracmentIncome, retracment);
        cKZPropertyHelp::SetPropertyValue(holder, cVQMOrdinanceSimple::kPropMonthlyConstantIncome, constant);
        cKZPropertyHelp::SetPropertyValue(holder, cVQMOrdinanceSimple::kPropMonthlyIncomeFactor, factor);
        // Making the same id twice points the key at the newer exemplar; the older one lives on in
        // mExemplars but is no longer found.
        mResources.mObjects[exemplar.mKey] = &exemplar;
        return exemplar;
    }
    // An initialised ordinance of the exemplar, kept by the test.
    cVQMOrdinanceSimple* Ordinance(const cFakeExemplar& exemplar)
    {
        auto* ordinance = new cVQMOrdinanceSimple();
        // This reference is the test's own; TearDown releases it through the same interface.
        static_cast<cIVQMOrdinance*>(ordinance)->AddRef();
        ordinance->SetKey(exemplar.mKey);
        ordinance->Init();
        mOrdinances.push_back(ordinance);
        return ordinance;
    }
    // An ordinance added to the simulator, available, with nothing posted.
    cVQMOrdinanceSimple* Added(uint32 id, int64 enactment = 0, int64 retracment = 0, int64 constant = 0,
                               float factor = 0.0f)
    {
        cVQMOrdinanceSimple* ordinance = Ordinance(Exemplar(id, enactment, retracment, constant, factor));
        mSimulator->AddOrdinance(ordinance);
        // Drops whatever adding posted, so Posted reports only what the test does next.
        mServer.mPosted.clear();
        return ordinance;
    }
    std::vector<std::pair<uint32, uint64>> Posted() const
    {
        std::vector<std::pair<uint32, uint64>> posted;
        for (const auto& message : mServer.mPosted)
            posted.emplace_back(message->GetType(), message->GetData3());
        return posted;
    }

    // Declared first, so it is constructed before the other members and destroyed after them.
    TestFramework mFramework;
    cRecordingResourceManager mResources;
    cFakeMessageServer2 mServer;
    cBudgetClock mClock;
    cBudgetCity mCity;
    cOrdinanceResidents mResidents;
    std::deque<cFakeExemplar> mExemplars;
    std::vector<cVQMOrdinanceSimple*> mOrdinances;
    cVQMOrdinanceSimulator* mSimulator = nullptr;
};
