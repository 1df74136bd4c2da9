#pragma once
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <string>
#include <vector>

class cIHBBuffer;
class cIHBFont;
class cIHBGSnapshotExtension;
class cIHBWinBtn;
class cIHBWinOptGrp;
class cIHBWinText;
class cIHBWinTextEdit;
class cIVQMAnimationTickManager;
class cVQMWinResizableOutline;

// A small window over the city view that films an area frame by frame: the
// player places a capture outline, names the animation, gives the animation
// time per frame and the length, and presses Start. The animation system is
// paused and stepped once per frame, so frames are evenly spaced in
// animation time however slow the capture is; full buffers go to numbered
// image files. Main thread only.
class cVQMWinAnimationRecorder : public cHBWin
{
public:
    static constexpr uint32 kWindowID = 0x6ACB1AF1;
    static constexpr uint32 kViewRecorderID = 0xA802B4EB;
    static constexpr uint32 kOutlineID = 0x6ACB1C40;
    static constexpr uint32 kStartButtonID = 0x80293A3;
    static constexpr uint32 kCloseButtonID = 0x80293A4;
    static constexpr uint32 kSnapButtonID = 0x80293A5;
    static constexpr uint32 kFrameMessage = 0x8802D2FF;
    static constexpr int32 kTickCountdown = 4;
    static constexpr int32 kMostBuffers = 128;
    static constexpr int64 kMostBufferedPixels = 0x8000000;
    static constexpr uint32 kNameLimit = 128;
    static constexpr int64 kAnswerYes = 0x5301814C;
    static constexpr const char* kSection = "Animation Recorder";
    static constexpr const char* kTitle = "Animation Recorder";

    // The output types of the format selector.
    enum eOutputType : int32
    {
        kOutputNone = 0,
        kOutputBMP = 1,
        kOutputPNG = 2,
        kOutputJPEG = 3,
    };

    // With an empty path the application's settings file is used.
    explicit cVQMWinAnimationRecorder(const cJXString& settingsPath = cJXString());

    bool Init() override;
    bool Shutdown() override;
    bool DoMessage(cHBMessage& message) override;
    bool HBPaint() override;
    bool HBOnMouseDownL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseUpL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseMove(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnCommand(uint32 id, uint64 value) override;

    void SetAnimationOutputDirectory(const cIHBString& folder, bool keepCurrent);
    bool Start();
    bool Stop();
    bool RecordCurrentFrame();
    bool WriteOutputBitmaps();
    bool WriteOutFinalBitmaps();
    bool WriteAnimatedGraphicFile();
    bool CreateInternalBitmaps();
    void DestroyInternalBitmaps();
    void GetCurrentCaptureArea(cJXRect& rect) const;
    static void FixAnimationName(cJXString& name);
    void GetPVDirectory();
    void UpdateStatusText();
    void ReadPreferences();
    void WritePreferences();

    // The frames a rate and a time give, with the frame period and the
    // duration they read as; 0 for texts that give no frame.
    static int32 FramesToRecord(const cJXString& rate, const cJXString& time, int32& period, float& duration);
    // How many frames of that size the buffers hold at once.
    static int32 BufferCount(int32 frames, int32 width, int32 height);
    static std::string FrameFileName(const std::string& folder, const std::string& name, int32 run,
                                     int32 frame, int32 type);

    bool IsRecording() const { return mRecordingTimer.IsTimerRunning(); }
    int32 GetRunNumber() const { return mRunNumber; }
    int32 GetFramesToRecord() const { return mFramesToRecord; }
    int32 GetFramesInBuffers() const { return mFramesInBuffers; }
    size_t GetBufferCount() const { return mBuffers.size(); }
    int32 GetOutputType() const;
    const cJXString& GetOutputDirectory() const { return mOutputDirectory; }
    const cJXString& GetStatusText() const { return mStatusText; }
    cVQMWinResizableOutline* GetOutline() const { return mpOutline; }
    void SetFieldTexts(const cJXString& name, const cJXString& rate, const cJXString& time);
    void SetSnapshotExtension(cIHBGSnapshotExtension* extension);

protected:
    ~cVQMWinAnimationRecorder() override;

    // The animation system's ticks; null leaves the animation alone.
    virtual cIVQMAnimationTickManager* TickManager();
    // The window manager's message box: its answer.
    virtual int64 MessageBox(const cJXString& text, uint32 type);

private:
    void MakeControls();
    void MakeOutline();
    cJXString FieldText(cIHBWinTextEdit* field, const cJXString& fallback) const;
    void AdvanceFrame();
    void SetRecordingLook(bool recording);

    cJXString mName{"Animation"};
    cJXString mRate{"100"};
    cJXString mTime{"5"};
    int32 mRunNumber = 0;
    cJXString mOutputDirectory;
    cJXString mToolDirectory;
    int32 mOutputType = kOutputJPEG;
    cJXString mSettingsPath;
    cJXString mStatusText;
    cVQMWinResizableOutline* mpOutline = nullptr;
    cIHBWinText* mpStatusText = nullptr;
    cIHBWinTextEdit* mpNameField = nullptr;
    cIHBWinTextEdit* mpRateField = nullptr;
    cIHBWinTextEdit* mpTimeField = nullptr;
    cIHBWinBtn* mpStartButton = nullptr;
    cIHBWinBtn* mpCloseButton = nullptr;
    cIHBWinBtn* mpSnapButton = nullptr;
    cIHBWinOptGrp* mpFormatSelector = nullptr;
    cIHBFont* mpFont = nullptr;
    cIHBGSnapshotExtension* mpSnapshotExtension = nullptr;
    std::vector<cIHBBuffer*> mBuffers;
    int32 mFramesInBuffers = 0;
    int32 mFramesLeft = 0;
    int32 mFramesToRecord = 0;
    int32 mFramePeriod = 0;
    float mDuration = 0.0f;
    int32 mFirstFrameNumber = 0;
    cJXRect mCaptureRect;
    int32 mTickCountdown = 0;
    cJXTimer mRecordingTimer;
    int32 mDragX = 0;
    int32 mDragY = 0;
    uint32 mTextColor = 0;
    bool mbInitialized = false;
    bool mbPausedAnimation = false;
    // A batch written while recording lost frames: the end says so.
    bool mbBatchWriteFailed = false;
};
