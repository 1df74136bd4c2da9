#include "VQM000App/tests/Models/ModelMakerFixture.h"
#include "VQMNetworks/PowerLines/cVQMPowerPoleOccupant.h"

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
    ASSERT_TRUE(
        mMaker->cVQMModelMaker::GetOccupantOwnModels(pole, cIVQMOccupant::kTypePowerPole, 4, 0, models));
    ASSERT_EQ(models.size(), 1u);
    EXPECT_EQ(models[0].operator->(), static_cast<cIQ3DModelInstance*>(pole.operator->()));
    EXPECT_FALSE(
        mMaker->cVQMModelMaker::GetOccupantOwnModels(pole, cIVQMOccupant::kTypeBuilding, 4, 0, models));
    EXPECT_TRUE(models.empty());
    pole->Shutdown();
}
} // namespace
