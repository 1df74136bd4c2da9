/*
 * Tests that engines and cars come through saving unchanged, first as plain record bytes and then
 * as objects in a package. The record tests share one known engine, whose bytes are read back
 * whole, altered to see them refused, or loaded before Init. The package test saves an engine with
 * three cars through a reference in the root stream and opens it again. Engine and cars refer to
 * each other, so their links have to be cut by hand before they can be released.
 */
#include "HBFrame/Halberd/tests/JoinedDirector.h"
#include "VQMAutomata/Managers/cVQMAutomataCOMDirector.h"
#include "VQMAutomata/tests/Fixtures/AutomatonRecordFixture.h"
#include "VQMAutomata/tests/Trains/TrainWorld.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/cVQMCOMSerializer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{
constexpr uint32 kSavedSpawnKey = 0x03000102;
constexpr uint32 kSavedDesiredCars = 5;
} // namespace

class TrainRecordTest : public AutomatonRecordTest
{
protected:
    // An engine without cars, its spawn point set, and its record's bytes;
    // countAt is where its car count sits.
    std::string WrittenEngine(size_t& countAt)
    {
        cJXAutoRefCount<cTestTrain> train(new cTestTrain(nullptr));
        train->SetDesiredNumCars(kSavedDesiredCars);
        train->SetSpawnPoint({3, 4, 5});
        train->SetSpawnKey(kSavedSpawnKey);
        bool written = false;
        const std::string bytes = Write(*train, written);
        EXPECT_TRUE(written);
        // The car count, 0, is followed directly by the desired count, 5, so the pair is searched
        // for together. The search runs from the end, because the same bytes might also turn up
        // earlier in the record.
        countAt = bytes.rfind(Words({0, kSavedDesiredCars}));
        EXPECT_NE(countAt, std::string::npos);
        return bytes;
    }
};

TEST_F(TrainRecordTest, AnEngineComesBackWithItsDesiredCountAndSpawnPoint)
{
    size_t countAt = 0;
    const std::string bytes = WrittenEngine(countAt);
    // Two 16-bit numbers, low byte first, both 2. The explicit length keeps the zero bytes, at
    // which the literal would otherwise end.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x02\x00\x02\x00", 4)) << "train and car versions";
    cJXAutoRefCount<cTestTrain> read(new cTestTrain(nullptr));
    ASSERT_TRUE(Read(bytes, *read));
    EXPECT_EQ(read->GetDesiredNumCars(), kSavedDesiredCars);
    EXPECT_EQ(read->GetNumCars(), 0);
    EXPECT_FLOAT_EQ(read->SpawnPoint().y, 4.0f);
    EXPECT_EQ(read->SpawnKey(), kSavedSpawnKey);

    bool written = false;
    // Writing the read engine again must give the same bytes, which also covers saved fields that
    // the checks above don't look at.
    EXPECT_EQ(Write(*read, written), bytes);
}

// A refused record leaves the engine's own fields as they were.
TEST_F(TrainRecordTest, SpoiltEngineRecordsAreRefused)
{
    size_t countAt = 0;
    const std::string bytes = WrittenEngine(countAt);
    struct tSpoilt
    {
        const char* what;
        std::string bytes;
    };
    std::vector<tSpoilt> cases = {
        {"train version 1", bytes},
        {"train version 3", bytes},
        {"car version 1", bytes},
        {"car version 3", bytes},
        {"car count beyond the bytes left", bytes},
        {"cut in the tail", bytes.substr(0, bytes.size() - 1)},
    };
    // Byte 0 is the low byte of the train's version and byte 2 that of the car's. The accepted
    // value is 2, so 1 and 3 try the nearest on either side.
    cases[0].bytes[0] = 1;
    cases[1].bytes[0] = 3;
    cases[2].bytes[2] = 1;
    cases[3].bytes[2] = 3;
    // Replaces just the four bytes of the count, so the record keeps its length but claims
    // 16,777,215 cars. The reader has to refuse this from the bytes that are left.
    cases[4].bytes.replace(countAt, 4, Words({0x00FFFFFF}));
    for (const tSpoilt& spoilt : cases)
    {
        cJXAutoRefCount<cTestTrain> read(new cTestTrain(nullptr));
        // Differs from the saved 5, so a refused read that had already stored its count would
        // show.
        read->SetDesiredNumCars(9);
        EXPECT_FALSE(Read(spoilt.bytes, *read)) << spoilt.what;
        EXPECT_EQ(read->GetDesiredNumCars(), 9) << spoilt.what;
    }
}

// Init draws a new engine's length from the tuning range; an engine read
// from a saved city keeps the length it was saved with, so that a reopened
// city's trains neither shed cars nor grow new ones.
TEST_F(TrainRecordTest, InitKeepsTheDesiredCountOfAnEngineReadFromASave)
{
    size_t countAt = 0;
    const std::string bytes = WrittenEngine(countAt);
    cVQMAutomataTuningParams& tuning = cVQMAutomataManager::sTuningParams;
    const cVQMAutomataTuningParams kept = tuning;
    // Equal ends leave the draw one possible result, 2. That differs from the saved 5, so the
    // final count tells which source was used. The tuning is static and shared, so the copy is put
    // back after the loop.
    tuning.mThirdByteLow = tuning.mThirdByteHigh = 2;
    constexpr uint32 kFreightEngineGroup = 0x4215;
    for (const bool loaded : {false, true})
    {
        cJXAutoRefCount<cTestTrain> train(new cTestTrain(nullptr));
        if (loaded)
        {
            ASSERT_TRUE(Read(bytes, *train));
        }
        train->SetGroup(kFreightEngineGroup);
        train->Init();
        EXPECT_EQ(train->GetDesiredNumCars(), loaded ? kSavedDesiredCars : 2) << loaded;
        train->Shutdown();
    }
    tuning = kept;
}

// The record is read unaltered first, so the refusals of versions 1 and 3 come from the changed
// byte alone.
TEST_F(TrainRecordTest, ACarRecordIsVersionTwoAroundTheVehicleRecord)
{
    cJXAutoRefCount<cTestTrainCar> car(new cTestTrainCar(nullptr));
    bool written = false;
    std::string bytes = Write(*car, written);
    ASSERT_TRUE(written);
    cJXAutoRefCount<cTestTrainCar> read(new cTestTrainCar(nullptr));
    EXPECT_TRUE(Read(bytes, *read));
    for (char version : {'\x01', '\x03'})
    {
        bytes[0] = version;
        EXPECT_FALSE(Read(bytes, *read)) << int(version);
    }
}

// An engine saved into a package as the city saves its automata, as an
// object its owner's record refers to: its cars, which refer back to it as
// their leader, go in as the package's objects too, and are made again by
// their class when it is opened, each once.
class TrainInAPackage : public SaveTest
{
protected:
    void SetUp() override
    {
        SaveTest::SetUp();
        mAutomataClasses.emplace(VQMAutomataGetCOMDirector());
    }
    void TearDown() override
    {
        // Uncoupled first, while the classes and the save world are still there, because coupled
        // trains and cars keep one another alive.
        UncoupleTrains(mManager, mTrains);
        mAutomataClasses.reset();
        SaveTest::TearDown();
    }

    // Writes only a reference into the root stream. The engine and the cars it leads to are
    // written by SaveClassObjects, which therefore comes after the reference and before Close.
    void SaveReferring(const std::string& name, cIVQMAutomaton* object)
    {
        Segment segment = Open(name, false, true);
        OStream out;
        ASSERT_TRUE(mOpened && segment->OpenOStream(kRootKey, Slot(out), true));
        EXPECT_TRUE(VQMWriteHBSerializable(*out, object));
        EXPECT_TRUE(segment->CloseOStream(out));
        EXPECT_TRUE(segment->SaveClassObjects());
        EXPECT_TRUE(segment->Close());
    }

    // Loads the package's objects before reading the root stream, so that the reference there can
    // be matched to an object. The result is null if the stream can't be opened or the object is
    // not a train, and the caller has to check for that.
    cJXAutoRefCount<cVQMTrain> OpenReferred(const std::string& name)
    {
        Segment segment = Open(name, true, false);
        EXPECT_TRUE(mOpened && segment->LoadClassObjects(cVQMCOMSerializer::kCurrentSaveVersion));
        IStream in;
        cJXAutoRefCount<cIVQMAutomaton> read;
        if (segment->OpenIStream(kRootKey, Slot(in)))
        {
            EXPECT_TRUE(VQMReadHBSerializable(*in, cIVQMAutomaton::kIID, read.AsPPVoidParam()));
            segment->CloseIStream(in);
        }
        segment->Close();
        return cJXAutoRefCount<cVQMTrain>(dynamic_cast<cVQMTrain*>(read.operator->()));
    }

    cTrainTestManager mManager;
    std::vector<cJXAutoRefCount<cTestTrain>> mTrains;
    // Optional, so that the automata classes can be joined after the base set-up and dropped
    // before the base tear-down, which a plain member could not do.
    std::optional<cJoinedDirector> mAutomataClasses;
};

TEST_F(TrainInAPackage, AnEngineComesBackWithItsOwnCarsInTheirOrderEachFollowingTheOneBefore)
{
    cJXAutoRefCount<cTestTrain> train(new cTestTrain(&mManager));
    // Listed for TearDown, so the train is uncoupled even when an ASSERT ends the test early.
    mTrains.push_back(train);
    train->SetCarGroup(0x4201);
    train->CoupleCars(3);
    ASSERT_EQ(train->GetNumCars(), 3);
    for (size_t index = 0; index < 3; ++index)
    {
        // Places the cars at x = 0, 10 and 20, so that a change in their order shows in the
        // positions read back.
        const cQ3DVector3 place{float(10 * index), 0.0f, 5.0f};
        train->GetCars()[index]->MoveTo(&place.x, nullptr);
    }
    SaveReferring("train.dat", train.operator->());

    cJXAutoRefCount<cVQMTrain> read = OpenReferred("train.dat");
    ASSERT_NE(read, nullptr) << "made by its class";
    ASSERT_EQ(read->GetNumCars(), 3);
    EXPECT_EQ(read->GetDesiredNumCars(), 3);
    // Starts at the engine and moves on to each car in turn, so the first car must follow the
    // engine, the second the first, and the third the second.
    const cIVQMAutomaton* ahead = read.operator->();
    for (size_t index = 0; index < 3; ++index)
    {
        cVQMTrainCar* car = read->GetCars()[index].operator->();
        EXPECT_EQ(car->GetHBCLSID(), cVQMTrainCar::kCLSID) << index;
        EXPECT_EQ(car->GetLeader(), ahead) << "the car follows the one before it " << index;
        float position[3] = {};
        car->GetPosition(position);
        EXPECT_FLOAT_EQ(position[0], float(10 * index)) << index;
        ahead = car;
    }
    // The leaders and the car list hold each other: shutting down lets go.
    for (const auto& car : read->GetCars())
        car->SetLeader(nullptr);
    // Empties the list only after the leaders are cleared, since the loop above reaches the cars
    // through it.
    read->SetNumCars(0);
    read->Shutdown();
}
