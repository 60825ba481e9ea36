// What `tuft autoplay` shows while the bot plays: a progress bar of the felt step, and one line
// per level with the frames and game seconds it took.
//
// On a terminal the bar is redrawn in place; elsewhere (a log, a test) it is written as a line at
// each quarter, so the output stays readable and the same from run to run.
#pragma once

#include "app/autoplay/autoplay_listener.h"

#include <ostream>
#include <string>

namespace tuft::cli {

class AutoplayReport final : public autoplay::AutoplayListener {
public:
    static constexpr int kBarWidth = 30;

    // Level lines go to `out`, the progress bar to `progress`.
    AutoplayReport(std::ostream& out, std::ostream& progress, bool liveProgress);

    void LevelStarted(const autoplay::LevelOutcome& level) override;
    void FeltProgress(const autoplay::LevelOutcome& level, float ratio) override;
    void LevelFinished(const autoplay::LevelOutcome& level) override;

    // "[#######.......]  47%".
    static std::string Bar(float ratio);
    // The summary line of a finished level.
    static std::string LevelLine(const autoplay::LevelOutcome& level);

private:
    void EndLiveBar();

    std::ostream& m_out;
    std::ostream& m_progress;
    bool m_live;
    bool m_barShown = false;
    int m_lastPercent = -1;
    int m_lastQuarter = -1;
};

} // namespace tuft::cli
