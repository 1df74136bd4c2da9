/*
 * Brings a terrain to life and takes it down again: shared settings, message and command
 * registration, the simulation and animation clocks, the first ground of a city and its view.
 * StaticInit and StaticShutdown bracket what all terrains share, while Subscribe, RegisterCommands
 * and JoinClocks each undo with false what they did with true. Create fills the vertices from an
 * obliterated city, a height image or flat ground, in that order of preference. DoPostCityInit
 * follows once, building the view and then the textures. Most services are reached through global
 * pointers that may be null, in which case the step is left out.
 */
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Halberd/HBMessageSubscriptions.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBCommandServer.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Pictavo/cHBPictavoFactory.h"
#include "HBFrame/Pictavo/cIHBPictavoFactory.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/VQMNewCitySpecification.h"
#include "VQM000App/City/cIVQMRegion.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQM000App/Renderer/VQMViewUtilities.h"
#include "VQM000App/Terrain/TRNHeightTuning.h"
#include "VQM000App/Terrain/cTRNBrushDescriptions.h"
#include "VQM000App/Terrain/cTRNTerrain.h"
#include "VQM000App/Terrain/cTRNTerrainConfig.h"
#include "VQM000App/Water/cITRNSurfaceWaterRecords.h"
#include "VQMLib/Utility/VQMAppLog.h"
#include "VQMLib/Utility/VQMLocalTimeSeed.h"
#include "VQMLib/Utility/VQMOpenRegionalCity.h"
#include "VQMLib/Utility/cVQMDailyReseed.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Weather/cIVQMWeatherSimulator.h"

namespace
{
constexpr uint32 kTerrainRandomSalt = 0x4C09C543;
constexpr int kTerrainAgentInterval = 6; // monthly
constexpr uint32 kTerrainAgentPriority = 2;
constexpr uint32 kTerrainTickGroup = 192;
// Colour type of 8 bits per pixel, read as grey levels.
constexpr int kGreyScaleColorType = 2;
// The image factory makes 8-bit buffers of indexed images only; a true-colour
// map is read as 32 bits a pixel instead, whose low byte is a grey map's level.
constexpr int kTrueColourColorType = 9;

// The command ids stand here as well as in kTerrainCommandNames: this list subscribes the terrain
// to them, the other registers them by name. A new command needs an entry in both.
constexpr uint32 kTerrainMessages[] = {
    cTRNTerrain::kMsgCityInitialized,     cTRNTerrain::kMsgErosionRequest,    cTRNTerrain::kMsgWeeklyWeather,
    cTRNTerrain::kMsgViewRotatedOrZoomed, cTRNTerrain::kCmdGetAltitude,       cTRNTerrain::kCmdSetAltitude,
    cTRNTerrain::kCmdGetCellAltitude,     cTRNTerrain::kCmdSetCellAltitude,   cTRNTerrain::kCmdGetSeaLevel,
    cTRNTerrain::kCmdSetSeaLevel,         cTRNTerrain::kCmdApplyTerrainBrush,
};

struct TerrainCommandName
{
    uint32 id;
    const char* name;
};

constexpr TerrainCommandName kTerrainCommandNames[] = {
    {cTRNTerrain::kCmdGetAltitude, "GetAltitude"},
    {cTRNTerrain::kCmdSetAltitude, "SetAltitude"},
    {cTRNTerrain::kCmdGetCellAltitude, "GetCellAltitude"},
    {cTRNTerrain::kCmdSetCellAltitude, "SetCellAltitude"},
    {cTRNTerrain::kCmdGetSeaLevel, "GetSeaLevel"},
    {cTRNTerrain::kCmdSetSeaLevel, "SetSeaLevel"},
    {cTRNTerrain::kCmdApplyTerrainBrush, "ApplyTerrainBrush"},
};

// The global simulator wins; the city's own is the fallback, and the result is null when there is
// neither.
cIVQMSimulator* TerrainSimulator(cIVQMCity* city)
{
    if (cIVQMSimulator* simulator = WL::spSimulator)
        return simulator;
    return city ? city->GetSimulator() : nullptr;
}
} // namespace

cJXRandom& cTRNTerrain::Random()
{
    // One generator serves all terrains. It is declared before sDailyReseed, whose callback uses
    // it, so it is built first and destroyed last.
    static cJXRandom sRand(VQMLocalTimeSeed(kTerrainRandomSalt));
    static const cVQMDailyReseed sDailyReseed(
        [](uint32 day) { sRand.Seed(cVQMDailyReseed::SeedFor(day, kTerrainRandomSalt)); });
    return sRand;
}

void cTRNTerrain::StaticInit()
{
    if (sbStaticInited)
        return;
    // Set before the work below, so a nested or repeated call returns at once.
    sbStaticInited = true;
    if (cIVQMApp* app = WL::spVQM)
        app->RegisterShutdownCallbackFunction(&cTRNTerrain::StaticShutdown, nullptr);
    cTRNTerrainConfig::Get().ReadOnce(WL::spRM);
    cTRNBrushDescriptions::ReadBrushDescriptions(WL::spRM);
}

bool cTRNTerrain::StaticShutdown(void*)
{
    if (!sbStaticInited)
        return true;
    // Lowering the flag makes a second shutdown harmless and lets a later StaticInit run in full,
    // including the brush descriptions released here.
    sbStaticInited = false;
    cTRNBrushDescriptions::ReleaseBrushDescriptions();
    if (cIVQMApp* app = WL::spVQM)
        app->UnregisterShutdownCallbackFunction(&cTRNTerrain::StaticShutdown, nullptr);
    return true;
}

void cTRNTerrain::Subscribe(bool subscribe)
{
    if (cIHBMessageServer2* server = WL::spMS2)
        HBSetNotifications(*server, Target(), kTerrainMessages, subscribe);
}

void cTRNTerrain::RegisterCommands(bool add)
{
    cIHBCommandServer* server = WL::spCommandServer;
    if (!server)
        return;
    for (const TerrainCommandName& command : kTerrainCommandNames)
    {
        if (add)
            server->RegisterCommand(command.id, command.name, nullptr);
        else
            server->UnregisterCommand(command.id);
    }
}

void cTRNTerrain::JoinClocks(bool join)
{
    // Looked up on joining and then kept, so that leaving removes the agent from the same
    // simulator that it was added to, even if the global pointer has changed meanwhile.
    if (join && !mpSimulator)
        mpSimulator = TerrainSimulator(mpCity);
    // The flag takes AddAgent's own result: a refused agent is tried again at the next join, an
    // accepted one is not added twice.
    if (mpSimulator && join && !mbAgentRegistered)
        mbAgentRegistered = mpSimulator->AddAgent(Target(), kTerrainAgentInterval, cJXString("cTRNTerrain"),
                                                  kTerrainAgentPriority);
    if (mpSimulator && !join)
    {
        mpSimulator->RemoveAgent(Target());
        mbAgentRegistered = false;
        // Cleared so that the next join looks for the simulator of that time.
        mpSimulator = nullptr;
    }
    // Unlike the simulator, the tick manager is fetched anew on each call and not remembered.
    if (cIVQMAnimationTickManager* ticks = WL::ATM())
    {
        if (join)
            ticks->AddTickableObject(Target(), kTerrainTickGroup);
        else
            ticks->RemoveTickableObject(Target(), kTerrainTickGroup);
    }
}

void cTRNTerrain::ReleaseReferences()
{
    // The view is shut down while the water and city pointers are still set, and only then are
    // they dropped. mpSimulator is not touched here; JoinClocks(false) lets go of it.
    if (mpView)
        mpView->Shutdown();
    mpView = nullptr;
    mbViewReady = false;
    mpWater = nullptr;
    mpSurfaceWater = nullptr;
    mpCity = nullptr;
}

// Returns true on every path, because flat ground stands in when no other source can be read.
// Reloaded ground from an obliterated city skips erosion, edge matching and the minimum-height
// step.
bool cTRNTerrain::Create()
{
    VQMNewCitySpecification* specification = WL::spVQM ? WL::spVQM->GetNewCitySpecification() : nullptr;
    if (specification && specification->mpObliterationSegment)
    {
        // A load that fails part-way leaves the ground as it was.
        LoadObliterated(specification->mpObliterationSegment);
        // LoadObliterated's outcome is read from this flag rather than from a return value.
        if (mbTerrainPresent)
        {
            ResetWaterToSeaLevel();
            mbTerrainPresent = true;
            return true;
        }
        // A grid that did not load is all zeros, under the sea: new ground
        // is made instead.
        VQMAppLogNote("The obliterated city's ground could not be read", cJXString("new ground instead"));
    }
    const bool hasFile = specification && specification->mHeightFieldPath[0] != '\0';
    // A buffer takes precedence over a path. If the buffer fails, the path is not tried and the
    // city starts flat.
    cIHBBuffer* buffer = specification ? specification->mpHeightFieldBuffer : nullptr;
    bool loaded = false;
    if (buffer)
    {
        // The specification keeps its own reference.
        buffer->AddRef();
        loaded = CreateFromGrayScaleImage(buffer);
    }
    else if (hasFile)
        loaded = CreateFromGrayScaleImage(cJXString(specification->mHeightFieldPath));

    if (loaded)
    {
        // The order matters. The ground is raised to its minimum before water is laid on it, and
        // the water is reset again after erosion because the ground under it may have changed.
        // Minimum and maximum come last, since each earlier step can alter heights.
        EnsureMinAllowedHeight();
        ResetWaterToSeaLevel();
        // Only the region's own height image erodes with the region's values.
        DoErosion(0, buffer != nullptr);
        ResetWaterToSeaLevel();
        ReconcileEdgesWithNeighboringCities(false, false, false);
        FindMinAndMaxHeights();
    }
    else
    {
        // Eroding a grid that holds no height map would carve the zeroed
        // vertices; flat ground is what a city without one gets.
        if (buffer || hasFile)
            VQMAppLogNote("The height map could not be read, the city starts on flat ground",
                          cJXString(hasFile ? specification->mHeightFieldPath : "image buffer"));
        CreateFlat(FlatGroundHeight());
    }
    mbTerrainPresent = true;
    return true;
}

// A city on a region's tile stands at the region's height; one founded
// on no tile has the default ground, as without a region.
float cTRNTerrain::FlatGroundHeight() const
{
    cIVQMRegion* region = WL::spVQM ? WL::spVQM->GetRegion() : nullptr;
    // The region's base height is in the grey levels of a height image, so it takes the same
    // factor as imported pixels. With a factor of 3, a base of 90 gives 270, level with a pixel of
    // value 90.
    if (region && VQMOpenRegionalCity())
        return float(region->GetBaseTerrainHeight()) *
               cTRNTerrainConfig::Get().Tuning().kImageImportScaleFactor;
    return TRNCurrentHeightTuning().mDefaultTerrainHeight;
}

void cTRNTerrain::CreateFlat(float altitude)
{
    for (tTerrainVertex& vertex : mVertices)
        vertex.altitude = altitude;
    // All vertices are equal, so both limits are known without a search.
    mMinHeight = mMaxHeight = altitude;
    ResetWaterToSeaLevel();
}

void cTRNTerrain::ResetWaterToSeaLevel()
{
    // Does nothing before the water exists or after ReleaseReferences has dropped it.
    if (mpWater && !mVertices.empty())
        mpWater->ResetWaterToSeaLevel(WholeVertexRect());
}

// Takes over one reference to the buffer and releases it on success and failure alike, so callers
// must not release it themselves. That is why Create adds a reference before passing on the
// specification's buffer.
bool cTRNTerrain::CreateFromGrayScaleImage(cIHBBuffer* buffer)
{
    if (!buffer)
        return false;
    const uint64 width = buffer->Width();
    const uint64 height = buffer->Height();
    if (width == 0 || height == 0 || mVertices.empty())
    {
        buffer->Release();
        return false;
    }
    const float scale = cTRNTerrainConfig::Get().Tuning().kImageImportScaleFactor;
    // Whole-number steps, so that a row or column that falls exactly on a
    // pixel is that pixel's.
    for (uint32 j = 0; j < mVertsZ; ++j)
    {
        // The product is formed in 64 bits so that it cannot overflow, and the division rounds
        // down, which keeps the result below height. With 128 pixels over 257 vertices, vertex 256
        // reads pixel 256 * 128 / 257 = 127, the last one.
        const uint32 row = uint32(uint64(j) * height / mVertsZ);
        for (uint32 i = 0; i < mVertsX; ++i)
        {
            const uint32 column = uint32(uint64(i) * width / mVertsX);
            // Takes just the lowest 8 bits, so altitudes run from 0 to 255 times the scale; level
            // 100 at scale 3 gives 300.
            Vertex(i, j).altitude = float(buffer->GetPixel(column, row) & 0xFF) * scale;
        }
    }
    buffer->Release();
    mbCreatedFromImage = true;
    return true;
}

bool cTRNTerrain::CreateFromGrayScaleImage(const cJXString& fileName)
{
    cIHBCOM* registry = ZADID();
    cJXAutoRefCount<cIHBPictavoFactory> factory;
    if (!registry ||
        !registry->GetClassObject(cHBPictavoFactory::kCLSID, cIHBPictavoFactory::kIID,
                                  factory.AsPPVoidParam()) ||
        !factory)
        return false;
    cIHBBuffer* buffer = nullptr;
    // The second load runs only if the first one fails.
    const bool loaded = factory->LoadFromFile(fileName, &buffer, kGreyScaleColorType) ||
                        factory->LoadFromFile(fileName, &buffer, kTrueColourColorType);
    if (!loaded || !buffer)
        return false;
    // The loaded reference passes to the other overload, which leaves nothing to release here.
    return CreateFromGrayScaleImage(buffer);
}

void cTRNTerrain::DoPostCityInit()
{
    if (mbPostCityInitDone)
        return;
    // Raised first, so a call that comes back in during the steps below does nothing.
    mbPostCityInitDone = true;
    if (cIVQMViewUtilities* utilities = WL::spViewUtilities)
    {
        // mZoom is set before the view is created; the rotation is fetched because the call
        // demands it and is then dropped.
        int rotation = 0;
        utilities->GetZoomAndRotation(mZoom, rotation);
    }
    CreateView();
    // Its moisture feeds the surface cover.
    if (cIVQMWeatherSimulator* weather = WL::spWeatherSim)
        weather->DoPostCityInit();
    VQMRect<int> whole = WholeVertexRect();
    // Runs after the weather's own initialisation, so that the moisture is there when surface
    // textures are chosen.
    CalculateNormalsAndAssignCliffTextures(whole);
    AssignSurfaceTexturesAndColors(whole);
}

void cTRNTerrain::CreateView()
{
    // A view read with the city is used as it is.
    if (!mpView)
    {
        // The registered class is tried first, and a directly constructed view replaces it when
        // the registry or the class is unavailable. mpView is therefore set in every case when
        // Init is reached.
        cIHBCOM* registry = ZADID();
        if (!registry ||
            !registry->GetClassObject(cTRNTerrainView3D::kCLSID, cTRNTerrainView3D::kCLSID,
                                      mpView.AsPPVoidParam()) ||
            !mpView)
            mpView = new cTRNTerrainView3D;
    }
    // Needed for a view read with the city too, as this ties it to the terrain. The ready flag
    // goes up only afterwards.
    mpView->Init(this);
    mbViewReady = true;
}
