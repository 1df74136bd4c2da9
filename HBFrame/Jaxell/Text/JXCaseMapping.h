#pragma once

// Case mapping that touches only the ASCII letters, so every other character
// (and every byte of a multi-byte sequence) keeps its code.

// One UTF-16 unit: 'A'..'Z' lowered, everything else unchanged.
constexpr int JXTolowerWImp(int unit)
{
    return (unit >= 'A' && unit <= 'Z') ? unit + 0x20 : unit;
}

// One UTF-16 unit: 'a'..'z' raised, everything else unchanged.
constexpr int JXToupperWImp(int unit)
{
    return (unit >= 'a' && unit <= 'z') ? unit - 0x20 : unit;
}

// A C text in place, byte by byte with the C library's mapping; returns text.
char* JXStruprAImp(char* text);
char* JXStrlwrAImp(char* text);
