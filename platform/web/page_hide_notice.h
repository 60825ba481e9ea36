// The moment a page stops being seen - the player switches apps, locks the phone, closes the tab
// or the installed app - told to the caller while the page can still write: a phone may end a
// hidden page without another word, so what must last is made durable then. Browser build only.
#pragma once

#include <functional>

namespace platform {

class PageHideNotice {
public:
    // `onHide` runs each time the page goes from shown to hidden.
    explicit PageHideNotice(std::function<void()> onHide);
    ~PageHideNotice();
    PageHideNotice(const PageHideNotice&) = delete;
    PageHideNotice& operator=(const PageHideNotice&) = delete;

    // Public for the C callback.
    void VisibilityChanged(bool hidden);

private:
    std::function<void()> m_onHide;
    bool m_hidden = false;
};

} // namespace platform
