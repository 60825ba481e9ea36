// GameScreen: the menu screen of the choices (the item rows and their validation). A UIScreen
// that adds no behaviour: its initialisation marks it initialised and its showing is the base's.
// Relies on UIScreen.
#pragma once

#include "ui/ui_screen.h"

namespace ui {

class GameScreen : public UIScreen {
    TUFT_SCRIPT(GameScreen)
public:
    void InitScreen() override;
    void ShowScreen() override;
};

} // namespace ui
