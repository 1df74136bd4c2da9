// The bitmap family: pictures, whole or a part of an image.
#include "HBFrame/Game/HBUIScript/HBScriptFamilySteps.h"
#include "HBFrame/Game/HBUIScript/HBScriptWords.h"
#include "HBFrame/Game/HBUIScript/cHBLegacyControl.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/Controls/cIHBWinBMP.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

namespace
{
constexpr uint32 kBMPCLSID = 0x82FE68C4;
constexpr uint32 kKeyAlpha = 0xB00;
constexpr uint32 kMaxAlpha = 255;

// The bare numbers 0xB01 and 0xB02 are matched again in kBMPFlags, so a renumbered word has to
// change in both tables.
constexpr cHBLegacyControl::tWord kBMPWords[] = {
    {"HBWinBMP", kBMPCLSID}, {"IHBWinBMP", cIHBWinBMP::kIID}, {"alpha", kKeyAlpha}, {"transparentbkg", 0xB01},
    {"edgeimage", 0xB02},
};

constexpr tLayoutFlag kBMPFlags[] = {
    {LayoutWord::kNotify, cIHBWinBMP::BMPPassToParent},
    {0xB01, cIHBWinBMP::BMPNoFill},
    {0xB02, cIHBWinBMP::BMPNineFrame},
};

void ApplyBMPImage(cIHBWin* window, cIHBWinBMP* bitmap, const cHBScriptParameterList& parameters)
{
    // The window takes the image's width and height only when the image loads. The key is recorded
    // either way, so a layout naming an image that fails to load still keeps its reference.
    uint32 group = 0;
    uint32 instance = 0;
    if (!GetPropertyGroupInstance(parameters, LayoutWord::kImage, group, instance))
        return;
    if (cJXAutoRefCount<cIHBBuffer> image = LoadHeldBuffer(group, instance))
    {
        bitmap->SetBMP(image);
        window->SetSize(int32(image->Width()), int32(image->Height()));
    }
    RecordImageKey(window, cHBLegacyControl::kParamBackgroundImageKey, group, instance);
}

void InterpretBMPFirstPass(cIHBWin* window, cIHBWinBMP* bitmap, cHBScriptParameterList& parameters)
{
    uint32 alpha = 0;
    // The clamp comes before the division, so the blend factor stays between 0 and 1: 128 gives
    // about 0.5, and 300 is cut to 255 and gives 1.0. Without the keyword the blending is left as
    // it was.
    if (GetPropertyUint32(parameters, kKeyAlpha, alpha))
        bitmap->SetAlphaBlending(true, float(alpha < kMaxAlpha ? alpha : kMaxAlpha) / 255.0f);
    ApplyLayoutFlags(parameters, kBMPFlags, [bitmap](int bit, bool on) { bitmap->SetWinBMPFlag(bit, on); });
    ApplyBMPImage(window, bitmap, parameters);
}

// The image area counts only as four numbers; otherwise the whole image
// shows.
void InterpretBMPSecondPass(cIHBWinBMP* bitmap, cHBScriptParameterList& parameters)
{
    cJXRect area;
    const bool hasArea = GetPropertyRect(parameters, LayoutWord::kImageRect, area);
    if (hasArea)
        bitmap->SetImageArea(area);
    // The flag is written in both cases, so a tag without a usable area clears it rather than
    // leaving an earlier setting in force.
    bitmap->SetWinBMPFlag(cIHBWinBMP::BMPUseImageArea, hasArea);
}
} // namespace

void cHBLegacyControl::ControlVocabularyHBWinBMP()
{
    // The interpreter is filed under the interface ID, and the class ID leads to that interface;
    // both entries are needed for a tag's class to reach this family.
    RegisterFamily(kBMPCLSID, cIHBWinBMP::kIID, &InterpretPropertiesHBWinBMP, kBMPWords);
}

void cHBLegacyControl::InterpretPropertiesHBWinBMP(cIHBWin* window, cHBScriptParameterList& parameters,
                                                   bool firstPass)
{
    // A window that does not yield the bitmap interface is left untouched in both passes. The
    // reference is held for the length of the call, so the helpers can work with the plain
    // pointer.
    cJXAutoRefCount<cIHBWinBMP> bitmap = FamilyInterface<cIHBWinBMP>(window);
    if (!bitmap)
        return;
    if (firstPass)
        InterpretBMPFirstPass(window, bitmap, parameters);
    else
        InterpretBMPSecondPass(bitmap, parameters);
}
