#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQMEffects/Records/tVQMComponentEffectType.h"

#include <array>
#include <vector>

class cIHBIStream;
class cIHBOStream;

// What one named effect is made of: its components, the events that fire
// when it starts, its option bits and priority, a message posted on start
// and the effect that follows it when it stops. A plain value.
class cVQMEffectDescription
{
public:
    // Option bits.
    enum : uint32
    {
        kViewRelative = 0x001,
        kNoAutoStop = 0x002,
        kHardStop = 0x004,
        kRigid = 0x008,
        kNoPropagate = 0x010,
        kApplyCursor = 0x020,
        kIgnoreOrientation = 0x040,
        kNoLODStop = 0x080,
        kManualRestart = 0x100,
    };

    // One component of the effect.
    struct cDescriptionRec
    {
        enum : uint32
        {
            // The effect does not wait for this component to finish.
            kIgnoreLength = 0x1,
            // One of a particle sequence: each system chains to the next.
            kParticleSequence = 0x2,
        };
        // The bytes a record takes besides its name.
        static constexpr uint64 kFixedBytes = 91;

        // Empty for an anonymous description, reached through mIndex only.
        cJXString mName;
        int32 mType = kVQMComponentParticles;
        uint32 mFlags = 0;
        cQ3DTransform mTransform;
        // The levels of detail it exists at: mLODBegin up to, not including,
        // mLODEnd.
        uint8 mLODBegin = 1;
        uint8 mLODEnd = 6;
        // Particle components: how many systems one description makes, and
        // the spacing that offsets each shell from the previous one.
        uint16 mShellCount = 1;
        uint16 mShellSpacing = 16;
        float mEmitScale[2] = {1.0f, 1.0f};
        float mSizeScale[2] = {1.0f, 1.0f};
        // 0: always made; otherwise one member of the group is chosen,
        // weighted by mProbability out of 65535.
        uint16 mSelectGroup = 0;
        uint16 mProbability = 0;
        // The description's place in its table; -1 while unresolved.
        int32 mIndex = -1;

        template <class tStream, class tSelf> static void Fields(tStream& stream, tSelf& self)
        {
            stream.String(self.mName);
            stream.U8(self.mType);
            stream.U32(self.mFlags);
            stream.Transform(self.mTransform);
            stream.U8(self.mLODBegin);
            stream.U8(self.mLODEnd);
            stream.U16(self.mShellCount);
            stream.U16(self.mShellSpacing);
            for (auto& scale : self.mEmitScale)
                stream.F32(scale);
            for (auto& scale : self.mSizeScale)
                stream.F32(scale);
            stream.U16(self.mSelectGroup);
            stream.U16(self.mProbability);
            stream.U32(self.mIndex);
        }
        bool Read(cIHBIStream& stream);
        bool Write(cIHBOStream& stream) const;
    };

    // A shake, screen flash or lighting tint fired when the effect starts.
    struct cEventRec
    {
        enum : uint32
        {
            kShake = 0x1,
            // Centred on the effect's position.
            kEpicentre = 0x2,
            kFlash = 0x4,
            kTint = 0x8,
        };
        static constexpr uint64 kFixedBytes = 12;
        // The index of an unresolved event.
        static constexpr int32 kUnresolved = -1;

        uint32 mFlags = 0;
        // Of the shake description (kShake) or the light description.
        cJXString mName;
        // Metres around the epicentre a flash reaches.
        float mRadius = 0.0f;
        int32 mIndex = kUnresolved;

        template <class tStream, class tSelf> static void Fields(tStream& stream, tSelf& self)
        {
            stream.U32(self.mFlags);
            stream.String(self.mName);
            stream.F32(self.mRadius);
            stream.U32(self.mIndex);
        }
        bool Read(cIHBIStream& stream);
        bool Write(cIHBOStream& stream) const;
    };

    // The two stored forms: the first has no start message.
    enum class tForm
    {
        kVersion1,
        kCurrent,
    };

    uint32 mFlags = 0;
    // 1 to 5; the manager makes the highest not above its priority level.
    uint32 mPriority = 1;
    std::vector<cDescriptionRec> mComponents;
    std::vector<cEventRec> mEvents;
    // Type, first and second data word; type 0 posts nothing.
    std::array<uint32, 3> mStartMessage{};
    cJXString mChainEffect;

    template <class tStream, class tSelf> static void Fields(tStream& stream, tSelf& self, tForm form)
    {
        stream.U32(self.mFlags);
        stream.U32(self.mPriority);
        stream.List(self.mComponents, cDescriptionRec::kFixedBytes + 1,
                    [](tStream& each, auto& record) { cDescriptionRec::Fields(each, record); });
        stream.List(self.mEvents, cEventRec::kFixedBytes + 1,
                    [](tStream& each, auto& record) { cEventRec::Fields(each, record); });
        stream.String(self.mChainEffect);
        if (form == tForm::kCurrent)
            for (auto& word : self.mStartMessage)
                stream.U32(word);
    }
    // False, leaving the description as it was, when the stream ends early
    // or a count is more than the stream holds.
    bool Read(cIHBIStream& stream);
    // The form without a start message; reads the start message type as 0
    // and keeps its data words.
    bool ReadVersion1(cIHBIStream& stream);
    bool Write(cIHBOStream& stream) const;
};

cIHBIStream& operator>>(cIHBIStream& stream, cVQMEffectDescription::cDescriptionRec& record);
cIHBOStream& operator<<(cIHBOStream& stream, const cVQMEffectDescription::cDescriptionRec& record);
cIHBIStream& operator>>(cIHBIStream& stream, cVQMEffectDescription::cEventRec& record);
cIHBOStream& operator<<(cIHBOStream& stream, const cVQMEffectDescription::cEventRec& record);
cIHBIStream& operator>>(cIHBIStream& stream, cVQMEffectDescription& description);
cIHBOStream& operator<<(cIHBOStream& stream, const cVQMEffectDescription& description);
