#pragma once
// Immutable UTF-8 text. Equality and hash by text.

#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/object.h"

namespace pf {

class String final : public Object {
    PF_OBJECT(String, Object)
public:
    String() = default;
    explicit String(std::string text) : text_(std::move(text)) {}
    static Ref<String> make(std::string text) { return pf::make<String>(std::move(text)); }

    const std::string& str() const { return text_; }
    const char* c_str() const { return text_.c_str(); }
    std::size_t byteLength() const { return text_.size(); }
    // Characters are code points: the length counts the code points of the UTF-8 text.
    std::size_t length() const;

    // Path helpers with text semantics: "a/b" + "c" -> "a/b/c"; an absolute component is appended.
    Ref<String> stringByAppendingPathComponent(std::string_view component) const;
    Ref<String> stringByDeletingLastPathComponent() const;
    Ref<String> lastPathComponent() const;
    Ref<String> pathExtension() const;
    Ref<String> stringByDeletingPathExtension() const;

    std::string description() const override { return text_; }
    bool isEqual(const Object* other) const override;
    std::size_t hash() const override;
    Ref<Object> copy() const override;
    int compare(const Object* other) const override;
    bool supportsCoding() const override { return true; }

private:
    std::string text_;
    static void describe(ClassBuilder<String>& c);
};

inline Ref<String> str(std::string text) { return String::make(std::move(text)); }

// Path helpers on plain text, shared by String and by callers that hold std::string.
namespace path {
std::string append(std::string_view base, std::string_view component);
std::string deleteLast(std::string_view p);
std::string last(std::string_view p);
std::string extension(std::string_view p);
std::string deleteExtension(std::string_view p);
// Whether a path read from outside is relative and stays inside the folder it is read against
// (no "/" in front, no ".." component, no NUL).
bool isConfinedRelative(std::string_view p);
// The part of `p` below `folder` ("rooms/hall.zu" for "/game/rooms/hall.zu" in "/game/"), or
// none when `p` does not lie inside it.
std::optional<std::string> relativeTo(std::string_view folder, std::string_view p);
}  // namespace path

}  // namespace pf
