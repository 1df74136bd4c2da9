// The graphics system's drivers and screen settings.
#include "HBFrame/Graphic/KorGL/cHBGraphicSystem.h"

#include "HBFrame/Graphic/cIHBGDriver.h"
#include "HBFrame/Graphic/sGDMode.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXIniFile.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/JXNumber.h"

#include <cctype>
#include <string_view>

namespace
{
const char kSettingsFileName[] = "HBGraphic2.ini";
const char kDriversSection[] = "Graphics Drivers";
const char kCurrentDriverSection[] = "Current Graphics Driver";
const char kCurrentDriverKey[] = "Driver";

// Used when the settings file has no driver list. Only the Direct3D 7
// driver exists here; the other two load nothing.
const char* const kBuiltInDrivers[] = {
    "KorGLRef.dll,  C4554841",
    "KorGLSoft.dll, 7ACA35C6",
    "KorGLDx7.dll,  BADB6906",
};

// A class ID in hexadecimal after optional blanks and "0x"; the fallback
// when no digit follows.
uint32 ReadClassID(const char* text, uint32 fallback)
{
    // Only the first character after the blanks and prefix is tested, to tell a number from other
    // text. The conversion itself is then given the whole original text. For "  C4554841" the test
    // sees 'C' and passes; for "0xZZ" it sees 'Z' and the fallback is returned.
    const char* digits = text;
    // The cast matters because isspace is undefined for negative char values.
    while (std::isspace(static_cast<unsigned char>(*digits)))
        ++digits;
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
        digits += 2;
    return JXHexDigitValue(*digits) < 0 ? fallback : JXAtoUint32HexA(text);
}

// How well a mode's depth serves the desired one; 0 does not serve.
int DepthScore(uint32 mode, uint32 desired)
{
    // Matches the pair in either direction, so a 32-bit mode serves a 24-bit wish as well as the
    // reverse.
    const auto either = [mode, desired](uint32 a, uint32 b)
    { return (mode == a && desired == b) || (mode == b && desired == a); };
    if (mode == desired)
        return 5;
    if (either(32, 24))
        return 4;
    if (either(32, 16))
        return 2;
    if (either(24, 16))
        return 1;
    // Unlisted pairs end here; a desired depth of 8, for instance, is served by an 8-bit mode
    // alone.
    return 0;
}

struct StandardSize
{
    // Equal to width times height of the same row, for example 1024 * 768 = 786432, so a
    // resolution never steps to a size of its own area.
    int64 areaAbove;
    uint32 width;
    uint32 height;
};

// The next smaller standard size for a resolution of more than areaAbove pixels.
constexpr StandardSize kStandardSizes[] = {
    {3145728, 2048, 1536}, {1920000, 1600, 1200}, {1310720, 1280, 1024}, {786432, 1024, 768},
    {480000, 800, 600},    {307200, 640, 480},    {76800, 320, 240},
};

// Compares areas, not sides, and takes the first row that is smaller, which is why the table must
// run from large to small. 1920x1080 has 2073600 pixels, more than 1920000, and becomes 1600x1200,
// so one side can grow. At 320x240 nothing is smaller and the result is false with the metrics
// untouched.
bool StepDown(cHBDisplayMetrics& metrics)
{
    // Widened before multiplying so that large sizes don't overflow 32 bits.
    const int64 area = int64(metrics.width) * metrics.height;
    for (const StandardSize& size : kStandardSizes)
    {
        if (area > size.areaAbove)
        {
            metrics.width = size.width;
            metrics.height = size.height;
            return true;
        }
    }
    return false;
}

// The next line of text, taken off its front.
std::string_view TakeLine(std::string_view& text)
{
    // Without a newline the whole text is the line and the remainder becomes empty, so further
    // calls yield empty lines.
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    return line;
}
} // namespace

bool cHBGraphicSystem::LoadAllDrivers()
{
    // A path set beforehand is kept only if its file exists; otherwise it is replaced by the
    // default file name in the directory JX::ADir supplies.
    if (mDriverSettingsIniPath.Strlen() == 0 || !cJXFile::FileExists(mDriverSettingsIniPath))
    {
        cJXString path;
        JX::ADir(path);
        path.Append(kSettingsFileName, sizeof kSettingsFileName - 1);
        mDriverSettingsIniPath = path;
    }
    cJXIniFile settings(mDriverSettingsIniPath);
    // The section's presence decides, so a section without entries still rules out the built-in
    // list.
    if (settings.SectionExists(cJXString(kDriversSection)))
        settings.EnumEntries(cJXString(kDriversSection), &CallbackDriverLoad, &mDrivers);
    else
    {
        for (const char* entry : kBuiltInDrivers)
            CallbackDriverLoad(cJXString(), cJXString(entry), &mDrivers);
    }
    return SelectDriver(settings);
}

// Tries the preset class ID, then the one in the settings file or, failing that, the hardware
// driver, and finally the software driver. A settings ID that isn't loaded goes straight to
// software without trying hardware. The ID tried last stays in mDefaultDriverClassID, and false
// means that no candidate was loaded.
bool cHBGraphicSystem::SelectDriver(cJXIniFile& settings)
{
    cIHBGDriver* driver = mDefaultDriverClassID != 0 ? GetGDriverByID(mDefaultDriverClassID) : nullptr;
    if (!driver)
    {
        mDefaultDriverClassID = cIHBGDriver::kHardwareDriverClassID;
        cJXString named;
        if (settings.SectionExists(cJXString(kCurrentDriverSection)) &&
            settings.ReadEntry(cJXString(kCurrentDriverSection), cJXString(kCurrentDriverKey), named))
            mDefaultDriverClassID = ReadClassID(named.ToChar(), mDefaultDriverClassID);
        driver = GetGDriverByID(mDefaultDriverClassID);
        if (!driver)
        {
            mDefaultDriverClassID = cIHBGDriver::kSoftwareDriverClassID;
            driver = GetGDriverByID(mDefaultDriverClassID);
        }
    }
    if (!driver)
        return false;
    SetGDriver(driver);
    return true;
}

// Runs once per list entry, with the driver map passed as the untyped argument. The key is
// ignored, which lets the built-in list pass an empty one. An entry that can't be loaded is
// skipped quietly so the remaining ones still get their turn.
void cHBGraphicSystem::CallbackDriverLoad(const cJXString&, const cJXString& value, void* map)
{
    auto* drivers = static_cast<tDriverMap*>(map);
    if (!drivers)
        return;
    cJXString classText = value;
    classText.SplitToken(",");
    const uint32 classID = ReadClassID(classText.ToChar(), 0);
    // The first entry for a class ID wins.
    cIHBCOM* registry = ZADID();
    cJXAutoRefCount<cIHBGDriver> driver;
    if (drivers->count(classID) || !registry ||
        !registry->GetClassObject(classID, cIHBGDriver::kIID, driver.AsPPVoidParam()))
        return;
    driver->Init();
    // A driver that reports an error after Init never enters the map; the local smart pointer
    // drops its reference on return.
    if (driver->GetError() != cIHBGDriver::kErrorNone)
    {
        driver->Shutdown();
        return;
    }
    // This reference belongs to the map and is given back in FreeAllDrivers; the smart pointer
    // releases its own separately.
    driver->AddRef();
    drivers->emplace(classID, driver);
}

// The current driver holds a reference of its own besides the map's. The canvas is uninitialized
// while the old driver is still current and restored only once the new one is in place. Null just
// deselects.
void cHBGraphicSystem::SetGDriver(cIHBGDriver* driver)
{
    if (driver == mpCurrentDriver)
        return;
    if (mpCurrentDriver)
    {
        if (mpCanvas)
            mpCanvas->Uninitialize();
        mpCurrentDriver->Release();
        mpCurrentDriver = nullptr;
    }
    if (!driver)
        return;
    driver->AddRef();
    mpCurrentDriver = driver;
    // Drivers from the map were initialized on loading, so Init runs again only for one that
    // reports no video modes.
    if (driver->CountVideoModes() == 0)
        driver->Init();
    if (mpCanvas)
        mpCanvas->Restore();
}

bool cHBGraphicSystem::FreeAllDrivers()
{
    // Deselecting first lets the canvas shut down while its driver still works.
    SetGDriver(nullptr);
    tDriverMap drivers;
    // Emptying the member before the loop means lookups made during a Shutdown no longer find
    // these drivers.
    drivers.swap(mDrivers);
    for (const auto& [classID, driver] : drivers)
    {
        driver->Shutdown();
        driver->Release();
    }
    return true;
}

uint32 cHBGraphicSystem::GetGDriverCount() const
{
    return uint32(mDrivers.size());
}

// Counts in the map's iteration order, so loading another driver can change which one an index
// names. The pointer is returned without an added reference.
cIHBGDriver* cHBGraphicSystem::GetGDriverByIndex(uint32 index) const
{
    if (index >= mDrivers.size())
        return nullptr;
    return std::next(mDrivers.begin(), index)->second;
}

cIHBGDriver* cHBGraphicSystem::GetGDriverByID(uint32 classID) const
{
    const auto found = mDrivers.find(classID);
    return found == mDrivers.end() ? nullptr : found->second;
}

// The class ID serves as a check: a nonzero one must be loaded. The driver returned is the current
// one whatever the ID, and may be null.
cIHBGDriver* cHBGraphicSystem::DriverForSettings(uint32 driverClassID)
{
    if (driverClassID != 0 && !GetGDriverByID(driverClassID))
        return nullptr;
    return mpCurrentDriver;
}

// All four properties must match exactly, including the full-screen flag, so the answer for one
// size can change when mbFullScreen does.
bool cHBGraphicSystem::HasMode(cIHBGDriver* driver, uint32 width, uint32 height, uint32 depth)
{
    const uint32 count = driver->CountVideoModes();
    for (uint32 index = 0; index < count; ++index)
    {
        sGDMode mode;
        driver->GetVideoModeInfo(index, mode);
        if (mode.fullScreen == mbFullScreen && uint32(mode.width) == width && uint32(mode.height) == height &&
            uint32(mode.bitsPerPixel) == depth)
            return true;
    }
    return false;
}

// Accepts a near depth, unlike IsScreenSettingAvailable. With 16 desired and only 24 and 32 on
// offer, 32 wins with score 2 against 1. Size and full-screen flag must still match exactly, and
// on failure the pixel format stays as it was.
bool cHBGraphicSystem::DeterminePixelFormat(const cHBDisplayMetrics& metrics, uint32 driverClassID)
{
    cIHBGDriver* driver = DriverForSettings(driverClassID);
    if (!driver)
        return false;
    const uint32 count = driver->CountVideoModes();
    sGDMode best;
    int bestScore = 0;
    for (uint32 index = 0; index < count; ++index)
    {
        sGDMode mode;
        driver->GetVideoModeInfo(index, mode);
        if (mode.fullScreen != mbFullScreen || uint32(mode.width) != metrics.width ||
            uint32(mode.height) != metrics.height)
            continue;
        const int score = DepthScore(uint32(mode.bitsPerPixel), metrics.bitDepth);
        // Strictly greater, so the first of several equal modes is kept.
        if (score > bestScore)
        {
            best = mode;
            bestScore = score;
        }
    }
    if (bestScore == 0)
        return false;
    const uint32 depth = uint32(best.bitsPerPixel);
    // Replaces the low nine bits with the depth and carries the other flags over.
    uint32 flags = (mScreenPixelFormat.flags & ~0x1FFu) | (depth & cHBGPixelFormatDesc::kDepthMask);
    if (depth != 8)
        flags |= cHBGPixelFormatDesc::kNotPaletted;
    if (best.alphaMask != 0)
        flags |= cHBGPixelFormatDesc::kHasAlpha;
    mScreenPixelFormat.flags = flags;
    // At 8 bits the colour masks keep their earlier values.
    if (depth != 8)
    {
        mScreenPixelFormat.alphaMask = best.alphaMask;
        mScreenPixelFormat.redMask = best.redMask;
        mScreenPixelFormat.greenMask = best.greenMask;
        mScreenPixelFormat.blueMask = best.blueMask;
    }
    return true;
}

bool cHBGraphicSystem::IsScreenSettingAvailable(const cHBDisplayMetrics& metrics, uint32 driverClassID)
{
    cIHBGDriver* driver = DriverForSettings(driverClassID);
    return driver && HasMode(driver, metrics.width, metrics.height, metrics.bitDepth);
}

// The requested setting itself isn't tried. A depth below 32 is first raised to 32 at the same
// size, then the size shrinks: 1024x768x16 leads to 1024x768x32, then 800x600x32, and so on to
// 320x240x32. The loop ends because each step reduces the area. The caller's metrics change only
// on success.
bool cHBGraphicSystem::DowngradeToAvailableScreenSetting(cHBDisplayMetrics& metrics, uint32 driverClassID)
{
    cIHBGDriver* driver = DriverForSettings(driverClassID);
    if (!driver)
        return false;
    cHBDisplayMetrics trial = metrics;
    for (;;)
    {
        if (trial.bitDepth < 32)
            trial.bitDepth = 32;
        else if (!StepDown(trial))
            return false;
        if (HasMode(driver, trial.width, trial.height, trial.bitDepth))
        {
            metrics = trial;
            return true;
        }
    }
}

bool cHBGraphicSystem::GetVideoDriverInfo(cIHBString& name, cIHBString& description, uint32 index)
{
    // An index out of range gives null, hence false with both strings untouched.
    cJXAutoRefCount<cIHBGDriver> driver = GetGDriverByIndex(index);
    return driver && DescribeDriver(driver, name, description);
}

bool cHBGraphicSystem::GetVideoDriverInfoCurrent(cIHBString& name, cIHBString& description)
{
    cJXAutoRefCount<cIHBGDriver> driver = mpCurrentDriver;
    return driver && DescribeDriver(driver, name, description);
}

// The description's second line is the name and its third the description.
bool cHBGraphicSystem::DescribeDriver(cIHBGDriver* driver, cIHBString& name, cIHBString& description)
{
    const char* info = driver->GetDriverInfo();
    std::string_view text = info ? info : "";
    // The first line is dropped. From "a\nb\nc" the name is "b" and the description "c"; missing
    // lines give empty strings.
    TakeLine(text);
    const std::string_view nameLine = TakeLine(text);
    const std::string_view descriptionLine = TakeLine(text);
    name.FromChar(nameLine.data(), uint32(nameLine.size()));
    description.FromChar(descriptionLine.data(), uint32(descriptionLine.size()));
    return true;
}
