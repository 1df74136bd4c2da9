/*
 * Keeps a set of addresses, at first in a small array searched from end to end, and in a chained
 * hash table once the array is full. Table nodes come from a pool of blocks that only grows, and
 * rehashing relinks them without allocating new ones. Addresses are compared and hashed but never
 * followed.
 */
#include "VQM000App/Occupants/cVQMOccupantHashSet.h"

#include <cstdint>

cVQMOccupantHashSet::cVQMOccupantHashSet() = default;

uint32 cVQMOccupantHashSet::BucketOf(const void* address, uint32 bucketCount) const
{
    return uint32(reinterpret_cast<uintptr_t>(address) % bucketCount);
}

bool cVQMOccupantHashSet::contains(const void* address) const
{
    if (!IsHashed())
    {
        for (uint32 i = 0; i < mSize; ++i)
            if (mArray[i] == address)
                return true;
        return false;
    }
    for (const Node* node = mBuckets[BucketOf(address, bucket_count())]; node; node = node->next)
        if (node->address == address)
            return true;
    return false;
}

bool cVQMOccupantHashSet::insert(const void* address)
{
    if (contains(address))
        return false;
    if (!IsHashed() && mSize < kArrayCapacity)
    {
        mArray[mSize++] = address;
        return true;
    }
    if (!IsHashed())
        BecomeTable();
    // The table must exist by now, since choosing a bucket divides by the bucket count.
    AddToTable(address);
    ++mSize;
    // Counts inserts since the last rehash, not members: with 11 buckets the twelfth such insert
    // brings 23. The new count is always odd, so aligned addresses don't crowd into a fraction of
    // the buckets.
    if (++mInsertsSinceRehash > bucket_count())
        Rehash(2 * bucket_count() + 1);
    return true;
}

void cVQMOccupantHashSet::BecomeTable()
{
    mBuckets.assign(kFirstBucketCount, nullptr);
    mInsertsSinceRehash = 0;
    for (uint32 i = 0; i < mSize; ++i)
        AddToTable(mArray[i]);
}

// Neither looks for duplicates nor changes mSize; both are left to the caller.
void cVQMOccupantHashSet::AddToTable(const void* address)
{
    Node* node = NewNode();
    Node*& head = mBuckets[BucketOf(address, bucket_count())];
    *node = {address, head};
    head = node;
}

// Nodes are relinked in place: the pool already holds every member's node.
void cVQMOccupantHashSet::Rehash(uint32 bucketCount)
{
    std::vector<Node*> buckets(bucketCount, nullptr);
    for (Node* head : mBuckets)
        while (head)
        {
            // The next node is saved first, because relinking overwrites the pointer to it.
            Node* next = head->next;
            Node*& bucket = buckets[BucketOf(head->address, bucketCount)];
            head->next = bucket;
            bucket = head;
            head = next;
        }
    mBuckets.swap(buckets);
    mInsertsSinceRehash = 0;
}

cVQMOccupantHashSet::Node* cVQMOccupantHashSet::NewNode()
{
    if (mPoolUsed == mPool.size() * kPoolBlockNodes)
        mPool.push_back(std::make_unique<Node[]>(kPoolBlockNodes));
    // Blocks stay where they are when mPool grows, so links to earlier nodes remain valid.
    Node* node = &mPool[mPoolUsed / kPoolBlockNodes][mPoolUsed % kPoolBlockNodes];
    ++mPoolUsed;
    return node;
}

void cVQMOccupantHashSet::clear()
{
    mSize = 0;
    mBuckets.clear();
    mInsertsSinceRehash = 0;
    // The blocks are kept, and NewNode hands them out again from the first.
    mPoolUsed = 0;
}
