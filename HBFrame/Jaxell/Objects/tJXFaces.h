#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Objects/tJXFace.h"

// The table of the interfaces an object answers, in the order it asks them.
// An entry is a tJXFace or a plain interface, which answers under its own
// ID; the base interface answers as the first entry unless the table says
// the object answers only what it lists.
template <bool tAnswersUnknown, class... tEntries> struct tJXFaceTable
{
    static_assert(sizeof...(tEntries) > 0, "an object answers at least one interface");

    // The object seen as the interface the ID asks for, or null.
    template <class tSelf> static void* Find(tSelf* self, uint32 iid)
    {
        if (tAnswersUnknown && iid == cIHBUnknown::kIID)
            return FirstOf<tEntries...>(self);
        void* found = nullptr;
        ((found = found ? found : Match<tEntries>(self, iid)), ...);
        return found;
    }

private:
    template <class tEntry> struct FaceOf
    {
        using Type = tJXFace<tEntry>;
    };
    template <class tInterface, uint32 tIID> struct FaceOf<tJXFace<tInterface, tIID>>
    {
        using Type = tJXFace<tInterface, tIID>;
    };

    template <class tEntry, class tSelf> static void* Match(tSelf* self, uint32 iid)
    {
        using Face = typename FaceOf<tEntry>::Type;
        return iid == Face::kIID ? static_cast<typename Face::Interface*>(self) : nullptr;
    }
    template <class tFirst, class... tRest, class tSelf> static void* FirstOf(tSelf* self)
    {
        return static_cast<typename FaceOf<tFirst>::Type::Interface*>(self);
    }
};

template <class... tEntries> using tJXFaces = tJXFaceTable<true, tEntries...>;
template <class... tEntries> using tJXListedFaces = tJXFaceTable<false, tEntries...>;
