/*
 * Turns a format text such as "age >= 18 AND name BEGINSWITH %@" into a tree of comparisons joined
 * by AND, OR and NOT, and tests objects against it. predicateWithFormat runs the Parser once,
 * taking the arguments in the order their places appear, and keeps the finished tree.
 * evaluateWithObject then walks that tree, where valueOf fetches both sides of a comparison and
 * compare decides it. Errors in the text are reported while parsing, with their position, and the
 * depth of the tree is bounded because the walk is recursive.
 */
#include "gellwin/predicate.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

#include "platform/runtime/builder.h"
#include "platform/runtime/failure.h"
#include "platform/runtime/kvc.h"
#include "platform/runtime/null.h"
#include "platform/runtime/number.h"
#include "platform/runtime/string.h"

PF_DEFINE_CLASS(GwPredicate)

namespace {

enum class Op { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual, BeginsWith, EndsWith, Contains };

// One side of a comparison. The kind tells which field counts: keyPath for KeyPath, constant for
// Constant, and neither for Self, which stands for the tested object.
struct Expr {
    enum class Kind { KeyPath, Self, Constant } kind = Kind::Constant;
    std::string keyPath;
    pf::Ref<pf::Object> constant;
};

}  // namespace

// A comparison uses op, lhs and rhs, while the other kinds use left and right. Nodes are shared as
// const, so a finished tree no longer changes.
struct GwPredicate::Node {
    enum class Kind { Compare, And, Or, Not } kind = Kind::Compare;
    Op op = Op::Equal;
    Expr lhs, rhs;
    std::shared_ptr<const Node> left, right;  // Not uses left
    int depth = 1;                            // levels of this subtree, a comparison being one
};

namespace {

using NodePtr = std::shared_ptr<const GwPredicate::Node>;
using Node = GwPredicate::Node;

// A recursive descent parser with one method per level of precedence: OR binds loosest, then AND,
// then NOT. So "a == 1 OR b == 2 AND c == 3" groups the last two comparisons first. It only views
// the text and the arguments, so both must outlive it, and its position moves forward only, so one
// parser serves one parse.
class Parser {
public:
    Parser(std::string_view format, pf::Args args) : text_(format), args_(args) {}

    NodePtr parse() {
        NodePtr root = parseOr();
        skipSpace();
        // In "a == 1 b" the comparison ends after the 1, and the leftover b is reported at
        // character 7.
        if (pos_ < text_.size()) error("unexpected text");
        return root;
    }

private:
    NodePtr parseOr() {
        // The loop makes chains lean to the left: x OR y OR z becomes (x OR y) OR z, a tree of
        // depth 3.
        NodePtr left = parseAnd();
        while (keyword("OR")) left = combine(Node::Kind::Or, left, parseAnd());
        return left;
    }

    NodePtr parseAnd() {
        NodePtr left = parseNot();
        while (keyword("AND")) left = combine(Node::Kind::And, left, parseNot());
        return left;
    }

    NodePtr parseNot() {
        if (keyword("NOT")) {
            Nesting inNot(*this);
            return combine(Node::Kind::Not, parseNot(), nullptr);
        }
        return parsePrimary();
    }

    NodePtr parsePrimary() {
        skipSpace();
        if (peek() == '(') {
            ++pos_;
            Nesting inParentheses(*this);
            NodePtr inner = parseOr();
            skipSpace();
            if (peek() != ')') error("expected \")\"");
            ++pos_;
            return inner;
        }
        auto node = std::make_shared<Node>();
        node->lhs = parseExpr();
        node->op = parseOperator();
        node->rhs = parseExpr();
        return node;
    }

    Op parseOperator() {
        skipSpace();
        // Longer symbols must come before their own beginnings. If "<" were tried first, "<= 5"
        // would be read as "<" and leave "= 5" behind.
        static constexpr std::pair<std::string_view, Op> symbols[] = {
            {"==", Op::Equal}, {"!=", Op::NotEqual},      {"<=", Op::LessOrEqual},
            {">=", Op::GreaterOrEqual}, {"<", Op::Less}, {">", Op::Greater}};
        for (auto [symbol, op] : symbols) {
            if (text_.substr(pos_).starts_with(symbol)) {
                pos_ += symbol.size();
                return op;
            }
        }
        if (keyword("BEGINSWITH")) return Op::BeginsWith;
        if (keyword("ENDSWITH")) return Op::EndsWith;
        if (keyword("CONTAINS")) return Op::Contains;
        error("expected a comparison");
    }

    Expr parseExpr() {
        skipSpace();
        char c = peek();
        Expr e;
        if (c == '%') {
            char conv = pos_ + 1 < text_.size() ? text_[pos_ + 1] : '\0';
            if (conv != '@' && conv != 'K') error("expected %@ or %K");
            // %@ and %K draw from the same list of arguments, each place taking the next one. In
            // "%K == %@" the first argument is the key and the second the value.
            pf::Object* arg = nextArgument();
            pos_ += 2;
            if (conv == '@') {
                e.constant = arg;
                return e;
            }
            auto* key = pf::as<pf::String>(arg);
            if (!key) error("%K needs a string argument");
            e.kind = Expr::Kind::KeyPath;
            e.keyPath = key->str();
            return e;
        }
        if (c == '\'' || c == '"') {
            e.constant = pf::str(parseString(c));
            return e;
        }
        if (std::isdigit(static_cast<unsigned char>(c)) ||
            (c == '-' && pos_ + 1 < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_ + 1])))) {
            e.constant = parseNumber();
            return e;
        }
        if (isIdentifierStart(c)) {
            // Has to come before the key path, which would otherwise take SELF as a key. Because
            // keyword wants a whole word, "selfish" still becomes a key path.
            if (keyword("SELF")) {
                e.kind = Expr::Kind::Self;
                return e;
            }
            e.kind = Expr::Kind::KeyPath;
            e.keyPath = parseKeyPath();
            return e;
        }
        error("expected a key path, a literal or an argument");
    }

    std::string parseString(char quote) {
        ++pos_;
        std::string out;
        while (pos_ < text_.size() && text_[pos_] != quote) {
            // The character after a backslash is taken as it stands, so a quote can be part of the
            // string; "\n" gives the letter n and not a line break.
            if (text_[pos_] == '\\' && pos_ + 1 < text_.size()) ++pos_;
            out += text_[pos_++];
        }
        if (pos_ >= text_.size()) error("unterminated string");
        ++pos_;
        return out;
    }

    pf::Ref<pf::Number> parseNumber() {
        std::size_t start = pos_;
        if (peek() == '-') ++pos_;
        while (std::isdigit(static_cast<unsigned char>(peek()))) ++pos_;
        // A dot belongs to the number only when a digit follows. "1.5" becomes a double, "15" an
        // integer.
        bool fraction = peek() == '.' && pos_ + 1 < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_ + 1]));
        if (fraction) {
            ++pos_;
            while (std::isdigit(static_cast<unsigned char>(peek()))) ++pos_;
        }
        std::string literal(text_.substr(start, pos_ - start));
        if (fraction) return pf::Number::withDouble(std::strtod(literal.c_str(), nullptr));
        return pf::Number::withInt(std::strtoll(literal.c_str(), nullptr, 10));
    }

    // Returns the whole dotted path as one text, such as "address.city"; a dot must be followed by
    // a further key.
    std::string parseKeyPath() {
        std::size_t start = pos_;
        for (;;) {
            if (!isIdentifierStart(peek())) error("expected a key after \".\"");
            while (isIdentifierStart(peek()) || std::isdigit(static_cast<unsigned char>(peek()))) ++pos_;
            if (peek() != '.') break;
            ++pos_;
        }
        return std::string(text_.substr(start, pos_ - start));
    }

    // Consumes the keyword (in any case) when it stands next as a whole word.
    bool keyword(std::string_view word) {
        skipSpace();
        if (text_.size() - pos_ < word.size()) return false;
        // Only the text is raised to upper case, so the word passed in has to be upper case
        // already. On a mismatch just the leading spaces have been consumed.
        for (std::size_t i = 0; i < word.size(); ++i)
            if (std::toupper(static_cast<unsigned char>(text_[pos_ + i])) != word[i]) return false;
        std::size_t after = pos_ + word.size();
        // Keeps "ORDER" from being read as OR followed by "DER".
        if (after < text_.size() && (isIdentifierStart(text_[after]) || std::isdigit(static_cast<unsigned char>(text_[after]))))
            return false;
        pos_ = after;
        return true;
    }

    pf::Object* nextArgument() {
        if (used_ >= args_.size()) error("more arguments asked for than given");
        return args_[used_++];
    }

    // Parsing, evaluating and freeing recurse once per level, so both the nesting of parentheses
    // and NOTs and the depth of the tree (a long AND or OR chain) are bounded.
    class Nesting {
    public:
        // Counts on the way down, before the recursion goes deeper. The check in combine comes too
        // late for that, as it runs once the operands are parsed, and parentheses add no node for
        // it to count.
        explicit Nesting(Parser& p) : p_(p) {
            if (++p_.nesting_ > GwPredicate::kMaxDepth) p_.tooDeep();
        }
        ~Nesting() { --p_.nesting_; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        Parser& p_;
    };

    NodePtr combine(Node::Kind kind, NodePtr left, NodePtr right) const {
        auto node = std::make_shared<Node>();
        node->kind = kind;
        node->depth = 1 + std::max(left->depth, right ? right->depth : 0);
        // Long chains are built in a loop and never raise the nesting count, yet each link adds a
        // level that evaluate must descend, so they are stopped here.
        if (node->depth > GwPredicate::kMaxDepth) tooDeep();
        node->left = std::move(left);
        node->right = std::move(right);
        return node;
    }

    [[noreturn]] void tooDeep() const {
        error(pf::format("nested deeper than %d levels", GwPredicate::kMaxDepth).c_str());
    }

    static bool isIdentifierStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
    // At the end of the text this gives a null character, which is no space, digit or letter, so
    // the scanning loops stop there by themselves.
    char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
    void skipSpace() {
        while (std::isspace(static_cast<unsigned char>(peek()))) ++pos_;
    }

    [[noreturn]] void error(const char* what) const {
        pf::fail(pf::format("predicate format \"%s\": %s at character %d", std::string(text_), what, pos_));
    }

    std::string_view text_;
    pf::Args args_;
    std::size_t pos_ = 0;
    std::size_t used_ = 0;
    int nesting_ = 0;
};

pf::Ref<pf::Object> valueOf(const Expr& e, const pf::Object* object) {
    switch (e.kind) {
    case Expr::Kind::KeyPath: return object ? pf::valueForKeyPath(object, e.keyPath) : nullptr;
    case Expr::Kind::Self: return pf::Ref<pf::Object>(const_cast<pf::Object*>(object));
    case Expr::Kind::Constant: return e.constant;
    }
    return nullptr;
}

bool compare(Op op, const pf::Object* a, const pf::Object* b) {
    // A null object and a null pointer are made the same, so a missing value equals an explicit
    // null.
    if (pf::isNull(a)) a = nullptr;
    if (pf::isNull(b)) b = nullptr;
    if (op == Op::Equal || op == Op::NotEqual) {
        bool equal = (!a && !b) || (a && b && a->isEqual(b));
        // For != both sides of this test are false when the values differ, which makes the result
        // true.
        return (op == Op::Equal) == equal;
    }
    auto *sa = pf::as<pf::String>(a), *sb = pf::as<pf::String>(b);
    auto *na = pf::as<pf::Number>(a), *nb = pf::as<pf::Number>(b);
    switch (op) {
    case Op::BeginsWith: return sa && sb && sa->str().starts_with(sb->str());
    case Op::EndsWith: return sa && sb && sa->str().ends_with(sb->str());
    case Op::Contains: return sa && sb && sa->str().find(sb->str()) != std::string::npos;
    default: break;
    }
    int order = 0;
    if (sa && sb) order = sa->compare(sb);
    else if (na && nb) order = na->compare(nb);
    else return false;
    switch (op) {
    case Op::Less: return order < 0;
    case Op::LessOrEqual: return order <= 0;
    case Op::Greater: return order > 0;
    case Op::GreaterOrEqual: return order >= 0;
    default: return false;
    }
}

bool evaluate(const Node& n, const pf::Object* object) {
    switch (n.kind) {
    // valueOf returns owning references that last until the end of the full expression, so a value
    // computed for a key path stays alive during the comparison.
    case Node::Kind::Compare: return compare(n.op, valueOf(n.lhs, object).get(), valueOf(n.rhs, object).get());
    case Node::Kind::And: return evaluate(*n.left, object) && evaluate(*n.right, object);
    case Node::Kind::Or: return evaluate(*n.left, object) || evaluate(*n.right, object);
    case Node::Kind::Not: return !evaluate(*n.left, object);
    }
    return false;
}

}  // namespace

void GwPredicate::describe(pf::ClassBuilder<GwPredicate>& c) {
    c.fn("evaluateWithObject:", [](const GwPredicate& p, pf::Object* o) { return p.evaluateWithObject(o); });
}

pf::Ref<GwPredicate> GwPredicate::predicateWithFormat(std::string_view format, pf::Args args) {
    auto p = pf::make<GwPredicate>();
    p->format_ = std::string(format);
    // The parser reads the predicate's own copy of the format, so format_ has to be set first.
    p->root_ = Parser(p->format_, args).parse();
    return p;
}

bool GwPredicate::evaluateWithObject(const pf::Object* object) const {
    ZU_ASSERT(root_, "predicate used before it was parsed");
    return evaluate(*root_, object);
}
