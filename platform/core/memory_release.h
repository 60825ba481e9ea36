// Handing memory the game has freed back to the system, at the moments that allow a pause (a
// scene has just been unloaded). With glibc's allocator, freed memory between live blocks stays
// resident, in the main heap and in the arenas of the worker threads that decode meshes ahead;
// a letter's vertex arrays are megabytes whose sizes differ from level to level, so without a
// trim a long session's resident size creeps up level after level while the heap in use stays
// flat. Elsewhere (the browser, other C libraries) this does nothing.
#pragma once

namespace platform {

// Hands freed pages back, in every arena.
void ReturnFreedMemory();

} // namespace platform
