// Keeping a phone's screen on from a page: the Screen Wake Lock, asked for while the caller wants
// it and the page is shown, given back when the caller no longer wants it. The browser drops the
// lock itself when the page hides; it is asked for again when the page shows while still wanted.
// A browser without the API, or one that refuses (no user activation, battery saver), leaves the
// screen to its own timeout and the game unaffected. Browser build only.
#pragma once

namespace platform {

class PageWakeLock {
public:
    PageWakeLock();
    ~PageWakeLock();
    PageWakeLock(const PageWakeLock&) = delete;
    PageWakeLock& operator=(const PageWakeLock&) = delete;

    // Cheap to call every frame: the page is only asked when `wanted` changes.
    void Want(bool wanted);
    bool Wanted() const { return m_wanted; }

private:
    bool m_wanted = false;
};

} // namespace platform
