/*
 * Gives ambience tests two filters with scripted answers, one for the whole state and one for each
 * cell; starting and stopping them succeeds without effect, so the answers alone decide what a
 * layer does.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "VQMAudio/Ambience/cIVQMAmbienceCellFilter.h"
#include "VQMAudio/Ambience/cIVQMAmbienceHandleFilter.h"

#include <functional>

// A state filter whose answer the test sets.
class cFakeStateFilter
    : public cJXCountedObject<cFakeStateFilter, eJXLastRelease::kDelete, cIVQMAmbienceHandleFilter>
{
public:
    using tFaces =
        tJXListedFaces<cIVQMAmbienceHandleFilter, tJXFace<cIVQMAmbienceFilter, cIVQMAmbienceFilter::kIID>>;
    explicit cFakeStateFilter(const bool& answer) : mAnswer(answer) {}
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool IsTrue() override { return mAnswer; }

private:
    // Held by reference, so the test can flip its own variable after the filter is made and the
    // next IsTrue sees it. That variable must outlive the filter.
    const bool& mAnswer;
};

// A cell filter that asks the test.
class cFakeCellFilter
    : public cJXCountedObject<cFakeCellFilter, eJXLastRelease::kDelete, cIVQMAmbienceCellFilter>
{
public:
    using tFaces =
        tJXListedFaces<cIVQMAmbienceCellFilter, tJXFace<cIVQMAmbienceFilter, cIVQMAmbienceFilter::kIID>>;
    explicit cFakeCellFilter(std::function<bool(int, int)> answer) : mAnswer(std::move(answer)) {}
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    // The function must not be empty, since calling an empty std::function throws.
    bool IsTrueCell(int x, int z) override { return mAnswer(x, z); }

private:
    std::function<bool(int, int)> mAnswer;
};
