/*
 * Turns an exception that escaped game code into one error log line, made of the error's
 * description, the name of the call and, where there is one, the target.
 */
#include "platform/core/game_code_boundary.h"

#include "platform/core/errors.h"
#include "platform/log/log.h"

namespace platform {

namespace {

std::string DescribeError(std::exception_ptr error) {
    try {
        // Rethrowing lets the catch clauses sort by type; EngineError must precede its base
        // std::exception, or its kind would be lost.
        std::rethrow_exception(error);
    } catch (const EngineError& e) {
        return std::string(e.Kind()) + ": " + e.what();
    } catch (const std::exception& e) {
        return std::string("Error: ") + e.what();
    } catch (...) {
        return "Error: unknown exception";
    }
}

} // namespace

void ReportGameCodeError(std::exception_ptr error, std::string_view what,
                         std::string_view targetDescription) {
    std::string line = DescribeError(error);
    line += " (in ";
    line += what;
    if (!targetDescription.empty()) {
        line += " of ";
        line += targetDescription;
    }
    line += ")";
    Log::Error(line);
}

void ReportGameCodeError(std::exception_ptr error, std::string_view what,
                         const GameCodeTarget* target) {
    // A null target becomes empty text, which leaves out the "of" part.
    ReportGameCodeError(error, what, target != nullptr ? target->DescribeForLog() : std::string());
}

} // namespace platform
