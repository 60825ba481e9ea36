// `WebContentFetcher`: the page's content files that its first download leaves out - the mesh
// buffers (.bin), fetched from the site's content/ folder when a level needs them - put into the
// page's in-memory content folder as they arrive. Prefetch() asks in the background (the next
// level's letter) - but not before the first frame is drawn: until StartPrefetching() the asks
// wait in order, so that the first frame's download holds only what it draws. Fetch() of a file
// that has not arrived asks at once and waits, which only the first level's letter (before the
// first frame) or a prefetch still under way ever needs.
// Browser build only. Relies on emscripten's fetch calls and the engine's ContentFetcher.
#pragma once

#include "platform/content/content_fetcher.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace tuft::web {

class WebContentFetcher final : public platform::ContentFetcher {
public:
    // `folder` is where the content lies in the page's file system ("/content"); `site` the
    // URL folder the files are fetched from, relative to the page ("content").
    WebContentFetcher(std::filesystem::path folder, std::string site);

    void Prefetch(const std::string& file) override;
    bool Fetch(const std::string& file, std::string& error) override;

    // Sends the prefetches asked for so far, and every later one at once.
    void StartPrefetching();

    // Called when a background fetch ends; public for the C callbacks.
    void Arrived(const std::string& file, const void* bytes, int size);
    void Failed(const std::string& file);

private:
    bool Store(const std::string& file, const void* bytes, int size);
    void Send(const std::string& file);

    std::filesystem::path m_folder;
    std::string m_site;
    std::set<std::string> m_asked;
    bool m_prefetching = false;
    std::vector<std::string> m_waiting;
};

} // namespace tuft::web
