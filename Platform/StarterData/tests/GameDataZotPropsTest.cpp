// The signs the lot developer floats over lots that lack something, read
// back the way the game reads them: every sign type the developer asks for
// is a prop type of the prop manager's catalogue, wearing a box model of
// the sign's size.
#include "Platform/StarterData/Buildings/GameDataZotProps.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "Q3DLib/cQ3DBoundingBox.h"
#include "Q3DLib/cQ3DModelInstanceAnimated.h"
#include "VQM000App/Models/cVQMModelMakerUtility.h"
#include "VQM000App/Occupants/cVQMPropManager.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMSim/LotDevelopment/cVQMLotDeveloper.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using namespace GameDataFolder;

TEST(GameDataZotProps, EverySignTheLotDeveloperShowsIsACataloguedPropWearingItsBox)
{
    cWrittenDataPackage written("-zots", kZotPackage);
    ASSERT_TRUE(written.IsOpen()) << written.Failure();
    ASSERT_TRUE(written.ReadExemplarsAndModels());
    // The catalogue load and VQMLoadExemplar are given no manager, so the global one has to point
    // at the written package before either is called.
    WL::spRM = written.Manager();
    // This static call comes before the manager object is made, so the catalogue is already filled
    // when the loop asks it about each type.
    cVQMPropManager::LoadAllStandardPropExemplarData(nullptr);
    cJXAutoRefCount<cVQMPropManager> props(new cVQMPropManager);
    for (const uint32 type : {cVQMLotDeveloper::kZotPropNoPower, cVQMLotDeveloper::kZotPropNoWater,
                              cVQMLotDeveloper::kZotPropNoRoad, cVQMLotDeveloper::kZotPropNoCommute})
    {
        // Adds the sign type to any failure message in this pass, as the assertions themselves do
        // not say which of the four signs was being checked.
        SCOPED_TRACE(type);
        ASSERT_TRUE(props->IsPropTypeValid(type));
        cJXAutoRefCount<cIKZResExemplar> exemplar =
            VQMLoadExemplar({cIKZResExemplar::kType, kZotPropGroup, type});
        ASSERT_TRUE(exemplar);
        // The property holds a whole resource key as three numbers. The size is asserted before
        // they are indexed, because a shorter array would be read past its end.
        std::vector<uint32> model;
        ASSERT_TRUE(cKZPropertyHelp::GetPropertyValue(exemplar->AsIKZPropertyHolder(),
                                                      cVQMModelMakerUtility::kModelKeyInstance, model));
        ASSERT_EQ(model.size(), 3u);
        cJXAutoRefCount<cIQ3DModelInstanceAnimated> instance;
        ASSERT_TRUE(GetAnimatedModelFromResourceKey(
            {model[0], model[1], model[2]},
            reinterpret_cast<cIQ3DModelInstanceAnimated**>(instance.AsPPVoidParam())));
        cQ3DBoundingBox bounds;
        instance->GetWorldBounds(bounds);
        // Extents are differences, so the check holds wherever the box stands: one from -8 to 8
        // and one from 0 to 16 both measure 16. Depth is not compared.
        EXPECT_FLOAT_EQ(bounds.maximum.x - bounds.minimum.x, kZotSide);
        EXPECT_FLOAT_EQ(bounds.maximum.y - bounds.minimum.y, kZotSide);
    }
    // The test's reference to the prop manager goes first, while the global resource manager is
    // still set. The written package, a local, outlives both.
    props = nullptr;
    WL::spRM = nullptr;
}
} // namespace
