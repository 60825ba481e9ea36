// Readable names of free functions for log lines: an event handler that throws is reported as
// "game::OnQuitPressed" rather than by its signature.
//
// The name is read from the compiler's pretty signature of a function template instantiated on the
// function pointer, so it costs nothing until a log line needs it. It relies on the GCC and Clang
// formats of that signature; any other compiler gets the generic "function".
#pragma once

#include <string_view>

namespace platform {

// The argument written for template parameter `parameter` in a pretty signature such as
// "... [with auto F = game::OnQuit; ...]" or "... [F = &game::OnQuit]", without the leading '&'.
// Empty when the signature does not name that parameter.
std::string_view TemplateArgumentFromSignature(std::string_view signature,
                                               std::string_view parameter);

// The qualified name of the function `Function` points to, e.g. "game::OnQuit".
template <auto Function>
std::string_view FunctionName();

} // namespace platform

// Outside `platform` on purpose: GCC writes a template argument relative to the namespace of the
// template, which would shorten "platform::X" to "X".
namespace function_name_detail {

template <auto Function>
const char* PrettySignature() {
#if defined(__GNUC__) || defined(__clang__)
    return __PRETTY_FUNCTION__;
#else
    return "";
#endif
}

} // namespace function_name_detail

namespace platform {

template <auto Function>
std::string_view FunctionName() {
    const std::string_view name = TemplateArgumentFromSignature(
        function_name_detail::PrettySignature<Function>(), "Function");
    return name.empty() ? std::string_view("function") : name;
}

} // namespace platform
