// Baking the app icon; see app_icon.h. The creature is resampled from the reference picture's
// square by averaging a 4 x 4 grid of bilinear samples per icon pixel, which neither aliases when
// the icon is smaller than the picture nor blocks when it is larger.
#include "tools/letter_baker/app_icon.h"

#include "letter_bake/letter_bake.h"
#include "letter_bake/letter_pictures.h"
#include "letter_bake/level_choice.h"
#include "letter_bake/level_table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

namespace tuft::tools {
namespace {

// Samples along each axis of an icon pixel, so 16 in all.
constexpr int kSubsamples = 4;

// Premultiplied colour of the canvas at (x, y) in pixel units (pixel centres at +0.5), clamped
// to its edge.
Rgba SamplePremultiplied(const ArtCanvas& canvas, float x, float y) {
    // Taking off 0.5 makes pixel centres whole numbers: x = 2.5 reads pixel 2 alone, x = 3.0 mixes
    // pixels 2 and 3 equally. The clamp keeps the value from going negative, so the cast below
    // rounds down.
    const float fx = std::clamp(x - 0.5f, 0.0f, static_cast<float>(canvas.Width() - 1));
    const float fy = std::clamp(y - 0.5f, 0.0f, static_cast<float>(canvas.Height() - 1));
    const int x0 = static_cast<int>(fx);
    const int y0 = static_cast<int>(fy);
    // On the last column or row this repeats the same pixel, whose extra weight is then zero.
    const int x1 = std::min(x0 + 1, canvas.Width() - 1);
    const int y1 = std::min(y0 + 1, canvas.Height() - 1);
    const float tx = fx - static_cast<float>(x0);
    const float ty = fy - static_cast<float>(y0);
    Rgba sum{0.0f, 0.0f, 0.0f, 0.0f};
    const std::array<std::array<int, 2>, 4> corners{{{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}}};
    const std::array<float, 4> weights{(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
    for (std::size_t k = 0; k < corners.size(); ++k) {
        const Rgba c = canvas.At(corners[k][0], corners[k][1]);
        for (std::size_t i = 0; i < 3; ++i) {
            // Weighting colour by alpha before mixing keeps the colour stored in transparent
            // pixels from tinting the letter's edge.
            sum[i] += c[i] * c[3] * weights[k];
        }
        sum[3] += c[3] * weights[k];
    }
    return sum;
}

std::uint8_t ToByte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

} // namespace

std::vector<std::uint8_t> AppIconPng(const GlyphField& field, Rgb8 wool, const ItemArt& face,
                                     Rgb8 background, int size, bool maskable) {
    if (size < 16 || size > 4096) {
        throw std::invalid_argument("an icon is 16 to 4096 pixels wide, not " +
                                    std::to_string(size));
    }
    const ArtCanvas creature = ReferenceCanvas(field, wool, face);
    // For a maskable icon of 192 pixels the creature's square is 122.88 wide and starts 34.56 in
    // from the left and top. toCanvas turns icon pixels into canvas pixels, using the width for
    // both axes, so it counts on a square canvas.
    const float share = maskable ? kMaskableIconCreatureShare : kPlainIconCreatureShare;
    const float side = share * static_cast<float>(size);
    const float offset = (static_cast<float>(size) - side) * 0.5f;
    const float toCanvas = static_cast<float>(creature.Width()) / side;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) *
                                   4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Rgba sum{0.0f, 0.0f, 0.0f, 0.0f};
            for (int sy = 0; sy < kSubsamples; ++sy) {
                for (int sx = 0; sx < kSubsamples; ++sx) {
                    // Subsamples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel, evenly spread
                    // about its centre.
                    const float px = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) /
                                                                 static_cast<float>(kSubsamples);
                    const float py = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) /
                                                                 static_cast<float>(kSubsamples);
                    const float cx = (px - offset) * toCanvas;
                    const float cy = (py - offset) * toCanvas;
                    // A sample in the margin adds nothing yet still counts in the divisor of 16,
                    // so it acts as transparent. Without this test the clamp in
                    // SamplePremultiplied would smear the canvas edge across the margin.
                    if (cx < 0.0f || cy < 0.0f || cx >= static_cast<float>(creature.Width()) ||
                        cy >= static_cast<float>(creature.Height())) {
                        continue;
                    }
                    const Rgba s = SamplePremultiplied(creature, cx, cy);
                    for (std::size_t i = 0; i < 4; ++i) {
                        sum[i] += s[i];
                    }
                }
            }
            constexpr float kCount = static_cast<float>(kSubsamples * kSubsamples);
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                                     static_cast<std::size_t>(x)) *
                                    4];
            const float alpha = sum[3] / kCount;
            for (std::size_t i = 0; i < 3; ++i) {
                const float ground = static_cast<float>(background[i]) / 255.0f;
                // The sum is already multiplied by alpha, so just the background needs scaling. If
                // 4 of 16 samples are opaque white on black, alpha is 0.25 and the byte is 64.
                p[i] = ToByte(sum[i] / kCount + ground * (1.0f - alpha));
            }
            p[3] = 255;
        }
    }
    return EncodePng(rgba, size, size);
}

// The inputs are read and the icon rendered before any folder or file is created, so an exception
// from a bad input or size leaves the output as it was.
void BakeAppIcon(const AppIconRequest& request) {
    const ItemCatalogue catalogue = ReadItemCatalogue(request.catalogueFile);
    const GlyphField field =
        RasteriseGlyph(ReadFontFile(request.fontPath.string()), request.codepoint);
    const LevelChoice choice = ChooseForLevel(catalogue, request.level);
    const ItemArt face = FaceArt(
        EyesArt(catalogue.eyes[static_cast<std::size_t>(choice.eye)], kPictureSegments),
        MouthArt(catalogue.mouths[static_cast<std::size_t>(choice.mouth)], kPictureSegments));
    const std::vector<std::uint8_t> png =
        AppIconPng(field, catalogue.colours[static_cast<std::size_t>(choice.colour)].Bytes(), face,
                   request.background, request.size, request.maskable);
    // A bare file name has an empty parent path, which create_directories is not asked to make.
    if (!request.out.parent_path().empty()) {
        std::filesystem::create_directories(request.out.parent_path());
    }
    // The string serves as a byte container; building it from iterators keeps zero bytes.
    WriteFileAtomically(request.out, std::string(png.begin(), png.end()));
}

} // namespace tuft::tools
