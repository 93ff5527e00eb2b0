/*
 * Runs the scanner and grammar over an open file, while the action functions build objects on the
 * parser's stack. Files and texts both end in parseFILE, which holds the lock, sets the scanner
 * for line numbers and puts the earlier state back afterwards. Syntax errors come back as false
 * with the message kept in the error; failures raised by actions are recorded and thrown again.
 */
#include "apps/demo/engine/language/parser.h"

#include <memory>

#include "apps/demo/engine/game.h"
#include "apps/demo/engine/language/parse_run.h"
#include "apps/demo/engine/language/scanner.h"

namespace demo {

PF_DEFINE_CLASS(ZuParser)

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Puts a member back as it was when the scope ends, also when a failure passes through.
template <class T>
class Restore {
public:
    // The value is copied at construction, so the guard must be made before the member is changed.
    explicit Restore(T& member) : member_(member), saved_(member) {}
    ~Restore() { member_ = saved_; }
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;

private:
    T& member_;
    T saved_;
};

}  // namespace

ZuParser* ZuParser::parser() {
    // The initialiser of a local static runs once, even when several threads make the first call
    // together.
    static ZuParser* shared = [] {
        auto* p = new ZuParser();
        p->retain();  // lives for the whole program
        p->objectStack_ = pf::MutableArray::make();
        return p;
    }();
    return shared;
}

pf::MutableArray* ZuParser::stack() {
    // Only parser() fills the stack at creation; a parser made any other way gets its stack here
    // on first use.
    if (!objectStack_) objectStack_ = pf::MutableArray::make();
    return objectStack_.get();
}

bool ZuParser::parseFile(pf::String* path) {
    File file(std::fopen(path->c_str(), "rb"));
    if (!file) {
        setError(pf::str(pf::format("Could not open %@", path)));
        return false;
    }
    // If an action parses another file, the outer file's path returns when the inner parse ends.
    Restore<std::string> keepPath(path_);
    path_ = path->str();
    return parseFILE(file.get());
}

bool ZuParser::parseString(pf::String* text) {
    setError(nullptr);
    // The scanner reads only from a FILE, so the text goes through a temporary one, which is
    // deleted when closed.
    File file(std::tmpfile());
    if (!file) {
        setError(pf::str("Could not create a temporary file to parse the text"));
        return false;
    }
    const std::string& bytes = text->str();
    std::size_t written = 0;
    // fwrite may take fewer bytes than asked, so the loop goes on from where it stopped; zero
    // progress is an error. Empty text skips the loop and is parsed as an empty file.
    while (written < bytes.size()) {
        std::size_t n = std::fwrite(bytes.data() + written, 1, bytes.size() - written, file.get());
        if (n == 0) {
            setError(pf::str("Error writing to temporary file"));
            return false;
        }
        written += n;
    }
    // Bytes still buffered can fail to reach the file too.
    if (std::fflush(file.get()) != 0) {
        setError(pf::str("Error writing to temporary file"));
        return false;
    }
    // Scanning starts at the current position, which is at the end after writing.
    std::rewind(file.get());
    Restore<std::string> keepPath(path_);
    // An empty path marks a text, so a failure inside it is not blamed on a file being parsed
    // around it.
    path_.clear();
    return parseFILE(file.get());
}

bool ZuParser::parseFILE(std::FILE* file) {
    // The mutex is recursive because an action may start another parse on the same thread.
    std::lock_guard<std::recursive_mutex> hold(lock_);
    DemoScanner scanner(file);
    scanner.setLineNumber(1);
    // Declared after the scanner and so destroyed before it: scanner_ never points at a scanner
    // that is gone.
    Restore<DemoScanner*> keepScanner(scanner_);
    Restore<int> keepActionLine(actionLine_);
    scanner_ = &scanner;
    actionLine_ = 0;
    // After a failure the next parse must not start on what this one left.
    auto dropLeftovers = [this] { stack()->removeAllObjects(); };

    DemoParseRun run{scanner};
    int status = 0;
    try {
        status = demoParse(run);
    } catch (const pf::Failure& failure) {
        // Reported while scanner_ and actionLine_ are still set, since the guards only undo them
        // on leaving; the message therefore has the right line.
        reportParseError(failure.what());
        dropLeftovers();
        if (path_.empty()) throw pf::Failure(error_->str());
        throw pf::Failure(pf::format("%@ in file %s", error_, path_));
    }
    // After success the stack is left as the actions left it.
    if (status != 0) dropLeftovers();
    return status == 0;
}

pf::Object* ZuParser::delegate() const { return ZuGame::game(); }

void ZuParser::push(pf::Object* object) {
    ZU_ASSERT(object, "Nothing to push");
    if (pf::as<pf::String>(object)) reportParseError("No strings");
    stack()->addObject(object);
}

pf::Ref<pf::Object> ZuParser::pop() {
    ZU_ASSERT(!stack()->empty(), "Pop from an empty object stack");
    // The reference is taken before the removal, which could otherwise release the object's last
    // owner.
    pf::Ref<pf::Object> top(objectStack_->lastObject());
    objectStack_->removeLastObject();
    return top;
}

pf::Ref<pf::Object> ZuParser::createAspect(pf::String* word) {
    std::string className = pf::format("Zu%@Aspect", word);
    pf::Class* cls = pf::ClassRegistry::current().classNamed(className);
    if (!cls || !cls->canAlloc()) {
        reportParseError(pf::format("No class named: %s", className));
        return nullptr;
    }
    pf::Ref<pf::Object> aspect = cls->alloc();
    // An aspect class without "init" is used just as allocated.
    if (pf::respondsToSelector(aspect, pf::sel("init"))) pf::perform(aspect, "init");
    pf::Object* top = stack()->lastObject();
    // The item class comes from the current registry by name, the same registry that supplied the
    // aspect.
    pf::Class* itemClass = pf::ClassRegistry::current().classNamed("ZuItem");
    ZU_ASSERT(top && itemClass && top->isKindOf(*itemClass), "Top of stack is not an item: %@", top);
    pf::perform(top, "addAspect:", {aspect});
    return aspect;
}

int ZuParser::lineNumber() const {
    if (!scanner_) return 0;
    return actionLine_ ? actionLine_ : scanner_->lineNumber();
}

void ZuParser::reportParseError(const std::string& message) {
    std::string text = pf::format("Parse Error on line %d: %s", lineNumber(), message);
    pf::log("%s", text);
    setError(pf::str(text));
}

void ZuParser::describe(pf::ClassBuilder<ZuParser>& c) {
    c.field("error", &ZuParser::error_)
        .field("objectStack", &ZuParser::objectStack_)
        .classOp("parser", [](const pf::Class&) { return ZuParser::parser(); })
        .op("parseFile:", &ZuParser::parseFile)
        .op("parseString:", &ZuParser::parseString)
        .op("setError:", &ZuParser::setError)
        .op("error", &ZuParser::error)
        .op("delegate", &ZuParser::delegate)
        .op("push:", &ZuParser::push)
        .op("createAspect:", &ZuParser::createAspect)
        .op("lineNumber", &ZuParser::lineNumber);
}

}  // namespace demo
