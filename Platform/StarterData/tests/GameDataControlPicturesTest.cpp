#include "Platform/StarterData/Interface/GameDataControlPictures.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Pictavo/cHBPictavoFactory.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"
#include "Platform/StarterData/Simulation/GameDataBudget.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cWLBuffer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace GameDataFolder;

uint32 RGBAt(cIHBBuffer& image, int32 x, int32 y)
{
    uint8 red = 0, green = 0, blue = 0;
    image.ConvertNativeValueToRGB(image.GetPixel(uint32(x), uint32(y)), red, green, blue);
    return (uint32(red) << 16) | (uint32(green) << 8) | blue;
}

int32 ChannelDistance(uint32 one, uint32 other)
{
    int32 distance = 0;
    for (int shift : {0, 8, 16})
        distance += std::abs(int32((one >> shift) & 0xFF) - int32((other >> shift) & 0xFF));
    return distance;
}

constexpr int32 kClearlySeen = 120;

// How many pixels of one frame of a strip differ from another's.
int32 FramesDiffer(cIHBBuffer& strip, int32 side, int32 one, int32 other)
{
    int32 differing = 0;
    for (int32 y = 0; y < side; ++y)
        for (int32 x = 0; x < side; ++x)
            differing += RGBAt(strip, one * side + x, y) != RGBAt(strip, other * side + x, y);
    return differing;
}

// The frame's pixels that stand out from a ground.
int32 StandsOutFrom(uint32 groundRGB, cIHBBuffer& strip, int32 side, int32 frame)
{
    int32 seen = 0;
    for (int32 y = 0; y < side; ++y)
        for (int32 x = 0; x < side; ++x)
            seen += ChannelDistance(RGBAt(strip, frame * side + x, y), groundRGB) >= kClearlySeen;
    return seen;
}

// The interface's picture as the controls load it, in the package's
// colours or with its alpha kept.
class cControlPictures
{
public:
    cControlPictures() : mData("-control-pictures", "UserInterface.dat")
    {
        mbReady = mData.IsOpen() && mData.Manager()->RegisterObjectFactory(
                                        cHBPictavoFactory::kCLSID, cWLBuffer::kImageResourceType,
                                        cJXAutoRefCount<cHBPictavoFactory>(new cHBPictavoFactory));
        WL::spRM = mData.Manager();
    }
    ~cControlPictures() { WL::spRM = nullptr; }
    bool IsReady() const { return mbReady; }
    std::string Failure() const { return mData.Failure(); }

    std::unique_ptr<cWLBuffer>
    Load(uint32 instance, cHBBufferColorType::eColorType type = cHBBufferColorType::kColorTypeScreen)
    {
        auto picture = std::make_unique<cWLBuffer>(cWLBuffer::kImageResourceType, kInterfaceImageGroup,
                                                   instance, type, false);
        return picture->Load() ? std::move(picture) : nullptr;
    }

private:
    cWrittenDataPackage mData;
    bool mbReady = false;
};
} // namespace

// The check box and the radio button, as the dialogs load them: a strip of
// eight square frames, each state's checked look before its empty one, big
// enough to click, drawn so that they show on the budget's frame and on the
// windows' ground, with the mark showing in the checked ones. A button
// copies its picture into its window pixel by pixel: a clear pixel would
// show the city through the dialog.
TEST(GameDataControlPictures, TheCheckBoxAndRadioButtonAreOpaqueStripsOfEightFramesMarkedWhenChecked)
{
    cControlPictures pictures;
    ASSERT_TRUE(pictures.IsReady()) << pictures.Failure();
    for (uint32 instance : {kCheckBoxPicture, kRadioButtonPicture})
    {
        SCOPED_TRACE(instance);
        const std::unique_ptr<cWLBuffer> box = pictures.Load(instance);
        ASSERT_TRUE(box);
        cIHBBuffer& strip = *box->GetBuffer();
        const int32 side = int32(strip.Height());
        EXPECT_GE(side, 12) << "too small to click";
        ASSERT_EQ(int32(strip.Width()), 8 * side) << "not eight square frames";
        for (int32 state = 0; state < 4; ++state)
        {
            SCOPED_TRACE(state);
            for (uint32 ground : {kBudgetFrameLightRGB, kWindowBackgroundRGB})
                EXPECT_GE(StandsOutFrom(ground, strip, side, 2 * state + 1), 4 * (side - 2))
                    << "the empty box does not show on " << std::hex << ground;
            EXPECT_GE(FramesDiffer(strip, side, 2 * state, 2 * state + 1), side) << "the mark does not show";
        }
        const std::unique_ptr<cWLBuffer> withAlpha =
            pictures.Load(instance, cHBBufferColorType::kColorType8888);
        ASSERT_TRUE(withAlpha);
        cIHBBuffer& alpha = *withAlpha->GetBuffer();
        int32 clear = 0;
        for (uint32 y = 0; y < alpha.Height(); ++y)
            for (uint32 x = 0; x < alpha.Width(); ++x)
            {
                uint8 red = 0, green = 0, blue = 0, opacity = 0;
                alpha.ConvertNativeValueToRGBA(alpha.GetPixel(x, y), red, green, blue, opacity);
                clear += opacity != 0xFF;
            }
        EXPECT_EQ(clear, 0) << "pixels the dialog would show the city through";
    }
}

// The spinner's picture, as the control manager loads it: four columns of
// two cells, each big enough to click and each column a look of its own,
// the arrow in the upper cell pointing up and the one in the lower cell
// down.
TEST(GameDataControlPictures, TheSpinnerShowsAnArrowUpAboveAnArrowDownInEachOfItsFourLooks)
{
    cControlPictures pictures;
    ASSERT_TRUE(pictures.IsReady()) << pictures.Failure();
    const std::unique_ptr<cWLBuffer> loaded = pictures.Load(kSpinnerPicture);
    ASSERT_TRUE(loaded);
    cIHBBuffer& arrows = *loaded->GetBuffer();
    ASSERT_EQ(arrows.Width() % 4, 0u);
    ASSERT_EQ(arrows.Height() % 2, 0u);
    const int32 width = int32(arrows.Width() / 4), height = int32(arrows.Height() / 2);
    EXPECT_GE(width, 8) << "too narrow to click";
    EXPECT_GE(height, 8) << "too low to click";
    // The arrow's pixels on each row inside the cell's edge, standing out
    // from the cell's face.
    const auto arrowRows = [&](int32 left, int32 top)
    {
        const uint32 face = RGBAt(arrows, left + 1, top + 1);
        std::vector<int32> rows;
        for (int32 y = top + 1; y < top + height - 1; ++y)
        {
            int32 ink = 0;
            for (int32 x = left + 1; x < left + width - 1; ++x)
                ink += ChannelDistance(RGBAt(arrows, x, y), face) >= kClearlySeen;
            if (ink > 0)
                rows.push_back(ink);
        }
        return rows;
    };
    for (int32 column = 0; column < 4; ++column)
    {
        SCOPED_TRACE(column);
        const std::vector<int32> up = arrowRows(column * width, 0);
        const std::vector<int32> down = arrowRows(column * width, height);
        ASSERT_GE(up.size(), 3u) << "no arrow up";
        ASSERT_GE(down.size(), 3u) << "no arrow down";
        EXPECT_LT(up.front(), up.back()) << "the upper arrow does not point up";
        EXPECT_GT(down.front(), down.back()) << "the lower arrow does not point down";
        for (int32 other = 0; other < column; ++other)
        {
            int32 differing = 0;
            for (int32 y = 0; y < 2 * height; ++y)
                for (int32 x = 0; x < width; ++x)
                    differing += RGBAt(arrows, column * width + x, y) != RGBAt(arrows, other * width + x, y);
            EXPECT_GT(differing, 0) << "looks like column " << other;
        }
    }
}
