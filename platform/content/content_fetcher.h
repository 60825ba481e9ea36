// `ContentFetcher`: files of the content folder that are not on the device until asked for. The
// browser build packs most of the content into the page's first download and leaves the letter
// meshes' buffers on the site, fetched when a level needs them (app/web); natively there is no
// fetcher and every file is on disk.
// Relies on nothing but the standard library.
#pragma once

#include <string>

namespace platform {

class ContentFetcher {
public:
    virtual ~ContentFetcher() = default;
    ContentFetcher(const ContentFetcher&) = delete;
    ContentFetcher& operator=(const ContentFetcher&) = delete;

    // Starts bringing `file` (a content path) into the content folder in the background; nothing
    // when it is there or on its way.
    virtual void Prefetch(const std::string& file) = 0;
    // Puts `file` into the content folder before returning, waiting for it when it is on its way;
    // false with the reason when it cannot be had.
    virtual bool Fetch(const std::string& file, std::string& error) = 0;

protected:
    ContentFetcher() = default;
};

} // namespace platform
