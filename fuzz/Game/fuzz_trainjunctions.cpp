// Arbitrary bytes as the rail junctions the train junction view draws and
// as the driving panel's exemplar. The bytes choose route keys with any
// edge and type bits, each with a few points of any float bits (NaN and
// infinities among them); every key goes through the view's image and
// arrow choice. Then they choose
// the panel exemplar's knob lists, each of any length, and the readings the
// panel shows (heights of any bits).
#include "HBFrame/HBWin/Dialogs/cHBWinGen.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/CityView/PlayerDrive/cVQMPlayerDrivePanel.h"
#include "VQM000App/Overlays/VQMTrainJunctionView.h"
#include "VQM000App/tests/CityView/DrivePanelLayouts.h"
#include "VQMAutomata/Paths/cVQMPathInfo.h"
#include "VQMAutomata/Paths/cVQMPathInfoFactory.h"
#include "VQMAutomata/States/tAutomataStatePlayerDrive.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Utility/NullView3DWin.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"
#include "VQMLib/tests/Windows/ModalWinMgr.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/cFuzzByteReader.h"

#include <cstdint>
#include <vector>

namespace fuzz_trainjunctions
{
namespace
{
// These limits are inclusive: a count byte is taken modulo the limit plus one, so a byte of 8
// gives eight routes and a byte of 9 gives none.
constexpr uint32_t kMaxRoutes = 8;
constexpr uint32_t kMaxPoints = 6;
constexpr uint32_t kMaxKnobs = 64;

// Makes an empty path set through its factory, as a holder of the concrete class. The holder is
// null if the factory makes nothing or makes an object of another class, so callers must test it.
cJXAutoRefCount<cVQMPathInfo> NewPathSet()
{
    cJXAutoRefCount<cVQMPathInfoFactory> factory(new cVQMPathInfoFactory);
    cIVQMPathInfo* made = nullptr;
    factory->CreateInstance(cIVQMPathInfo::kResourceType, cIVQMPathInfo::kIID,
                            reinterpret_cast<void**>(&made));
    cJXAutoRefCount<cVQMPathInfo> paths(dynamic_cast<cVQMPathInfo*>(made));
    // Gives up the reference CreateInstance handed out. This comes after the holder has taken its
    // own, or the object could be gone before it is returned, and it also frees an object the cast
    // refused.
    if (made)
        made->Release();
    return paths;
}

// Works in two passes: the first stores every route, the second asks the view about each key, so
// each choice is made against the complete path set.
void ChooseArrows(cFuzzByteReader& bytes)
{
    cJXAutoRefCount<cVQMPathInfo> paths = NewPathSet();
    if (!paths)
        return;
    std::vector<uint32> keys;
    const uint32_t routes = bytes.Next<uint8_t>() % (kMaxRoutes + 1);
    for (uint32_t i = 0; i < routes; ++i)
    {
        const uint32 key = bytes.Next<uint32_t>();
        keys.push_back(key);
        // The points are read before NewPath is asked, so a key it refuses uses up the same input
        // as one it accepts, and later routes decode alike.
        cIVQMPathInfo::Points points(bytes.Next<uint8_t>() % (kMaxPoints + 1));
        for (cQ3DVector3& point : points)
            point = {bytes.Next<float>(), bytes.Next<float>(), bytes.Next<float>()};
        if (cIVQMPathInfo::tPath* path = paths->NewPath(key))
            path->mPoints = points;
    }
    cJXAutoRefCount<VQMTrainJunctionView> view(new VQMTrainJunctionView);
    view->Init();
    // Keys are kept as drawn, so a repeated key is asked about again.
    for (uint32 key : keys)
    {
        // A key without a stored path goes on with an empty route, so the view also meets routes
        // with no points.
        const cIVQMPathInfo::Points* points = paths->GetPath(key, nullptr);
        const cIVQMPathInfo::Points none;
        const cIVQMPathInfo::Points& route = points ? *points : none;
        // Entry is bits 8 to 15 and exit bits 0 to 7: key 0x80000102 gives entry 1, exit 2 and a
        // set top bit. Neither is limited to real edges.
        const uint32 entry = (key >> 8) & 0xFF;
        const uint32 exit = key & 0xFF;
        view->GetPathBitmap(entry, exit, paths, route, key & 0x80000000u);
        VQMTrainJunctionView::tQuad quad;
        // front() on an empty vector is undefined, so an empty route starts at a default point
        // instead.
        const cQ3DVector3 start = route.empty() ? cQ3DVector3{} : route.front();
        view->GetArrowBitmapQuad(quad, start, entry, exit, paths, route, key);
    }
    view->Shutdown();
}

class cPanelView : public cUncounted<cNullView3DWin>
{
public:
    cIHBWin* AsIHBWin() override { return mpWindow; }
    // Not owned: the window must outlive the view's use of it, and is set before the panel is
    // shown.
    cIHBWin* mpWindow = nullptr;
};

std::vector<uint32> KnobList(cFuzzByteReader& bytes)
{
    std::vector<uint32> list(bytes.Next<uint8_t>() % (kMaxKnobs + 1));
    for (uint32& value : list)
    {
        // Picks 0 to 3 name a knob the layout knows; any other pick takes four raw bytes. Random
        // bits alone would hardly ever hit a known ID.
        const uint8_t pick = bytes.Next<uint8_t>();
        value = pick < 4 ? cDrivePanelLayouts::kKnobIDs[pick] : bytes.Next<uint32_t>();
    }
    return list;
}

void ShowPanel(cFuzzByteReader& bytes)
{
    TestFramework framework;
    cJXAutoRefCount<cModalWinMgr> manager(new cModalWinMgr);
    cJXAutoRefCount<cDrivePanelLayouts> layouts(new cDrivePanelLayouts);
    framework.Start(manager);
    framework.Start(layouts);
    cJXAutoRefCount<cHBWinGen> window(new cHBWinGen);
    window->SetArea(0, 0, 800, 600);
    manager->GetMainWindow()->ChildAdd(window);
    cPanelView view;
    view.mpWindow = window;
    cFakeExemplar exemplar;
    cKZPropertyHelp::SetPropertyValue(&exemplar.mProperties, cVQMPlayerDrivePanel::kPropLayout,
                                      cDrivePanelLayouts::kLayout);
    // Each list is present only if the low bit of its own byte is set, and draws its own length,
    // so the three can disagree or be missing.
    for (uint32 property : {cVQMPlayerDrivePanel::kPropKnobIDs, cVQMPlayerDrivePanel::kPropKnobImages,
                            cVQMPlayerDrivePanel::kPropKnobFrames})
        if (bytes.Next<uint8_t>() & 1)
            cKZPropertyHelp::SetPropertyValue(&exemplar.mProperties, property, KnobList(bytes));
    cJXAutoRefCount<cRecordingResourceManager> resources(new cRecordingResourceManager);
    // The last part of this key, 1, is the number given to Show below. The map holds a plain
    // pointer to the exemplar, which is declared earlier and so destroyed later.
    resources->mObjects[{cVQMPlayerDrivePanel::kExemplarType, cVQMPlayerDrivePanel::kExemplarGroup, 1}] =
        static_cast<cIKZResExemplar*>(&exemplar);
    WL::spRM = resources;
    cVQMPlayerDrivePanel panel;
    panel.Show(1, &view, nullptr);
    // The readings are unrelated to each other: the gauge's minimum may exceed the top speed, and
    // the shots fired may exceed the shells or be negative.
    tAutomataStatePlayerDrive state;
    state.driveSpeed = bytes.Next<float>();
    state.speedGaugeMin = bytes.Next<float>();
    state.topSpeed = bytes.Next<float>();
    state.shellCount = bytes.Next<int32_t>();
    state.shotsFired = bytes.Next<int32_t>();
    cVQMPlayerDrivePanel::cReadings readings;
    readings.speed = bytes.Next<float>();
    readings.speedMaximum = bytes.Next<float>();
    readings.heightAboveGround = bytes.Next<float>();
    readings.funds = bytes.Next<int64_t>();
    panel.Fill(state, readings);
    panel.Toggle();
    panel.Hide(&view);
    // Cleared while the local manager still exists, so the global does not point at a destroyed
    // object when the next input runs.
    WL::spRM = nullptr;
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    // One reader serves both halves, so the panel's bytes begin where the routes' end; swapping
    // the calls would change what every stored input means.
    cFuzzByteReader bytes(data, size);
    ChooseArrows(bytes);
    ShowPanel(bytes);
    return 0;
}
} // namespace fuzz_trainjunctions

QM_FUZZ_ENTRY(trainjunctions)
