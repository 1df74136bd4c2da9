// Arbitrary text as the words a developer types after "Effect" and after
// "Snow" in the cheat box, with debug functionality on, to a started effects
// manager over a sloping test terrain. Whatever is typed, the cheat slots
// stay at or below the highest slot, and every slot's effect is one the
// manager knows.
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMEffects/Manager/cVQMEffectsManager.h"
#include "VQMEffects/Manager/cVQMVisualEffect.h"
#include "VQMEffects/Records/cVQMEffectDescription.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeRenderProperties.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"
#include "VQMLib/tests/Utility/NullVQMApp.h"
#include "VQMLib/tests/Utility/NullView3DWin.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"

#include <cstdint>
#include <string>

namespace fuzz_effectcheat
{
namespace
{
// Slot numbers above it are refused.
constexpr size_t kSlots = 256;

class cDebugApp : public cNullVQMApp
{
public:
    bool GetDebugFunctionalityEnabled() const override { return true; }
};

// Ground that rises to the east and the south, so that placed effects sit
// at heights of their own.
class cSlopedTerrain : public cUncounted<cNullTRNTerrain>
{
public:
    float GetAltitude(float x, float z) const override { return 0.25f * x + 0.5f * z; }
};

// The world the manager reaches through its accessors, for one input.
class cCheatWorld
{
public:
    cCheatWorld()
    {
        mProperties.SetIntValue(cIVQMRenderProperties::kEffectPriorityLevel,
                                cVQMEffectsManager::kDefaultPriorityLevel);
        WL::spRenderProperties = &mProperties;
        WL::spVQM = &mApp;
        WL::spView3D = &mView;
        WL::spTerrainMap = &mTerrain;
        FuzzRequire(mManager->Init());
        mManager->AddEffectDescription("fire", cVQMEffectDescription());
        cVQMEffectDescription boom;
        boom.mChainEffect = "fire";
        mManager->AddEffectDescription("boom", boom);
    }
    ~cCheatWorld()
    {
        mManager->FinalRelease();
        WL::spTerrainMap = nullptr;
        WL::spView3D = nullptr;
        WL::spVQM = nullptr;
        WL::spRenderProperties = nullptr;
        WL::spEffectsManager = nullptr;
    }
    cCheatWorld(const cCheatWorld&) = delete;
    cCheatWorld& operator=(const cCheatWorld&) = delete;

    void Type(uint32 cheat, const std::string& typed)
    {
        cJXString text(typed.c_str());
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(cVQMEffectsManager::kMsgCheatEntered);
        message->SetData1(cheat);
        message->SetVoid2(&text);
        mManager->DoMessage(message);
    }
    void CheckSlots() const
    {
        const auto& slots = mManager->CheatEffects();
        FuzzRequire(slots.size() <= kSlots);
        for (const cJXAutoRefCount<cIVQMVisualEffect>& slot : slots)
            FuzzRequire(
                !slot ||
                mManager->HasVisualEffect(
                    static_cast<cVQMVisualEffect*>(static_cast<cIVQMVisualEffect*>(slot))->Name().c_str()));
    }

private:
    cFakeRenderProperties mProperties;
    cDebugApp mApp;
    cUncounted<cNullView3DWin> mView;
    cSlopedTerrain mTerrain;
    cVQMEffectsManager* mManager = new cVQMEffectsManager;
};
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    // The cheat box hands over one line of text.
    const std::string words(reinterpret_cast<const char*>(data), size);
    if (words.find_first_of(std::string("\n\r\0", 3)) != std::string::npos)
        return 0;
    cCheatWorld world;
    world.Type(cVQMEffectsManager::kEffectCheatID, "Effect " + words);
    world.CheckSlots();
    world.Type(cVQMEffectsManager::kSnowCheatID, "Snow " + words);
    world.Type(cVQMEffectsManager::kEffectCheatID, "Effect " + words);
    world.CheckSlots();
    return 0;
}
} // namespace fuzz_effectcheat

QM_FUZZ_ENTRY(effectcheat)
