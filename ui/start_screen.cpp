/*
 * The override sets the flag itself without calling UIScreen::InitScreen.
 */
#include "ui/start_screen.h"

namespace ui {

void StartScreen::InitScreen() {
    isInitialized = true;
}

} // namespace ui
