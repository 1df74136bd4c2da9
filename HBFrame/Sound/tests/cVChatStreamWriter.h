#pragma once
#include "HBFrame/Sound/tests/cVChatBitWriter.h"

// Writes the fields of a speech-codec stream around pulses the test writes
// itself, with the coefficients that keep the synthesis lattice transparent:
// a frame's samples are then its pulses, amplitudes and pitch echo alone.
class cVChatStreamWriter
{
public:
    // Threshold 17; amplitudes from (amplitudeBase + 1) x 8, each the one
    // before times 1.04 + ratioSteps x 0.001.
    explicit cVChatStreamWriter(bool halfRate = false, uint32 amplitudeBase = 0, uint32 ratioSteps = 0)
    {
        mBits.Bit(halfRate).Value(15, 4).Value(amplitudeBase, 4).Value(ratioSteps, 6);
    }

    // The first index picks the frame's pulse code: the context code below
    // 17, the simple one from 17 on; 0 and 32 both give a zero coefficient.
    cVChatStreamWriter& Frame(uint32 first)
    {
        mBits.Value(first, 6).Value(32, 6).Value(32, 6).Value(32, 6);
        for (int stage = 4; stage < 12; ++stage)
            mBits.Value(16, 5);
        return *this;
    }
    cVChatStreamWriter& SubFrame(uint32 lag, uint32 gain, uint32 amplitude)
    {
        mBits.Value(lag, 8).Value(gain, 4).Value(amplitude, 6);
        return *this;
    }
    // A frame in the simple code, every pulse of it the same code.
    cVChatStreamWriter& UniformFrame(const char* pulse, uint32 amplitude = 0)
    {
        Frame(32);
        for (int subFrame = 0; subFrame < 4; ++subFrame)
        {
            SubFrame(0, 0, amplitude);
            for (int index = 0; index < 108; ++index)
                mBits.Code(pulse);
        }
        return *this;
    }

    cVChatBitWriter& Bits() { return mBits; }
    const std::vector<uint8>& Bytes() const { return mBits.Bytes(); }

private:
    cVChatBitWriter mBits;
};
