/*
 * Marks the screen initialised, and passes showing on to the base unchanged.
 */
#include "ui/game_screen.h"

namespace ui {

void GameScreen::InitScreen() {
    isInitialized = true;
}

void GameScreen::ShowScreen() {
    UIScreen::ShowScreen();
}

} // namespace ui
