/*
 * Runs the animation recorder without a driver, a user or a running animation. A fake snapshot
 * extension colours the captured frames, a fake tick manager counts pauses and steps, and a
 * recorder subclass answers message boxes from a variable. A test sets the name, rate and time,
 * calls Start and then pumps frame messages until recording ends; frames collect in buffers and
 * reach the disk on a yes. The first tests check the static rules for frame counts, buffers and
 * file names, and the others go through the fixture, which keeps its output in a temporary folder.
 */
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Graphic/cIHBGSnapshotExtension.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/Pictavo/cHBPictavoFactory.h"
#include "HBFrame/Pictavo/tests/ScopedImageCodecs.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMUI/Snapshots/cVQMWinAnimationRecorder.h"
#include "VQMUI/Windows/cVQMWinResizableOutline.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

namespace animation_recorder_test
{
using t = cVQMWinAnimationRecorder;

TEST(AnimationRecorderRules, FramesComeFromTheRateAndTheTime)
{
    // The rate is the length of a frame and the time counts thousands of it: 5 * 1000 / 100 = 50.
    // Fractions are cut off, so 3000 / 400 = 7.5 gives 7 and 10 / 100000 gives 0. Text that is no
    // number, zero and negative times all give 0, which means nothing can be recorded.
    for (auto [rate, time, frames] :
         {std::tuple{"100", "5", 50}, std::tuple{"40", "2", 50}, std::tuple{"400", "3", 7},
          std::tuple{"0", "5", 0}, std::tuple{"fast", "5", 0}, std::tuple{"100", "0", 0},
          std::tuple{"100", "-2", 0}, std::tuple{"100000", "0.01", 0}})
    {
        int32 period = 0;
        float duration = 0;
        EXPECT_EQ(t::FramesToRecord(cJXString(rate), cJXString(time), period, duration), frames)
            << rate << " " << time;
    }
}

TEST(AnimationRecorderRules, BuffersHoldAtMostAFixedNumberOfPixels)
{
    // Three limits apply in turn. 50 frames need just 50 buffers. 1000 small frames stop at 128
    // buffers. At 2000 x 1200, a frame has 2,400,000 pixels: 55 of them make 132,000,000, and a
    // 56th would bring 134,400,000, over the pixel limit.
    EXPECT_EQ(t::BufferCount(50, 400, 400), 50);
    EXPECT_EQ(t::BufferCount(1000, 400, 400), 128);
    EXPECT_EQ(t::BufferCount(1000, 2000, 1200), 55);
}

TEST(AnimationRecorderRules, NamesKeepLettersDigitsAndBlanks)
{
    // The name is changed in place. The colon and the exclamation mark go without a blank in their
    // stead, and a name that is too long is cut to 128.
    cJXString name("a:b!c d");
    t::FixAnimationName(name);
    EXPECT_STREQ(name.ToChar(), "abc d");
    cJXString longName(std::string(200, 'x').c_str());
    t::FixAnimationName(longName);
    EXPECT_EQ(longName.Strlen(), 128u);
    // Run and frame numbers are padded to three digits but not cut, so frame 1017 keeps all four.
    // The folder is put in front as it stands, so it has to end in a slash. An output type of none
    // falls back to jpg.
    EXPECT_EQ(t::FrameFileName("/out/", "Anim", 4, 2, t::kOutputPNG), "/out/Anim 004_002.png");
    EXPECT_EQ(t::FrameFileName("/out/", "Anim", 4, 1017, t::kOutputBMP), "/out/Anim 004_1017.bmp");
    EXPECT_EQ(t::FrameFileName("", "A", 0, 0, t::kOutputNone), "A 000_000.jpg");
}

// Fills each captured frame with a colour of its own.
class cFakeSnapshotExtension : public cIHBGSnapshotExtension
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    // Each call is noted before the buffer is looked at, so areas counts captures even without a
    // buffer. The colour is the running count: the first frame is 0xFF000001, the next 0xFF000002.
    cIHBBuffer* CopyColorBuffer(int32, int32, int32 width, int32 height, cIHBBuffer* buffer) override
    {
        areas.emplace_back(width, height);
        if (buffer)
            buffer->Fill(0xFF000000u | uint32(areas.size()), nullptr);
        return buffer;
    }
    std::vector<std::pair<int32, int32>> areas;
};

class cFakeTicks : public cIVQMAnimationTickManager
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool AddTickableObject(cIHBMessageTarget2*, uint32) override { return false; }
    bool RemoveTickableObject(cIHBMessageTarget2*, uint32) override { return false; }
    bool FindTickableObject(cIHBMessageTarget2*, uint32) override { return false; }
    bool SetNewPriority(cIHBMessageTarget2*, uint32) override { return false; }
    uint32 DoAnimationTick() override { return 0; }
    uint32 GetCurrentTickTime() override { return 0; }
    void SetMinAndMaxTickTimeDeltas(uint32, uint32) override {}
    // Pauses are counted, not switched, so a pause without its matching resume leaves a number
    // other than 0 for the tests to find.
    void PauseAnimationSystem(bool pause) override { pauses += pause ? 1 : -1; }
    bool IsAnimationSystemPaused() override { return pauses > 0; }
    void EnableAutoStep(bool, uint32) override {}
    void SetStepTickTimeDelta(uint32 delta) override { stepDelta = delta; }
    bool StepAnimationSystem() override { return ++steps, true; }
    int pauses = 0;
    int steps = 0;
    uint32 stepDelta = 0;
};

// Replaces the two places where the recorder would reach outside the test: the tick manager and
// the message box. The box returns at once with the prepared answer, and its text is kept for
// checking.
class cTestRecorder : public cVQMWinAnimationRecorder
{
public:
    using cVQMWinAnimationRecorder::cVQMWinAnimationRecorder;
    cIVQMAnimationTickManager* TickManager() override { return ticks; }
    int64 MessageBox(const cJXString& text, uint32) override
    {
        messages.push_back(text.ToChar());
        return answer;
    }
    cIVQMAnimationTickManager* ticks = nullptr;
    // The default of 0 is not a yes, so a test that sets no answer has declined to write the
    // frames.
    int64 answer = 0;
    std::vector<std::string> messages;
};

// The recorder over a city view window, its outline 10 x 10 inside, frames
// going to a temporary folder.
struct AnimationRecorder : ControlTestBed
{
    void SetUp() override
    {
        ControlTestBed::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "qm-frames-XXXXXX").string();
        // mkdtemp replaces the X characters inside the string itself, so the folder name is taken
        // from pattern afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern + "/";
        view = new cNotedWin;
        view->SetArea(0, 0, 640, 480);
        main->ChildAdd(view);
        // The city view and the graphics factory are in place before the recorder is made.
        WL::spView3DWin = view;
        WL::spGF = factory;
        recorder = new cTestRecorder(cJXString((folder + "settings.ini").c_str()));
        recorder->ticks = &ticks;
        recorder->SetSnapshotExtension(&extension);
        recorder->SetAnimationOutputDirectory(cJXString((folder + "out").c_str()), true);
        view->ChildAdd(recorder);
        // The outline is 12 x 12 outside; a pixel of frame on each side leaves the 10 x 10 that
        // gets captured.
        recorder->GetOutline()->SetArea(100, 100, 112, 112);
    }
    void TearDown() override
    {
        // A test may have removed its recorder already and set the pointer to null.
        if (recorder)
            view->ChildDelete(recorder);
        WL::spView3DWin = nullptr;
        WL::spGF = nullptr;
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        ControlTestBed::TearDown();
    }
    // Each pass stands for one frame message. The loop ends when recording does, so a count like
    // 100 is an upper bound and not the number of passes needed.
    void Pump(int passes)
    {
        for (int i = 0; i < passes && recorder->IsRecording(); ++i)
        {
            cHBMessage frame{t::kFrameMessage, 0, 0, 0};
            recorder->DoMessage(frame);
        }
    }
    // A folder that does not exist sets the error and gives an empty list, which is how a run that
    // wrote nothing looks. Directory order is unspecified, so the names are sorted; three-digit
    // padding makes that the order of the frames up to 999.
    std::vector<std::string> Frames()
    {
        std::vector<std::string> names;
        std::error_code error;
        for (std::filesystem::directory_iterator it(folder + "out", error), end; !error && it != end;
             it.increment(error))
            names.push_back(it->path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Members are destroyed in reverse order, so the codecs and the factory outlast the recorder
    // declared below them.
    const cScopedImageCodecs codecs;
    cJXAutoRefCount<cHBPictavoFactory> factory{new cHBPictavoFactory};
    std::string folder;
    cJXAutoRefCount<cNotedWin> view;
    cFakeSnapshotExtension extension;
    cFakeTicks ticks;
    cJXAutoRefCount<cTestRecorder> recorder;
};

TEST_F(AnimationRecorder, RecordsStepByStepAndWritesTheFramesOnYes)
{
    recorder->SetFieldTexts(cJXString("My:Film"), cJXString("100"), cJXString("0.3"));
    recorder->answer = t::kAnswerYes;
    ASSERT_TRUE(recorder->Start());
    // 0.3 * 1000 / 100 = 3 frames. The rate of 100 reaches the tick manager as a step of 100000, a
    // thousand times as much.
    EXPECT_EQ(recorder->GetFramesToRecord(), 3);
    EXPECT_EQ(ticks.pauses, 1);
    EXPECT_EQ(ticks.stepDelta, 100000u);
    Pump(3);
    EXPECT_TRUE(extension.areas.empty()) << "the first frame waits four passes";
    Pump(100);
    EXPECT_FALSE(recorder->IsRecording());
    EXPECT_EQ(ticks.steps, 3);
    EXPECT_EQ(ticks.pauses, 0) << "the animation is running again";
    ASSERT_EQ(extension.areas.size(), 3u);
    EXPECT_EQ(extension.areas[0], (std::pair<int32, int32>{10, 10}));
    EXPECT_EQ(Frames(),
              (std::vector<std::string>{"MyFilm 001_000.jpg", "MyFilm 001_001.jpg", "MyFilm 001_002.jpg"}));
    // The first 27 characters are compared, so the message may go on after them.
    EXPECT_EQ(recorder->messages.back().substr(0, 27), "AnimationFrames written OK.");
}

// 130 frames fill the 128 buffers once: that first batch fails on a name a
// folder holds, the last two frames are written, and the end reports the
// failure rather than success.
TEST_F(AnimationRecorder, ABatchThatFailedWhileRecordingIsReportedAtTheEnd)
{
    // A folder under the first frame's name keeps a file from being created there. The entry
    // inside makes it non-empty, so a plain remove cannot clear it away either.
    std::filesystem::create_directories(folder + "out/Film 001_000.jpg/keep");
    recorder->SetFieldTexts(cJXString("Film"), cJXString("100"), cJXString("13"));
    recorder->answer = t::kAnswerYes;
    ASSERT_TRUE(recorder->Start());
    ASSERT_EQ(recorder->GetFramesToRecord(), 130);
    ASSERT_EQ(recorder->GetBufferCount(), size_t(t::kMostBuffers));
    // Far more passes than 130 frames need; the check after it makes sure the recording ended by
    // itself.
    Pump(2000);
    ASSERT_FALSE(recorder->IsRecording());
    const std::vector<std::string> frames = Frames();
    // Frames 128 and 129 form the second batch, and finding the last one proves that the failure
    // of the first did not stop the recording.
    EXPECT_NE(std::find(frames.begin(), frames.end(), "Film 001_129.jpg"), frames.end());
    EXPECT_EQ(recorder->messages.back(), "Animation write failed.");
}

TEST_F(AnimationRecorder, AnsweringNoDropsTheBufferedFrames)
{
    recorder->SetFieldTexts(cJXString("Film"), cJXString("100"), cJXString("0.3"));
    // No answer is set, so the box returns 0. All three frames are still captured, since the
    // question comes at the end, and the buffers are freed afterwards.
    ASSERT_TRUE(recorder->Start());
    Pump(100);
    EXPECT_EQ(extension.areas.size(), 3u);
    EXPECT_TRUE(Frames().empty());
    EXPECT_EQ(recorder->GetBufferCount(), 0u);
}

TEST_F(AnimationRecorder, RefusesARateOrTimeThatGivesNoFrame)
{
    for (auto [rate, time] : {std::pair{"0", "5"}, std::pair{"x", "5"}, std::pair{"100", "0"}})
    {
        recorder->SetFieldTexts(cJXString("Film"), cJXString(rate), cJXString(time));
        EXPECT_FALSE(recorder->Start()) << rate << " " << time;
        EXPECT_FALSE(recorder->IsRecording());
    }
    // One message per refusal. The animation was not paused and no run number was used up, so a
    // refused start leaves nothing to undo.
    EXPECT_EQ(recorder->messages.size(), 3u);
    EXPECT_EQ(ticks.pauses, 0);
    EXPECT_EQ(recorder->GetRunNumber(), 0);
}

TEST_F(AnimationRecorder, WithoutTheDriversExtensionNothingStarts)
{
    recorder->SetSnapshotExtension(nullptr);
    EXPECT_FALSE(recorder->Start());
    EXPECT_EQ(recorder->messages,
              std::vector<std::string>{"Screencapture cIHBGDriver extension not present."});
}

TEST_F(AnimationRecorder, KeepsItsSettingsAndReadsNoOutputTypeAsJPEG)
{
    recorder->SetFieldTexts(cJXString("Kept"), cJXString("40"), cJXString("2"));
    // The first recorder has to be gone before the second one reads the same settings file. The
    // null pointer also tells TearDown that there is nothing left to remove.
    view->ChildDelete(recorder);
    recorder = nullptr;
    cTestRecorder* again = new cTestRecorder(cJXString((folder + "settings.ini").c_str()));
    cJXAutoRefCount<cTestRecorder> held(again);
    view->ChildAdd(again);
    EXPECT_EQ(again->GetOutputType(), t::kOutputJPEG);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the next recorder reads it.
    std::ofstream(folder + "zero.ini") << "[Animation Recorder]\nOutput Type=0\nRun=4\n";
    // This recorder gets no parent window, so its settings have to be available without one. Run
    // shows that the file was read, and that JPEG is not merely the result of a missing file.
    cJXAutoRefCount<cTestRecorder> zero(new cTestRecorder(cJXString((folder + "zero.ini").c_str())));
    EXPECT_EQ(zero->GetOutputType(), t::kOutputJPEG);
    EXPECT_EQ(zero->GetRunNumber(), 4);
    view->ChildDelete(again);
}
} // namespace animation_recorder_test
