/*
 * Assembles binary images of event layers and module banks in memory. Both builders first collect
 * descriptions, most of them through calls that return an index for later calls to use, and lay
 * out bytes only in Build, which leaves the builder unchanged. Places inside an image are byte
 * offsets from its start. Space is reserved with Grow and filled with Put, so a record can be
 * written first and its offsets patched once the data behind them has a place. Numbers are stored
 * in the byte order of the machine.
 */
#pragma once
#include "HBFrame/Package/VEVaz/snd/dev/cmn/lyrakinds.h"

#include <cstring>
#include <utility>
#include <vector>

// Writes event layers and module banks for the audio-event engine.
class cLyraLayerBuilder
{
public:
    // The index returned is what the parameter lists of Event and the lists of Global refer to. It
    // is not checked there, so a wrong one goes into the image as it is.
    int32 InputParam(int32 minimum, int32 maximum, uint16 bank, uint16 module, uint32 component)
    {
        mInputs.push_back({minimum, maximum, bank, module, component});
        return static_cast<int32>(mInputs.size()) - 1;
    }

    int32 Trigger(uint16 bank, uint16 module, uint32 component)
    {
        mTriggers.push_back({bank, module, component});
        return static_cast<int32>(mTriggers.size()) - 1;
    }

    // An event: one input-parameter list per parameter, and the trigger
    // lists fired when it begins and ends. sharedParams makes its
    // parameter lists those of the event before it.
    int32 Event(std::vector<std::vector<int32>> params, std::vector<int32> begin, std::vector<int32> end,
                bool sharedParams = false)
    {
        // Sharing is merely noted here; which lists are meant is settled in Build by the order of
        // the events.
        mEvents.push_back({std::move(params), std::move(begin), std::move(end), sharedParams});
        return static_cast<int32>(mEvents.size()) - 1;
    }

    void Global(std::vector<int32> inputs) { mGlobals.push_back(std::move(inputs)); }

    std::vector<uint8> Build() const
    {
        // The header has the four counts as 16-bit numbers from byte 8 on and the four table
        // offsets from byte 16 on. The first eight bytes stay zero.
        std::vector<uint8> out(32, 0);
        Put<int16>(out, 8, static_cast<int16>(mInputs.size()));
        Put<int16>(out, 10, static_cast<int16>(mTriggers.size()));
        Put<int16>(out, 12, static_cast<int16>(mEvents.size()));
        Put<int16>(out, 14, static_cast<int16>(mGlobals.size()));
        // The offset is taken before the table grows, so it marks the first input, here byte 32.
        Put<int32>(out, 16, static_cast<int32>(out.size()));
        for (const sInput& input : mInputs)
        {
            // Each input takes 24 bytes, of which the last eight stay zero.
            const size_t at = Grow(out, 24);
            Put<int32>(out, at, input.minimum);
            Put<int32>(out, at + 4, input.maximum);
            Put<uint16>(out, at + 8, input.bank);
            Put<uint16>(out, at + 10, input.module);
            Put<uint32>(out, at + 12, input.component);
        }
        Put<int32>(out, 20, static_cast<int32>(out.size()));
        for (const sTrigger& trigger : mTriggers)
        {
            const size_t at = Grow(out, 16);
            Put<uint16>(out, at, trigger.bank);
            Put<uint16>(out, at + 2, trigger.module);
            Put<uint32>(out, at + 4, trigger.component);
        }
        // The event and global tables are reserved whole before any list is written. Lists are
        // appended at the end, and one that came in between would break the even spacing by which
        // the records are found.
        const size_t events = Grow(out, 32 * mEvents.size());
        Put<int32>(out, 24, static_cast<int32>(events));
        const size_t globals = Grow(out, 8 * mGlobals.size());
        Put<int32>(out, 28, static_cast<int32>(globals));
        int32 lastParams = 0;
        for (size_t index = 0; index < mEvents.size(); ++index)
        {
            const sEvent& event = mEvents[index];
            const size_t at = events + 32 * index;
            // The count comes from the event's own params even when the lists are shared. A
            // sharing event must therefore still pass params, and no more of them than the event
            // whose lists it uses.
            Put<int16>(out, at, static_cast<int16>(event.params.size()));
            if (!event.shared)
            {
                // Kept across the loop so that a sharing event, or several in a row, point to the
                // lists written last. For a first event that shares, the offset stays 0.
                lastParams = static_cast<int32>(Grow(out, 8 * event.params.size()));
                for (size_t param = 0; param < event.params.size(); ++param)
                    WriteList(out, lastParams + 8 * param, event.params[param]);
            }
            Put<int32>(out, at + 4, lastParams);
            WriteList(out, at + 8, event.begin);
            // The list between begin and end is written with a count of zero.
            WriteList(out, at + 16, {});
            WriteList(out, at + 24, event.end);
        }
        for (size_t index = 0; index < mGlobals.size(); ++index)
            WriteList(out, globals + 8 * index, mGlobals[index]);
        return out;
    }

    // Copies the raw bytes, which works at unaligned offsets too. Nothing is enlarged here: the
    // whole value must fit into space already made by Grow.
    template <typename T> static void Put(std::vector<uint8>& out, size_t at, T value)
    {
        std::memcpy(out.data() + at, &value, sizeof(T));
    }

    // Appends zeroed bytes and returns where they start. Callers hold on to this offset and not to
    // a pointer, since the next growth may move the vector's storage.
    static size_t Grow(std::vector<uint8>& out, size_t bytes)
    {
        const size_t at = out.size();
        out.resize(at + bytes, 0);
        return at;
    }

private:
    struct sInput
    {
        int32 minimum;
        int32 maximum;
        uint16 bank;
        uint16 module;
        uint32 component;
    };
    struct sTrigger
    {
        uint16 bank;
        uint16 module;
        uint32 component;
    };
    struct sEvent
    {
        std::vector<std::vector<int32>> params;
        std::vector<int32> begin;
        std::vector<int32> end;
        bool shared;
    };

    // Appends the indices at the end and fills the eight-byte head at the given place, which must
    // exist already. With 200 bytes in the image and three indices, the array takes bytes 200 to
    // 211 and the head holds offset 200 and count 3.
    static void WriteList(std::vector<uint8>& out, size_t at, const std::vector<int32>& indices)
    {
        const size_t array = Grow(out, 4 * indices.size());
        for (size_t index = 0; index < indices.size(); ++index)
            Put<int32>(out, array + 4 * index, indices[index]);
        Put<int32>(out, at, static_cast<int32>(array));
        Put<int16>(out, at + 4, static_cast<int16>(indices.size()));
    }

    std::vector<sInput> mInputs;
    std::vector<sTrigger> mTriggers;
    std::vector<sEvent> mEvents;
    std::vector<std::vector<int32>> mGlobals;
};

// Collects modules with their components and links, loose data blobs and sound banks. Component
// and Link work on the module added last, so Module has to be called first. Blobs are named by
// index and get their offsets in Build, so their position in the image need not be known when a
// component is described.
class cLyraBankBuilder
{
public:
    // The version is written into the header and also sets the size of a module record.
    explicit cLyraBankBuilder(uint16 id, uint8 version = 8) : mId(id), mVersion(version) {}

    // A parameter word of a component: a value, or the offset of a table.
    struct sParam
    {
        int32 value;
        // -1 means that value is used. From 0 on it is a blob index, and the blob's offset
        // replaces value in the finished bank.
        int32 blob = -1;
    };

    int32 Module(uint16 id, int16 instances, int16 updateMode, int32 event)
    {
        mModules.push_back({id, instances, updateMode, event, {}});
        return static_cast<int32>(mModules.size()) - 1;
    }

    // A component of the last module; its index there.
    int32 Component(uint32 id, uint8 kind, uint8 inputs, std::vector<sParam> params = {})
    {
        mModules.back().comps.push_back({id, kind, inputs, std::move(params), {}});
        return static_cast<int32>(mModules.back().comps.size()) - 1;
    }

    // Connects output of component from to input of component to.
    void Link(int32 from, int32 output, int32 to, int32 input)
    {
        auto& outputs = mModules.back().comps[static_cast<size_t>(from)].outputs;
        // Makes room up to the highest output used. Linking output 2 first leaves outputs 0 and 1
        // as empty lists, which are still written and counted.
        if (outputs.size() <= static_cast<size_t>(output))
            outputs.resize(static_cast<size_t>(output) + 1);
        outputs[static_cast<size_t>(output)].emplace_back(to, input);
    }

    // Bytes placed after the modules; a parameter names them by index.
    int32 Blob(std::vector<uint8> bytes)
    {
        mBlobs.push_back({std::move(bytes), false});
        return static_cast<int32>(mBlobs.size()) - 1;
    }

    template <typename T> int32 Values(const std::vector<T>& values)
    {
        // The values are copied as raw memory, so T must be a plain type without pointers or owned
        // storage.
        std::vector<uint8> bytes(values.size() * sizeof(T));
        std::memcpy(bytes.data(), values.data(), bytes.size());
        return Blob(std::move(bytes));
    }

    // A player table over patch words.
    int32 PlayerTable(const std::vector<int32>& words)
    {
        // Eight bytes of head come before the words. The count goes to byte 4, while the offset at
        // byte 0 waits for Build, as it depends on where the table lands.
        std::vector<uint8> bytes(8 + 4 * words.size(), 0);
        const auto count = static_cast<int16>(words.size());
        std::memcpy(bytes.data() + 4, &count, 2);
        std::memcpy(bytes.data() + 8, words.data(), 4 * words.size());
        mBlobs.push_back({std::move(bytes), true});
        return static_cast<int32>(mBlobs.size()) - 1;
    }

    // At most three banks fit: each needs eight bytes of the 56-byte header from byte 28 on, and a
    // fourth would run into the module records.
    void SoundBank(std::vector<uint8> bank) { mSoundBanks.push_back(std::move(bank)); }

    std::vector<uint8> Build() const
    {
        std::vector<uint8> out(56, 0);
        out[2] = mVersion;
        cLyraLayerBuilder::Put<int32>(out, 12, static_cast<int32>(mModules.size()));
        cLyraLayerBuilder::Put<uint16>(out, 20, mId);
        const size_t recordBytes = mVersion >= 8 ? 28 : 20;
        // All module records are reserved side by side first; what WriteModule appends for one
        // module follows behind the last record.
        const size_t modules = cLyraLayerBuilder::Grow(out, recordBytes * mModules.size());
        cLyraLayerBuilder::Put<int32>(out, 16, static_cast<int32>(modules));
        // Pairs of the place of a parameter word and the blob it should point to, gathered while
        // the blobs have no offsets yet.
        std::vector<std::pair<size_t, int32>> fixups;
        for (size_t index = 0; index < mModules.size(); ++index)
            WriteModule(out, modules + recordBytes * index, mModules[index], fixups);
        std::vector<int32> blobAt;
        for (const sBlob& blob : mBlobs)
        {
            Align(out);
            const size_t at = cLyraLayerBuilder::Grow(out, blob.bytes.size());
            std::memcpy(out.data() + at, blob.bytes.data(), blob.bytes.size());
            if (blob.playerTable)
                cLyraLayerBuilder::Put<int32>(out, at, static_cast<int32>(at + 8));
            blobAt.push_back(static_cast<int32>(at));
        }
        // Runs after the last blob is placed, when each index can be turned into an offset. An
        // index must belong to a blob that was added.
        for (const auto& [at, blob] : fixups)
            cLyraLayerBuilder::Put<int32>(out, at, blobAt[static_cast<size_t>(blob)]);
        // This aligns the first sound bank; each further one starts where the bank before it ends.
        Align(out);
        for (size_t bank = 0; bank < mSoundBanks.size(); ++bank)
        {
            const size_t at = cLyraLayerBuilder::Grow(out, mSoundBanks[bank].size());
            std::memcpy(out.data() + at, mSoundBanks[bank].data(), mSoundBanks[bank].size());
            cLyraLayerBuilder::Put<int32>(out, 28 + 8 * bank, static_cast<int32>(at));
            cLyraLayerBuilder::Put<int32>(out, 32 + 8 * bank, static_cast<int32>(mSoundBanks[bank].size()));
        }
        // Written last because the total size is not settled until the sound banks are in.
        cLyraLayerBuilder::Put<int32>(out, 4, static_cast<int32>(out.size()));
        return out;
    }

private:
    struct sComp
    {
        uint32 id;
        uint8 kind;
        uint8 inputs;
        std::vector<sParam> params;
        std::vector<std::vector<std::pair<int32, int32>>> outputs;
    };
    struct sModule
    {
        uint16 id;
        int16 instances;
        int16 updateMode;
        int32 event;
        std::vector<sComp> comps;
    };
    struct sBlob
    {
        std::vector<uint8> bytes;
        bool playerTable;
    };

    // Rounds the size up to a multiple of 8 with zero bytes: 13 becomes 16, and 16 stays.
    static void Align(std::vector<uint8>& out) { out.resize((out.size() + 7) & ~size_t{7}, 0); }

    // Works in two passes: the first writes the component records one after another, the second
    // appends their link lists and patches the offsets into the records. Appending the lists in
    // the first pass would put them between the records.
    void WriteModule(std::vector<uint8>& out, size_t at, const sModule& module,
                     std::vector<std::pair<size_t, int32>>& fixups) const
    {
        using L = cLyraLayerBuilder;
        L::Put<uint16>(out, at, module.id);
        L::Put<int16>(out, at + 2, module.instances);
        L::Put<int16>(out, at + 4, static_cast<int16>(module.comps.size()));
        L::Put<int16>(out, at + 6, module.updateMode);
        L::Put<int32>(out, at + 8, module.event);
        // The image ends here at this moment, so this is where the first component record will
        // start.
        L::Put<int32>(out, at + 12, static_cast<int32>(out.size()));
        int32 links = 0;
        std::vector<size_t> records;
        for (const sComp& comp : module.comps)
        {
            const auto bytes = static_cast<size_t>(LYRAI_recordbytes(comp.kind));
            // A kind without a known record length still gets the 12 bytes that the common fields
            // need, so banks with such kinds can be built as well.
            const size_t record = L::Grow(out, bytes != 0 ? bytes : 12);
            records.push_back(record);
            L::Put<uint32>(out, record, comp.id);
            out[record + 4] = comp.kind;
            out[record + 5] = comp.inputs;
            out[record + 6] = static_cast<uint8>(comp.outputs.size());
            // Word n ends at byte 16 + 4n and must lie within the record. A record of 20 bytes
            // takes two words; further parameters are dropped, and a kind of unknown length takes
            // none.
            for (size_t word = 0; word < comp.params.size() && 16 + 4 * word <= bytes; ++word)
            {
                L::Put<int32>(out, record + 12 + 4 * word, comp.params[word].value);
                // Notes the offset and not an address, since the image keeps growing until the
                // blobs are placed.
                if (comp.params[word].blob >= 0)
                    fixups.emplace_back(record + 12 + 4 * word, comp.params[word].blob);
            }
        }
        for (size_t index = 0; index < module.comps.size(); ++index)
        {
            const sComp& comp = module.comps[index];
            // One head of eight bytes per output. The link arrays follow behind the heads, which
            // keeps the heads evenly spaced.
            const size_t lists = L::Grow(out, 8 * comp.outputs.size());
            L::Put<int32>(out, records[index] + 8, static_cast<int32>(lists));
            for (size_t output = 0; output < comp.outputs.size(); ++output)
            {
                const size_t array = L::Grow(out, 4 * comp.outputs[output].size());
                for (size_t link = 0; link < comp.outputs[output].size(); ++link)
                {
                    // A link is four bytes: the index of the receiving component within the
                    // module, then its input.
                    L::Put<uint16>(out, array + 4 * link,
                                   static_cast<uint16>(comp.outputs[output][link].first));
                    L::Put<uint16>(out, array + 4 * link + 2,
                                   static_cast<uint16>(comp.outputs[output][link].second));
                }
                L::Put<int32>(out, lists + 8 * output, static_cast<int32>(array));
                L::Put<int16>(out, lists + 8 * output + 4, static_cast<int16>(comp.outputs[output].size()));
                links += static_cast<int32>(comp.outputs[output].size());
            }
        }
        // The shorter record of older versions ends at byte 20, so these two totals would land in
        // the record of the next module.
        if (mVersion >= 8)
        {
            L::Put<int32>(out, at + 20, links);
            L::Put<int32>(out, at + 24, static_cast<int32>(module.comps.size()));
        }
    }

    uint16 mId;
    uint8 mVersion;
    std::vector<sModule> mModules;
    std::vector<sBlob> mBlobs;
    std::vector<std::vector<uint8>> mSoundBanks;
};
