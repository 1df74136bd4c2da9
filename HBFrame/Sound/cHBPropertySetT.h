#pragma once
#include "HBFrame/Sound/cIHBPropertySetT.h"

#include <atomic>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>

// The property set over unsigned 32-bit keys. Each entry holds the image of
// its value, built by the value's CopyTo, so that a stored value keeps its
// kind. The count starts at 0: the creator takes the first reference.
class cHBPropertySetT : public cIHBPropertySetT
{
public:
    cHBPropertySetT() = default;
    // Copies every value through its CopyTo (strings shared); the copy has
    // its own count and no cursor.
    cHBPropertySetT(const cHBPropertySetT& other);
    cHBPropertySetT& operator=(const cHBPropertySetT&) = delete;
    ~cHBPropertySetT() override = default;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool SetValue(const uint32& key, const cIHBAny& value) override;
    bool ClearValue(const uint32& key) override;
    void ClearAll() override;
    bool FirstKeyAndValue(uint32* key, cIHBAny** value) override;
    bool NextKeyAndValue(uint32* key, cIHBAny** value) override;
    bool Value(const uint32& key, cIHBAny* out) const override;
    bool HasValue(const uint32& key) const override;
    uint32 NumValues() const override;

    // The stored image of a key, whatever its kind, or null; valid while
    // LayoutRevision() stays the same.
    const cIHBAny* Find(uint32 key) const;
    cIHBAny* Find(uint32 key);
    // Counts, over every set, the changes to which images the sets hold:
    // keys added or removed and values replaced by one of another kind. A
    // value stored over one of its own kind is copied into its image and
    // leaves the count alone, so readers may keep image pointers between
    // such stores.
    static uint64 LayoutRevision() { return sLayoutRevision.load(std::memory_order_relaxed); }

protected:
    // Atomic: a set that is a resource is shared through the resource
    // manager's cache, whose users run on more than one thread.
    std::atomic<uint32> mRefCount{0};

private:
    struct ImageDelete
    {
        void operator()(std::max_align_t* image) const;
    };
    using Image = std::unique_ptr<std::max_align_t[], ImageDelete>;
    using Entries = std::map<uint32, Image>;

    static Image MakeImage(const cIHBAny& value);
    static void NoteLayoutChange() { sLayoutRevision.fetch_add(1, std::memory_order_relaxed); }
    bool HandOut(Entries::iterator entry, uint32* key, cIHBAny** value);

    Entries mEntries;
    // The key the cursor stands on, so that clearing entries never leaves
    // it dangling; empty once past the end or before the first walk.
    std::optional<uint32> mCursor;
    bool mbCursorAtEnd = true;

    static std::atomic<uint64> sLayoutRevision;
};
