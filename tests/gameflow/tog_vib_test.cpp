// The haptics toggle (preference, library switch, icon, listeners) and the haptic play call.
#include "gameflow/haptic_manager.h"
#include "gameflow/tog_vib.h"
#include "platform/media/texture.h"
#include "platform/reporting/reporting.h"
#include "platform/scene/engine.h"

#include <gtest/gtest.h>
#include <optional>

namespace gameflow {
namespace {

// Checks the haptics toggle, TogVib, and the play call of HapticManager. Toggle() builds a button
// node whose enabling applies the stored preference and registers the press listener. Each press
// is then compared in three places: the stored value, the haptics library's switch and the icon.
// Play calls reach the library whatever the preference is; the recorder lists them all, while an
// output callback counts those that are felt. Other supplies a second listener, to show what
// disabling the toggle removes.
struct Other {
    void OnClick() {}
};

class TogVibTest : public ::testing::Test {
protected:
    TogVibTest() {
        engine.SetConsoleLogging(false);
        platform::Texture2D& texture = engine.Assets().Create<platform::Texture2D>(4, 4);
        on = &engine.Assets().Create<platform::Sprite>(&texture, "On");
        off = &engine.Assets().Create<platform::Sprite>(&texture, "Off");
    }

    // The button node, built inactive so that the toggle's fields are set before it is enabled.
    TogVib& Toggle() {
        // Each call adds a new node and points image and button at it; nodes from earlier calls
        // stay in the engine.
        platform::SceneNode& node = engine.CreateNode("Haptics");
        node.SetActive(false);
        image = &node.AddScript<platform::Image>();
        button = &node.AddScript<platform::PushButton>();
        TogVib& toggle = node.AddScript<TogVib>();
        toggle.m_ButtonSprite = image;
        toggle.m_Button = button;
        toggle.m_OnSprite = on;
        toggle.m_OffSprite = off;
        node.SetActive(true);
        return toggle;
    }

    // An empty result means that nothing was ever stored, which a plain GetInt could not tell
    // apart from a stored value.
    std::optional<int> Stored() {
        const auto value = engine.Prefs().Find(TogVib::kHapticsOnKey);
        if (!value) {
            return std::nullopt;
        }
        return engine.Prefs().GetInt(TogVib::kHapticsOnKey);
    }
    platform::Haptics& Library() { return platform::Reporting::Current().GetHaptics(); }

    platform::Engine engine;
    platform::Sprite* on = nullptr;
    platform::Sprite* off = nullptr;
    platform::Image* image = nullptr;
    platform::PushButton* button = nullptr;
};

TEST_F(TogVibTest, FreshInstallIsOnAndEachPressFlipsAndStores) {
    TogVib& toggle = Toggle();
    EXPECT_TRUE(toggle.HapticsOn());
    EXPECT_EQ(image->GetSprite(), on);
    EXPECT_TRUE(Library().IsEnabled());
    EXPECT_EQ(Stored(), std::nullopt) << "enabling stores nothing";

    // The toggle starts on, so the first press stores 0 and the second returns to 1. The icon
    // column points at the fixture's sprite members and is dereferenced when compared.
    const struct {
        int stored;
        bool libraryOn;
        platform::Sprite* const* icon;
    } presses[] = {{0, false, &off}, {1, true, &on}, {0, false, &off}};
    for (const auto& p : presses) {
        button->Click();
        EXPECT_EQ(Stored(), p.stored);
        EXPECT_EQ(Library().IsEnabled(), p.libraryOn);
        EXPECT_EQ(image->GetSprite(), *p.icon);
    }
}

TEST_F(TogVibTest, EnablingAppliesTheStoredPreference) {
    const struct {
        int stored;
        bool hapticsOn;
    } cases[] = {{1, true}, {0, false}, {5, false}};
    // Only a stored 1 counts as on; 5 reads as off, so the value is not treated as a general
    // non-zero flag.
    for (const auto& c : cases) {
        // Stored before Toggle() is called, because the preference is read when the node is
        // enabled.
        engine.Prefs().SetInt(TogVib::kHapticsOnKey, c.stored);
        TogVib& toggle = Toggle();
        EXPECT_EQ(toggle.HapticsOn(), c.hapticsOn) << c.stored;
        EXPECT_EQ(Library().IsEnabled(), c.hapticsOn) << c.stored;
        EXPECT_EQ(image->GetSprite(), c.hapticsOn ? on : off) << c.stored;
    }
}

TEST_F(TogVibTest, DisablingRemovesEveryListenerOfTheButton) {
    TogVib& toggle = Toggle();
    Other other;
    button->AddListener<&Other::OnClick>(&other);
    // One listener is the toggle's own, added on enabling, and the other is the one added just
    // above.
    ASSERT_EQ(button->ListenerCount(), 2u);
    toggle.SetEnabled(false);
    EXPECT_EQ(button->ListenerCount(), 0u);
    toggle.SetEnabled(true);
    // Enabling again restores only the toggle's own listener, so other code listening on this
    // button has to register again.
    EXPECT_EQ(button->ListenerCount(), 1u);
}

// Playing passes the kind through and does not consult the preference: the library's switch
// decides what is felt, and the call is recorded either way.
TEST_F(TogVibTest, HapticPlaysTheKindWhateverThePreference) {
    // Stored before the toggle is built, so that enabling it switches the library off.
    engine.Prefs().SetInt(TogVib::kHapticsOnKey, 0);
    Toggle();
    int felt = 0;
    // The callback runs only for haptics the library lets through, so felt counts output and not
    // calls.
    Library().SetOutput([&](platform::HapticKind) { ++felt; });
    HapticManager::Haptic(HapticKind::Success);
    HapticManager::Haptic(HapticKind::Failure);
    EXPECT_EQ(felt, 0) << "switched off";
    // The press flips the preference from 0 to 1 and switches the library on, so just the next
    // call is felt.
    button->Click();
    HapticManager::Haptic(HapticKind::Success);
    EXPECT_EQ(felt, 1);

    std::vector<int> kinds;
    for (const auto& call :
         platform::Reporting::Current().GetRecorder().CallsTo("haptics", "play")) {
        kinds.push_back(call.args["kind"].get<int>());
    }
    // Success is recorded as 1 and Failure as 3. All three calls appear, including the two made
    // while the library was off, although felt is 1.
    EXPECT_EQ(kinds, (std::vector<int>{1, 3, 1}));
}

} // namespace
} // namespace gameflow
