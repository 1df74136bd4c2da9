/*
 * Looks characters up by their bytes and font, renders those not yet known and hands them out with
 * a reference for the caller. The map holds one reference to each glyph and each mapped glyph
 * holds one back to the manager; SignalUnused and Shutdown cut that cycle. Init ties the manager
 * to the framework's services, ticks and device messages, and Shutdown undoes this.
 */
#include "VQM000App/Glyphs/cVQMGlyphTextureManager.h"

#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Halberd/cIHBMessage2.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/JXCharMeasure.h"
#include "HBFrame/Jaxell/Text/JXCodePage.h"
#include "HBFrame/Jaxell/Types/cJXPoint.h"
#include "Q3DLib/Q3DTextureMakers.h"
#include "Q3DLib/cQ3DRect2D.h"
#include "VQM000App/Glyphs/cVQMCachedStringTexture.h"
#include "VQM000App/Glyphs/cVQMGlyphTextureInfo.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <string_view>

uint32 cVQMGlyphTextureManager::sCacheMisses = 0;

cVQMGlyphTextureManager::cVQMGlyphTextureManager()
    : cJXSystemService(kServiceID, kServicePriority), mRenderText(nQ3D::CreateTextureFromText)
{
}

cVQMGlyphTextureManager::~cVQMGlyphTextureManager()
{
    Shutdown();
}

bool cVQMGlyphTextureManager::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIVQMGlyphTextureManager::kIID)
        return false;
    *out = static_cast<cIVQMGlyphTextureManager*>(this);
    AddRef();
    return true;
}

bool cVQMGlyphTextureManager::Init()
{
    if (mbInitialised)
        return true;
    // Set before the work below, so a repeated Init neither registers twice nor reads the limit
    // again.
    mbInitialised = true;
    const cIVQMRenderProperties* properties =
        mpRenderProperties ? mpRenderProperties : WL::spRenderProperties;
    const int kilobytes = properties ? properties->IntValue(cIVQMRenderProperties::kStringTextureCacheSize)
                                     : int(kDefaultCacheLimit / 1024);
    // The property counts kilobytes: 2048 becomes 2097152 bytes, and a negative value becomes a
    // limit of zero.
    mCacheLimit = uint32(std::max(kilobytes, 0)) * 1024;
    cJXSystemService::Init();
    cIHBFrameWork* framework = JXGetFramework();
    // Without a framework Init still succeeds and glyphs can be made, but no ticks or device
    // messages are asked for.
    if (!framework)
        return true;
    framework->AddSystemService(this);
    framework->AddToTick(this);
    if (framework->GetSystemService(cIHBMessageServer2::kServiceID, cIHBMessageServer2::kIID,
                                    mpMessageServer.AsPPVoidParam()))
        mpMessageServer->AddNotification(this, kMsgDeviceRestored);
    return true;
}

bool cVQMGlyphTextureManager::Shutdown()
{
    if (!mbInitialised)
        return true;
    mbInitialised = false;
    // Moved out first: a glyph going with the map's reference finds the map
    // already without it.
    auto glyphs = std::move(mGlyphs);
    mGlyphs.clear();
    for (auto& [key, glyph] : glyphs)
    {
        // Clearing the manager first drops the glyph's reference to it and makes the next Release
        // a plain decrement. A glyph someone still uses goes from 2 to 1 and lives on; one with
        // only the map's reference is deleted.
        glyph->SetManager(nullptr);
        glyph->Release();
    }
    FlushQueue();
    if (mpMessageServer)
        mpMessageServer->RemoveNotification(this, kMsgDeviceRestored);
    mpMessageServer = nullptr;
    if (cIHBFrameWork* framework = JXGetFramework())
    {
        framework->RemoveFromTick(this);
        framework->RemoveSystemService(this);
    }
    cJXSystemService::Shutdown();
    return true;
}

bool cVQMGlyphTextureManager::DoMessage(cIHBMessage2* message)
{
    if (!message || message->GetType() != kMsgDeviceRestored)
        return false;
    FlushQueue();
    if (WL::spTextureBindingFactory)
        RemakeGlyphs();
    return true;
}

bool cVQMGlyphTextureManager::GlyphKeyLess::operator()(const VQMGlyphAndFontInfo& a,
                                                       const VQMGlyphAndFontInfo& b) const
{
    // Every byte counts: a malformed character may hold a zero byte, after
    // which a C-string comparison would take two different glyphs as one.
    const std::string_view left(a.mGlyphs.Data(), a.mGlyphs.Strlen());
    const std::string_view right(b.mGlyphs.Data(), b.mGlyphs.Strlen());
    // Bytes decide first and the font only breaks ties, so the same character in fonts 1 and 2
    // makes two neighbouring entries.
    const int order = left.compare(right);
    return order != 0 ? order < 0 : a.mFontID < b.mFontID;
}

cIHBFont* cVQMGlyphTextureManager::SystemFont(uint32 fontIndex)
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    return controls ? controls->SystemFont(int(fontIndex)) : nullptr;
}

// On success the caller owns one reference and must release it; on failure the result is null.
// Failures are not remembered, so the next request for the same character tries to render it
// again.
bool cVQMGlyphTextureManager::GetGlyphTexture(const VQMGlyphAndFontInfo& request, cIVQMGlyphTextureInfo** out)
{
    *out = nullptr;
    const auto found = mGlyphs.find(request);
    if (found != mGlyphs.end())
    {
        found->second->AddRef();
        *out = found->second;
        return true;
    }
    cIHBFont* font = SystemFont(request.mFontID);
    if (!font)
        return false;
    cJXAutoRefCount<cVQMGlyphTextureInfo> glyph(new cVQMGlyphTextureInfo);
    if (!MakeGlyph(request, font, glyph))
        return false;
    // Set only after rendering succeeded: a glyph that failed has no manager and is simply deleted
    // when the local reference goes.
    glyph->SetManager(this);
    glyph->SetGlyph(request.mGlyphs);
    VQMGlyphAndFontInfo key;
    key.mGlyphs = request.mGlyphs;
    key.mFontID = request.mFontID;
    // This reference belongs to the map, which stores a bare pointer.
    glyph->AddRef();
    mGlyphs.emplace(key, glyph);
    // The caller's reference must be taken before the local one ends. The count then falls from 3
    // to 2; without it, it would fall from 2 to 1 and Release would take the new glyph out of the
    // map again.
    glyph->AddRef();
    *out = glyph;
    return true;
}

bool cVQMGlyphTextureManager::MakeGlyph(const VQMGlyphAndFontInfo& key, cIHBFont* font,
                                        cVQMGlyphTextureInfo* glyph)
{
    cQ3DTextureBinding* binding = nullptr;
    cJXPoint size;
    cQ3DRect2D area{0.0f, 0.0f, 1.0f, 1.0f};
    if (!mRenderText(key.mGlyphs.ToChar(), &binding, font, &size, &area, false))
        return false;
    glyph->AdoptTexture(binding, size, area);
    return true;
}

// Keeps every glyph's text area: only the driver textures were lost.
void cVQMGlyphTextureManager::RemakeGlyphs()
{
    for (auto& [key, glyph] : mGlyphs)
    {
        // Glyphs are refilled in place, so pointers that users hold stay valid. If the font is
        // missing or rendering fails, the glyph stays in the map without a binding and keeps its
        // former sizes and coordinates.
        glyph->ReleaseTexture();
        cIHBFont* font = SystemFont(key.mFontID);
        cQ3DTextureBinding* binding = nullptr;
        cJXPoint size;
        cQ3DRect2D area{0.0f, 0.0f, 1.0f, 1.0f};
        if (font && mRenderText(key.mGlyphs.ToChar(), &binding, font, &size, &area, true))
            glyph->AdoptTexture(binding, size, area);
    }
}

void cVQMGlyphTextureManager::SignalUnused(cVQMGlyphTextureInfo* glyph)
{
    // Searches by pointer because a glyph doesn't know its font and so can't rebuild its key. The
    // caller has already lowered the count to 1, so the Release below deletes the glyph.
    for (auto entry = mGlyphs.begin(); entry != mGlyphs.end(); ++entry)
        if (entry->second == glyph)
        {
            mGlyphs.erase(entry);
            glyph->SetManager(nullptr);
            glyph->Release();
            return;
        }
}

bool cVQMGlyphTextureManager::StringToGlyphTextureArray(const VQMGlyphAndFontInfo& request,
                                                        const cIHBString& text,
                                                        std::vector<cIVQMGlyphTextureInfo*>& glyphs)
{
    // The array owns a reference to each glyph in it, so the old ones are released before it is
    // refilled. A glyph held only here leaves the map and is rendered again if the new text needs
    // it.
    for (cIVQMGlyphTextureInfo* glyph : glyphs)
        if (glyph)
            glyph->Release();
    glyphs.clear();
    const int32 page = GetCurrentFrameworkCodePage();
    const char* characters = text.Data();
    const uint32 length = text.Strlen();
    VQMGlyphAndFontInfo key;
    key.mFontID = request.mFontID;
    for (uint32 at = 0; at < length;)
    {
        // A step of at least one byte keeps the loop moving even when the measured length is zero.
        const uint32 step = std::max<uint32>(GetCharLength(characters + at, length - at, page), 1);
        key.mGlyphs.FromChar(characters + at, step);
        cIVQMGlyphTextureInfo* glyph = nullptr;
        // Characters that can't be rendered are skipped, so the array may be shorter than the text
        // and its indices need not match character positions. A repeated character adds the same
        // pointer again, with its own reference.
        if (GetGlyphTexture(key, &glyph))
            glyphs.push_back(glyph);
        at += step;
    }
    return true;
}
