// Blits, the per-engine pool of temporary render targets and the active target.
#include "platform/media/render_target.h"

#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/engine_local.h"

#include <vector>

namespace platform {

// The current engine's temporary targets and active target.
class RenderTargetPool {
public:
    // Walks the entries in order and reuses the first free one whose width, height, depth and
    // format all match, so a free 256 x 256 target with 24 depth bits does not serve a request for
    // 0. An entry whose handle has gone empty is skipped before its size is read.
    RenderTarget& Get(int width, int height, int depthBits, TextureFormat format) {
        for (Entry& entry : m_entries) {
            RenderTarget* target = entry.target.Get();
            if (target != nullptr && !entry.inUse && target->Width() == width &&
                target->Height() == height && target->DepthBits() == depthBits &&
                target->Format() == format) {
                // Marked before it is handed out, so a second request of the same shape gets a
                // different target until this one is released.
                entry.inUse = true;
                return *target;
            }
        }
        RenderTarget& made = Engine::Current().Assets().Create<RenderTarget>(
            width, height, depthBits, format, "Temporary Render Target");
        // Set once and left set after release: IsTemporary() tells where the target came from, not
        // whether it is in use.
        made.m_temporary = true;
        m_entries.push_back({Handle<RenderTarget>(&made), true});
        return made;
    }

    void Release(RenderTarget& target) {
        for (Entry& entry : m_entries) {
            // Testing inUse as well sends a second release of the same target on to the warning
            // below.
            if (entry.target == &target && entry.inUse) {
                entry.inUse = false;
                // A released target may go to another caller at the next Get, so ReadPixels must
                // not go on reading from it.
                if (m_active == &target) {
                    m_active.Reset();
                }
                return;
            }
        }
        Log::Warning("ReleaseTemporary: '" + target.Name() +
                     "' is not a temporary render target in use");
    }

    Handle<RenderTarget> m_active;

private:
    struct Entry {
        Handle<RenderTarget> target;
        bool inUse = false;
    };
    std::vector<Entry> m_entries;
};

namespace {
EngineLocal<RenderTargetPool> s_pool;
} // namespace

RenderTarget::RenderTarget(int width, int height, int depthBits, TextureFormat format,
                           std::string name)
    : Texture(width, height, format), m_depthBits(depthBits) {
    SetName(std::move(name));
}

void RenderTarget::Clear(Rgba color) {
    // Widened before multiplying: 65536 x 65536 texels would overflow an int.
    const auto count = static_cast<std::size_t>(Width()) * static_cast<std::size_t>(Height());
    for (std::size_t i = 0; i < count; ++i) {
        Store(i, color);
    }
    // Store does not touch the version, so one bump covers the whole clear.
    BumpPixelVersion();
}

void RenderTarget::Blit(const Texture& source, RenderTarget& destination) {
    const float width = static_cast<float>(destination.Width());
    const float height = static_cast<float>(destination.Height());
    if (&source == &destination) {
        return; // a target drawn onto itself stays as it is
    }
    for (int y = 0; y < destination.Height(); ++y) {
        // The half texel aims at the centre. Going from 4 texels to 2, x = 0 gives u = 0.25, which
        // is source position 1.0, where Bilinear blends texels 0 and 1 equally.
        const float v = (static_cast<float>(y) + 0.5f) / height;
        for (int x = 0; x < destination.Width(); ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / width;
            destination.Store(destination.IndexOf(x, y), source.Sample(u, v));
        }
    }
    destination.BumpPixelVersion();
}

RenderTarget& RenderTarget::GetTemporary(int width, int height, int depthBits,
                                         TextureFormat format) {
    return s_pool->Get(width, height, depthBits, format);
}

void RenderTarget::ReleaseTemporary(RenderTarget& target) {
    s_pool->Release(target);
}

Handle<RenderTarget> RenderTarget::Active() {
    return s_pool->m_active;
}

void RenderTarget::SetActive(Handle<RenderTarget> target) {
    s_pool->m_active = std::move(target);
}

} // namespace platform
