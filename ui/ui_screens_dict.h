// UIScreensDict: the UI screen manager's table of screens, at most one UIScreen per UIScreenType,
// authored as the two parallel lists of a keyed table (foundation/serialized_dictionary.h).
#pragma once

#include "foundation/serialized_dictionary.h"
#include "platform/core/engine_object.h"
#include "ui/ui_screen.h"
#include "ui/ui_screen_type.h"

namespace ui {

class UIScreensDict
    : public foundation::SerializedDictionary<UIScreenType, platform::Handle<UIScreen>> {
public:
    UIScreensDict() = default;
};

} // namespace ui
