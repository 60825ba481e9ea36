// StartScreen: the first screen of the menu flow. A UIScreen whose initialisation
// only marks it initialised, as the base's does.
// Relies on UIScreen.
#pragma once

#include "ui/ui_screen.h"

namespace ui {

class StartScreen : public UIScreen {
    TUFT_SCRIPT(StartScreen)
public:
    void InitScreen() override;
};

} // namespace ui
