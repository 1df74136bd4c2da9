#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <memory>
#include <vector>

// A set of addresses that only grows until cleared, for suppressing
// duplicates while a query walks several cells. Up to 16 members it is an
// array searched in place; from the 17th a chained hash table whose nodes
// come from a pool, so that a typical query allocates nothing. Clearing
// keeps the memory for the next query.
class cVQMOccupantHashSet
{
public:
    static constexpr uint32 kArrayCapacity = 16;
    static constexpr uint32 kFirstBucketCount = 17;
    static constexpr uint32 kPoolBlockNodes = 256;

    cVQMOccupantHashSet();
    cVQMOccupantHashSet(const cVQMOccupantHashSet&) = delete;
    cVQMOccupantHashSet& operator=(const cVQMOccupantHashSet&) = delete;

    // False when the address is already a member.
    bool insert(const void* address);
    bool contains(const void* address) const;
    void clear();
    uint32 size() const { return mSize; }
    // Buckets of the table form; 0 while the set is an array.
    uint32 bucket_count() const { return uint32(mBuckets.size()); }

private:
    struct Node
    {
        const void* address;
        Node* next;
    };

    bool IsHashed() const { return !mBuckets.empty(); }
    uint32 BucketOf(const void* address, uint32 bucketCount) const;
    void BecomeTable();
    void Rehash(uint32 bucketCount);
    void AddToTable(const void* address);
    Node* NewNode();

    const void* mArray[kArrayCapacity] = {};
    uint32 mSize = 0;
    std::vector<Node*> mBuckets;
    uint32 mInsertsSinceRehash = 0;
    std::vector<std::unique_ptr<Node[]>> mPool;
    uint32 mPoolUsed = 0; // nodes handed out, over all blocks
};
