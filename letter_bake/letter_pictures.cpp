// stb_image_write is compiled here with static linkage so this copy never meets another in a
// binary. The outline is the band where the blurred coverage crosses the letter's edge.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include "letter_bake/letter_pictures.h"

#include "tools/item_baker/art_canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

// The library's own code trips GCC's optimiser-stage null-dereference check once inlined here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnull-dereference"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace tuft::tools {
namespace {

std::uint8_t ToByte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

} // namespace

std::vector<std::uint8_t> EncodePng(const std::vector<std::uint8_t>& rgba, int width, int height) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        throw std::runtime_error("PNG: pixel count does not match the size");
    }
    std::vector<std::uint8_t> png;
    if (stbi_write_png_to_func(AppendBytes, &png, width, height, 4, rgba.data(), width * 4) == 0) {
        throw std::runtime_error("PNG: the encoder failed");
    }
    return png;
}

std::vector<std::uint8_t> OutlinePng(const GlyphField& field) {
    const int size = field.size;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size * size) * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // 1 on the edge (blurred coverage 0.5), falling to 0 a few pixels either side.
            const float edge = 1.0f - std::abs(field.BlurredAt(x, y) - 0.5f) * 3.2f;
            std::uint8_t* p = &rgba[static_cast<std::size_t>(y * size + x) * 4];
            p[0] = 255;
            p[1] = 250;
            p[2] = 240;
            p[3] = ToByte(edge * 0.9f);
        }
    }
    return EncodePng(rgba, size, size);
}

Point2 FacePlacement(const GlyphField& field) {
    const int size = field.size;
    const float half = static_cast<float>(size) / 2.0f;
    // The face's footprint: the boxes every eye pair and every mouth fit in, so a letter's face
    // sits in the same place whichever eyes and mouth the level asks for.
    const float scale = kReferenceFaceScale;
    const float boxes[2][4] = {
        {-kEyePairWidth / 2.0f, kFaceEyesY - 0.2f, kEyePairWidth / 2.0f, kFaceEyesY + 0.2f},
        {-kMouthWidth / 2.0f, kFaceMouthY - 0.2f, kMouthWidth / 2.0f, kFaceMouthY + 0.2f}};
    struct Touch {
        int dx;
        int dy;
    };
    std::vector<Touch> touches;
    const int reach = static_cast<int>(std::ceil(scale));
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const float x = (static_cast<float>(dx) + 0.5f) / scale;
            const float y = -(static_cast<float>(dy) + 0.5f) / scale;
            for (const auto& box : boxes) {
                if (x >= box[0] && x <= box[2] && y >= box[1] && y <= box[3]) {
                    touches.push_back({dx, dy});
                    break;
                }
            }
        }
    }
    const float total = static_cast<float>(touches.size());
    float mass = 0.0f;
    float cx = 0.0f;
    float cy = 0.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float c = field.CoverageAt(x, y);
            mass += c;
            cx += c * static_cast<float>(x);
            cy += c * static_cast<float>(y);
        }
    }
    cx = mass > 0.0f ? cx / mass : half;
    cy = mass > 0.0f ? cy / mass : half;

    // Candidates keep the whole face inside the picture, a few pixels from its edge.
    std::array<float, 4> box = {0.0f, 0.0f, 0.0f, 0.0f};
    for (const auto& part : boxes) {
        box = {std::min(box[0], part[0]), std::min(box[1], part[1]), std::max(box[2], part[2]),
               std::max(box[3], part[3])};
    }
    constexpr int kMargin = 10;
    constexpr int kStep = 2;
    const int xFrom = kMargin - static_cast<int>(std::floor(box[0] * kReferenceFaceScale));
    const int xTo = size - kMargin - static_cast<int>(std::ceil(box[2] * kReferenceFaceScale));
    const int yFrom = kMargin + static_cast<int>(std::ceil(box[3] * kReferenceFaceScale));
    const int yTo = size - kMargin + static_cast<int>(std::floor(box[1] * kReferenceFaceScale));
    // A pixel's distance from the letter's middle weighs as little as this much coverage.
    constexpr float kDistanceWeight = 0.0015f;
    // Each candidate's coverage is summed over the footprint's pixels in the footprint's order,
    // as one running float sum per candidate: a row of candidates is summed side by side (the
    // sums are independent, so they pipeline), from a copy of the field with a blank border
    // wide enough that no pixel of a footprint falls outside it (a blank pixel adds +0.0, which
    // leaves a sum as it was, as skipping an outside pixel would).
    const int pad = reach + 1;
    const int wide = size + 2 * pad;
    std::vector<float> padded(static_cast<std::size_t>(wide) * static_cast<std::size_t>(wide),
                              0.0f);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            padded[static_cast<std::size_t>((y + pad) * wide + x + pad)] = field.CoverageAt(x, y);
        }
    }
    const int columns = xTo >= xFrom ? (xTo - xFrom) / kStep + 1 : 0;
    std::vector<float> sums(static_cast<std::size_t>(columns));
    Point2 best{half, half};
    float bestScore = -1.0e9f;
    for (int oy = yFrom; oy <= yTo; oy += kStep) {
        std::fill(sums.begin(), sums.end(), 0.0f);
        float* const __restrict sum = sums.data();
        for (const Touch& t : touches) {
            const float* const __restrict row =
                &padded[static_cast<std::size_t>((oy + t.dy + pad) * wide + xFrom + t.dx + pad)];
            for (int c = 0; c < columns; ++c) {
                sum[c] += row[c * kStep];
            }
        }
        for (int c = 0; c < columns; ++c) {
            const int ox = xFrom + c * kStep;
            const float score = sums[static_cast<std::size_t>(c)] / total -
                                kDistanceWeight * std::hypot(static_cast<float>(ox) - cx,
                                                             static_cast<float>(oy) - cy);
            if (score > bestScore) {
                bestScore = score;
                best = {static_cast<float>(ox), static_cast<float>(oy)};
            }
        }
    }
    return best;
}

std::vector<std::uint8_t> ReferencePng(const GlyphField& field, Rgb8 colour, const ItemArt& face) {
    return EncodePng(ReferenceCanvas(field, colour, face).Rgba8(), field.size, field.size);
}

ArtCanvas ReferenceCanvas(const GlyphField& field, Rgb8 colour, const ItemArt& face) {
    const int size = field.size;
    ArtCanvas canvas(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Darker toward the edge, as the relief's shoulders catch less light.
            const float shade =
                0.72f + 0.28f * std::clamp((field.BlurredAt(x, y) - 0.5f) * 2.5f, 0.0f, 1.0f);
            Rgba pixel{0.0f, 0.0f, 0.0f, field.CoverageAt(x, y)};
            for (std::size_t c = 0; c < 3; ++c) {
                pixel[c] = static_cast<float>(colour[c]) / 255.0f * shade;
            }
            canvas.Set(x, y, pixel);
        }
    }
    canvas.Paint(face, {kReferenceFaceScale, FacePlacement(field)});
    return canvas;
}

} // namespace tuft::tools
