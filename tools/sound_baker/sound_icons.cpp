#include "tools/sound_baker/sound_icons.h"

#include "letter_bake/letter_pictures.h"
#include "tools/item_baker/art_canvas.h"
#include "tools/sound_baker/synth.h"

namespace tuft::tools {

namespace {

// An arc about `centre` of `radius`, from -`half` to +`half` radians about the +x axis.
ArtShape Arc(Point2 centre, float radius, float half, float width) {
    ArtShape arc;
    arc.stroke = true;
    arc.width = width;
    constexpr int kPieces = 24;
    for (int i = 0; i <= kPieces; ++i) {
        const double a = static_cast<double>(half) * (2.0 * i / kPieces - 1.0);
        // The baker's own sine keeps the icon the same on every machine.
        arc.points.push_back({centre[0] + radius * static_cast<float>(CosOf(a)),
                              centre[1] + radius * static_cast<float>(SinOf(a))});
    }
    return arc;
}

} // namespace

std::vector<std::uint8_t> SoundIconPng(SoundIcon icon) {
    constexpr Rgba kWhite{1.0f, 1.0f, 1.0f, 1.0f};
    ItemArt art;
    // Body and cone in one outline, star-shaped about its mean as the canvas wants.
    ArtShape speaker;
    speaker.points = {{-0.34f, -0.13f}, {-0.14f, -0.13f}, {0.06f, -0.33f},
                      {0.06f, 0.33f},   {-0.14f, 0.13f},  {-0.34f, 0.13f}};
    switch (icon) {
    case SoundIcon::On:
        art.shapes.push_back(speaker);
        art.shapes.push_back(Arc({0.06f, 0.0f}, 0.15f, 0.8f, 0.055f));
        art.shapes.push_back(Arc({0.06f, 0.0f}, 0.28f, 0.8f, 0.055f));
        break;
    case SoundIcon::Off:
        art.shapes.push_back(speaker);
        art.shapes.push_back({{{0.16f, -0.12f}, {0.38f, 0.12f}}, true, 0.06f, kWhite});
        art.shapes.push_back({{{0.16f, 0.12f}, {0.38f, -0.12f}}, true, 0.06f, kWhite});
        break;
    case SoundIcon::NoOutput:
        // Unlike "off", which a tap undoes, this says that no tap will bring sound: the speaker
        // faded, one stroke through the whole icon.
        speaker.colour = {1.0f, 1.0f, 1.0f, 0.45f};
        art.shapes.push_back(speaker);
        art.shapes.push_back({{{-0.32f, 0.32f}, {0.34f, -0.32f}}, true, 0.07f, kWhite});
        break;
    }
    ArtCanvas canvas(kIconSize, kIconSize);
    // The same placement for both, so the speaker does not move when the icon changes.
    canvas.Paint(art, {kIconSize * 1.1f, {kIconSize * 0.47f, kIconSize * 0.5f}});
    return EncodePng(canvas.Rgba8(), kIconSize, kIconSize);
}

} // namespace tuft::tools
