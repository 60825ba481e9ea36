// Ending and starting tweens again costs the runner no allocation once it is warm: every kind,
// through a completion callback (plain and owned by a script) and through a handle's Restart.
// This binary counts every heap allocation of the process, so it holds nothing else.
#include "platform/scene/engine.h"
#include "platform/scene/node_script.h"
#include "platform/tween/identity_map.h"
#include "platform/tween/tween_runner.h"
#include "tests/support/counting_allocator.h"

#include <cstddef>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using tuft::testing::AllocationCount;

namespace platform::testing {
namespace {

// Drives a TweenRunner directly, without stepping the engine, so that the measured stretch holds
// tween work and not a whole frame. The fixture's start function begins one tween for a node
// index; when that tween ends, a StartAgain callback calls start again, or the frame loop restarts
// the handles itself. Each case first runs a warm-up, then takes the allocation count before and
// after 300 more frames and expects no difference. A separate test puts IdentityMap through the
// same kind of repeated rounds.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kNodes = 200;

class Owner : public NodeScript {
    TUFT_SCRIPT(Owner)
};

// How a case's tweens keep going: through a plain callback, through one tied to the Owner script,
// or through Restart on the stored handle with no callback at all.
enum class Again { FromCallback, FromOwnedCallback, ByRestart };

// The name becomes part of the test's name, where gtest accepts only letters, digits and
// underscores, so "Scale From" with a space would be refused.
struct Case {
    std::string name;
    std::function<TweenHandle(TweenRunner&, SceneNode&)> start;
    Again again;
};

std::string NameOf(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// The members after the constructor are public because StartAgain, which is no part of the
// fixture, reaches completions and start. The engine is declared before the runner, which takes
// the engine's random source when it is constructed.
class TweenAllocations : public ::testing::TestWithParam<Case> {
protected:
    TweenAllocations() { engine.SetConsoleLogging(false); }

public:
    Engine engine;
    TweenRunner runner{engine.GetRandom()};
    std::vector<TweenHandle> handles;
    std::size_t completions = 0;
    std::function<void(std::size_t)> start;
};

// Small enough for std::function to hold in place, as game callbacks capturing `this` are.
struct StartAgain {
    TweenAllocations* test;
    std::size_t index;
    void operator()() const;
};

TEST_P(TweenAllocations, EndingAndStartingAgainAllocatesNothingOnceWarm) {
    const Case& c = GetParam();
    std::vector<SceneNode*> nodes;
    Owner* owner = &engine.CreateNode("Owner").AddScript<Owner>();
    for (int i = 0; i < kNodes; ++i) {
        nodes.push_back(&engine.CreateNode("Node"));
    }
    // Each tween, when it ends, starts its node's next one; or loops through Restart.
    start = [&](std::size_t i) {
        // This lambda refers to locals of the test body, so the runner may be stepped only while
        // that body runs: each completion comes back here.
        TweenHandle handle = c.start(runner, *nodes[i]);
        handle.SetEase(TweenEase::InOutQuad);
        if (c.again == Again::ByRestart) {
            handles[i] = handle;
            return;
        }
        const StartAgain again{this, i};
        if (c.again == Again::FromOwnedCallback) {
            handle.OnComplete(*owner, again);
        } else {
            handle.OnComplete(again);
        }
    };
    handles.resize(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        start(i);
    }
    int frame = 0;
    // The frame number lives outside the lambda, so the second call goes on at 130 and the restart
    // rhythm below isn't broken between warm-up and measurement.
    auto runFrames = [&](int frames) {
        for (int end = frame + frames; frame < end; ++frame) {
            runner.Step(kFrame);
            if (c.again != Again::ByRestart) {
                continue;
            }
            // A looping tween: restarted by its handle just before it would end.
            for (TweenHandle& handle : handles) {
                // Restarting every 50 frames is about 0.83 s, short of the looping tweens' 1 s, so
                // they don't end. Frames 49 and 99 fall in the warm-up, and 149, 199, 249, 299,
                // 349 and 399 in the measured part: six restarts per node.
                if ((frame + 1) % 50 == 0) {
                    handle.Restart();
                    ++completions;
                }
            }
        }
    };
    runFrames(130); // warm: every tween has ended and started again at least twice
    const std::size_t completionsBefore = completions;
    const std::size_t allocationsBefore = AllocationCount();
    runFrames(300);
    // The difference is taken before the expectations, so whatever they allocate for their
    // messages isn't counted.
    const std::size_t allocations = AllocationCount() - allocationsBefore;
    // Without this check, tweens that stopped restarting would pass with zero allocations. The
    // slowest callback case lasts 1 s, about 60 frames, so 300 frames leave room for four
    // completions per node even with a frame lost at each restart.
    EXPECT_GE(completions - completionsBefore, static_cast<std::size_t>(kNodes) * 4);
    EXPECT_EQ(allocations, 0u) << "over " << completions - completionsBefore << " restarts";
    // One running tween per node: no chain has broken off and none has doubled.
    EXPECT_EQ(runner.ActiveCount(), static_cast<std::size_t>(kNodes));
}

void StartAgain::operator()() const {
    ++test->completions;
    test->start(index);
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, TweenAllocations,
    ::testing::Values(Case{"LocalMove",
                           [](TweenRunner& r, SceneNode& n) {
                               // The end alternates between (1, 0, 0) and (0, 0, 0), as 1 - 0 = 1
                               // and then 1 - 1 = 0, so each new tween has a real distance to
                               // cover.
                               return r.LocalMove(n, -n.LocalPosition() + Vec3{1, 0, 0}, 1.0f);
                           },
                           Again::FromCallback},
                      Case{"Move",
                           [](TweenRunner& r, SceneNode& n) {
                               return r.Move(n, {0, 2, 0}, 0.5f);
                           },
                           Again::FromOwnedCallback},
                      Case{"Rotate",
                           [](TweenRunner& r, SceneNode& n) {
                               return r.Rotate(n, Quat::Euler(0.0f, 90.0f, 0.0f), 0.5f);
                           },
                           Again::FromCallback},
                      Case{"ScaleFrom",
                           [](TweenRunner& r, SceneNode& n) {
                               return r.ScaleFrom(n, {0, 0, 0}, 0.5f);
                           },
                           Again::FromCallback},
                      Case{"PunchScale",
                           [](TweenRunner& r, SceneNode& n) {
                               return r.PunchScale(n, {0.1f, 0.1f, 0.1f}, 0.4f, 10, 1.0f);
                           },
                           Again::FromOwnedCallback},
                      Case{"ShakePosition",
                           [](TweenRunner& r, SceneNode& n) {
                               return r.ShakePosition(n, 0.3f, {1, 0, 1});
                           },
                           Again::FromCallback},
                      Case{"LocalMoveLooping",
                           [](TweenRunner& r, SceneNode& n) {
                               return r.LocalMove(n, {3, 0, 0}, 1.0f);
                           },
                           Again::ByRestart},
                      Case{"PunchScaleLooping",
                           [](TweenRunner& r, SceneNode& n) {
                               return r.PunchScale(n, {0.2f, 0.2f, 0.2f}, 1.0f, 10, 1.0f);
                           },
                           Again::ByRestart}),
    NameOf);

// Keys are the addresses of the vector's elements, whose values are all 0, so only the address can
// tell them apart. The vector is sized once, before counting, which keeps the addresses fixed over
// the three rounds.
TEST(IdentityMapTest, KeepsEveryKeyThroughInsertsAndErasesAndStopsAllocatingOnceWarm) {
    IdentityMap<int> map;
    std::vector<int> keys(64);
    for (std::size_t round = 0; round < 3; ++round) {
        const std::size_t before = AllocationCount();
        for (std::size_t i = 0; i < keys.size(); ++i) {
            map[&keys[i]] = static_cast<int>(i);
        }
        // Erase every third key, check all the others are found, then erase the rest.
        for (std::size_t i = 0; i < keys.size(); i += 3) {
            map.Erase(&keys[i]);
        }
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const int* found = map.Find(&keys[i]);
            if (i % 3 == 0) {
                EXPECT_EQ(found, nullptr) << i;
            } else {
                // Asserted, not just expected, because the next line dereferences the pointer.
                ASSERT_NE(found, nullptr) << i;
                EXPECT_EQ(*found, static_cast<int>(i));
            }
        }
        // This goes over the 22 keys already erased as well as the 42 left, so erasing an absent
        // key must change nothing, or the size below wouldn't come out as 0.
        for (std::size_t i = 0; i < keys.size(); ++i) {
            map.Erase(&keys[i]);
        }
        EXPECT_EQ(map.Size(), 0u);
        // Round 0 may allocate while the map grows. The later rounds insert the same 64 keys, so
        // they must manage with the storage that is already there.
        if (round > 0) {
            EXPECT_EQ(AllocationCount(), before) << "round " << round;
        }
    }
}

} // namespace
} // namespace platform::testing
