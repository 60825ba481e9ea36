// The page's screen wake lock; see page_wake_lock.h. The lock's state lives on the page
// (Module.tuftWakeLock), since its sentinel is a JavaScript object and the page's visibility
// events re-ask for it without the game's involvement.
#include "platform/web/page_wake_lock.h"

#include <emscripten/emscripten.h>

// clang-format off
EM_JS(void, tuft_wake_lock_want, (int wanted), {
    if (!Module.tuftWakeLock) {
        const lock = {wanted: false, sentinel: null, asking: false};
        // Does nothing unless the lock is wanted, absent, not already being asked for and the page
        // is shown. The request settles later, so `asking` keeps a second call in the meantime
        // from starting another one.
        lock.ask = () => {
            if (!lock.wanted || lock.sentinel || lock.asking || document.hidden ||
                !navigator.wakeLock || typeof navigator.wakeLock.request !== "function") {
                return;
            }
            lock.asking = true;
            navigator.wakeLock.request("screen").then((sentinel) => {
                lock.asking = false;
                if (!lock.wanted) {
                    // The want was withdrawn while the browser was still answering, so this late
                    // lock is let go at once and never stored.
                    sentinel.release().catch(() => {});
                    return;
                }
                lock.sentinel = sentinel;
                sentinel.addEventListener("release", () => {
                    if (lock.sentinel === sentinel) {
                        // Compared first, so that a late release event from an older sentinel
                        // cannot clear a newer one.
                        lock.sentinel = null;
                    }
                });
            }).catch(() => {
                lock.asking = false;
            });
        };
        // The field is emptied before the release, so a following ask() is not held back by a
        // sentinel on its way out.
        lock.giveBack = () => {
            const sentinel = lock.sentinel;
            lock.sentinel = null;
            if (sentinel) {
                sentinel.release().catch(() => {});
            }
        };
        // Added once per page, since this block runs only while Module.tuftWakeLock is unset.
        document.addEventListener("visibilitychange", () => {
            if (document.hidden) {
                lock.giveBack();
            } else {
                lock.ask();
            }
        });
        Module.tuftWakeLock = lock;
    }
    const lock = Module.tuftWakeLock;
    lock.wanted = wanted !== 0;
    if (lock.wanted) {
        lock.ask();
    } else {
        lock.giveBack();
    }
});
// clang-format on

namespace platform {

PageWakeLock::PageWakeLock() = default;

PageWakeLock::~PageWakeLock() {
    // Gives back a lock still wanted; otherwise the page is not called.
    Want(false);
}

void PageWakeLock::Want(bool wanted) {
    if (wanted == m_wanted) {
        return;
    }
    m_wanted = wanted;
    tuft_wake_lock_want(wanted ? 1 : 0);
}

} // namespace platform
