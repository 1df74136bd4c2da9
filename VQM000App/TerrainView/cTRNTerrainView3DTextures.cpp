/*
 * Loads the ground textures for each zoom and turns surface cover values into driver texture IDs
 * for drawing. The factories must be taken first, because TakeBindingFactory also sizes the
 * per-zoom tables that loading fills and the lookups index. ChangeTerrainType empties these tables
 * and refills the current zoom, while sbTerrainTexturesLoaded keeps a zoom from being loaded
 * twice. Numbers outside the tables are logged and skipped, so a lookup gives null or 0 for them.
 */
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/HBPersistCreate.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Pictavo/cHBPictavoFactory.h"
#include "HBFrame/Pictavo/cIHBPictavoFactory.h"
#include "Q3DLib/cIQ3DTextureBindingFactory.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "VQM000App/Terrain/cTRNTerrainConfig.h"
#include "VQM000App/TerrainView/cTRNTerrainView3D.h"
#include "VQMLib/Utility/VQMAppLog.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <string>

namespace
{
// Image files of the terrain's group are shape files.
constexpr uint32 kShapeFileCodec = 1;
constexpr uint32 kTwelveBits = 0xFFF;

// Numbers past 12 bits would reach into the image bits of a cover value.
uint32 LargestTerrainTextureNumber()
{
    // The result sizes the tables, so it has to cover both the configured texture infos and the
    // numbers the terrain types use. With a maximum ID of 90 and used numbers 12, 120 and 5000,
    // the answer is 120, since 5000 exceeds 4095 and is passed over.
    const cTRNTerrainConfig& config = cTRNTerrainConfig::Get();
    uint32 largest = config.TextureInfos().GetMaxTextureId();
    for (uint32 number : config.Ini().GetTexturesUsedInTerrainType())
        if (number <= kTwelveBits)
            largest = std::max(largest, number);
    return largest;
}

bool IsValidZoom(int zoom)
{
    return zoom >= 0 && zoom < cTRNTerrainView3D::kZoomLevels;
}
} // namespace

// Each is taken on its own: a missing one leaves only what needs it undone.
void cTRNTerrainView3D::TakeImageFactory()
{
    // Through the class registry, or made here when there is none.
    cJXAutoRefCount<cIHBPictavoFactory> factory =
        HBPersistCreate<cIHBPictavoFactory, cHBPictavoFactory>(cHBPictavoFactory::kCLSID);
    // The member holds a reference of its own, given back in ReleaseImageAndBindingFactories.
    spImageFactory = factory;
    if (spImageFactory)
        spImageFactory->AddRef();
}

void cTRNTerrainView3D::TakeBindingFactory()
{
    if (cIQ3DTextureBindingFactory* bindings = WL::spTextureBindingFactory)
    {
        spBindingFactory = bindings;
        spBindingFactory->AddRef();
    }
    // One entry more than the largest number, so that number is itself a valid index. The cap at
    // kTexturesPerZoom keeps one zoom's image instances from running into the next zoom's.
    const size_t entries = std::min<size_t>(size_t(LargestTerrainTextureNumber()) + 1, kTexturesPerZoom);
    // Old pointers are overwritten without a Release, so the tables must hold no live bindings at
    // this point.
    for (std::vector<cQ3DTextureBinding*>& bindings : sTerrainTextureBinding)
        bindings.assign(entries, nullptr);
}

void cTRNTerrainView3D::ReleaseImageAndBindingFactories()
{
    // Bindings go before the factory that handed them out, and before the tables lose the only
    // pointers to them.
    ReleaseLoadedTerrainTextures();
    for (std::vector<cQ3DTextureBinding*>& bindings : sTerrainTextureBinding)
        bindings = {};
    if (spBindingFactory)
        spBindingFactory->Release();
    spBindingFactory = nullptr;
    if (spImageFactory)
        spImageFactory->Release();
    spImageFactory = nullptr;
}

cIHBBuffer* cTRNTerrainView3D::GetBuffer(uint32 instance, int colorType)
{
    // Null means either no factory or no such image. On success the caller holds a reference and
    // has to release it.
    if (!spImageFactory)
        return nullptr;
    cHBPersistResourceKey key{kTerrainImageType, kTerrainImageGroup, instance};
    cIHBBuffer* buffer = nullptr;
    if (!spImageFactory->CreateFromResource(key, kShapeFileCodec, &buffer, colorType))
        return nullptr;
    return buffer;
}

void cTRNTerrainView3D::ChangeTerrainType(int type)
{
    if (type == sCurTerrainType)
        return;
    // Every zoom is dropped but only the current one is filled again. The others stay marked as
    // not loaded until they are set up in turn.
    ReleaseLoadedTerrainTextures();
    sCurTerrainType = type;
    SetUpTexturesForCurrentTerrainTypeAndZoom(sCurrentZoom);
}

void cTRNTerrainView3D::ReleaseLoadedTerrainTextures()
{
    for (int zoom = 0; zoom < kZoomLevels; ++zoom)
    {
        for (cQ3DTextureBinding*& binding : sTerrainTextureBinding[zoom])
        {
            if (binding)
                binding->Release();
            binding = nullptr;
        }
        sbTerrainTexturesLoaded[zoom] = false;
    }
}

void cTRNTerrainView3D::SetUpTexturesForCurrentTerrainTypeAndZoom(int zoom)
{
    // Without a binding factory the loaded flag stays false, so a later call can still fill this
    // zoom.
    if (!IsValidZoom(zoom) || sbTerrainTexturesLoaded[zoom] || !spBindingFactory)
        return;
    std::vector<cQ3DTextureBinding*>& bindings = sTerrainTextureBinding[zoom];
    for (uint32 number : cTRNTerrainConfig::Get().Ini().GetTexturesUsedInTerrainType())
    {
        if (number >= bindings.size())
        {
            LogIgnoredTexture("Ground texture ignored: number beyond the texture tables", number);
            continue;
        }
        // A zoom's own image first, else the one image for every zoom.
        const cHBPersistResourceKey zoomed{kTerrainImageType, kTerrainImageGroup,
                                           uint32(zoom) * kTexturesPerZoom + number};
        const cHBPersistResourceKey shared{kTerrainImageType, kTerrainImageGroup, number};
        // For zoom 2 and number 5 the first try is instance 2 * kTexturesPerZoom + 5 and the
        // second is instance 5. If both fail, the entry stays null.
        cQ3DTextureBinding* binding = nullptr;
        if (!spBindingFactory->GetBinding(zoomed, &binding) || !binding)
            spBindingFactory->GetBinding(shared, &binding);
        // A number listed twice would otherwise leak the reference taken the first time.
        if (bindings[number])
            bindings[number]->Release();
        bindings[number] = binding;
    }
    // Set even when some images were missing, so these are not looked for again until the textures
    // are released.
    sbTerrainTexturesLoaded[zoom] = true;
}

cQ3DTextureBinding* cTRNTerrainView3D::TerrainTextureBinding(int zoom, uint32 number)
{
    // The binding is lent without an extra reference and lasts until the loaded textures are
    // released.
    if (!IsValidZoom(zoom) || number >= sTerrainTextureBinding[zoom].size())
        return nullptr;
    return sTerrainTextureBinding[zoom][number];
}

uint32 cTRNTerrainView3D::DriverTextureForValue(uint32 value)
{
    // A cover value packs a texture number and an image index, and the mask separates the two.
    const uint32 number = value & ~kTextureImageBits;
    const uint32 image = (value & kTextureImageBits) >> kTextureImageShift;
    if (!IsValidZoom(sCurrentZoom) || number >= sTerrainTextureBinding[sCurrentZoom].size())
    {
        LogIgnoredTexture("Surface cover ignored: texture number beyond the texture tables", number);
        return 0;
    }
    const cQ3DTextureBinding* binding = sTerrainTextureBinding[sCurrentZoom][number];
    // A number within the table but without a binding gives 0 silently; only numbers out of range
    // are logged.
    return binding ? binding->GetTextureID(image) : 0;
}

// Loading and drawing share the one set, so a number reported by either is not reported again by
// the other, even with a different reason.
void cTRNTerrainView3D::LogIgnoredTexture(const char* why, uint32 number)
{
    // Once per number: the drawing asks again every frame.
    if (sLoggedTextures.insert(number).second)
        VQMAppLogNote(why, cJXString(std::to_string(number).c_str()));
}
