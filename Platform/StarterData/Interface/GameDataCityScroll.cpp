/*
 * Writes the two records the city scroll tool looks up by its own group and instance constants: an
 * exemplar with its tuning and a ring-shaped marker picture. WriteCityScroll stores the tuning
 * first and draws the marker only once that has succeeded.
 */
#include "Platform/StarterData/Interface/GameDataCityScroll.h"

#include "HBFrame/Graphic/HBDraw/JXBufferConversion.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "VQM000App/CityView/Window/cVQMViewInputControlCityScroll.h"
#include "VQMLib/Windows/cWLBuffer.h"

namespace GameDataFolder
{
namespace
{
using cScrollTool = cVQMViewInputControlCityScroll;

cJXAutoRefCount<cIHBBuffer> ScrollMarker()
{
    cJXAutoRefCount<cIHBBuffer> picture = CreateMemoryBuffer();
    if (!picture || !picture->Init(uint32(kScrollMarkerSide), uint32(kScrollMarkerSide),
                                   cHBBufferColorType(cHBBufferColorType::kColorType8888, 32)))
        return {};
    // Opaque magenta and not alpha zero, because the tool finds the clear pixels by colour; the
    // ring must never take this colour.
    picture->Fill(0xFF000000 | kScrollMarkerTransparentRGB, nullptr);
    const int32 centre = kScrollMarkerSide / 2;
    for (int32 y = 0; y < kScrollMarkerSide; ++y)
        for (int32 x = 0; x < kScrollMarkerSide; ++x)
        {
            // Squared distances avoid a root. With a side of 15 the centre is 7 and the ring keeps
            // 25 to 49: (0, 7) gives 49 and is drawn, (3, 7) gives 16 and is not.
            const int32 squared = (x - centre) * (x - centre) + (y - centre) * (y - centre);
            if (squared >= (centre - 2) * (centre - 2) && squared <= centre * centre)
                picture->SetPixel(uint32(x), uint32(y), 0xFF000000 | kScrollMarkerRGB);
        }
    return picture;
}
} // namespace

bool WriteCityScroll(cPackageWriter& package, std::string& error)
{
    const bool tuning =
        package.Exemplar({cIKZResExemplar::kType, cScrollTool::kTuningGroup, cScrollTool::kTuningInstance},
                         [](cKZResExemplar& record)
                         {
                             record.AddProperty(cScrollTool::kDeadZoneProperty, kCityScrollDeadZone, false);
                             record.AddProperty(cScrollTool::kMaxOffsetProperty, kCityScrollMaxOffset, false);
                         });
    if (!tuning)
        return error = "cannot write the scroll tuning", false;
    // The error is set only when the picture fails, as || skips its right side on success.
    return package.Picture({cWLBuffer::kImageResourceType, cScrollTool::kMarkerImageGroup,
                            cScrollTool::kMarkerImageInstance},
                           ScrollMarker()) ||
           (error = "cannot write the scroll marker", false);
}
} // namespace GameDataFolder
