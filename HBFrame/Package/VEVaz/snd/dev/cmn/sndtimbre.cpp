/*
 * Decodes one timbre from a bank's stream of tags, each a type byte, a length and a payload.
 * SNDI_readtimbre starts from defaults and lets tags override them in whatever order they come;
 * small values go straight into the timbre, while table positions are only noted in sTables. At
 * the closing tag, Finish turns the positions into pointers and checks them and the sample fields
 * against the bank. The timbre keeps pointers into the bank, so the bank must stay in place as
 * long as the timbre is used.
 */
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndtimbre.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndBankTypes.h"

#include <cstdint>
#include <cstring>

namespace
{
// This and the next three are bare type bytes, with no length or payload after them.
constexpr uint8 kPad = 0xFC;
constexpr uint8 kNextTimbre = 0xFD;
constexpr uint8 kEndPatch = 0xFE;
constexpr uint8 kEndStream = 0xFF;
constexpr uint8 kLongLength = 0xFF;
constexpr int32 kCurveBytes = 128;
// Out of reach for a real target, which is an int32 position plus an int32 value.
constexpr int64 kNoTable = INT64_MIN;

// Serves timbres without an envelope tag, so that they too have a point to read.
const SNDENVPOINT kDefaultEnvelope = {0x7FFFFFFF, 127};

// Where a table tag points, checked later once every length is known.
struct sTables
{
    int64 volcurve = kNoTable;
    int64 bendcurve = kNoTable;
    int64 envelope = kNoTable;
    int64 voltable = kNoTable;
    int64 pitchtable = kNoTable;
};

void SetDefaults(SNDTIMBRE& timbre, int32 position)
{
    timbre = SNDTIMBRE{};
    // The place where the timbre starts in the bank doubles as its key.
    timbre.key = position;
    timbre.highvelocity = 127;
    timbre.highkey = 127;
    timbre.rootkey = 60;
    timbre.envoption = 0xFF;
    timbre.envpoints = 1;
    timbre.pan = 64;
    timbre.volume = 127;
    timbre.envelope = &kDefaultEnvelope;
    timbre.platformvalue = -1;
    timbre.initlevel = 127;
    timbre.channels = 1;
    timbre.rate = 22050;
    timbre.loopstart = -1;
    timbre.loopend = -1;
    timbre.format = 10;
}

// The tag's payload start and length, or false when they leave the bank.
bool ReadHeader(const uint8* bank, int32 length, int32& position, int32& payloadLength)
{
    if (position >= length)
        return false;
    const uint8 first = bank[position++];
    if (first != kLongLength)
    {
        payloadLength = first;
    }
    else
    {
        // A first byte of 0xFF announces a length of four bytes, high byte first: FF 00 00 01 2C
        // means 300. Compared by subtraction, so that a position near the end cannot overflow.
        if (length - position < 4)
            return false;
        const uint32 value = static_cast<uint32>(SNDI_tagvalue(bank + position, 4));
        position += 4;
        // Refused before the cast, which would make such a length negative and let it pass the
        // test at the end.
        if (value > static_cast<uint32>(INT32_MAX))
            return false;
        payloadLength = static_cast<int32>(value);
    }
    return payloadLength <= length - position;
}

void SetChannelOffset(SNDTIMBRE& timbre, uint8 type, int32 value)
{
    // The four channels' types are not consecutive, so they are matched one by one.
    switch (type)
    {
    case 136:
        timbre.dataoffset[0] = value;
        break;
    case 137:
        timbre.dataoffset[1] = value;
        break;
    case 148:
        timbre.dataoffset[2] = value;
        break;
    case 149:
        timbre.dataoffset[3] = value;
        break;
    default:
        break;
    }
}

// The tags that set one small field.
void ApplyValue(SNDTIMBRE& timbre, uint8 type, int32 value)
{
    // Cutting to a byte undoes the sign extension of SNDI_tagvalue: payload 0x80 arrives as -128
    // and is stored as 128.
    const auto byte = static_cast<uint8>(value);
    switch (type)
    {
    case 1:
        timbre.lowvelocity = byte;
        break;
    case 2:
        timbre.highvelocity = byte;
        break;
    case 3:
        timbre.lowkey = byte;
        break;
    case 4:
        timbre.highkey = byte;
        break;
    case 6:
        timbre.priority = byte;
        break;
    case 7:
        timbre.rootkey = byte;
        break;
    case 8:
        timbre.envoption = byte;
        break;
    case 9:
        timbre.envpoints = byte;
        break;
    case 10:
        timbre.bendrange = byte;
        break;
    case 12:
        timbre.pan = byte;
        break;
    case 13:
        timbre.randompan = byte;
        break;
    case 14:
        timbre.volume = byte;
        break;
    case 15:
        timbre.randomvolume = byte;
        break;
    case 16:
        timbre.detune = static_cast<int16>(value);
        break;
    case 17:
        timbre.randomdetune = static_cast<int16>(value);
        break;
    case 19:
        timbre.fxlevel = byte;
        break;
    case 26:
        timbre.platformvalue = value;
        break;
    case 28:
        timbre.initlevel = byte;
        break;
    case 30:
        timbre.voltablelen = byte;
        break;
    case 31:
        timbre.volrandomstart = byte;
        break;
    case 33:
        timbre.pitchtablelen = byte;
        break;
    case 34:
        timbre.pitchdepth = static_cast<uint16>(value);
        break;
    case 35:
        timbre.pitchrandomstart = byte;
        break;
    case 36:
        timbre.patchrandomdetune = static_cast<uint16>(value);
        break;
    case 130:
        timbre.channels = byte;
        break;
    case 132:
        // A two-byte 0xAC44 arrives as -21436, and the cast brings back 44100.
        timbre.rate = static_cast<uint16>(value);
        break;
    case 133:
        timbre.length = value;
        break;
    case 134:
        timbre.loopstart = value;
        break;
    case 135:
        timbre.loopend = value;
        break;
    case 140:
        timbre.rendermode = static_cast<uint16>(value);
        break;
    case 156:
    case 157:
    case 158:
    case 159:
        // Types 156 to 159 map to entries 0 to 3.
        timbre.azimuthoffset[type - 156] = static_cast<int16>(value);
        break;
    case 160:
        timbre.format = byte;
        break;
    case 161:
        timbre.legacyflags = byte;
        break;
    default:
        SetChannelOffset(timbre, type, value);
        break;
    }
}

// The tags that keep a pointer into the stream itself.
void ApplyPayload(SNDTIMBRE& timbre, sTables& tables, uint8 type, const uint8* payload, int32 bytes,
                  int64 target)
{
    switch (type)
    {
    case 18:
        tables.volcurve = target;
        break;
    case 23:
        tables.bendcurve = target;
        break;
    case 25:
        tables.envelope = target;
        break;
    case 29:
        tables.voltable = target;
        break;
    case 32:
        tables.pitchtable = target;
        break;
    case 20:
        // User data beyond the array's size is dropped without failing the timbre.
        if (timbre.numuserdata < SNDBANK_MAXUSERDATA)
            timbre.userdata[timbre.numuserdata++] = {payload, bytes};
        break;
    case 152:
    case 153:
    case 154:
    case 155:
        timbre.stretch[type - 152] = payload;
        timbre.stretchbytes[type - 152] = static_cast<uint16>(bytes);
        break;
    default:
        break;
    }
}

// The table at offset, or null when absent or not wholly in the bank.
const uint8* Table(const uint8* bank, int32 length, int64 offset, int64 bytes, bool& bad)
{
    if (offset == kNoTable)
        return nullptr;
    // The first two tests keep the subtraction from going negative, so a table that ends exactly
    // at the bank's end is still accepted.
    if (offset < 0 || offset > length || bytes > length - offset)
    {
        bad = true;
        return nullptr;
    }
    return bank + offset;
}

// Runs after the last tag, because a table's length may come in a later tag than its position.
bool ResolveTables(const uint8* bank, int32 length, const sTables& tables, SNDTIMBRE& timbre)
{
    bool bad = false;
    timbre.volcurve = Table(bank, length, tables.volcurve, kCurveBytes, bad);
    timbre.bendcurve = Table(bank, length, tables.bendcurve, kCurveBytes, bad);
    timbre.voltable = Table(bank, length, tables.voltable, timbre.voltablelen, bad);
    timbre.pitchtable = Table(bank, length, tables.pitchtable, timbre.pitchtablelen, bad);
    if (tables.envelope != kNoTable)
    {
        const uint8* points = Table(bank, length, tables.envelope,
                                    static_cast<int64>(timbre.envpoints) * sizeof(SNDENVPOINT), bad);
        // Voices read the points where they lie, so they must be aligned.
        if (reinterpret_cast<std::uintptr_t>(points) % alignof(SNDENVPOINT) != 0)
            bad = true;
        timbre.envelope = reinterpret_cast<const SNDENVPOINT*>(points);
    }
    else
    {
        // Overrides any count a tag has set, since the default envelope has just one point.
        timbre.envpoints = 1;
    }
    return !bad && timbre.envpoints > 0;
}

bool FrameInSample(int32 frame, int32 frames)
{
    // -1 stands for no loop point; otherwise 1000 frames allow 0 to 999.
    return frame == -1 || (frame >= 0 && frame < frames);
}

bool CheckSample(int32 length, const SNDTIMBRE& timbre)
{
    if (timbre.channels < 1 || timbre.channels > SND_MAXCHANNELS || timbre.length < 0)
        return false;
    if (!FrameInSample(timbre.loopstart, timbre.length) || !FrameInSample(timbre.loopend, timbre.length))
        return false;
    if (timbre.loopstart >= 0 && timbre.loopend >= 0 && timbre.loopstart > timbre.loopend)
        return false;
    for (int32 channel = 0; channel < timbre.channels; ++channel)
    {
        const int32 offset = timbre.dataoffset[channel];
        // A timbre without frames may point past the bank, as nothing is read there, but a
        // negative offset is refused either way.
        if (offset < 0 || (timbre.length > 0 && offset >= length))
            return false;
    }
    return true;
}

uint16 RenderMode(const SNDTIMBRE& timbre)
{
    if (timbre.rendermode != 0)
        return timbre.rendermode;
    const uint8 flags = timbre.legacyflags;
    // Flags 0x81 give 0x01 | 0x20 = 0x21. No location bit is ever set here, so
    // SNDI_validrendermode accepts whichever location the settings offer.
    return static_cast<uint16>((flags & 3) | ((flags & 0x80) != 0 ? 0x20 : 0) |
                               ((flags & 0x40) != 0 ? 0x40 : 0));
}

bool Finish(const uint8* bank, int32 length, const sTables& tables, SNDTIMBRE& timbre)
{
    // Settled only now, because the mode tag and the flags tag may come in either order.
    timbre.rendermode = RenderMode(timbre);
    return ResolveTables(bank, length, tables, timbre) && CheckSample(length, timbre);
}
} // namespace

// Reads the payload high byte first, and as a signed number when it is shorter than four bytes. An
// empty payload gives 0.
int32 SNDI_tagvalue(const uint8* payload, int32 bytes)
{
    uint32 value = 0;
    for (int32 index = 0; index < bytes; ++index)
        value = (value << 8) | payload[index];
    if (bytes > 0 && bytes < 4)
    {
        // Flipping the sign bit and subtracting it extends the sign: 0xF0 becomes 0x70, then 0x70
        // - 0x80 = -16. Four bytes already fill the word.
        const uint32 sign = 1u << (bytes * 8 - 1);
        value = (value ^ sign) - sign;
    }
    return static_cast<int32>(value);
}

// Sets next just past the closing tag, even when the timbre then fails its checks, but leaves it
// alone when the stream breaks off or a length leaves the bank.
int32 SNDI_readtimbre(const uint8* bank, int32 length, int32 position, SNDTIMBRE* timbre, int32* next)
{
    SetDefaults(*timbre, position);
    sTables tables;
    while (position >= 0 && position < length)
    {
        const uint8 type = bank[position++];
        if (type == kPad)
            continue;
        if (type == kNextTimbre || type == kEndPatch || type == kEndStream)
        {
            *next = position;
            if (!Finish(bank, length, tables, *timbre))
                return SNDERR_BADHANDLE;
            return type == kNextTimbre ? SNDTIMBRE_MORE : SNDTIMBRE_LAST;
        }
        int32 bytes = 0;
        if (!ReadHeader(bank, length, position, bytes))
            return SNDERR_BADHANDLE;
        const uint8* payload = bank + position;
        if (bytes <= 4)
        {
            const int32 value = SNDI_tagvalue(payload, bytes);
            ApplyValue(*timbre, type, value);
            // Table positions count from the start of the tag's own payload, so a payload at 100
            // holding -16 points to 84.
            ApplyPayload(*timbre, tables, type, payload, bytes, static_cast<int64>(position) + value);
        }
        else
        {
            // More than four bytes cannot be a position, so a table tag of that size leaves its
            // table absent. User data and stretch payloads may be of any length.
            ApplyPayload(*timbre, tables, type, payload, bytes, kNoTable);
        }
        // Skips by length whether or not the type was known, so unknown tags do no harm.
        // ReadHeader has made sure that this stays within the bank.
        position += bytes;
    }
    // Reached when position starts outside the bank or the stream ends without a closing tag.
    return SNDERR_BADHANDLE;
}
