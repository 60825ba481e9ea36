// Parses the compilers' pretty signatures for function_name.h.
#include "platform/events/function_name.h"

namespace platform {

std::string_view TemplateArgumentFromSignature(std::string_view signature,
                                               std::string_view parameter) {
    // The template arguments follow the first '['; before it come only the return type and the
    // function's own name, which may well contain the parameter's name as a word.
    const std::size_t arguments = signature.find('[');
    if (arguments == std::string_view::npos) {
        return {};
    }
    std::size_t at = arguments + 1;
    while (true) {
        at = signature.find(parameter, at);
        if (at == std::string_view::npos) {
            return {};
        }
        const char before = signature[at - 1];
        const std::string_view rest = signature.substr(at + parameter.size());
        if ((before == ' ' || before == '[') && rest.substr(0, 3) == " = ") {
            break;
        }
        at += parameter.size();
    }
    std::size_t begin = at + parameter.size() + 3;
    // The argument ends at the next argument (';' after GCC's, ", " after Clang's) or at the ']'
    // closing the list. Clang's commas also separate template arguments inside the name, hence
    // the nesting count; a name contains ']' only for a template instantiated on an array type.
    std::size_t end = begin;
    int nesting = 0;
    for (; end < signature.size(); ++end) {
        const char c = signature[end];
        if (c == ';' || c == ']' || (c == ',' && nesting == 0)) {
            break;
        }
        if (c == '<' || c == '(') {
            ++nesting;
        } else if ((c == '>' || c == ')') && nesting > 0) {
            --nesting;
        }
    }
    if (begin < end && signature[begin] == '&') {
        ++begin;
    }
    return signature.substr(begin, end - begin);
}

} // namespace platform
