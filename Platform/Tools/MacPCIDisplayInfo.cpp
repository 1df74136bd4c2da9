/*
 * Gathers the graphics card's record from the renderer text, sysfs and a GLX query, and keeps the
 * last complete record together with its display number. A call for that same display is answered
 * from the cache without touching OpenGL, while another number reads everything again and replaces
 * the cache. A failed read leaves both the cache and the caller's record as they were.
 */
#include "Platform/Tools/MacPCIDisplayInfo.h"

#include "Platform/ZTK/MacGL.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <glob.h>
#include <optional>
#include <string>

namespace
{
constexpr uint32 kUnreportedVideoMemoryMB = 512;
constexpr int kRendererVideoMemoryMesa = 0x8187; // GLX_RENDERER_VIDEO_MEMORY_MESA

std::optional<ZTKPCIDisplayInfo_t> sCached;
uint32 sCachedDisplay = 0;

uint32 ReadHexFile(const std::string& path)
{
    unsigned int value = 0;
    if (FILE* file = std::fopen(path.c_str(), "r"))
    {
        if (std::fscanf(file, "%x", &value) != 1)
            value = 0;
        std::fclose(file);
    }
    return value;
}

// The first DRM card that names a vendor.
void ReadPCIIDs(ZTKPCIDisplayInfo_t& record)
{
    glob_t found;
    // Without a match the four IDs keep the zeros that Read gave them.
    if (glob("/sys/class/drm/card[0-9]*/device", 0, nullptr, &found) != 0)
        return;
    for (size_t i = 0; i < found.gl_pathc; ++i)
    {
        std::string device = found.gl_pathv[i];
        uint32 vendor = ReadHexFile(device + "/vendor");
        // A missing or unparsable vendor file reads as 0, so that entry is passed over and the
        // next one tried.
        if (vendor == 0)
            continue;
        record.vendorID = vendor;
        record.deviceID = ReadHexFile(device + "/device");
        record.revisionID = ReadHexFile(device + "/revision");
        record.subsystemID = ReadHexFile(device + "/subsystem_device");
        break;
    }
    globfree(&found);
}

uint32 ReadVideoMemoryMB()
{
    using QueryFunction = int (*)(int attribute, unsigned int* value);
    auto query = reinterpret_cast<QueryFunction>(SDL_GL_GetProcAddress("glXQueryCurrentRendererIntegerMESA"));
    unsigned int megabytes = 0;
    // A missing entry point, a failed query and a reported 0 all lead to the fallback below.
    if (query && query(kRendererVideoMemoryMesa, &megabytes) && megabytes > 0)
        return megabytes;
    return kUnreportedVideoMemoryMB;
}
} // namespace

int32 MacPCIDisplayInfo::Read(uint32 display, ZTKPCIDisplayInfo_t* record)
{
    if (!record)
        return kNoInformation;
    if (sCached && sCachedDisplay == display)
    {
        *record = *sCached;
        return 0;
    }
    const GLubyte* renderer = gl().GetString ? gl().GetString(GL_RENDERER) : nullptr;
    if (!renderer)
        return kNoInformation;
    ZTKPCIDisplayInfo_t info{};
    // A renderer name too long for model is cut, and snprintf still terminates it.
    std::snprintf(info.model, sizeof info.model, "%s", reinterpret_cast<const char*>(renderer));
    ReadPCIIDs(info);
    info.videoMemoryMB = ReadVideoMemoryMB();
    sCached = info;
    sCachedDisplay = display;
    *record = info;
    return 0;
}
