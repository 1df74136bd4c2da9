/*
 * Checks the table that turns SDL scancodes into virtual keys: first its size, order and closing
 * entry, then single lookups, where a scancode without a virtual key gives 0.
 */
#include "Platform/Events/MacKeyTable.h"

#include <SDL2/SDL_scancode.h>
#include <gtest/gtest.h>

#include <algorithm>

TEST(MacKeyTable, HoldsEveryScancodeInOrderEndingWithTheTerminator)
{
    const auto keys = MacKeyTable::Keys();
    // The closing entry, scancode 284 with key 0, is counted in the 240.
    ASSERT_EQ(keys.size(), 240u);
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end(),
                               [](const MacKey& a, const MacKey& b) { return a.scancode < b.scancode; }));
    EXPECT_EQ(keys.front().scancode, uint32(SDL_SCANCODE_A));
    EXPECT_EQ(keys.back().scancode, 284u);
    EXPECT_EQ(keys.back().virtualKey, 0);
}

TEST(MacKeyTable, MapsScancodesToVirtualKeys)
{
    // Besides ordinary keys this covers the ways to get 0: an entry that holds 0, the number 130
    // in a gap of SDL's scancodes, and values past the closing entry, up to the largest uint32.
    const struct
    {
        uint32 scancode;
        uint16 virtualKey;
    } cases[] = {
        {SDL_SCANCODE_A, 0x41},          {SDL_SCANCODE_Z, 0x5A},
        {SDL_SCANCODE_1, 0x31},          {SDL_SCANCODE_0, 0x30},
        {SDL_SCANCODE_RETURN, 0x0D},     {SDL_SCANCODE_GRAVE, 0xC0},
        {SDL_SCANCODE_F12, 0x7B},        {SDL_SCANCODE_UP, 0x26},
        {SDL_SCANCODE_KP_ENTER, 0x800D}, {SDL_SCANCODE_KP_0, 0x60},
        {SDL_SCANCODE_F24, 0x87},        {SDL_SCANCODE_SELECT, 0x29},
        {SDL_SCANCODE_EXSEL, 0xF8},      {SDL_SCANCODE_LSHIFT, 0xA0},
        {SDL_SCANCODE_RSHIFT, 0xA1},     {SDL_SCANCODE_LGUI, 0x5B},
        {SDL_SCANCODE_RALT, 0xA5},       {SDL_SCANCODE_SLEEP, 0x5F},
        {SDL_SCANCODE_NONUSHASH, 0},     {SDL_SCANCODE_AUDIOMUTE, 0},
        {SDL_SCANCODE_UNKNOWN, 0},       {130, 0},
        {SDL_SCANCODE_AUDIOREWIND, 0},   {0xFFFFFFFF, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MacKeyTable::VirtualKey(c.scancode), c.virtualKey) << "scancode " << c.scancode;
}
