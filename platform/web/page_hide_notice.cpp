// The page's hide notice; see page_hide_notice.h. Listens to the document's visibility changes
// (the last event a phone reliably sends a page it is about to end), beside the input's own
// listener for the application's pause.
#include "platform/web/page_hide_notice.h"

#include <emscripten/html5.h>
#include <utility>

namespace platform {

namespace {

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    static_cast<PageHideNotice*>(self)->VisibilityChanged(event->hidden != 0);
    return EM_FALSE;
}

} // namespace

PageHideNotice::PageHideNotice(std::function<void()> onHide) : m_onHide(std::move(onHide)) {
    emscripten_set_visibilitychange_callback(this, EM_FALSE, &OnVisibility);
}

PageHideNotice::~PageHideNotice() {
    // Lives as long as the page's game; the document's listeners go with the page.
    m_onHide = nullptr;
}

void PageHideNotice::VisibilityChanged(bool hidden) {
    const bool hides = hidden && !m_hidden;
    m_hidden = hidden;
    if (hides && m_onHide) {
        m_onHide();
    }
}

} // namespace platform
