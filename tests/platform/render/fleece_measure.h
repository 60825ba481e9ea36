// How soft the wool looks in a screenshot, as two figures over a screen rectangle of the pad:
// `streakiness`, how much the texture's edges run one way within small patches (the median over the
// patches of the coherence of the gradient's structure tensor: 0 for edges turning every way, as
// in curling fibres, towards 1 for straight runs such as a maze of lattice cells), and `contrast`,
// how much texture there is at all (the median over the patches of the deviation of luminance
// from its local mean, in 8-bit levels), so that a flat surface cannot pass as soft. Patches that
// hold something much darker than the wool (the letter's outline, the guiding hand) are left out.
// tests/browser/fleece_check.mjs measures the page's screenshots the same way. Relies on
// frame_capture.h only.
#pragma once

#include "platform/render/frame_capture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform::render::testing_support {

// The limits a soft fleece keeps; the browser test uses the same ones.
constexpr double kMaxFleeceStreakiness = 0.33;
constexpr double kMinFleeceContrast = 5.0;

struct FleeceMeasure {
    double streakiness = 0.0;
    double contrast = 0.0;
    int patches = 0;
};

struct PixelRect {
    int left = 0;
    int bottom = 0;
    int width = 0;
    int height = 0;
};

namespace fleece_detail {

// Square patches this many pixels wide; the local mean is a box this many pixels either side.
constexpr int kPatch = 24;
constexpr int kMeanRadius = 4;
// A patch with a pixel darker than this share of the area's median luminance is not wool.
constexpr double kForeignDarkness = 0.7;

inline double Median(std::vector<double>& values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

} // namespace fleece_detail

// Measures `area` of `capture` (clipped to it); `patches` is 0 when no patch of wool fits.
inline FleeceMeasure MeasureFleece(const FrameCapture& capture, PixelRect area) {
    using namespace fleece_detail;
    const int margin = kMeanRadius + 1;
    const int x0 = std::max(area.left, margin);
    const int y0 = std::max(area.bottom, margin);
    const int x1 = std::min(area.left + area.width, capture.width - margin);
    const int y1 = std::min(area.bottom + area.height, capture.height - margin);
    if (x1 - x0 < kPatch || y1 - y0 < kPatch) {
        return {};
    }
    // Luminance and its deviation from the local mean (the lighting's slow change taken out),
    // over the area and the margin the box and the gradient reach into.
    const int w = x1 - x0 + 2 * margin;
    const int h = y1 - y0 + 2 * margin;
    std::vector<double> luma(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    auto at = [w](std::vector<double>& v, int x, int y) -> double& {
        return v[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                 static_cast<std::size_t>(x)];
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Rgba8 p = capture.At(x0 - margin + x, y0 - margin + y);
            at(luma, x, y) = 0.299 * p.r + 0.587 * p.g + 0.114 * p.b;
        }
    }
    std::vector<double> detail(luma.size(), 0.0);
    const double boxArea = (2.0 * kMeanRadius + 1.0) * (2.0 * kMeanRadius + 1.0);
    for (int y = kMeanRadius; y < h - kMeanRadius; ++y) {
        for (int x = kMeanRadius; x < w - kMeanRadius; ++x) {
            double sum = 0.0;
            for (int dy = -kMeanRadius; dy <= kMeanRadius; ++dy) {
                for (int dx = -kMeanRadius; dx <= kMeanRadius; ++dx) {
                    sum += at(luma, x + dx, y + dy);
                }
            }
            at(detail, x, y) = at(luma, x, y) - sum / boxArea;
        }
    }
    std::vector<double> inside;
    for (int y = margin; y < h - margin; ++y) {
        for (int x = margin; x < w - margin; ++x) {
            inside.push_back(at(luma, x, y));
        }
    }
    const double foreign = kForeignDarkness * Median(inside);

    std::vector<double> streaks;
    std::vector<double> contrasts;
    for (int py = margin; py + kPatch <= h - margin; py += kPatch) {
        for (int px = margin; px + kPatch <= w - margin; px += kPatch) {
            bool wool = true;
            double jxx = 0.0;
            double jyy = 0.0;
            double jxy = 0.0;
            double squares = 0.0;
            for (int y = py; y < py + kPatch && wool; ++y) {
                for (int x = px; x < px + kPatch; ++x) {
                    if (at(luma, x, y) < foreign) {
                        wool = false;
                        break;
                    }
                    const double gx = at(detail, x + 1, y) - at(detail, x - 1, y);
                    const double gy = at(detail, x, y + 1) - at(detail, x, y - 1);
                    jxx += gx * gx;
                    jyy += gy * gy;
                    jxy += gx * gy;
                    squares += at(detail, x, y) * at(detail, x, y);
                }
            }
            if (!wool) {
                continue;
            }
            contrasts.push_back(std::sqrt(squares / (kPatch * kPatch)));
            // A flat patch has no edges to run any way; it only lowers the contrast.
            if (jxx + jyy > 0.0) {
                streaks.push_back(std::sqrt((jxx - jyy) * (jxx - jyy) + 4.0 * jxy * jxy) /
                                  (jxx + jyy));
            }
        }
    }
    if (contrasts.empty()) {
        return {};
    }
    return {streaks.empty() ? 0.0 : Median(streaks), Median(contrasts),
            static_cast<int>(contrasts.size())};
}

} // namespace platform::render::testing_support
