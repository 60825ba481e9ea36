// The scripts of the subsystems built on top of the level flow, as the game manager refers to
// them: the item rows of the menus (ui/) and the decoration and trimming tools (crafting/).
//
// The game manager holds authored references to these scripts but only ever reads a row's
// selected index; the subsystems need the game manager far more (its step, its materials, its
// level). So each of those scripts derives from its role here, and the dependency runs one way:
// ui and crafting build on gameflow, never the other way round. A subsystem that needs its own
// concrete script back from the game manager's reference asks for it with `ConcreteScript`.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/core/errors.h"
#include "platform/scene/node_script.h"

#include <string>

namespace gameflow {

// A row of choosable items (colours, eyes, mouths, pieces to drop).
class ItemRow : public platform::NodeScript {
    TUFT_SCRIPT(ItemRow)
public:
    // The position of the selected item in the row. Throws the engine's missing-reference error
    // while nothing is selected.
    virtual int SelectedItemIndex() const = 0;
};

// The script that lets the player drag the chosen pieces onto the creature.
class DecorationSpawner : public platform::NodeScript {
    TUFT_SCRIPT(DecorationSpawner)
};

// The label and progress feed of the trimming step's mown share.
class MowingDisplay : public platform::NodeScript {
    TUFT_SCRIPT(MowingDisplay)
};

// The trimming tool.
class MowingToolRole : public platform::NodeScript {
    TUFT_SCRIPT(MowingToolRole)
};

// `role`'s script as the concrete type `T` of its subsystem. Throws the engine's
// missing-reference error when the reference is not set, names a destroyed script, or names a
// script of another kind (content that wired a different script into the role).
template <class T, class Role>
T& ConcreteScript(const platform::Handle<Role>& role) {
    Role& script = role.Require();
    T* concrete = dynamic_cast<T*>(&script);
    if (concrete == nullptr) {
        throw platform::MissingReferenceError("the reference names a " +
                                              std::string(script.TypeName()) + ", not a " +
                                              std::string(T::kScriptName));
    }
    return *concrete;
}

} // namespace gameflow
