// Arbitrary bytes typed into a new sign through the sign tool and pasted
// into it through the clipboard: the first byte says how many of the rest
// are typed, one character event each; the others are pasted with Ctrl+V.
// Whatever arrives, the sign's text stays well-formed UTF-8 of at most 33
// characters, and the paste never shortens it.
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/JaxellUnix/cHBClipboardManager.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/CityView/LabelTools/cVQMSignTextEntry.h"
#include "VQM000App/CityView/LabelTools/cVQMViewInputControlSignTool.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cIVQMSignpostOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/NullVQM3DRender.h"
#include "VQMLib/tests/Utility/NullVQMPropManager.h"
#include "VQMLib/tests/Utility/NullView3DWin.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz_signtext
{
namespace
{
// The length of the well-formed UTF-8 character at text, by the table of
// RFC 3629; 0 when none starts there.
size_t SignFuzzCharacterLength(const uint8_t* text, size_t length)
{
    const uint8_t lead = text[0];
    if (lead < 0x80)
        return 1;
    size_t size = 0;
    uint8_t low = 0x80;
    uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
        size = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        size = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        size = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    }
    if (size == 0 || size > length || text[1] < low || text[1] > high)
        return 0;
    for (size_t i = 2; i < size; ++i)
        if ((text[i] & 0xC0) != 0x80)
            return 0;
    return size;
}

void CheckSignText(const std::string& text)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    uint32_t characters = 0;
    for (size_t place = 0; place < text.size(); ++characters)
    {
        const size_t length = SignFuzzCharacterLength(bytes + place, text.size() - place);
        FuzzRequire(length != 0);
        place += length;
    }
    FuzzRequire(characters <= cVQMSignTextEntry::kMaxCharacters);
}
// Ground everywhere, so that a press puts up a sign.
class cSignFuzzRenderer : public cUncounted<cNullVQM3DRender>
{
public:
    bool PickTerrain(int, int, float* hit, bool, bool) override
    {
        hit[0] = hit[2] = 8;
        hit[1] = 0;
        return true;
    }
};

class cSignFuzzView : public cUncounted<cNullView3DWin>
{
public:
    cIVQM3DRender* GetRenderer() override { return &mRenderer; }
    cSignFuzzRenderer mRenderer;
};

// Files the props it is given, as the city's prop manager does.
class cSignFuzzProps : public cUncounted<cNullVQMPropManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool AddCityProp(cIVQMOccupant* occupant) override { return occupant->Init(); }
    bool RemovePropA(cIVQMOccupant*) override { return true; }
};

struct cSignFuzzWorld
{
    cSignFuzzWorld()
    {
        mFramework.Start(mClipboard);
        WL::spView3D = &mView;
        WL::spPropManager = &mProps;
    }

    TestFramework mFramework;
    cJXAutoRefCount<cHBClipboardManager> mClipboard{new cHBClipboardManager};
    cSignFuzzView mView;
    cSignFuzzProps mProps;
};

std::string SignFuzzText(cIVQMSignpostOccupant* sign)
{
    cJXString text;
    sign->GetText(text);
    return std::string(text.Data(), text.Strlen());
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    static cSignFuzzWorld world;
    if (size == 0)
        return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const size_t typed = std::min<size_t>(data[0], rest.size());
    cJXAutoRefCount<cVQMViewInputControlSignTool> tool(new cVQMViewInputControlSignTool);
    tool->Init();
    tool->OnMouseDownL(0, 0, 0);
    const cJXAutoRefCount<cIVQMSignpostOccupant> sign(tool->GetSelection());
    FuzzRequire(sign && tool->GetState() == cVQMViewInputControlSignTool::kEditing);
    for (char byte : rest.substr(0, typed))
    {
        // Return would end the editing; the rest of the bytes are for it.
        if (byte != cVQMViewInputControlSignTool::kReturn)
            tool->OnCharacter(byte);
        CheckSignText(SignFuzzText(sign));
    }
    const std::string before = SignFuzzText(sign);
    world.mClipboard->SetClipboardText(cJXString(std::string(rest.substr(typed)).c_str()), 1,
                                       cIHBClipboardManager::kDefaultClipboard);
    tool->OnKeyDown(cVQMViewInputControlSignTool::kPasteKey, cHBMessage::kControl);
    const std::string after = SignFuzzText(sign);
    CheckSignText(after);
    FuzzRequire(after.compare(0, before.size(), before) == 0);
    tool->Shutdown();
    return 0;
}
} // namespace fuzz_signtext

QM_FUZZ_ENTRY(signtext)
