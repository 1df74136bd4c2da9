#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <tuple>

// Names every resource and every record: type (which factory builds it),
// group and instance. The default order sorts by type, group, instance.
struct cHBPersistResourceKey
{
    uint32 type = 0;
    uint32 group = 0;
    uint32 instance = 0;

    constexpr cHBPersistResourceKey() = default;
    constexpr cHBPersistResourceKey(uint32 keyType, uint32 keyGroup, uint32 keyInstance)
        : type(keyType), group(keyGroup), instance(keyInstance)
    {
    }

    constexpr bool operator==(const cHBPersistResourceKey&) const = default;
    constexpr bool operator<(const cHBPersistResourceKey& other) const
    {
        return std::tie(type, group, instance) < std::tie(other.type, other.group, other.instance);
    }
};

// The second order, instance first: the cache and the multi-package index
// sort by it, so their listings come out this way.
struct ResourceKeyOrder
{
    constexpr bool operator()(const cHBPersistResourceKey& a, const cHBPersistResourceKey& b) const
    {
        return std::tie(a.instance, a.group, a.type) < std::tie(b.instance, b.group, b.type);
    }
};

// Mixes all three words: many keys differ in the instance alone.
struct ResourceKeyHash
{
    size_t operator()(const cHBPersistResourceKey& key) const
    {
        const uint64 mixed = ((uint64(key.type) << 32 | key.group) ^ key.instance) * 0x9E3779B97F4A7C15ull;
        return size_t(mixed ^ (mixed >> 29));
    }
};
