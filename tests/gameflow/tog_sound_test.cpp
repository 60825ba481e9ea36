// The sound toggle: the stored choice, the mixer's switch and the icon on every press, its own
// listener only, the no-output icon where the host found no sound output, and - heard through
// OpenAL Soft's loopback device - a tap that makes the game silent, a choice that holds in the next
// run, and a tap that brings the sound back.
#include "gameflow/tog_sound.h"
#include "platform/audio/audio_source.h"
#include "platform/input/scripted_source.h"
#include "platform/media/texture.h"
#include "platform/scene/scene_node.h"
#include "platform/storage/prefs_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "tests/platform/audio/audio_fixture.h"
#include "tests/platform/storage/temp_folder.h"

#include <optional>

namespace gameflow {
namespace {

using platform::testing::kHeardRms;
using platform::testing::kSilentRms;
using platform::testing::Rms;

struct Other {
    void OnClick() {}
};

// One run of the game: an engine on the saves in `folder`, a playing screen with the toggle
// (a 120 x 120 button at the bottom left) and a looping sound, heard through the loopback.
class GameRun : public platform::testing::LoopbackEngine {
public:
    explicit GameRun(const std::filesystem::path& folder) {
        if (!folder.empty()) {
            engine.SetPrefs(std::make_unique<platform::PrefsStore>(folder));
        }
        engine.GetInput().AttachSource(&input);
        input.SetScreen({1000, 1000});
        platform::Texture2D& texture = engine.Assets().Create<platform::Texture2D>(4, 4);
        on = &engine.Assets().Create<platform::Sprite>(&texture, "On");
        off = &engine.Assets().Create<platform::Sprite>(&texture, "Off");
        none = &engine.Assets().Create<platform::Sprite>(&texture, "None");
        platform::SceneNode& canvas = engine.CreateNode("PlayingScreen");
        canvas.SetActive(false);
        canvas.AddScript<platform::Canvas>();
        platform::SceneNode& node = engine.CreateNode("SoundToggle", &canvas);
        auto& rect = node.AddScript<platform::RectTransform>();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta({120, 120});
        image = &node.AddScript<platform::Image>();
        button = &node.AddScript<platform::PushButton>();
        toggle = &node.AddScript<TogSound>();
        toggle->m_ButtonSprite = image;
        toggle->m_Button = button;
        toggle->m_OnSprite = on;
        toggle->m_OffSprite = off;
        toggle->m_NoOutputSprite = none;
        auto& music = engine.CreateNode("Music").AddScript<platform::AudioSource>();
        music.clip = &platform::testing::SineClip(engine, 440.0, 0.25);
        music.loop = true;
        music.Play();
        canvas.SetActive(true);
    }
    ~GameRun() override { engine.GetInput().AttachSource(nullptr); }

    void Tap() {
        input.PressPointer(60, 60);
        Step();
        input.ReleasePointer(60, 60);
        Step();
        Step(); // OpenAL fades a change of gain in over a few milliseconds
    }
    // How loud a quarter second is.
    double Heard() { return Rms(Frames(16)); }
    std::optional<int> Stored() {
        if (!engine.Prefs().Find(TogSound::kSoundOnKey)) {
            return std::nullopt;
        }
        return engine.Prefs().GetInt(TogSound::kSoundOnKey);
    }

    platform::ScriptedSource input;
    platform::Sprite* on = nullptr;
    platform::Sprite* off = nullptr;
    platform::Sprite* none = nullptr;
    platform::Image* image = nullptr;
    platform::PushButton* button = nullptr;
    TogSound* toggle = nullptr;
};

TEST(TogSoundTest, FreshInstallIsOnAndEachPressFlipsAndStores) {
    GameRun run({});
    EXPECT_TRUE(run.toggle->SoundOn());
    EXPECT_TRUE(platform::AudioMixer::Current().SoundOn());
    EXPECT_EQ(run.image->GetSprite(), run.on);
    EXPECT_EQ(run.Stored(), std::nullopt) << "enabling stores nothing";
    const struct {
        int stored;
        bool soundOn;
    } presses[] = {{0, false}, {1, true}, {0, false}};
    for (const auto& p : presses) {
        run.button->Click();
        EXPECT_EQ(run.Stored(), p.stored);
        EXPECT_EQ(platform::AudioMixer::Current().SoundOn(), p.soundOn);
        EXPECT_EQ(run.image->GetSprite(), p.soundOn ? run.on : run.off);
    }
}

TEST(TogSoundTest, WithNoSoundOutputTheIconSaysSoWhateverTheChoice) {
    GameRun run({});
    platform::AudioMixer& mixer = platform::AudioMixer::Current();
    EXPECT_FALSE(mixer.NoOutputDevice()) << "the loopback is an output";
    mixer.SetNoOutputDevice("no default device");
    run.loopback = nullptr; // the mixer has let go of it
    EXPECT_TRUE(mixer.NoOutputDevice());
    EXPECT_EQ(mixer.NoOutputReason(), "no default device");
    // Shown again (the playing screen opens): the look is taken then.
    run.toggle->Node().SetActive(false);
    run.toggle->Node().SetActive(true);
    EXPECT_EQ(run.image->GetSprite(), run.none);
    const struct {
        int stored;
        bool soundOn;
    } presses[] = {{0, false}, {1, true}};
    for (const auto& p : presses) {
        run.Tap();
        EXPECT_EQ(run.Stored(), p.stored) << "the choice is kept for a machine that can play it";
        EXPECT_EQ(mixer.SoundOn(), p.soundOn);
        EXPECT_EQ(run.image->GetSprite(), run.none) << "stored " << p.stored;
    }
    // An output found later: the toggle's own icons again at the next press.
    mixer.SetDevice(nullptr);
    EXPECT_FALSE(mixer.NoOutputDevice());
    run.Tap();
    EXPECT_EQ(run.image->GetSprite(), run.off);
}

TEST(TogSoundTest, DisablingRemovesOnlyItsOwnListener) {
    GameRun run({});
    Other other;
    run.button->AddListener<&Other::OnClick>(&other);
    run.toggle->SetEnabled(false);
    EXPECT_EQ(run.button->ListenerCount(), 1u);
    run.toggle->SetEnabled(true);
    EXPECT_EQ(run.button->ListenerCount(), 2u);
}

TEST(TogSoundTest, ATapSilencesTheGameAndTheChoiceHoldsInTheNextRun) {
    platform::testing_support::TempFolder saves;
    {
        GameRun first(saves.Path());
        EXPECT_GT(first.Heard(), kHeardRms);
        first.Tap();
        EXPECT_LT(first.Heard(), kSilentRms);
        EXPECT_EQ(first.Stored(), 0);
    }
    {
        GameRun second(saves.Path());
        EXPECT_FALSE(second.toggle->SoundOn());
        EXPECT_EQ(second.image->GetSprite(), second.off);
        EXPECT_LT(second.Heard(), kSilentRms) << "silent from the start of the next run";
        second.Tap();
        EXPECT_GT(second.Heard(), kHeardRms);
    }
    GameRun third(saves.Path());
    EXPECT_GT(third.Heard(), kHeardRms);
}

} // namespace
} // namespace gameflow
