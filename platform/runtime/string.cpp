/*
 * Implements immutable text objects and the path helpers behind them. The String path methods pass
 * their text to the functions in namespace path and box the result. Those functions work on the
 * characters alone and never look at a file system. Trailing slashes are stripped before a path is
 * taken apart or extended, so "a/b/" and "a/b" give the same last component, parent and extension.
 */
#include "platform/runtime/string.h"

#include <functional>

#include "platform/runtime/builder.h"
#include "platform/runtime/failure.h"

namespace pf {

PF_DEFINE_CLASS(String)

void String::describe(ClassBuilder<String>& c) {
    c.fn("length", [](const String& s) { return static_cast<int>(s.length()); })
        .fn("description", [](const String& s) { return s.str(); })
        .fn("lastPathComponent", [](const String& s) { return s.lastPathComponent(); })
        .fn("pathExtension", [](const String& s) { return s.pathExtension(); })
        .fn("stringByDeletingLastPathComponent", [](const String& s) { return s.stringByDeletingLastPathComponent(); })
        .fn("stringByDeletingPathExtension", [](const String& s) { return s.stringByDeletingPathExtension(); })
        .fn("stringByAppendingPathComponent:",
            [](const String& s, const std::string& c) { return s.stringByAppendingPathComponent(c); });
}

std::size_t String::length() const {
    std::size_t n = 0;
    for (unsigned char c : text_) n += (c & 0xC0) != 0x80;  // continuation bytes belong to the code point before
    return n;
}

bool String::isEqual(const Object* other) const {
    auto* s = as<String>(other);
    // Bytes are compared as they stand, so an accented letter written as one code point differs
    // from the same letter written with a combining mark.
    return s && s->text_ == text_;
}

std::size_t String::hash() const { return std::hash<std::string>()(text_); }

Ref<Object> String::copy() const { return Ref<Object>(const_cast<String*>(this)); }

int String::compare(const Object* other) const {
    auto* s = as<String>(other);
    ZU_ASSERT(s, "a string cannot be compared with %@", other);
    // This is byte order, which for UTF-8 is also code point order.
    int c = text_.compare(s->text_);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

Ref<String> String::stringByAppendingPathComponent(std::string_view c) const { return pf::str(path::append(text_, c)); }
Ref<String> String::stringByDeletingLastPathComponent() const { return pf::str(path::deleteLast(text_)); }
Ref<String> String::lastPathComponent() const { return pf::str(path::last(text_)); }
Ref<String> String::pathExtension() const { return pf::str(path::extension(text_)); }
Ref<String> String::stringByDeletingPathExtension() const { return pf::str(path::deleteExtension(text_)); }

namespace path {

namespace {
// Leaves one character so that the root stays a path: "a/b//" becomes "a/b" and "///" becomes "/".
// The view returned still points into the caller's text.
std::string_view trimTrailingSlashes(std::string_view p) {
    while (p.size() > 1 && p.back() == '/') p.remove_suffix(1);
    return p;
}
}  // namespace

std::string append(std::string_view base, std::string_view component) {
    base = trimTrailingSlashes(base);
    while (!component.empty() && component.front() == '/') component.remove_prefix(1);
    if (base.empty()) return std::string(component);
    if (component.empty()) return std::string(base);
    std::string out(base);
    // The root already ends in a slash: "/" and "c" give "/c", while "a/b/" and "/c" give "a/b/c".
    if (out != "/") out += '/';
    out += component;
    return out;
}

std::string deleteLast(std::string_view p) {
    p = trimTrailingSlashes(p);
    std::size_t slash = p.rfind('/');
    if (slash == std::string_view::npos) return "";
    if (slash == 0) return "/";
    return std::string(p.substr(0, slash));
}

std::string last(std::string_view p) {
    p = trimTrailingSlashes(p);
    if (p == "/") return "/";
    std::size_t slash = p.rfind('/');
    return std::string(slash == std::string_view::npos ? p : p.substr(slash + 1));
}

std::string extension(std::string_view p) {
    std::string name = last(p);
    std::size_t dot = name.rfind('.');
    // A dot in front belongs to the name and starts no extension: ".zu" has none, "hall.zu" has
    // "zu".
    if (dot == std::string::npos || dot == 0) return "";
    return name.substr(dot + 1);
}

std::string deleteExtension(std::string_view p) {
    std::string ext = extension(p);
    std::string_view trimmed = trimTrailingSlashes(p);
    if (ext.empty()) return std::string(trimmed);
    // Cuts the extension and its dot: "rooms/hall.zu/" is trimmed to 13 characters, then cut to
    // 10, which leaves "rooms/hall".
    return std::string(trimmed.substr(0, trimmed.size() - ext.size() - 1));
}

bool isConfinedRelative(std::string_view p) {
    if (p.empty() || p.front() == '/' || p.find('\0') != std::string_view::npos) return false;
    while (true) {
        std::size_t slash = p.find('/');
        // Whole components are compared, so "a..b" passes, while "a/../b" is refused even though
        // it would end up inside the folder.
        if (p.substr(0, slash) == "..") return false;
        if (slash == std::string_view::npos) return true;
        p.remove_prefix(slash + 1);
    }
}

std::optional<std::string> relativeTo(std::string_view folder, std::string_view p) {
    while (folder.size() > 1 && folder.back() == '/') folder.remove_suffix(1);
    // The length test makes p[folder.size()] a valid index, and that character must be a slash, or
    // "/gamer/x" would count as lying inside "/game". The root is exempt, as its own slash is
    // already part of the match.
    if (folder.empty() || p.size() <= folder.size() || p.compare(0, folder.size(), folder) != 0 ||
        (p[folder.size()] != '/' && folder != "/"))
        return std::nullopt;
    std::string_view rest = p.substr(folder == "/" ? 1 : folder.size() + 1);
    return std::string(rest);
}

}  // namespace path
}  // namespace pf
