/*
 * Checks which occupants serve as their own model instance and which triangles of a cell an
 * underground piece hides.
 */
#include "VQM000App/tests/Models/ModelMakerFixture.h"
#include "VQMNetworks/PowerLines/cVQMPowerPoleOccupant.h"
#include "VQMNetworks/Underground/cVQMPipeConnectionOccupant.h"
#include "VQMNetworks/Underground/cVQMPipeOccupant.h"

#include <gtest/gtest.h>

namespace
{
using ModelMakerOwnModels = ModelMakerFixture;

TEST_F(ModelMakerOwnModels, APowerPoleIsItsOwnModelAndOtherTypesHaveNone)
{
    cJXAutoRefCount<cVQMPowerPoleOccupant> pole(new cVQMPowerPoleOccupant);
    pole->Init(nullptr, 0);
    const float position[3] = {40, 2, 56};
    pole->SetPosition(position);
    std::vector<cJXAutoRefCount<cIQ3DModelInstance>> models;
    // Naming the class in the call turns off virtual dispatch, so the version in cVQMModelMaker
    // runs even where the fixture's maker overrides it.
    ASSERT_TRUE(
        mMaker->cVQMModelMaker::GetOccupantOwnModels(pole, cIVQMOccupant::kTypePowerPole, 4, 0, models));
    ASSERT_EQ(models.size(), 1u);
    // Both sides are compared as cIQ3DModelInstance pointers, because a base of a class with
    // several bases can have an address of its own.
    EXPECT_EQ(models[0].operator->(), static_cast<cIQ3DModelInstance*>(pole.operator->()));
    // The type argument decides, not the object: the same pole asked about as a building is turned
    // down, and the model the first call put in the list is gone.
    EXPECT_FALSE(
        mMaker->cVQMModelMaker::GetOccupantOwnModels(pole, cIVQMOccupant::kTypeBuilding, 4, 0, models));
    EXPECT_TRUE(models.empty());
    pole->Shutdown();
}
TEST_F(ModelMakerOwnModels, APipeConnectionIsItsOwnModel)
{
    cJXAutoRefCount<cVQMPipeConnectionOccupant> connection(new cVQMPipeConnectionOccupant);
    std::vector<cJXAutoRefCount<cIQ3DModelInstance>> models;
    ASSERT_TRUE(mMaker->cVQMModelMaker::GetOccupantOwnModels(
        connection, cIVQMOccupant::kTypePipeToBuildingConnection, 4, 0, models));
    ASSERT_EQ(models.size(), 1u);
    EXPECT_EQ(models[0].operator->(), static_cast<cIQ3DModelInstance*>(connection.operator->()));
}

// A pipe that hides the first of its cell's triangles.
class cHalfHidingPipe : public cVQMPipeOccupant
{
public:
    // With flipped false, the test below expects the first triangle to come out as the even one
    // and the second as the odd one.
    void GetHiddenTriangles(bool& flipped, bool& hideFirst, bool& hideSecond) override
    {
        flipped = false;
        hideFirst = true;
        hideSecond = false;
    }
};

TEST_F(ModelMakerOwnModels, AnUndergroundPieceTellsWhichTrianglesItHides)
{
    cJXAutoRefCount<cHalfHidingPipe> pipe(new cHalfHidingPipe);
    // Both start opposite to the expected answer, so a call that left them alone would fail.
    bool hideEven = false, hideOdd = true;
    ASSERT_TRUE(mMaker->cVQMModelMaker::GetUndergroundHiddenTriangles(pipe->AsOccupant(), hideEven, hideOdd));
    EXPECT_TRUE(hideEven);
    EXPECT_FALSE(hideOdd);
    cJXAutoRefCount<cVQMPowerPoleOccupant> pole(new cVQMPowerPoleOccupant);
    EXPECT_FALSE(
        mMaker->cVQMModelMaker::GetUndergroundHiddenTriangles(pole->AsOccupant(), hideEven, hideOdd));
    // hideEven was true after the pipe, so a refusal must also reset the outputs.
    EXPECT_FALSE(hideEven || hideOdd);
}
} // namespace
