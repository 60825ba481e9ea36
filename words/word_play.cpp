// A bake becomes engine assets the way the content library reads the same files: the glTF
// through the glTF reader (its buffer from memory), each PNG through the PNG reader, the outline
// with its sprite settings.
#include "words/word_play.h"

#include "gameflow/storage_manager.h"
#include "gameflow/word_levels.h"
#include "letter_bake/letter_font.h"
#include "platform/content/content_library.h"
#include "platform/content/gltf_mesh_reader.h"
#include "platform/content/png_texture_reader.h"
#include "platform/content/sprite_settings.h"
#include "platform/serialization/json_form.h"

#include <cstdio>
#include <map>
#include <stdexcept>

namespace tuft::words {
namespace {

// Registers a baked surface under its content path and returns the engine's mesh. A mesh already
// known by that path is returned without reading the glTF again, so a path must stand for one
// surface only.
platform::Mesh* AddMesh(platform::Engine& engine, const std::string& path,
                        const tools::SurfaceGltf& surface) {
    if (auto* known = engine.Assets().Find<platform::Mesh>(path)) {
        return known;
    }
    // The glTF names its buffer by file name alone, so the folder is cut from the path before the
    // reader's request is compared with it. Any other name is refused with an error, since the
    // bake holds just this one buffer.
    const std::string buffer = std::filesystem::path(tools::BufferPath(path)).filename().string();
    const std::vector<unsigned char> text(surface.text.begin(), surface.text.end());
    auto meshes = platform::ReadGltfMeshes(
        text, false, path,
        [&](const std::string& uri,
            std::string& error) -> std::optional<std::vector<unsigned char>> {
            if (uri != buffer) {
                error = uri + ": not the bake's buffer";
                return std::nullopt;
            }
            return std::vector<unsigned char>(surface.buffer.begin(), surface.buffer.end());
        });
    // Checked before front() is used, which needs at least one mesh; more than one would leave it
    // unclear which is the surface.
    if (meshes.size() != 1) {
        throw std::runtime_error(path + ": the bake holds " + std::to_string(meshes.size()) +
                                 " meshes, not one");
    }
    return static_cast<platform::Mesh*>(engine.Assets().Add(path, std::move(meshes.front())));
}

platform::Sprite* AddSprite(platform::Engine& engine, const std::string& path,
                            const std::vector<std::uint8_t>& png, const std::string& settingsText) {
    // The texture takes the plain path in the assets, so the sprite made from it needs a key of
    // its own. Finding the sprite also skips decoding the PNG.
    const std::string spritePath = path + "#sprite";
    if (auto* known = engine.Assets().Find<platform::Sprite>(spritePath)) {
        return known;
    }
    const std::string name = std::filesystem::path(path).stem().string();
    std::unique_ptr<platform::Texture2D> texture = platform::ReadPngTexture(png, name);
    platform::SpriteSettings settings;
    // Empty settings text keeps the default settings, as for the reference picture. Text that does
    // not parse throws before the texture or the sprite is added.
    if (!settingsText.empty()) {
        platform::Json document;
        if (const platform::ReadResult read = platform::ParseJson(settingsText, document); !read) {
            throw std::runtime_error(path + ".json: " + read.error);
        }
        settings = platform::ReadSpriteSettings(document);
    }
    // The sprite has to be made before the next line, which moves the texture out of this pointer.
    std::unique_ptr<platform::Sprite> sprite = platform::MakeSprite(settings, *texture, name);
    engine.Assets().Add(path, std::move(texture));
    return static_cast<platform::Sprite*>(engine.Assets().Add(spritePath, std::move(sprite)));
}

// The word's own content paths for a glyph chosen at `level`: a glyph is a file stem of its
// codepoint ("u00eb"), so that "O" and "o" never share one, and the level keeps apart the pictures
// of one glyph chosen for two places in the unlock order.
tools::LevelFiles WordFiles(const std::string& stem) {
    return {"words/meshes/" + stem + "_start.gltf", "words/meshes/" + stem + "_target.gltf",
            "words/sprites/" + stem + "_outline.png", "words/sprites/" + stem + "_reference.png"};
}

// Codepoint 0xEB at level 3 gives "u00eb_3". The level matters because AddMesh and AddSprite reuse
// whatever is registered under a path: without it, a later word would get the pictures of the
// level first baked for that glyph.
std::string WordStem(std::uint32_t codepoint, int level) {
    char stem[32];
    std::snprintf(stem, sizeof stem, "u%04x_%d", static_cast<unsigned>(codepoint), level);
    return stem;
}

} // namespace

// Reads the font and catalogue, checks the word against that font, queues one bake per distinct
// glyph and hands the word to WordLevels. Any failure up to the word check returns null with
// `error` set, before a thread is started or a word begun. `font` is moved into the baker, so the
// word must be read before that.
std::unique_ptr<WordPlay> WordPlay::Start(platform::Engine& engine, std::string_view text,
                                          std::string& error, std::string& notice) {
    std::vector<std::uint8_t> font;
    tools::ItemCatalogue catalogue;
    try {
        font = tools::ReadLetterFont();
        const auto& content = platform::ContentLibrary::Of(engine);
        catalogue = tools::ReadItemCatalogue(content.Root() / "items/catalogue.json");
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
    const WordGlyphs word = ReadWordGlyphs(text, font);
    if (!word.Ok()) {
        error = word.error;
        return nullptr;
    }
    notice = word.notice;

    const int base = engine.Prefs().GetInt(gameflow::StorageManager::kCurrentLevelKey, 0);
    std::vector<GlyphBakeJob> jobs;
    std::vector<std::size_t> jobOf;
    std::map<std::uint32_t, std::size_t> jobOfGlyph;
    // Repeated glyphs share the bake of their first place, and jobOf maps each place to its job.
    // With base 5, "noon" bakes n at level 5 and o at level 6, and jobOf is {0, 1, 1, 0}: four
    // levels from two bakes.
    for (std::size_t place = 0; place < word.glyphs.size(); ++place) {
        const std::uint32_t glyph = word.glyphs[place];
        // jobs.size() is the index the new job is about to take; for a glyph already there,
        // emplace changes nothing and `at` points to its earlier job.
        const auto [at, added] = jobOfGlyph.emplace(glyph, jobs.size());
        if (added) {
            const int level = std::max(0, base) + static_cast<int>(place);
            // The meshes are named after the glyph itself, as a table letter's are, so a level
            // reads "o of the word" wherever its surface is named.
            jobs.push_back({glyph, level, WordFiles(WordStem(glyph, level)),
                            GlyphName(glyph) + " of the word"});
        }
        jobOf.push_back(at->second);
    }
    auto baker =
        std::make_unique<WordBaker>(std::move(font), std::move(catalogue), std::move(jobs));
    std::unique_ptr<WordPlay> play(
        new WordPlay(engine, word.glyphs, std::move(jobOf), std::move(baker)));
    // The callback holds a plain pointer, which stays good when the unique_ptr is handed to the
    // caller because the object itself does not move. It holds only while the WordPlay lives, and
    // the destructor calls End.
    WordPlay* self = play.get();
    gameflow::WordLevels::Current().Begin(std::string(text), static_cast<int>(word.glyphs.size()),
                                          [self](int index) { return self->Level(index); });
    return play;
}

// m_levels has one slot per bake, not per place in the word. It is sized from the baker, so
// m_baker must be initialised before it.
WordPlay::WordPlay(platform::Engine& engine, std::vector<std::uint32_t> glyphs,
                   std::vector<std::size_t> jobOf, std::unique_ptr<WordBaker> baker)
    : m_engine(&engine), m_glyphs(std::move(glyphs)), m_jobOf(std::move(jobOf)),
      m_baker(std::move(baker)), m_levels(m_baker->Count()) {}

WordPlay::~WordPlay() {
    gameflow::WordLevels::Current().End();
}

int WordPlay::LevelsLeft() const {
    const gameflow::WordLevels& levels = gameflow::WordLevels::Current();
    // With Count() at 4 and Level() at 1 this gives 3; with no word in play it gives 0.
    return levels.InPlay() ? levels.Count() - levels.Level() : 0;
}

std::size_t WordPlay::JobOf(int index) const {
    // The negative test comes first because the cast would turn -1 into a huge index.
    if (index < 0 || static_cast<std::size_t>(index) >= m_jobOf.size()) {
        throw std::out_of_range("the word has no level " + std::to_string(index));
    }
    return m_jobOf[static_cast<std::size_t>(index)];
}

// Returns normally for a failed bake too, since that also counts as finished; the failure is
// thrown when Level asks for the result.
void WordPlay::WaitForBake(int index) {
    m_baker->Wait(JobOf(index));
}

// Builds the level at the first request and keeps it in its job's slot, so a repeated glyph gets a
// copy of the same level. It blocks while the bake is unfinished, and adds the assets on the
// calling thread, not the worker.
gameflow::MeshLevel WordPlay::Level(int index) {
    const std::size_t job = JobOf(index);
    std::optional<gameflow::MeshLevel>& made = m_levels[job];
    if (!made) {
        const GlyphBakeResult& result = m_baker->Wait(job);
        // `made` is still empty here, so asking again throws the same error. m_glyphs and m_jobOf
        // have one entry per place, so the index JobOf accepted fits both.
        if (!result.letter) {
            throw std::runtime_error("the glyph " +
                                     GlyphName(m_glyphs[static_cast<std::size_t>(index)]) +
                                     " could not be baked: " + result.error);
        }
        const tools::BakedLetter& baked = *result.letter;
        const tools::OrderedJson& record = baked.record["record"];
        gameflow::MeshLevel level;
        // If a later asset throws, those already added stay registered, and the next request finds
        // them by path.
        level.Grass = AddMesh(*m_engine, baked.files.startMesh, baked.start);
        level.GrassAndPushed = AddMesh(*m_engine, baked.files.targetMesh, baked.target);
        level.OutlineLetter =
            AddSprite(*m_engine, baked.files.outline, baked.outline, baked.outlineSettings);
        level.ReferenceImage = AddSprite(*m_engine, baked.files.reference, baked.reference, {});
        level.CorrectColor = record["CorrectColor"].get<int>();
        level.CorrectEye = record["CorrectEye"].get<int>();
        level.CorrectMouth = record["CorrectMouth"].get<int>();
        level.m_VerticesToModifyIndex.assign(baked.listed.begin(), baked.listed.end());
        made = std::move(level);
    }
    return *made;
}

} // namespace tuft::words
