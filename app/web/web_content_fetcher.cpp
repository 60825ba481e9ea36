// Fetching the content the page did not pack; see web_content_fetcher.h.
#include "app/web/web_content_fetcher.h"

#include <cstdlib>
#include <emscripten/emscripten.h>
#include <fstream>
#include <system_error>

namespace tuft::web {

namespace {

// A blocking GET of `url` (the page waits; only for files needed at once). The bytes come back
// through a text response whose characters each carry one byte, the one binary form a blocking
// request on the page's own thread allows. A blocking request bypasses the page's service worker,
// so with no network the bytes come from the files the page read from the worker's cache before
// the game started (Module.tuftOfflineFiles, web/page.js). Returns the HTTP status (0 when there
// was no answer); on 200, *out holds malloc'd bytes (freed by the caller) and *size their count.
// clang-format off
EM_JS(int, tuft_fetch_now, (const char* url, unsigned char** out, int* size), {
    var name = UTF8ToString(url);
    var request = new XMLHttpRequest();
    var status = 0;
    var bytes = 0;
    var count = 0;
    try {
        request.open("GET", name, false);
        request.overrideMimeType("text/plain; charset=x-user-defined");
        request.send(null);
        status = request.status;
    } catch (e) {
        status = 0;
    }
    if (status === 200) {
        var text = request.responseText;
        count = text.length;
        bytes = _malloc(Math.max(1, count));
        for (var i = 0; i < count; ++i) {
            HEAPU8[bytes + i] = text.charCodeAt(i) & 0xff;
        }
    } else if (status === 0 && Module.tuftOfflineFiles && Module.tuftOfflineFiles.has(name)) {
        var kept = Module.tuftOfflineFiles.get(name);
        count = kept.length;
        bytes = _malloc(Math.max(1, count));
        HEAPU8.set(kept, bytes);
        status = 200;
    } else {
        return status;
    }
    HEAP32[out >> 2] = bytes;
    HEAP32[size >> 2] = count;
    return 200;
});
// clang-format on

struct Request {
    WebContentFetcher* fetcher;
    std::string file;
};

void OnArrived(void* arg, void* bytes, int size) {
    auto* request = static_cast<Request*>(arg);
    request->fetcher->Arrived(request->file, bytes, size);
    delete request;
}

void OnFailed(void* arg) {
    auto* request = static_cast<Request*>(arg);
    request->fetcher->Failed(request->file);
    delete request;
}

} // namespace

WebContentFetcher::WebContentFetcher(std::filesystem::path folder, std::string site)
    : m_folder(std::move(folder)), m_site(std::move(site)) {}

void WebContentFetcher::Prefetch(const std::string& file) {
    std::error_code ec;
    if (!m_asked.insert(file).second || std::filesystem::exists(m_folder / file, ec)) {
        return;
    }
    if (m_prefetching) {
        Send(file);
    } else {
        m_waiting.push_back(file);
    }
}

void WebContentFetcher::StartPrefetching() {
    if (m_prefetching) {
        return;
    }
    m_prefetching = true;
    for (const std::string& file : m_waiting) {
        std::error_code ec;
        if (!std::filesystem::exists(m_folder / file, ec)) {
            Send(file);
        }
    }
    m_waiting.clear();
}

void WebContentFetcher::Send(const std::string& file) {
    // The fetcher lives as long as the page's game, which never ends.
    const std::string url = m_site + "/" + file;
    emscripten_async_wget_data(url.c_str(), new Request{this, file}, &OnArrived, &OnFailed);
}

bool WebContentFetcher::Fetch(const std::string& file, std::string& error) {
    std::error_code ec;
    if (std::filesystem::exists(m_folder / file, ec)) {
        return true;
    }
    const std::string url = m_site + "/" + file;
    unsigned char* bytes = nullptr;
    int size = 0;
    const int status = tuft_fetch_now(url.c_str(), &bytes, &size);
    if (status != 200) {
        error = status == 404
                    ? "no such file"
                    : "could not be fetched from " + url + " (HTTP " + std::to_string(status) + ")";
        return false;
    }
    const bool stored = Store(file, bytes, size);
    std::free(bytes);
    if (!stored) {
        error = "could not be kept in the page's memory";
    }
    return stored;
}

void WebContentFetcher::Arrived(const std::string& file, const void* bytes, int size) {
    std::error_code ec;
    if (!std::filesystem::exists(m_folder / file, ec)) {
        Store(file, bytes, size);
    }
}

void WebContentFetcher::Failed(const std::string& file) {
    // Asked again, at once, when it is used: that request reports what is wrong.
    m_asked.erase(file);
}

bool WebContentFetcher::Store(const std::string& file, const void* bytes, int size) {
    const std::filesystem::path path = m_folder / file;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // Written aside and renamed, so a reader never sees half a file.
    const std::filesystem::path partial = path.string() + ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char*>(bytes), size);
        if (!out) {
            return false;
        }
    }
    std::filesystem::rename(partial, path, ec);
    return !ec;
}

} // namespace tuft::web
