/*
 * Marks the screen initialised when it is prepared, and nothing more.
 */
#include "ui/end_screen.h"

namespace ui {

void EndScreen::InitScreen() {
    isInitialized = true;
}

} // namespace ui
