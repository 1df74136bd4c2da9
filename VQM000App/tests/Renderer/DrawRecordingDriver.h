/*
 * Turns driver calls into lines of text, so that a test can check what drawing code asked for and
 * in which order. The overridden state, texture and draw calls hand their arguments to Note, which
 * appends a name and its numbers to mLog. A test then reads mLog directly or picks lines by prefix
 * with Lines and Count. Floats that are logged go through Number first, because the general Note
 * turns its values into whole numbers.
 */
#pragma once
#include "HBFrame/Graphic/tests/FakeGDriver.h"

#include <algorithm>
#include <string>
#include <vector>

// A driver that writes down every state change and draw the 3D draw context
// makes, one short line each, and reports a mode with the given stages.
class cDrawRecordingDriver : public cFakeGDriver
{
public:
    // The driver takes a reference on itself, so balanced AddRef and Release calls by its users do
    // not bring the count to zero.
    explicit cDrawRecordingDriver(int32 stages = 2) : cFakeGDriver(0x7E57D3A0), mStages(stages) { AddRef(); }

    void GetVideoModeInfo(sGDMode& out) override
    {
        // Clears the whole mode first, so fields not set below read as zero or false instead of
        // what the caller left in them.
        out = sGDMode{};
        out.textureUnits = mStages;
        out.hasCombiners = true;
    }
    void ColorMask(bool on) override { Note("ColorMask", on); }
    void DepthMask(bool on) override { Note("DepthMask", on); }
    void DepthFunc(eGDTestFunc function) override { Note("DepthFunc", function); }
    void BlendFunc(eGDBlend source, eGDBlend destination) override { Note("BlendFunc", source, destination); }
    void AlphaFunc(eGDTestFunc function, float reference) override
    {
        Note("AlphaFunc " + std::to_string(function) + " " + Number(reference));
    }
    void Enable(eGDDriverState state) override { Note("Enable", state); }
    void Disable(eGDDriverState state) override { Note("Disable", state); }
    void TexStage(uint32 stage) override { Note("TexStage", stage); }
    void TexEnv(eGDTextureEnvTarget, eGDTextureEnvParamType, eGDTextureEnvModeParam mode) override
    {
        Note("TexEnv", mode);
    }
    void TexEnv(eGDTextureEnvTarget, eGDTextureEnvParamType type, const float*) override
    {
        // Logged under a name of its own, so a colour is not counted among the TexEnv modes. The
        // colour values themselves are not logged.
        Note("TexColor", type);
    }
    void TexParameter(eGDTextureTarget, eGDTextureParamType type, eGDTextureParam value) override
    {
        Note("TexParameter", type, value);
    }
    void TexStageCoord(eGDTexCoordSource source) override { Note("TexStageCoord", source); }
    void TexStageMatrix(const float* matrix, uint32 kind, uint32, eGDTexMatFlags) override
    {
        // A null matrix gets a separate name. The prefix "TexStageMatrix" matches both lines; add
        // a space after it to leave out the clears.
        Note(matrix ? "TexStageMatrix" : "TexStageMatrixClear", kind);
    }
    void SetTexture(uint32 stage, uint32 texture) override { Note("SetTexture", stage, texture); }
    void SetCombiner(const cGDCombiner&, uint32 stage) override { Note("SetCombiner", stage); }
    void Fog(eGDFogParamType type, eGDFogParam mode) override { Note("Fog", type, mode); }
    void Fog(eGDFogParamType type, const float*) override { Note("FogValues", type); }
    void ColorMultiplier(float r, float g, float b) override
    {
        Note("ColorMultiplier " + Number(r) + " " + Number(g) + " " + Number(b));
    }
    void AlphaMultiplier(float alpha) override { Note("AlphaMultiplier " + Number(alpha)); }
    void LoadMatrix(const float* matrix) override
    {
        cFakeGDriver::LoadMatrix(matrix);
        // Keeps a copy of the last model view matrix, so the caller must pass 16 floats. Matrices
        // for other targets leave only their log line.
        if (mMatrixTarget == kGDMatrixModelView)
            mModelView.assign(matrix, matrix + 16);
        Note("LoadMatrix", mMatrixTarget);
    }
    int32 InterleavedArrays(eGDVertexFormat format, int32 stride, const void*) override
    {
        Note("InterleavedArrays", format);
        return stride;
    }
    void DrawArrays(eGDPrimType kind, int32 first, int32 count) override
    {
        Note("DrawArrays", kind, first, count);
    }
    void DrawElements(eGDPrimType kind, int32 count, eGDType type, const void*) override
    {
        Note("DrawElements", kind, count, type);
    }
    uint32 CreateTexture(eGDInternalTextureFormat, uint32 width, uint32, uint32, eGDTextureHintFlags) override
    {
        // Names count up from the start value of mLastTexture: the first texture is 41, the next
        // 42. The line holds the name and the width, not the height.
        Note("CreateTexture", ++mLastTexture, width);
        return mLastTexture;
    }
    // Writes one line per name, so deleting three textures counts as three, and a count of zero
    // logs nothing.
    void DeleteTextures(int32 count, const uint32* names) override
    {
        for (int32 i = 0; i < count; ++i)
            Note("DeleteTexture", names[i]);
    }

    // The lines that start with the prefix.
    std::vector<std::string> Lines(const std::string& prefix) const
    {
        // The match is on plain text: "Fog" also finds "FogValues" lines, and "SetTexture 1" would
        // find stage 10 as well as stage 1. End the prefix with a space to close a name or number.
        std::vector<std::string> lines;
        std::copy_if(mLog.begin(), mLog.end(), std::back_inserter(lines),
                     [&](const std::string& line) { return line.starts_with(prefix); });
        return lines;
    }
    size_t Count(const std::string& prefix) const { return Lines(prefix).size(); }

    int32 mStages;
    uint32 mLastTexture = 40;
    std::vector<std::string> mLog;
    std::vector<float> mModelView;

private:
    void Note(std::string line) { mLog.push_back(std::move(line)); }
    // Handles names followed by any number of integers, enums or bools: SetTexture(0, 41) becomes
    // "SetTexture 0 41" and true becomes 1. A float passed here would lose its fraction, 0.5
    // becoming 0.
    template <class... T> void Note(const char* name, T... values)
    {
        std::string line = name;
        ((line += " " + std::to_string(int64(values))), ...);
        mLog.push_back(std::move(line));
    }
};
