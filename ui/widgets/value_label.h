// The value label of the progress bar and circle: a percentage with no decimals ("46%") or the
// fraction with two ("0.46"), in the C locale's form whatever the machine's locale.
#pragma once

#include <string>

namespace ui {

std::string ProgressValueText(float value, bool percentMode);

} // namespace ui
