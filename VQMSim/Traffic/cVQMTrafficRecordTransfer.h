#pragma once
#include "VQMSim/Traffic/cVQMTrafficSimulatorRecordFields.h"

#include <memory>
#include <tuple>
#include <utility>

// Carries every field of the traffic record from one simulator to another:
// a copy sets up the simulator a record is read into, a move hands a whole
// record over. Each grid keeps one reference per simulator that holds it.
class cVQMTrafficRecordTransfer
{
public:
    enum class eHow
    {
        kCopy,
        kMove,
    };
    explicit cVQMTrafficRecordTransfer(eHow how) : mHow(how) {}

    template <class T> void operator()(VQMTrafficRecord::tVersions, T&& from, T&& to) { Transfer(from, to); }

private:
    template <class T> void Transfer(T& from, T& to)
    {
        if constexpr (requires { from.Refs(); })
            TransferRefs(from.Refs(), to.Refs(),
                         std::make_index_sequence<std::tuple_size_v<decltype(from.Refs())>>());
        else if (mHow == eHow::kCopy)
            to = from;
        else
            to = std::move(from);
    }
    template <class T> void Transfer(VQMTrafficRecord::tCounted<T>& from, VQMTrafficRecord::tCounted<T>& to)
    {
        std::copy(from.values, from.values + from.size, to.values);
    }
    template <class T> void Transfer(cIVQMSimGrid<T>*& from, cIVQMSimGrid<T>*& to)
    {
        if (mHow == eHow::kCopy)
        {
            if (to)
                to->Release();
            to = from;
            if (to)
                to->AddRef();
            return;
        }
        // A grid the record replaced is no longer the city's.
        if (to && to != from)
        {
            to->Shutdown();
            to->Release();
        }
        else if (to)
            to->Release();
        to = from;
        from = nullptr;
    }
    template <class T, size_t N> void Transfer(T (&from)[N], T (&to)[N])
    {
        for (size_t i = 0; i < N; ++i)
            Transfer(from[i], to[i]);
    }
    template <class T, size_t N> void Transfer(std::array<T, N>& from, std::array<T, N>& to)
    {
        for (size_t i = 0; i < N; ++i)
            Transfer(from[i], to[i]);
    }
    template <class T> void Transfer(std::unique_ptr<T>& from, std::unique_ptr<T>& to)
    {
        if (mHow == eHow::kMove)
            to = std::move(from);
        else
            to = from ? std::make_unique<T>(*from) : nullptr;
    }
    template <class Refs, size_t... I> void TransferRefs(Refs from, Refs to, std::index_sequence<I...>)
    {
        (Transfer(std::get<I>(from), std::get<I>(to)), ...);
    }

    eHow mHow;
};
