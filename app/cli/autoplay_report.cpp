/*
 * Turns the bot's callbacks into text on two streams. LevelStarted clears what was last drawn,
 * FeltProgress then drops each call that would repeat the previous percent or quarter, and
 * LevelFinished closes a live bar before writing the summary. The static text builders keep no
 * state, so they can be used without a report.
 */
#include "app/cli/autoplay_report.h"

#include "app/autoplay/autoplay_runner.h"
#include "app/cli/value_text.h"

#include <algorithm>
#include <cmath>

namespace tuft::cli {

namespace {

// Three names give "A, B and C" and two give "A and B"; an empty list gives an empty string.
std::string JoinNames(const std::vector<std::string>& names) {
    std::string joined;
    for (std::size_t i = 0; i < names.size(); ++i) {
        joined += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    }
    return joined;
}

} // namespace

AutoplayReport::AutoplayReport(std::ostream& out, std::ostream& progress, bool liveProgress)
    : m_out(out), m_progress(progress), m_live(liveProgress) {}

std::string AutoplayReport::Bar(float ratio) {
    // NaN becomes 0 first, because clamp would pass it through and casting it to int is undefined.
    const float clamped = std::clamp(std::isnan(ratio) ? 0.0f : ratio, 0.0f, 1.0f);
    const int filled = static_cast<int>(clamped * kBarWidth);
    const int percent = static_cast<int>(clamped * 100.0f);
    std::string bar = "[" + std::string(static_cast<std::size_t>(filled), '#') +
                      std::string(static_cast<std::size_t>(kBarWidth - filled), '.') + "] ";
    const std::string number = std::to_string(percent);
    // Pads the number to three characters so the bar keeps one width and a redraw covers the old
    // one: 0.5 gives 15 of 30 marks and " 50%".
    bar += std::string(3 - std::min<std::size_t>(3, number.size()), ' ') + number + "%";
    return bar;
}

std::string AutoplayReport::LevelLine(const autoplay::LevelOutcome& level) {
    std::string line = autoplay::LevelName(level) + ": ";
    if (!level.failure.empty()) {
        return line + "not finished after " + std::to_string(level.frames) + " frames, " +
               FormatFixed(level.gameSeconds, 2) + " s of game time: " + level.failure;
    }
    line += std::to_string(level.frames) + " frames, " + FormatFixed(level.gameSeconds, 2) +
            " s of game time (felted in " + FormatFixed(level.feltSeconds, 2) +
            " s, the step advanced " + FormatFixed(level.feltAdvanceDelay, 2) + " s later";
    // A negative time means that no trim time is reported; zero still counts as one.
    if (level.trimSeconds >= 0.0) {
        line += ", trimmed with the pointer in " + FormatFixed(level.trimSeconds, 2) + " s";
    }
    if (level.skippedPoints > 0) {
        line += ", " + std::to_string(level.skippedPoints) + " points would not shape";
    }
    if (!level.keyedSteps.empty()) {
        line += "; " + JoinNames(level.keyedSteps) + " passed with the debug key X";
    }
    return line + ")";
}

void AutoplayReport::LevelStarted(const autoplay::LevelOutcome& /*level*/) {
    // -1 matches no real percent or quarter, so the first progress of a level is written even at
    // 0%.
    m_lastPercent = -1;
    m_lastQuarter = -1;
}

void AutoplayReport::FeltProgress(const autoplay::LevelOutcome& level, float ratio) {
    const int percent = static_cast<int>(std::clamp(ratio, 0.0f, 1.0f) * 100.0f);
    if (m_live) {
        if (percent == m_lastPercent) {
            return;
        }
        m_lastPercent = percent;
        m_progress << '\r' << autoplay::LevelName(level) << ": felting " << Bar(ratio)
                   << std::flush;
        m_barShown = true;
        return;
    }
    // Whole division gives 0 to 4, with 4 only at 100%. A jump from 10% to 60% writes one line,
    // showing 60%.
    const int quarter = percent / 25;
    if (quarter == m_lastQuarter) {
        return;
    }
    m_lastQuarter = quarter;
    m_progress << autoplay::LevelName(level) << ": felting " << Bar(ratio) << '\n';
}

void AutoplayReport::LevelFinished(const autoplay::LevelOutcome& level) {
    EndLiveBar();
    m_out << LevelLine(level) << '\n' << std::flush;
}

// Moves off the redrawn line, which has no newline of its own, so later text does not land on the
// bar.
void AutoplayReport::EndLiveBar() {
    if (m_barShown) {
        m_progress << '\n';
        m_barShown = false;
    }
}

} // namespace tuft::cli
