/*
 * Formats a fraction as rounded text: 0.999 gives "100%" in percent mode and "1.00" otherwise.
 */
#include "ui/widgets/value_label.h"

#include <cstdio>

namespace ui {

std::string ProgressValueText(float value, bool percentMode) {
    char text[64];
    if (percentMode) {
        std::snprintf(text, sizeof text, "%.0f%%", static_cast<double>(value * 100.0f));
    } else {
        std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    }
    return text;
}

} // namespace ui
