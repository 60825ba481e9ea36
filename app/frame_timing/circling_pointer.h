// `CirclingPointer`: the input of a timed frame run - the pointer goes down at a point of a circle
// around the screen's centre and moves one step along it every frame, held throughout - laid over
// a backend's source, of which only the screen is kept (the window's or the page's size), so that
// a stray click or touch cannot change what is measured. The backend is asked only until it has
// told the screen: from then on the input costs the same few lines of C++ on every backend (a
// page's would read the canvas from JavaScript each frame). The circle scales with the screen:
// radius a quarter of its width, 0.05 rad a frame. Relies on the input vocabulary.
#pragma once

#include "platform/input/input_source.h"
#include "platform/input/screen.h"

#include <vector>

namespace tuft::timing {

class CirclingPointer final : public platform::InputSource {
public:
    // `screens`: where the screen comes from; none keeps the screen the engine has.
    explicit CirclingPointer(platform::InputSource* screens) : m_screens(screens) {}

    void CollectDue(double frameStartRealTime, std::vector<platform::InputEvent>& out) override;

    // Pointer events handed out so far, one a frame.
    int Steps() const { return m_step; }

private:
    platform::InputSource* m_screens;
    std::vector<platform::InputEvent> m_backend;
    platform::ScreenSize m_size;
    bool m_haveScreen = false;
    int m_step = 0;
};

} // namespace tuft::timing
