/*
 * Collects patches, timbres and tags through chained calls, then lays them out as one byte image.
 * Patches must be started before timbres or tags are added, since those go to the last timbre of
 * the last patch. Bytes that a tag points at are kept apart as blobs, and their offsets are
 * patched in at the end of the build, once their places are known. Header fields are copied in
 * native byte order, while tag payload numbers are big-endian.
 */
#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <cstring>
#include <utility>
#include <vector>

// Writes sound banks: a header of patch slots, then each patch's tag
// stream, then the samples and tables the tags point at (4-byte aligned).
class cSndBankBuilder
{
public:
    // Starts a patch in the next slot; its first timbre begins at once.
    cSndBankBuilder& Patch()
    {
        // A slot stores the index of its patch rather than its own position, so empty slots use up
        // no patch: Patch, EmptySlot, Patch gives 0, -1, 1.
        mSlots.push_back(static_cast<int32>(mPatches.size()));
        mPatches.emplace_back();
        mPatches.back().emplace_back();
        return *this;
    }

    cSndBankBuilder& EmptySlot()
    {
        mSlots.push_back(-1);
        return *this;
    }

    // Ends the current timbre; the patch goes on with another.
    cSndBankBuilder& Timbre()
    {
        mPatches.back().emplace_back();
        return *this;
    }

    // A tag whose payload is value, big-endian in bytes bytes.
    cSndBankBuilder& Value(uint8 type, int32 value, int32 bytes = 4)
    {
        std::vector<uint8> payload;
        // Goes from the highest byte down, so 0x1234 in two bytes becomes 12 34. Shifting the
        // unsigned form keeps negative values well defined, and higher bytes that do not fit are
        // dropped.
        for (int32 index = bytes - 1; index >= 0; --index)
            payload.push_back(static_cast<uint8>(static_cast<uint32>(value) >> (index * 8)));
        return Payload(type, std::move(payload));
    }

    cSndBankBuilder& Payload(uint8 type, std::vector<uint8> payload)
    {
        Current().push_back({type, std::move(payload), -1, false});
        return *this;
    }

    // A table tag pointing at bytes placed after the patches.
    cSndBankBuilder& Table(uint8 type, std::vector<uint8> bytes)
    {
        // The four zero bytes hold the place of an offset that Build fills in, counted from the
        // payload's own position.
        Current().push_back({type, std::vector<uint8>(4), AddBlob(std::move(bytes)), true});
        return *this;
    }

    // A channel's data-offset tag (136 for the first) for bytes placed
    // after the patches.
    cSndBankBuilder& Data(uint8 type, std::vector<uint8> bytes)
    {
        // Same placeholder as in Table, but the offset is counted from the start of the bank.
        Current().push_back({type, std::vector<uint8>(4), AddBlob(std::move(bytes)), false});
        return *this;
    }

    // A one-channel 16-bit timbre over frames, looping whole when asked.
    cSndBankBuilder& Mono16(const std::vector<int16>& frames, bool looping)
    {
        std::vector<uint8> bytes(frames.size() * 2);
        std::memcpy(bytes.data(), frames.data(), bytes.size());
        const auto count = static_cast<int32>(frames.size());
        // The loop end is the last frame itself, not one past it: 100 frames loop from 0 to 99.
        Value(160, 7, 1).Value(133, count).Data(136, std::move(bytes));
        if (looping)
            Value(134, 0).Value(135, count - 1);
        return *this;
    }

    std::vector<uint8> Build() const
    {
        std::vector<uint8> bank(HeaderEnd(), 0);
        Put32(bank, 8, 0);
        Put16(bank, 6, static_cast<uint16>(mSlots.size()));
        // Positions of offsets still to be filled in. The tag pointers stay valid because Build is
        // const and leaves mPatches alone.
        std::vector<std::pair<int32, const sTag*>> references;
        for (size_t slot = 0; slot < mSlots.size(); ++slot)
        {
            if (mSlots[slot] < 0)
                continue;
            const auto entry = static_cast<int32>(20 + 4 * slot);
            // The offset is relative to the entry itself. With two slots the header ends at 28, so
            // slot 0, whose entry is at 20, holds 8. Empty slots keep their zero.
            Put32(bank, entry, static_cast<int32>(bank.size()) - entry);
            WritePatch(bank, mPatches[static_cast<size_t>(mSlots[slot])], references);
        }
        // Taken after the last patch and before the first blob, so the field holds the size of
        // header and patches together.
        Put32(bank, 8, static_cast<int32>(bank.size()));
        std::vector<int32> blobAt;
        for (const std::vector<uint8>& blob : mBlobs)
        {
            // Rounds up to a multiple of four, so a bank of 45 bytes grows to 48 before the blob
            // is added.
            bank.resize((bank.size() + 3) & ~size_t{3}, 0);
            blobAt.push_back(static_cast<int32>(bank.size()));
            bank.insert(bank.end(), blob.begin(), blob.end());
        }
        for (const auto& [at, tag] : references)
        {
            const int32 target = blobAt[static_cast<size_t>(tag->blob)];
            // For a payload at 40 and a blob at 100, a relative tag gets 60 and an absolute one
            // gets 100.
            Put32Big(bank, at, tag->relative ? target - at : target);
        }
        return bank;
    }

private:
    struct sTag
    {
        uint8 type;
        std::vector<uint8> payload;
        int32 blob;
        bool relative;
    };
    using tTimbre = std::vector<sTag>;

    tTimbre& Current() { return mPatches.back().back(); }

    int32 AddBlob(std::vector<uint8> bytes)
    {
        mBlobs.push_back(std::move(bytes));
        return static_cast<int32>(mBlobs.size()) - 1;
    }

    size_t HeaderEnd() const { return 20 + 4 * mSlots.size(); }

    static void WritePatch(std::vector<uint8>& bank, const std::vector<tTimbre>& timbres,
                           std::vector<std::pair<int32, const sTag*>>& references)
    {
        // Each patch opens with four zero bytes, and its slot entry points at these, not at the
        // first tag.
        bank.insert(bank.end(), 4, 0);
        for (size_t index = 0; index < timbres.size(); ++index)
        {
            for (const sTag& tag : timbres[index])
            {
                bank.push_back(tag.type);
                const size_t length = tag.payload.size();
                // 0xFF in the length byte announces a four-byte length, so a payload of exactly
                // 255 bytes already needs the long form.
                if (length >= 0xFF)
                {
                    bank.push_back(0xFF);
                    bank.resize(bank.size() + 4);
                    Put32Big(bank, static_cast<int32>(bank.size()) - 4, static_cast<int32>(length));
                }
                else
                {
                    bank.push_back(static_cast<uint8>(length));
                }
                // Recorded after the type and length bytes, so the position is that of the payload
                // to overwrite.
                if (tag.blob >= 0)
                    references.emplace_back(static_cast<int32>(bank.size()), &tag);
                bank.insert(bank.end(), tag.payload.begin(), tag.payload.end());
            }
            // 0xFD says another timbre follows and 0xFE ends the patch, so a patch with one timbre
            // has only 0xFE.
            bank.push_back(index + 1 < timbres.size() ? 0xFD : 0xFE);
        }
    }

    static void Put16(std::vector<uint8>& bank, int32 at, uint16 value)
    {
        std::memcpy(bank.data() + at, &value, sizeof(value));
    }

    static void Put32(std::vector<uint8>& bank, int32 at, int32 value)
    {
        std::memcpy(bank.data() + at, &value, sizeof(value));
    }

    static void Put32Big(std::vector<uint8>& bank, int32 at, int32 value)
    {
        for (int32 index = 0; index < 4; ++index)
            bank[static_cast<size_t>(at + index)] =
                static_cast<uint8>(static_cast<uint32>(value) >> (24 - 8 * index));
    }

    std::vector<int32> mSlots;
    std::vector<std::vector<tTimbre>> mPatches;
    std::vector<std::vector<uint8>> mBlobs;
};
