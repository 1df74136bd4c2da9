/*
 * Checks the 3D side of the emulated buffers: the heading calculation, deferred and immediate
 * settings, and the lifetimes of companion and listener. The fixture makes one 3D buffer and asks
 * it for both objects through QueryInterface. Most tests then follow change marks, which a
 * deferred setter leaves set and a commit clears. The lifetime tests release one object early and
 * check that those remaining still work.
 */
#include "Platform/Emulation/DS3DMath.h"
#include "Platform/Emulation/IDirectSound3DBuffer_Mac.h"
#include "Platform/Emulation/IDirectSound3DListener_Mac.h"
#include "Platform/Emulation/tests/cDirectSoundFixture.h"

#include <cmath>

namespace
{
constexpr float kPi = 3.14159265f;

class DirectSound3D : public cDirectSoundFixture
{
protected:
    void SetUp() override
    {
        cDirectSoundFixture::SetUp();
        mBuffer = Make(1000, DSBCAPS_CTRL3D);
        void* object = nullptr;
        ASSERT_EQ(mBuffer->QueryInterface(IID_IDirectSound3DBuffer, &object), DS_OK);
        // The void pointer goes back to the interface type first, so that the downcast can adjust
        // the address for a class with several bases.
        mCompanion = static_cast<IDirectSound3DBuffer_Mac*>(static_cast<IDirectSound3DBuffer*>(object));
        ASSERT_EQ(mBuffer->QueryInterface(IID_IDirectSound3DListener, &object), DS_OK);
        mListener = static_cast<IDirectSound3DListener_Mac*>(static_cast<IDirectSound3DListener*>(object));
    }

    void TearDown() override
    {
        // The companion is null when a test has released it itself or when setup stopped early.
        // The listener is not released here, since the device gives up its reference in its own
        // destructor.
        if (mCompanion != nullptr)
            mCompanion->Release();
        cDirectSoundFixture::TearDown();
    }

    bool PositionMarked() const
    {
        return mCompanion->MacIsChanged(IDirectSound3DBuffer_Mac::kPositionChanged);
    }

    IDirectSoundBuffer_Mac* mBuffer = nullptr;
    IDirectSound3DBuffer_Mac* mCompanion = nullptr;
    IDirectSound3DListener_Mac* mListener = nullptr;
};
} // namespace

TEST(DirectSound3DMath, XZAngleIsTheHeadingFromBehind)
{
    // Angles are expected from 0 up to 2 pi, so {-1, 0, 1} gives 7 pi/4 and not -pi/4. Height
    // plays no part: {-1, 5, -1} gives pi/4 despite its y of 5. The zero vector must give 0.
    struct
    {
        D3DVECTOR v;
        float angle;
    } const cases[] = {{{1, 0, 1}, 5 * kPi / 4},
                       {{-1, 5, -1}, kPi / 4},
                       {{0, 0, 1}, 0},
                       {{-1, 0, 1}, 7 * kPi / 4},
                       {{0, 0, 0}, 0}};
    for (const auto& c : cases)
        EXPECT_NEAR(GetXZAngle(c.v), c.angle, 1e-5f) << c.v.x << " " << c.v.y << " " << c.v.z;
}

TEST_F(DirectSound3D, DeferredPositionWaitsForTheCommit)
{
    ASSERT_EQ(mCompanion->SetPosition(1, 0, 0, DS3D_DEFERRED), DS_OK);
    // The setter marks the position alone; the velocity mark must stay clear so that a commit can
    // tell which settings changed.
    EXPECT_TRUE(PositionMarked());
    EXPECT_FALSE(mCompanion->MacIsChanged(IDirectSound3DBuffer_Mac::kVelocityChanged));
    ASSERT_EQ(mListener->CommitDeferredSettings(), DS_OK);
    EXPECT_FALSE(PositionMarked());
    // Hard right: the left side drops.
    EXPECT_FLOAT_EQ(mCompanion->MacLastGains().left, 0.4f);
    EXPECT_FLOAT_EQ(mCompanion->MacLastGains().right, 1.0f);
}

TEST_F(DirectSound3D, ImmediateSetterCommitsAtOnce)
{
    ASSERT_EQ(mCompanion->SetMinDistance(2.0f, DS3D_IMMEDIATE), DS_OK);
    // An immediate setting is committed within the call and leaves no mark for a later commit.
    EXPECT_FALSE(PositionMarked());
}

TEST_F(DirectSound3D, ApplyBeyondDeferredStoresNothing)
{
    // The value 2 is neither immediate nor deferred. It must be refused before anything is stored,
    // so the position stays at 0 and the distance factor at its default of 1.
    EXPECT_EQ(mCompanion->SetPosition(1, 2, 3, 2), DSERR_INVALIDPARAM);
    EXPECT_EQ(mListener->SetDistanceFactor(3.0f, 2), DSERR_INVALIDPARAM);
    // Starting from nines shows that GetPosition really wrote the zero checked below.
    D3DVECTOR position{9, 9, 9};
    mCompanion->GetPosition(&position);
    EXPECT_EQ(position.x, 0.0f);
    EXPECT_FALSE(PositionMarked());
    D3DVALUE factor = 0;
    mListener->GetDistanceFactor(&factor);
    EXPECT_EQ(factor, 1.0f);
}

TEST_F(DirectSound3D, ListenerFactorsStayMarkedOnlyWhileDeferred)
{
    using L = IDirectSound3DListener_Mac;
    ASSERT_EQ(mListener->SetDistanceFactor(2.0f, DS3D_IMMEDIATE), DS_OK);
    D3DVALUE factor = 0;
    mListener->GetDistanceFactor(&factor);
    EXPECT_EQ(factor, 2.0f);
    EXPECT_FALSE(mListener->MacIsChanged(L::kDistanceFactorChanged));
    mListener->SetDistanceFactor(3.0f, DS3D_DEFERRED);
    // A deferred value keeps its mark until CommitDeferredSettings, unlike the immediate one
    // above.
    EXPECT_TRUE(mListener->MacIsChanged(L::kDistanceFactorChanged));
    mListener->CommitDeferredSettings();
    EXPECT_FALSE(mListener->MacIsChanged(L::kDistanceFactorChanged));
}

TEST_F(DirectSound3D, MovedListenerMarksBuffersForTheNextCommit)
{
    ASSERT_EQ(mListener->SetOrientation(0, 0, 1, 0, 1, 0, DS3D_DEFERRED), DS_OK);
    // This immediate call also commits the orientation deferred just before, which the matrix
    // checks rely on. The buffer is marked although its own position was never set, because its
    // place relative to the listener has changed.
    ASSERT_EQ(mListener->SetPosition(1, 2, 3, DS3D_IMMEDIATE), DS_OK);
    EXPECT_TRUE(PositionMarked());
    const matrix44& m = mListener->MacGetMatrix();
    // Facing +z is a heading of -pi/2: a quarter turn about y.
    EXPECT_NEAR(m.m[0][0], 0.0f, 1e-6f);
    EXPECT_NEAR(m.m[0][2], 1.0f, 1e-6f);
    // The last row is the listener's position negated, without the turn applied: (1, 2, 3) becomes
    // (-1, -2, -3).
    EXPECT_EQ(m.m[3][0], -1.0f);
    EXPECT_EQ(m.m[3][1], -2.0f);
    EXPECT_EQ(m.m[3][2], -3.0f);
    mListener->CommitDeferredSettings();
    EXPECT_FALSE(PositionMarked());
}

TEST_F(DirectSound3D, RecordsOfTheWrongSizeAreRefused)
{
    DS3DBUFFER parameters{};
    // The caller states the record's size even when reading. Here 60 is refused both ways and 64
    // is accepted.
    parameters.dwSize = 60;
    EXPECT_EQ(mCompanion->GetAllParameters(&parameters), DSERR_INVALIDPARAM);
    EXPECT_EQ(mCompanion->SetAllParameters(&parameters, DS3D_DEFERRED), DSERR_INVALIDPARAM);
    parameters.dwSize = 64;
    ASSERT_EQ(mCompanion->GetAllParameters(&parameters), DS_OK);
    // A new companion starts with a minimum distance of 1 and a maximum of 1.0e9.
    EXPECT_EQ(parameters.flMinDistance, 1.0f);
    EXPECT_EQ(parameters.flMaxDistance, 1.0e9f);
    EXPECT_EQ(mCompanion->GetConeAngles(nullptr, &parameters.dwMode), DSERR_INVALIDPARAM);
}

TEST_F(DirectSound3D, ReleasedCompanionIsMadeAfresh)
{
    mCompanion->SetPosition(5, 0, 0, DS3D_DEFERRED);
    mCompanion->Release();
    // Cleared at once, so that teardown does not release the companion a second time if a check
    // below ends the test.
    mCompanion = nullptr;
    EXPECT_EQ(mBuffer->MacGet3DBuffer(), nullptr);
    void* object = nullptr;
    ASSERT_EQ(mBuffer->QueryInterface(IID_IDirectSound3DBuffer, &object), DS_OK);
    mCompanion = static_cast<IDirectSound3DBuffer_Mac*>(static_cast<IDirectSound3DBuffer*>(object));
    D3DVECTOR position{1, 1, 1};
    mCompanion->GetPosition(&position);
    // The earlier x of 5 belonged to the released companion; a new one starts at the origin.
    EXPECT_EQ(position.x, 0.0f);
}

TEST_F(DirectSound3D, CompanionOutlivingItsBufferIsUnlinked)
{
    Drop(mBuffer);
    // When the buffer goes, it must clear the companion's link to it. The setter then still
    // succeeds with no buffer to act on.
    EXPECT_EQ(mCompanion->MacGetBuffer(), nullptr);
    EXPECT_EQ(mCompanion->SetPosition(1, 0, 0, DS3D_IMMEDIATE), DS_OK);
}

TEST_F(DirectSound3D, ListenerReleasedByItsUserIsForgotten)
{
    // From here mListener no longer points to a live object and must not be used. The device has
    // to forget it, so that the next query yields a usable listener.
    mListener->Release();
    void* object = nullptr;
    ASSERT_EQ(mBuffer->QueryInterface(IID_IDirectSound3DListener, &object), DS_OK);
    EXPECT_NE(object, nullptr);
    EXPECT_EQ(mCompanion->SetPosition(1, 0, 1, DS3D_IMMEDIATE), DS_OK);
}
