/*
 * Saves a renderer to a file, loads it into a fresh one and checks what comes back, also from
 * records with one word changed. SaveRenderer writes the record and returns its bytes, Replace
 * stores altered bytes under the same key, and Load reads them into a given renderer. Loading has
 * to create the camera control from its class ID, so SetUp joins a director that knows the class
 * to the process-wide tree and TearDown takes it out again.
 */
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "VQM000App/Renderer/cVQM3DRender.h"
#include "VQM000App/Renderer/cVQMCameraControl.h"
#include "VQMLib/tests/Saving/SaveTest.h"

#include <string>

namespace
{
const Key kRendererKey{cVQM3DRender::kCLSID, 0, 1};
constexpr uint32 kRendererSaveVersion = 66;
// After the version: width, height and the rectangle; the camera view last.
constexpr size_t kWidthAt = 2;
// Two bytes of version, four each of width and height, then left and top with four each: 2 + 8 + 8
// = 18.
constexpr size_t kRectRightAt = 18;

using Renderer = cJXAutoRefCount<cVQM3DRender>;

class cCameraControlDirector : public cJXCOMDllDirector
{
public:
    cCameraControlDirector()
    {
        // The cast through cIHBSerializable fixes the base whose cIHBUnknown pointer is handed
        // out.
        AddCls(cVQMCameraControl::kCLSID,
               []() -> cIHBUnknown* { return static_cast<cIHBSerializable*>(new cVQMCameraControl); });
    }
    uint32 GetDirectorID() const override { return 0x7E5AD8; }
};

// Kept for the process, as the director tree does not own it; joined to
// the tree only for these tests, so that other tests see each class once.
cCameraControlDirector* CameraControlDirector()
{
    static cCameraControlDirector* director = new cCameraControlDirector;
    return director;
}

class RendererRecord : public SaveTest
{
protected:
    void SetUp() override
    {
        // Joined before the base fixture starts and removed after it has finished, so the class is
        // known for as long as a segment may be in use.
        JXGetCOMDllDirector()->AddDirector(CameraControlDirector());
        SaveTest::SetUp();
    }

    void TearDown() override
    {
        SaveTest::TearDown();
        JXGetCOMDllDirector()->RemoveDirector(CameraControlDirector());
    }

    // A renderer of 800 by 600 whose control is at zoom 3, rotation 2,
    // saved; the record's bytes.
    std::string SaveRenderer()
    {
        Renderer renderer(new cVQM3DRender);
        renderer->SetViewportSize(800, 600);
        cJXAutoRefCount<cVQMCameraControl> control(new cVQMCameraControl);
        control->SetZoomAndRotation(3, 2);
        renderer->SetCameraControl(control);
        // Gives the record a valid camera view in its last word, the one that the broken records
        // overwrite.
        renderer->Set3DCameraView();
        Segment segment = Open("city.vqm", false, true);
        OStream out;
        EXPECT_TRUE(mOpened && segment->OpenOStream(kRendererKey, Slot(out), true));
        EXPECT_TRUE(renderer->Write(*out));
        EXPECT_TRUE(segment->CloseOStream(out));
        // Called once the record's stream is closed. Load goes the other way round and loads the
        // class objects before it reads the record.
        EXPECT_TRUE(segment->SaveClassObjects());
        EXPECT_TRUE(segment->Close());
        return Records("city.vqm")[kRendererKey];
    }

    // Rewrites the renderer's record alone. The class objects are not saved again, since the
    // altered bytes still refer to those stored by SaveRenderer.
    void Replace(const std::string& bytes)
    {
        Segment segment = Open("city.vqm", true, true);
        OStream out;
        ASSERT_TRUE(mOpened && segment->OpenOStream(kRendererKey, Slot(out), true));
        out->SetVoid(bytes.data(), uint32(bytes.size()));
        EXPECT_TRUE(segment->CloseOStream(out));
        EXPECT_TRUE(segment->Close());
    }

    bool Load(cVQM3DRender& renderer)
    {
        Segment segment = Open("city.vqm", true, false);
        EXPECT_TRUE(mOpened && segment->LoadClassObjects(kRendererSaveVersion));
        IStream in;
        EXPECT_TRUE(segment->OpenIStream(kRendererKey, Slot(in)));
        // The result is kept until stream and segment are closed, so a refused record does not
        // leave the file open for the next case.
        const bool read = renderer.Read(*in);
        segment->CloseIStream(in);
        segment->Close();
        return read;
    }
};

TEST_F(RendererRecord, RestoresViewportCameraControlAndCameraView)
{
    SaveRenderer();
    Renderer loaded(new cVQM3DRender);
    ASSERT_TRUE(Load(*loaded));
    unsigned width = 0, height = 0;
    loaded->GetViewportSize(width, height);
    EXPECT_EQ(width, 800u);
    EXPECT_EQ(height, 600u);
    EXPECT_EQ(loaded->GetViewportRect(), (cJXRect{0, 0, 800, 600}));
    ASSERT_NE(loaded->GetCameraControl(), nullptr);
    EXPECT_EQ(loaded->GetCameraControl()->GetZoom(), 3);
    EXPECT_EQ(loaded->GetCameraControl()->GetRotation(), 2);
}

// Each broken record leaves the renderer as it was.
TEST_F(RendererRecord, RefusesViewportsNoDisplayHasAndUnknownCameraViews)
{
    const std::string saved = SaveRenderer();
    // The rectangle's right side takes bytes 18 to 21, so the record must reach beyond them; this
    // also keeps size - 4 from wrapping below zero.
    ASSERT_GT(saved.size(), kRectRightAt + 4);
    // Each case spoils one word of an otherwise valid record, so a refusal is due to that word.
    // The right side of 801 is just one more than the saved width of 800.
    const struct
    {
        size_t at;
        uint32 word;
    } breaks[] = {
        {kWidthAt, 0xFFFFFFFF},         // negative width
        {kWidthAt, 40000},              // wider than any display
        {kRectRightAt, 801},            // rectangle beyond the viewport
        {saved.size() - 4, 4},          // camera view after UI
        {saved.size() - 4, 0xFFFFFFFF}, // negative camera view
    };
    for (const auto& broken : breaks)
    {
        std::string bytes = saved;
        bytes.replace(broken.at, 4, Words({broken.word}));
        Replace(bytes);
        Renderer loaded(new cVQM3DRender);
        // Differs from the saved 800 by 600, so anything taken over from the record would show.
        // The camera view comes last, so in the final two cases a valid viewport and control have
        // already been read when the record is refused, and they must not have been applied.
        loaded->SetViewportSize(320, 200);
        EXPECT_FALSE(Load(*loaded)) << broken.at << " " << broken.word;
        unsigned width = 0, height = 0;
        loaded->GetViewportSize(width, height);
        EXPECT_EQ(width, 320u);
        EXPECT_EQ(loaded->GetCameraControl(), nullptr);
    }
}
} // namespace
