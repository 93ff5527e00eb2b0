/*
 * Formats traced points and rectangles with printf patterns, and reads vertices back with a
 * regular expression that accepts the padded form vertexLine prints. Printing rounds to whole
 * numbers, so a vertex read back has lost its fraction, while vertexLabel keeps one. Reading skips
 * whatever does not match, so shape openings and other text may stand between the vertices.
 */
#include "apps/tracemont/trace_text.h"

#include <regex.h>

#include <charconv>
#include <climits>
#include <cstdio>

#include "platform/runtime/failure.h"

namespace {

template <class... Args>
std::string printed(const char* fmt, Args... args) {
    // The first call only measures. The second is given one byte more than the string's size, for
    // the NUL that lands on the string's own terminator.
    int n = std::snprintf(nullptr, 0, fmt, args...);
    std::string out(static_cast<std::size_t>(n), '\0');
    std::snprintf(out.data(), out.size() + 1, fmt, args...);
    return out;
}

// A run of decimal digits as an integer, saturated at the largest 32-bit value.
int wholeNumber(const char* first, const char* last) {
    int value = 0;
    auto [end, error] = std::from_chars(first, last, value);
    // On overflow from_chars leaves the value as it was, here 0, so the largest value has to be
    // put in explicitly.
    return error == std::errc::result_out_of_range ? INT_MAX : value;
}

// A compiled POSIX extended expression, freed with the object.
class Expression {
public:
    explicit Expression(const char* pattern) {
        ZU_ASSERT(regcomp(&re_, pattern, REG_EXTENDED) == 0, "cannot compile '%s'", pattern);
    }
    ~Expression() { regfree(&re_); }
    Expression(const Expression&) = delete;
    Expression& operator=(const Expression&) = delete;
    const regex_t* get() const { return &re_; }

private:
    regex_t re_;
};

}  // namespace

std::string vertexLine(pf::Point p, int indent) {
    // The empty string padded to the indent's width makes the leading spaces. Three characters is
    // a minimum: 1024 prints in full and widens the line.
    return printed("%*s(%3.0f, %3.0f)\n", indent, "", double(p.x), double(p.y));
}

std::string rectLine(pf::Rect r) {
    return printed("Rect (%.0f, %.0f, %.0f, %.0f)\n", double(r.origin.x), double(r.origin.y),
                   double(r.size.width), double(r.size.height));
}

std::string pointerText(pf::Point p) { return printed("(%3.0f, %3.0f)", double(p.x), double(p.y)); }

std::string vertexLabel(pf::Point p) { return printed("{%g, %g}", double(p.x), double(p.y)); }

std::vector<pf::Point> verticesInText(std::string_view text) {
    // The closing bracket must follow the second number directly, which is what keeps the four
    // numbers of a "Rect" line out. Compiled once, on the first call.
    static const Expression vertex(R"(\( *([0-9]+), *([0-9]+)\))");
    const std::string terminated(text);  // the matcher reads up to a NUL
    std::vector<pf::Point> points;
    const char* cursor = terminated.c_str();
    regmatch_t m[3];
    while (regexec(vertex.get(), cursor, 3, m, cursor == terminated.c_str() ? 0 : REG_NOTBOL) == 0) {
        int x = wholeNumber(cursor + m[1].rm_so, cursor + m[1].rm_eo);
        int y = wholeNumber(cursor + m[2].rm_so, cursor + m[2].rm_eo);
        points.push_back({static_cast<float>(x), static_cast<float>(y)});
        // Match offsets count from the cursor, not from the start of the text. A match is at least
        // five characters, as in "(1,2)", so the cursor advances each time and the loop ends.
        cursor += m[0].rm_eo;
    }
    return points;
}
