#pragma once
#include "Q3DLib/cQ3DModelInstanceAnimated.h"
#include "VQMAutomata/Pedestrians/cVQMPedestrian.h"
#include "VQMAutomata/Pedestrians/cVQMPedestrianManager.h"
#include "VQMAutomata/Pedestrians/cVQMPedestrianOneShot.h"
#include "VQMAutomata/tests/Fixtures/PosedModel.h"
#include "VQMAutomata/tests/Fixtures/TrafficAutomatonWorld.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"

#include <algorithm>

// Test access to a pedestrian kind: its place, heading, speed and models.
template <class tKind> class cPedestrianProbe : public tKind
{
public:
    static constexpr cHBPersistResourceKey kModelKey{0x5AD0E817, 0x7E570001, 1};

    // With a model to load, so that Init gets past the models.
    explicit cPedestrianProbe(cVQMTrafficAutomataManager* manager) : tKind(manager, kModelKey) {}

    void Place(const cQ3DVector3& point) { this->mPosition = point; }
    void Face(const cQ3DVector3& heading) { this->mOrientation = heading; }
    void HoldSpeed(float speed)
    {
        this->mSpeedTween = {speed, speed, 0.0f, 0.0f};
        this->mfDefaultSpeed = speed;
    }
    // The pedestrian stands under the occupant manager's lists.
    void WaitForCollisionTest(float ms) { this->mfCollisionTimer = ms; }
    cPosedModel* AddPosedModel()
    {
        auto* model = new cPosedModel;
        this->mModels.emplace_back(model);
        return model;
    }
    // Every key gives a bare animated instance, as if it loaded.
    bool MakeModelInstance(const cHBPersistResourceKey&, cIQ3DModelInstanceAnimated** out) override
    {
        *out = new cQ3DModelInstanceAnimated;
        (*out)->AddRef();
        return true;
    }
    const cQ3DVector3& Position() const { return this->mPosition; }
    const cQ3DVector3& Heading() const { return this->mOrientation; }
    const cVQMAutomaton::TweenStruct& Speed() const { return this->mSpeedTween; }
    float PathOffset() const { return this->mfPathOffset; }
    using tKind::GetMarkedForRemove;

protected:
    ~cPedestrianProbe() override = default;
};
using cTestPedestrian = cPedestrianProbe<cVQMPedestrian>;
using cTestOneShot = cPedestrianProbe<cVQMPedestrianOneShot>;

// Pedestrians on the traffic fixture's city with the occupant manager's
// lists and message server 2; every global pointer it sets is cleared.
class PedestrianFixture : public TrafficAutomatonFixture
{
protected:
    void SetUp() override
    {
        TrafficAutomatonFixture::SetUp();
        WL::spMS2 = &mMessages;
    }
    void TearDown() override
    {
        WL::spMS2 = nullptr;
        TrafficAutomatonFixture::TearDown();
    }

    // A pedestrian at the point, listed where the collision test looks.
    cJXAutoRefCount<cTestPedestrian> PedestrianAt(const cQ3DVector3& point)
    {
        cJXAutoRefCount<cTestPedestrian> pedestrian(new cTestPedestrian(&mManager));
        pedestrian->Place(point);
        mWorld.mOccupants.mListed.push_back(pedestrian->AsOccupant());
        return pedestrian;
    }

    cFakeMessageServer2 mMessages;
};
