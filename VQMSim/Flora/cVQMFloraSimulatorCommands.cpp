// What scripts and players ask of the flora: the "PlaceFlora" command and
// the "Flora" cheat.
#include "HBFrame/Halberd/cIHBCommandParameterSet.h"
#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "HBFrame/Jaxell/Objects/cJXCmdLine.h"
#include "HBFrame/Jaxell/Text/JXNumber.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMSim/Flora/cVQMFloraSimulator.h"

#include <cmath>
#include <string>

namespace
{
constexpr uint32 kPlaceFloraParameters = 3;
// A place's y below the ground asks for a plant standing on it.
constexpr float kFloraOnTheGround = -1.0f;

// The cheat's argument, lower case; empty past the last.
std::string FloraCheatWord(const cJXCmdLine& words, int32 index)
{
    cJXString word(index < words.argc() ? words.argv(index) : "");
    word.MakeLower();
    return word.ToChar();
}

uint64 FloraCheatNumber(const cJXCmdLine& words, int32 index)
{
    return index < words.argc() ? uint64(JXConvertToUintPtrA(words.argv(index))) : 0;
}
} // namespace

void cVQMFloraSimulator::DoPlaceFloraCommand(cIHBCommandParameterSet* parameters)
{
    if (!parameters || parameters->GetParameterCount() < kPlaceFloraParameters)
        return;
    const cIHBVariant* type = parameters->GetParameter(0);
    const cIHBVariant* x = parameters->GetParameter(1);
    const cIHBVariant* z = parameters->GetParameter(2);
    uint32 floraType = 0;
    float position[3] = {0.0f, kFloraOnTheGround, 0.0f};
    if (!type || !x || !z || !type->GetValUint32(floraType) || !x->GetValFloat32(position[0]) ||
        !z->GetValFloat32(position[2]))
        return;
    // Written so that NaN is refused too.
    if (!(position[0] >= 0.0f && position[0] < mState.mfCityWidth && position[2] >= 0.0f &&
          position[2] < mState.mfCityDepth))
        return;
    AddNewFloraOccupant(floraType, position, false);
}

void cVQMFloraSimulator::DoCheatCode(const cIHBString* typed)
{
    const cJXCmdLine words(typed ? cJXString(*typed).ToChar() : "");
    if (words.argc() < 2)
        return;
    const std::string command = FloraCheatWord(words, 1);
    const bool off = FloraCheatWord(words, 2) == "off";
    if (command == "on")
        mState.mbFloraEnabled = true;
    else if (command == "off")
        EnableFlora(false);
    else if (command == "preserve")
        mState.mbPreserveOnTerrainChange = !off;
    else if (command == "propogation")
        mState.mbPropagationActive = mState.mbPropagationInEstablishedCities = !off;
    else if (command == "blast")
        DoBlast(FloraCheatNumber(words, 2), FloraCheatNumber(words, 3), FloraCheatNumber(words, 4));
}

void cVQMFloraSimulator::DoBlast(uint64 centres, uint64 seeds, uint64 spread)
{
    // Any blast is cut short at a fixed number of drops, so that no typed
    // number stalls the game.
    uint64 drops = 0;
    for (uint64 centre = 0; centre < centres && drops < kMaxBlastDrops; ++centre)
    {
        const double centreX = mState.mRandom.RandomDoubleUniform() * mState.mfCityWidth;
        const double centreZ = mState.mRandom.RandomDoubleUniform() * mState.mfCityDepth;
        for (uint64 seed = 0; seed < seeds && drops < kMaxBlastDrops; ++seed, ++drops)
        {
            const auto x = float(mState.mRandom.RandomDoubleGaussian() * double(spread) + centreX);
            const auto z = float(mState.mRandom.RandomDoubleGaussian() * double(spread) + centreZ);
            if (!(x >= 0.0f && x < mState.mfCityWidth && z >= 0.0f && z <= mState.mfCityDepth))
                continue;
            float score = 0.0f;
            DropSeed(GetBestFloraTypeForLocation(x, z, score), x, z);
        }
    }
}
