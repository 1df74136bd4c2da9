#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <cstdint>
#include <iterator>
#include <map>

// Serves blocks of 2^k bytes (kLow <= k <= kHigh) out of slabs of 32 units
// of 2^kLow bytes. A block of n units always starts at a unit index that is a
// multiple of n. Subclasses obtain and return the slabs. Not locked: each
// allocator belongs to one thread at a time.
template <int kLow, int kHigh> class cJXSlabAllocator
{
    static_assert(0 <= kLow && kLow <= kHigh && kHigh - kLow <= 5, "a block must fit in one slab");

public:
    static constexpr uint32 kUnitsPerSlab = 32;
    static constexpr uintptr_t kSlabBytes = uintptr_t{kUnitsPerSlab} << kLow;

    cJXSlabAllocator() = default;
    cJXSlabAllocator(const cJXSlabAllocator&) = delete;
    cJXSlabAllocator& operator=(const cJXSlabAllocator&) = delete;
    // Subclasses call Clear in their destructors, while FreeBlock is still theirs.
    virtual ~cJXSlabAllocator() = default;

    // Null when k is out of range or no new slab can be obtained.
    void* Alloc(int k)
    {
        if (k < kLow || k > kHigh)
            return nullptr;
        const uint32 units = 1u << (k - kLow);
        for (;;)
        {
            if (void* block = AllocFromPartialSlabs(units))
                return block;
            void* slab = AllocBlock();
            if (!slab)
                return nullptr;
            mCursor = mPartial.emplace(Address(slab), 0u).first;
        }
    }

    // Addresses that no slab of this allocator holds are ignored.
    void Free(void* block, int k)
    {
        if (k < kLow || k > kHigh || !block)
            return;
        const uint32 units = 1u << (k - kLow);
        const uintptr_t address = Address(block);
        auto slab = FindSlab(mPartial, address);
        if (slab != mPartial.end())
        {
            slab->second &= ~BlockMask(address - slab->first, units);
            if (slab->second == 0)
                ReturnSlab(slab);
            return;
        }
        slab = FindSlab(mFull, address);
        if (slab == mFull.end())
            return;
        const uint32 mask = slab->second & ~BlockMask(address - slab->first, units);
        mPartial.emplace(slab->first, mask);
        mFull.erase(slab);
    }

    // Returns every slab.
    void Clear()
    {
        for (auto* map : {&mPartial, &mFull})
        {
            for (const auto& [slab, mask] : *map)
                FreeBlock(reinterpret_cast<void*>(slab));
            map->clear();
        }
        mCursor = mPartial.end();
        mHint = 0;
    }

    std::size_t SlabCount() const { return mPartial.size() + mFull.size(); }

protected:
    virtual void* AllocBlock() = 0;
    virtual void FreeBlock(void* slab) = 0;

private:
    using SlabMap = std::map<uintptr_t, uint32>;

    static uintptr_t Address(const void* pointer) { return reinterpret_cast<uintptr_t>(pointer); }

    static uint32 RunMask(uint32 position, uint32 units)
    {
        const uint32 run = units == kUnitsPerSlab ? 0xFFFFFFFFu : (1u << units) - 1;
        return run << position;
    }

    static uint32 BlockMask(uintptr_t offset, uint32 units)
    {
        return RunMask(static_cast<uint32>(offset >> kLow), units);
    }

    // The slab with the greatest address not above address, when address lies in it.
    static typename SlabMap::iterator FindSlab(SlabMap& map, uintptr_t address)
    {
        auto slab = map.upper_bound(address);
        if (slab == map.begin())
            return map.end();
        --slab;
        return address - slab->first < kSlabBytes ? slab : map.end();
    }

    void* AllocFromPartialSlabs(uint32 units)
    {
        if (mPartial.empty())
            return nullptr;
        if (mCursor == mPartial.end())
            mCursor = mPartial.begin();
        auto slab = mCursor;
        for (std::size_t visited = 0; visited < mPartial.size(); ++visited)
        {
            if (void* block = AllocFromSlab(slab, units))
                return block;
            if (++slab == mPartial.end())
                slab = mPartial.begin();
        }
        return nullptr;
    }

    void* AllocFromSlab(typename SlabMap::iterator slab, uint32 units)
    {
        uint32 position = (mHint / units * units) % kUnitsPerSlab;
        for (uint32 tried = 0; tried < kUnitsPerSlab / units; ++tried)
        {
            const uint32 run = RunMask(position, units);
            if ((slab->second & run) == 0)
            {
                slab->second |= run;
                mHint = position + units;
                void* block = reinterpret_cast<void*>(slab->first + (uintptr_t{position} << kLow));
                mCursor = slab;
                if (slab->second == 0xFFFFFFFFu)
                {
                    mFull.emplace(slab->first, slab->second);
                    mCursor = mPartial.erase(slab);
                }
                return block;
            }
            position = (position + units) % kUnitsPerSlab;
        }
        return nullptr;
    }

    void ReturnSlab(typename SlabMap::iterator slab)
    {
        void* memory = reinterpret_cast<void*>(slab->first);
        if (mCursor == slab)
            ++mCursor;
        mPartial.erase(slab);
        FreeBlock(memory);
    }

    SlabMap mPartial;
    SlabMap mFull;
    typename SlabMap::iterator mCursor = mPartial.end();
    uint32 mHint = 0;
};
