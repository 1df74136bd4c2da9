/*
 * Collects a snapshot of the machine for the graphics rules and reads the local clock for the log.
 * ReadMachine fills one report in steps: platform facts first, then screen and memory sizes, then
 * the driver's mode, and last the renderer's backing store. A step that finds no graphics system
 * or driver returns early and leaves its fields as the report was constructed, so the later steps
 * still run.
 */
#include "VQM000App/Renderer/cVQMConfigFactSource.h"

#include "HBFrame/Graphic/KorGLHelp/DeviceAntialiasing.h"
#include "HBFrame/Graphic/cIHBGDriver.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/Graphic/cIHBGraphicSystem2.h"
#include "HBFrame/Graphic/sGDMode.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXVersion.h"
#include "HBFrame/Jaxell/Time/cJXDate.h"
#include "VQM000App/Renderer/cVQM3DRender.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <ctime>

namespace
{
// Kinds of video memory the graphics system tells apart.
constexpr uint32 kTextureVideoMemory = 0;
constexpr uint32 kTotalVideoMemory = 2;

void ReadVersionFacts(VQMConfigMachineReport& report)
{
    cJXVersion version;
    version.GetUserNameA(report.userName, nullptr);
    version.GetModuleName(report.appName);
    version.GetModuleVersion(report.version);
    version.GetSystemVersion(report.osVersion);
    version.GetCPUName(report.cpuName);
    version.GetHostName(report.hostName, nullptr);
    report.cpuFlags = version.GetCPUFlags();
    report.cpuSpeedMHz = version.GetCPUSpeed();
    version.GetSystemMemory(report.memoryMiB, report.freeMemoryMiB);
}

void ReadDriverFacts(cIHBGraphicSystem& graphics, VQMConfigMachineReport& report)
{
    cJXAutoRefCount<cIHBGraphicSystem2> graphics2;
    // Both early returns here cost only the driver facts: the caller has already stored the screen
    // and memory sizes in the same report.
    if (!graphics.QueryInterface(cIHBGraphicSystem2::kIID, graphics2.AsPPVoidParam()))
        return;
    cIHBGDriver* driver = graphics2->GetGDriver();
    if (!driver)
        return;
    sGDMode mode;
    driver->GetVideoModeInfo(mode);
    report.textureStages = mode.textureUnits;
    report.hardwareDriver = mode.reservedFlag4;
    report.dxt = mode.hasCompressedTextures;
    report.fullScreen = mode.fullScreen;
    report.antialiasing = nJXKorGL::IsAntialiasingEnabledOnDevice(driver);
    // The driver may have no information text; driverInfo is then left untouched instead of being
    // built from a null pointer.
    if (const char* info = driver->GetDriverInfo())
        report.driverInfo.FromChar(info);
}

void ReadGraphicsFacts(VQMConfigMachineReport& report)
{
    cIHBGraphicSystem* graphics = JX::GS();
    if (!graphics)
        return;
    report.screen = graphics->GetScreenMetrics();
    report.videoMemory = graphics->VideoMemoryTotal(cIHBGraphicSystem::eVideoMemoryType(kTotalVideoMemory));
    report.textureMemory =
        graphics->VideoMemoryTotal(cIHBGraphicSystem::eVideoMemoryType(kTextureVideoMemory));
    ReadDriverFacts(*graphics, report);
}
// Before the city view exists there is no renderer, and so no backing store.
bool RendererHasBackingStore()
{
    // The cast gives null both when spRenderer is null and when it is some other kind of renderer,
    // so one test covers both cases.
    const auto* renderer = dynamic_cast<const cVQM3DRender*>(WL::spRenderer);
    return renderer && renderer->HasBackingStore();
}
} // namespace

VQMConfigMachineReport cVQMConfigFactSource::ReadMachine()
{
    VQMConfigMachineReport report;
    ReadVersionFacts(report);
    ReadGraphicsFacts(report);
    report.backingStore = RendererHasBackingStore();
    return report;
}

void cVQMConfigFactSource::ReadLocalTime(cJXDate& date, uint32& hour, uint32& minute)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts months from 0 and years from 1900, while Set takes month, day, year: tm_mon 2,
    // tm_mday 9 and tm_year 100 become Set(3, 9, 2000).
    date.Set(uint32(local.tm_mon + 1), uint32(local.tm_mday), uint32(local.tm_year + 1900));
    hour = uint32(local.tm_hour);
    minute = uint32(local.tm_min);
}
