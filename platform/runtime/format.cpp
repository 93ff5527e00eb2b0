/*
 * Expands a format by copying plain characters and rebuilding each conversion as a small printf
 * spec with its flags, width and precision. ArgReader hands out the arguments and converts them to
 * the type the conversion needs, and append lets snprintf do the printing. The length modifier is
 * chosen here from the stored argument type, so the caller's own is dropped.
 */
#include "platform/runtime/format.h"

#include <cstdio>

#include "platform/runtime/failure.h"
#include "platform/runtime/object.h"

namespace pf {
namespace {

class ArgReader {
public:
    ArgReader(const std::string& fmt, std::span<const FormatArg> args) : fmt_(fmt), args_(args) {}

    const FormatArg& next() {
        // A position serves one read and leaves the running count alone. In "%2$@ %@" the first
        // conversion takes the second argument, and the other still takes the first.
        if (position_) {
            const std::size_t at = position_ - 1;
            position_ = 0;
            if (at >= args_.size())
                fail("format \"" + fmt_ + "\" asks for argument " + std::to_string(at + 1) + " of its " +
                     std::to_string(args_.size()));
            return args_[at];
        }
        if (used_ >= args_.size())
            fail("format \"" + fmt_ + "\" asks for more than its " + std::to_string(args_.size()) + " arguments");
        return args_[used_++];
    }
    // The next conversion reads the argument at the 1-based position ("%2$@") instead of the next one.
    void readAt(std::size_t position) { position_ = position; }
    // Whether the argument the next read gives is an unsigned integer (printed as such by %d).
    bool peekUnsigned() const {
        // Looks where next() would look without consuming anything. Past the end it answers false,
        // and the read that follows reports the failure.
        const std::size_t at = position_ ? position_ - 1 : used_;
        return at < args_.size() && std::holds_alternative<unsigned long long>(args_[at].v);
    }
    // Doubles are cut toward zero, so 3.9 gives 3. Unsigned values above the signed range come out
    // negative but keep their bits, and a cast back restores them.
    long long nextInt() {
        const FormatArg& a = next();
        if (auto* i = std::get_if<long long>(&a.v)) return *i;
        if (auto* u = std::get_if<unsigned long long>(&a.v)) return static_cast<long long>(*u);
        if (auto* d = std::get_if<double>(&a.v)) return static_cast<long long>(*d);
        fail("format \"" + fmt_ + "\" expects a number at argument " + std::to_string(used_));
    }
    double nextDouble() {
        const FormatArg& a = next();
        if (auto* d = std::get_if<double>(&a.v)) return *d;
        if (auto* i = std::get_if<long long>(&a.v)) return static_cast<double>(*i);
        if (auto* u = std::get_if<unsigned long long>(&a.v)) return static_cast<double>(*u);
        fail("format \"" + fmt_ + "\" expects a number at argument " + std::to_string(used_));
    }
    std::string nextText() {
        const FormatArg& a = next();
        if (auto* s = std::get_if<const char*>(&a.v)) return *s ? *s : "(null)";
        if (auto* o = std::get_if<const Object*>(&a.v)) return *o ? (*o)->description() : "(null)";
        fail("format \"" + fmt_ + "\" expects text at argument " + std::to_string(used_));
    }
    const void* nextPointer() {
        const FormatArg& a = next();
        if (auto* p = std::get_if<const void*>(&a.v)) return *p;
        if (auto* o = std::get_if<const Object*>(&a.v)) return *o;
        if (auto* s = std::get_if<const char*>(&a.v)) return *s;
        // Uses the argument already fetched; another call to next() would consume a second one.
        return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(nextIntFrom(a)));
    }

private:
    long long nextIntFrom(const FormatArg& a) {
        if (auto* i = std::get_if<long long>(&a.v)) return *i;
        if (auto* u = std::get_if<unsigned long long>(&a.v)) return static_cast<long long>(*u);
        fail("format \"" + fmt_ + "\" expects a pointer at argument " + std::to_string(used_));
    }
    // Held by reference, so the format string must outlive the reader.
    const std::string& fmt_;
    std::span<const FormatArg> args_;
    std::size_t used_ = 0;
    std::size_t position_ = 0;  // of the argument the next read gives; 0: the next in order
};

// Prints into a stack buffer first and repeats the call on the heap only when the text does not
// fit. The spec must match the types of the values, since snprintf cannot check them.
template <class... V>
void append(std::string& out, const std::string& spec, V... values) {
    char small[128];
    int n = std::snprintf(small, sizeof small, spec.c_str(), values...);
    if (n < 0) return;
    // The count leaves out the closing zero: 127 characters still fit in the 128 bytes, while 128
    // need the larger buffer of 129.
    if (static_cast<std::size_t>(n) < sizeof small) {
        out.append(small, static_cast<std::size_t>(n));
        return;
    }
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), spec.c_str(), values...);
    out.append(big.data(), static_cast<std::size_t>(n));
}

bool isFlag(char c) { return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0' || c == '\''; }
bool isLength(char c) { return c == 'h' || c == 'l' || c == 'L' || c == 'q' || c == 'j' || c == 'z' || c == 't'; }

}  // namespace

std::string formatArgs(const std::string& fmt, std::span<const FormatArg> args) {
    ArgReader reader(fmt, args);
    std::string out;
    std::size_t i = 0;
    const std::size_t n = fmt.size();
    while (i < n) {
        char c = fmt[i];
        if (c != '%') {
            out += c;
            ++i;
            continue;
        }
        // spec keeps flags, width and precision; '*' is replaced by the argument it reads.
        std::string spec = "%";
        ++i;
        // A position first, "%2$@": translators reorder the arguments of a text.
        std::size_t position = 0;
        std::size_t digits = i;
        // Scans ahead without moving i, because the digits may turn out to be a width: in "%12d"
        // no '$' follows, so 12 is read again below. The limit of nine digits keeps the position
        // from overflowing.
        while (digits < n && fmt[digits] >= '0' && fmt[digits] <= '9' && digits - i < 9)
            position = position * 10 + static_cast<std::size_t>(fmt[digits++] - '0');
        if (digits > i && digits < n && fmt[digits] == '$') {
            if (position == 0) fail("format \"" + fmt + "\" has the argument position 0");
            i = digits + 1;
        } else {
            position = 0;
        }
        while (i < n && isFlag(fmt[i])) spec += fmt[i++];
        if (i < n && fmt[i] == '*') {
            // The width is read before the value: "%*d" with 5 and 42 becomes "%5lld". A negative
            // width such as -5 gives "%-5lld", which aligns left.
            spec += std::to_string(reader.nextInt());
            ++i;
        } else {
            while (i < n && fmt[i] >= '0' && fmt[i] <= '9') spec += fmt[i++];
        }
        if (i < n && fmt[i] == '.') {
            spec += fmt[i++];
            if (i < n && fmt[i] == '*') {
                spec += std::to_string(reader.nextInt());
                ++i;
            } else {
                while (i < n && fmt[i] >= '0' && fmt[i] <= '9') spec += fmt[i++];
            }
        }
        while (i < n && isLength(fmt[i])) ++i;  // lengths are implied by the argument's own type
        // A lone '%' at the end, as in "100%", lands here.
        if (i >= n) fail("format \"" + fmt + "\" ends inside a conversion");
        char conv = fmt[i++];
        // Set only now, after any '*' has been read, so that the position applies to the value and
        // not to the width or precision.
        if (position) reader.readAt(position);
        switch (conv) {
        case '%': out += '%'; break;
        case 'd': case 'i':
            // The type is looked at before the read consumes the argument. The largest unsigned
            // 64-bit value passes through nextInt as -1 and is cast back, so it prints in full.
            if (reader.peekUnsigned()) append(out, spec + "llu", static_cast<unsigned long long>(reader.nextInt()));
            else append(out, spec + "lld", reader.nextInt());
            break;
        case 'u': case 'o': case 'x': case 'X':
            // Arguments were widened to 64 bits, so an int of -1 prints under %x as sixteen f's.
            append(out, spec + "ll" + conv, static_cast<unsigned long long>(reader.nextInt()));
            break;
        case 'c':
            append(out, spec + "c", static_cast<int>(reader.nextInt()));
            break;
        case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case 'a': case 'A':
            append(out, spec + conv, reader.nextDouble());
            break;
        case 's': case '@': {
            // The local string keeps the text alive while append uses its pointer. Objects print
            // through %s as well, so width and precision apply to their descriptions.
            std::string text = reader.nextText();
            append(out, spec + "s", text.c_str());
            break;
        }
        case 'p':
            append(out, spec + "p", reader.nextPointer());
            break;
        default:
            fail(std::string("format \"") + fmt + "\" has an unknown conversion '%" + conv + "'");
        }
    }
    return out;
}

}  // namespace pf
