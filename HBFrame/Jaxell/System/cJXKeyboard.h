#pragma once
#include "HBFrame/Jaxell/System/cIHBKeyboard.h"

#include <array>
#include <vector>

// Key-down marks by virtual-key code and the keys down in the order they went
// down. Codes of 256 and above are ignored.
class cJXKeyboard : public cIHBKeyboard
{
public:
    static constexpr uint32 kKeyCount = 256;

    cJXKeyboard();
    ~cJXKeyboard() override = default;

    void ClearKeyboard() override;
    bool IsKeyDown(uint32 key) override;
    bool IsKeyDown(uint32 key, uint32 modifiers) override;
    bool IsKeyDownNow(uint32 key) override { return IsKeyDownNowStatic(key); }
    bool CharIsModifier(uint32 key) override;
    uint32 GetCurrentModifierState() override;
    bool IsToggleKeySet(uint32 key) override { return IsToggleKeySetStatic(key); }
    void ProcessKeyDown(uint32 key) override;
    void ProcessKeyUp(uint32 key) override;

    static bool IsKeyDownNowStatic(uint32 key);
    static bool IsToggleKeySetStatic(uint32 key);

    // The keys down, oldest first.
    const std::vector<uint32>& PressedKeys() const { return mPressed; }

private:
    std::array<bool, kKeyCount> mDown{};
    std::vector<uint32> mPressed;
};
