/*
 * Declares the --word option and puts its text in play on an engine. Starting reports a refusal as
 * an error and returns null; otherwise it prints how many levels there are and waits for one
 * glyph's bake before handing the word to the caller, who owns it.
 */
#include "app/cli/word_option.h"

namespace tuft::cli {

platform::OptionRow WordOption(std::optional<std::string>& into) {
    return platform::option::Text("--word", into);
}

std::unique_ptr<words::WordPlay> StartWord(const CommandContext& context, platform::Engine& engine,
                                           std::string_view command, const std::string& text) {
    std::string error;
    std::string notice;
    std::unique_ptr<words::WordPlay> word = words::WordPlay::Start(engine, text, error, notice);
    if (!word) {
        ReportError(context.err, std::string(command) + ": --word: " + error);
        return nullptr;
    }
    // A notice is not a refusal: the word still plays.
    if (!notice.empty()) {
        context.err << "tuft: " << command << ": " << notice << '\n';
    }
    context.out << command << ": \"" << text << "\": " << word->Glyphs().size()
                << (word->Glyphs().size() == 1 ? " level" : " levels") << ", " << word->LevelsLeft()
                << " to play; shaping your letters\n";
    // The level in play is ready before its scene loads; the rest bake while it is played.
    if (const int left = word->LevelsLeft(); left > 0) {
        // The index of the first level left: 5 glyphs with 3 to play waits for glyph 2. With none
        // left it would be 5, past the last glyph, hence the guard.
        word->WaitForBake(static_cast<int>(word->Glyphs().size()) - left);
    }
    return word;
}

} // namespace tuft::cli
