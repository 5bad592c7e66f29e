/*
 * Exercises the voice mixer alone and then the audio module that drives one. The mixer tests play
 * constant or ramp clips and pull samples into a buffer, so positions can be counted sample by
 * sample. The module tests register clips by name, start them through the module and let
 * Runtime::Step move the sound on by frame time. Clips are registered through Audio rather than
 * through the module object, so the tests use names of their own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioModule.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Runtime.h"

namespace {

using namespace engine;

// The samples all share one level, so with a non-zero level a zero in the mixed output means that
// no voice reached that place.
std::shared_ptr<const AudioClip> Tone(const char* name, int samples, float level = 0.5f) {
    return std::make_shared<const AudioClip>(name,
                                             std::vector<float>(static_cast<std::size_t>(samples), level));
}

// A zero sum can stand for silence here because the clip being mixed has no negative samples that
// could cancel others.
float Sum(const std::vector<float>& buffer) {
    float sum = 0.0f;
    for (float s : buffer) sum += s;
    return sum;
}

TEST(MixerTest, AOneShotPlaysItsLengthThenEnds) {
    Mixer mixer;
    const VoiceHandle voice = mixer.Play(Tone("beep", 100), 1.0f, false);
    std::vector<float> out(64);
    // This block takes samples 0 to 63 and leaves 36, so the voice ends inside the next block.
    mixer.Mix(out.data(), 64);
    EXPECT_GT(out[0], 0.0f);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    mixer.Mix(out.data(), 64);
    EXPECT_GT(out[35], 0.0f);  // samples 64..99 of the clip
    EXPECT_EQ(out[36], 0.0f);  // past its end: silence
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST(MixerTest, ALoopWrapsAroundUntilStopped) {
    Mixer mixer;
    const VoiceHandle voice = mixer.Play(Tone("hum", 10), 1.0f, true);
    // 95 samples are nine full passes over the clip and half of a tenth, so the block also ends in
    // mid-clip.
    std::vector<float> out(95);
    mixer.Mix(out.data(), 95);
    for (float s : out) ASSERT_GT(s, 0.0f);
    mixer.Stop(voice);
    // The buffer still holds the previous block, so a zero sum also shows that Mix overwrites its
    // output instead of adding to it.
    mixer.Mix(out.data(), 95);
    EXPECT_EQ(Sum(out), 0.0f);
}

TEST(MixerTest, SkippingMovesVoicesOnExactlyAsMixingDoes) {
    struct Case {
        int length;
        bool loop;
        std::vector<int> steps;
    };
    // For the loop of 10, steps of 95, 7, 0 and 13 leave the voice at 5, 2, 2 and 5.
    const Case cases[] = {
        {100, false, {64, 36, 1}},   // ends on the last sample, stops on the next step
        {100, false, {150}},         // past the end in one step
        {10, true, {95, 7, 0, 13}},  // wraps several times in one step
        {10, true, {10, 10}},        // lands on the end exactly
    };
    for (const Case& c : cases) {
        Mixer mixed, skipped;
        // A ramp, so that where a voice stands shows in what it mixes next.
        std::vector<float> ramp(static_cast<std::size_t>(c.length));
        // The ramp starts at 0.01 rather than 0, so the first sample differs from silence.
        for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = 0.01f * static_cast<float>(i + 1);
        auto clip = std::make_shared<const AudioClip>("ramp", ramp);
        const VoiceHandle a = mixed.Play(clip, 1.0f, c.loop);
        const VoiceHandle b = skipped.Play(clip, 1.0f, c.loop);
        // Has to hold the largest step in the table, 150.
        std::vector<float> out(200);
        for (int step : c.steps) {
            mixed.Mix(out.data(), step);
            skipped.Skip(step);
            ASSERT_EQ(mixed.IsPlaying(a), skipped.IsPlaying(b)) << c.length << " after a step of " << step;
        }
        // The next five samples reveal where a looping voice stands. For the one-shots, which have
        // ended by now, both blocks must be silent.
        std::vector<float> fromMixed(5), fromSkipped(5);
        mixed.Mix(fromMixed.data(), 5);
        skipped.Mix(fromSkipped.data(), 5);
        EXPECT_EQ(fromMixed, fromSkipped) << "a clip of " << c.length << (c.loop ? ", looping" : "");
    }
}

TEST(MixerTest, AStaleHandleDoesNotStopTheSoundThatReusedItsVoice) {
    Mixer mixer;
    const VoiceHandle first = mixer.Play(Tone("a", 4), 1.0f, false);
    std::vector<float> out(8);
    mixer.Mix(out.data(), 8);  // the first sound ends and frees its voice
    const VoiceHandle second = mixer.Play(Tone("b", 100), 1.0f, false);
    // Without a shared slot the Stop below would miss for a trivial reason and prove nothing. The
    // handle must carry more than the slot for the mixer to tell the two sounds apart.
    ASSERT_EQ(second.slot, first.slot);
    mixer.Stop(first);
    EXPECT_TRUE(mixer.IsPlaying(second));
}

TEST(MixerTest, WhenEveryVoiceIsBusyTheOldestOneShotGivesWayAndLoopsStay) {
    Mixer mixer;
    const VoiceHandle loop = mixer.Play(Tone("loop", 100), 1.0f, true);
    std::vector<VoiceHandle> shots;
    // Counting starts at 1 because the loop already holds a voice; after this no voice is free.
    for (int i = 1; i < Mixer::kVoices; ++i) shots.push_back(mixer.Play(Tone("shot", 100), 1.0f, false));
    // The loop is the oldest sound of all but is passed over, so the first one-shot loses its
    // voice.
    const VoiceHandle extra = mixer.Play(Tone("extra", 100), 1.0f, false);
    EXPECT_TRUE(extra.Valid());
    EXPECT_TRUE(mixer.IsPlaying(loop));
    EXPECT_FALSE(mixer.IsPlaying(shots.front()));
    EXPECT_TRUE(mixer.IsPlaying(shots.back()));
}

TEST(MixerTest, LoudMeetingSoundsStayWithinRange) {
    Mixer mixer;
    for (int i = 0; i < 8; ++i) mixer.Play(Tone("loud", 16, 1.0f), 1.0f, false);
    std::vector<float> out(16);
    mixer.Mix(out.data(), 16);
    // Eight full-level voices simply added would reach 8. The upper bound shows that the mix is
    // held down, the lower one that it is not pressed to near silence.
    for (float s : out) EXPECT_LE(s, 4.0f);
    for (float s : out) EXPECT_GT(s, 0.5f);
}

// GoogleTest builds a new fixture for each test, so the runtime and the module's start counts
// begin afresh. The runtime must be declared before the reference that is initialised from it.
class AudioModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Audio::RegisterClip(Tone("test_tick", AudioClip::kSampleRate / 20));  // 50 ms
        Audio::RegisterClip(Tone("test_loop", 1000));
    }
    Runtime runtime;
    AudioModule& audio = runtime.Module<AudioModule>();
};

TEST_F(AudioModuleTest, HeadlessTheNullDeviceLetsAOneShotRunItsLengthWithFrameTime) {
    EXPECT_EQ(audio.Device().Name(), "null");
    const VoiceHandle voice = audio.PlayOneShot("test_tick");
    // Each step is 20 ms: after one the 50 ms clip still sounds, and after three, at 60 ms, it is
    // over.
    runtime.Step(0.02f);
    EXPECT_TRUE(audio.GetMixer().IsPlaying(voice));
    runtime.Step(0.02f);
    runtime.Step(0.02f);
    EXPECT_FALSE(audio.GetMixer().IsPlaying(voice));
}

TEST_F(AudioModuleTest, SwitchingALoopOnTwicePlaysItOnceAndOffStopsIt) {
    audio.SetLooping("test_loop", true);
    audio.SetLooping("test_loop", true);
    EXPECT_EQ(audio.TimesStarted("test_loop"), 1);
    EXPECT_EQ(audio.GetMixer().PlayingVoices(), 1);
    runtime.Step(0.1f);  // longer than the clip: it wraps
    EXPECT_TRUE(audio.IsLooping("test_loop"));
    audio.SetLooping("test_loop", false);
    EXPECT_FALSE(audio.IsLooping("test_loop"));
    // The count is kept across the stop, so a real restart raises it to 2, while the repeated
    // switch-on above did not.
    audio.SetLooping("test_loop", true);
    EXPECT_EQ(audio.TimesStarted("test_loop"), 2);
}

TEST_F(AudioModuleTest, UnknownClipsPlayNothingAndAreNotCounted) {
    EXPECT_FALSE(audio.PlayOneShot("no_such_sound").Valid());
    audio.SetLooping("no_such_loop", true);
    EXPECT_EQ(audio.TimesStarted("no_such_sound"), 0);
    EXPECT_TRUE(audio.ClipsStarted().empty());
    EXPECT_EQ(audio.GetMixer().PlayingVoices(), 0);
}

TEST_F(AudioModuleTest, ClipsStartedListsEachClipOnceInTheOrderFirstPlayed) {
    audio.PlayOneShot("test_tick");
    audio.SetLooping("test_loop", true);
    audio.PlayOneShot("test_tick");
    // The second start of test_tick raises its count but neither adds an entry nor moves the first
    // one.
    EXPECT_EQ(audio.ClipsStarted(), (std::vector<std::string>{"test_tick", "test_loop"}));
    EXPECT_EQ(audio.TimesStarted("test_tick"), 2);
}

}  // namespace

TEST_F(AudioModuleTest, AClipSourceIsMadeOnlyWhenFirstPlayedAndOnlyOnce) {
    int made = 0;
    // The source refers to a local variable and runs later, so it must have run or been replaced
    // before the test returns. The first source runs below, and the other one that counts is
    // replaced.
    Audio::RegisterClipSource("test_lazy", [&made] {
        ++made;
        return std::vector<float>(200, 0.25f);
    });
    EXPECT_EQ(made, 0) << "registering synthesises nothing";
    audio.PlayOneShot("test_lazy");
    EXPECT_EQ(made, 1);
    EXPECT_EQ(audio.TimesStarted("test_lazy"), 1);
    audio.PlayOneShot("test_lazy");
    const auto clip = Audio::FindClip("test_lazy");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Samples().size(), 200u);
    EXPECT_EQ(clip->Name(), "test_lazy");
    EXPECT_EQ(made, 1);

    // A clip registered under the name replaces a source not made yet, and the other way round.
    Audio::RegisterClipSource("test_replaced", [&made] {
        ++made;
        return std::vector<float>(10, 0.1f);
    });
    Audio::RegisterClip(Tone("test_replaced", 30));
    EXPECT_EQ(Audio::FindClip("test_replaced")->Samples().size(), 30u);
    Audio::RegisterClipSource("test_replaced", [] { return std::vector<float>(40, 0.1f); });
    EXPECT_EQ(Audio::FindClip("test_replaced")->Samples().size(), 40u);
    // Still 1: the counting source was replaced before it was needed, and the last source does not
    // count its calls.
    EXPECT_EQ(made, 1);
}
