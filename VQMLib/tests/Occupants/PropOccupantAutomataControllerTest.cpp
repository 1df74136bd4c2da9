/*
 * Drives a prop that gets an automata controller from the city's manager under a template name.
 * The fixture puts a fake city in WL::spCity, and its manager logs adds and removes as strings, so
 * the tests judge the prop mainly by that log. A test sets properties first, then calls Init,
 * which asks for the controller, and ends with Shutdown, which gives it back. The state becomes
 * part of the template name, so changing it swaps the controller.
 */
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "VQMLib/Occupants/cVQMPropOccupantAutomataController.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FakeAutomataControllers.h"
#include "VQMLib/tests/Utility/FakeCity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using ControllerProp = cJXAutoRefCount<cVQMPropOccupantAutomataController>;
using Events = std::vector<std::string>;

class PropOccupantAutomataController : public ::testing::Test
{
protected:
    PropOccupantAutomataController()
    {
        // Props reach the manager through the city, so a test can take it away by clearing this
        // one pointer.
        mCity.mpAutomataControllerManager = &mManager;
        WL::spCity = &mCity;
    }
    ~PropOccupantAutomataController() override { WL::spCity = nullptr; }

    // A prop whose exemplar names the template.
    static ControllerProp Make(const char* templateName)
    {
        ControllerProp prop(new cVQMPropOccupantAutomataController);
        // A null name leaves the property absent, which gives a prop without a template. The prop
        // comes back before Init, so callers can still set other properties.
        if (templateName)
            cKZPropertyHelp::SetPropertyValue(prop->AsPropertyHolder(),
                                              cVQMPropOccupantAutomataController::kTemplateNameProperty,
                                              cJXString(templateName));
        return prop;
    }

    static std::vector<uint8> Written(const cVQMPropOccupantAutomataController& prop)
    {
        cJXMemOStream out;
        EXPECT_TRUE(prop.Write(out));
        return out.GetBytes();
    }

    cFakeCity mCity;
    cFakeAutomataControllerManager mManager;
};

TEST_F(PropOccupantAutomataController, AsksForTheTemplateOfEachStateAndIgnoresRepeats)
{
    auto prop = Make("T");
    ASSERT_TRUE(prop->Init());
    EXPECT_EQ(mManager.mEvents, Events{"add T"});
    EXPECT_TRUE(prop->IsControllerActive());
    ASSERT_NE(prop->GetController(), nullptr);

    // State 0 uses the bare name "T" and state 3 asks for "T_3". The old controller is removed
    // before the new one is added.
    prop->SetState(3);
    EXPECT_EQ(mManager.mEvents, (Events{"add T", "remove T", "add T_3"}));
    ASSERT_NE(mManager.Latest(), nullptr);
    EXPECT_TRUE(mManager.Latest()->mActive) << "the new controller takes the active flag";
    prop->SetState(3);
    // The name is compared without its state suffix: "T" is still the current template although
    // the controller is "T_3", so the log stays at three entries.
    prop->SetControllerTemplate("T");
    EXPECT_EQ(mManager.mEvents.size(), 3u) << "same state, same template";

    prop->Shutdown();
    EXPECT_EQ(mManager.mEvents.back(), "remove T_3");
    EXPECT_EQ(prop->GetController(), nullptr);
}

// Placed props start before the view shows them: the controller waits for
// the prop to be shown, and one the prop holds inactive stays so.
TEST_F(PropOccupantAutomataController, AnActiveControllerStartsWhenItsPropIsShown)
{
    auto placed = Make("T");
    ASSERT_TRUE(placed->Init());
    ASSERT_NE(mManager.Latest(), nullptr);
    EXPECT_FALSE(mManager.Latest()->mActive) << "hidden";
    placed->SetFlag(cIVQMOccupant::kFlagShown);
    EXPECT_TRUE(mManager.Latest()->mActive);
    placed->Shutdown();

    auto held = Make("T");
    ASSERT_TRUE(held->Init());
    // Switched off between Init and showing, so the shown flag has to respect the prop's own
    // active flag.
    held->ActivateController(false);
    held->SetFlag(cIVQMOccupant::kFlagShown);
    EXPECT_FALSE(mManager.Latest()->mActive);
    held->Shutdown();
}

TEST_F(PropOccupantAutomataController, TakesItsSizeFromTheExemplarAroundItsPosition)
{
    struct Case
    {
        std::vector<float> size;
        std::vector<float> min, max;
    };
    // Without a size the box is 16 on each side: x runs from 100 - 8 to 100 + 8 and y from 10 up
    // to 26. Two values are too few and give the same box. {4, 2, 6} gives x 100 ± 2, y 10 to 12
    // and z 50 ± 3.
    const Case cases[] = {
        {{}, {92, 10, 42}, {108, 26, 58}},
        {{4, 2}, {92, 10, 42}, {108, 26, 58}},
        {{4, 2, 6}, {98, 10, 47}, {102, 12, 53}},
    };
    for (const Case& c : cases)
    {
        auto prop = Make(nullptr);
        if (!c.size.empty())
            cKZPropertyHelp::SetPropertyValue(prop->AsPropertyHolder(),
                                              cVQMPropOccupantAutomataController::kSizeProperty, c.size);
        const float position[3] = {100, 10, 50};
        prop->SetPosition(position);
        prop->Init();
        float min[3], max[3];
        prop->GetBoundingBox(min, max);
        EXPECT_EQ(std::vector<float>(min, min + 3), c.min) << c.size.size() << " values";
        EXPECT_EQ(std::vector<float>(max, max + 3), c.max) << c.size.size() << " values";
        EXPECT_EQ(prop->GetController(), nullptr) << "no template";
        prop->Shutdown();
    }
    EXPECT_TRUE(mManager.mEvents.empty());
}

TEST_F(PropOccupantAutomataController, WithoutTheCitysManagerOnlyTheActiveFlagIsKept)
{
    mCity.mpAutomataControllerManager = nullptr;
    auto prop = Make("T");
    prop->Init();
    EXPECT_EQ(prop->GetController(), nullptr);
    prop->ActivateController(false);
    EXPECT_FALSE(prop->IsControllerActive());
    prop->Shutdown();
}

TEST_F(PropOccupantAutomataController, ALoadedPropMakesItsControllerAgain)
{
    // Local properties need the game's save stream, so the template is set
    // here and given to the loaded prop by its exemplar.
    auto prop = Make(nullptr);
    prop->Init();
    prop->SetControllerTemplate("T");
    prop->ActivateController(true);
    prop->SetState(2);
    const std::vector<uint8> bytes = Written(*prop);
    EXPECT_EQ(bytes[0], 3);
    prop->Shutdown();
    // Drops the first prop's entries, its removal included, so the log below belongs to the loaded
    // prop alone.
    mManager.mEvents.clear();

    auto loaded = Make(nullptr);
    cJXMemIStream in(bytes.data(), bytes.size());
    ASSERT_TRUE(loaded->Read(in));
    EXPECT_EQ(Written(*loaded), bytes);
    EXPECT_TRUE(mManager.mEvents.empty()) << "nothing before Init";
    cKZPropertyHelp::SetPropertyValue(loaded->AsPropertyHolder(),
                                      cVQMPropOccupantAutomataController::kTemplateNameProperty,
                                      cJXString("T"));
    loaded->Init();
    // The state 2 came from the record and the name from the property, and Init joins them.
    EXPECT_EQ(mManager.mEvents, Events{"add T_2"});
    EXPECT_TRUE(loaded->IsControllerActive());
    loaded->Shutdown();

    // The neighbours of version 3 on both sides: an older record is refused just like a newer one.
    for (uint8 version : {2, 4})
    {
        std::vector<uint8> other = bytes;
        other[0] = version;
        cJXMemIStream otherIn(other.data(), other.size());
        EXPECT_FALSE(Make(nullptr)->Read(otherIn)) << int(version);
    }
}
} // namespace
