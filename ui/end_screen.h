// EndScreen: the last screen of the menu flow, which the flow passes by itself while items are
// still locked. A UIScreen whose initialisation only marks it initialised, as the base's does.
// Relies on UIScreen.
#pragma once

#include "ui/ui_screen.h"

namespace ui {

class EndScreen : public UIScreen {
    TUFT_SCRIPT(EndScreen)
public:
    void InitScreen() override;
};

} // namespace ui
