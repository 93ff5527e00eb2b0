/*
 * Drives a parse over a stack of pending files: parseFile seeds it, parseIncludes takes files from
 * its end, and the grammar pushes more through addInclude while a file is scanned. Declarations of
 * the whole run gather in topLevel_, and each file's names are resolved before the next file is
 * opened. Three lists (paths, include chains, include sites) are pushed and popped together, so
 * entries at one index belong together. Problems end in failParse, which keeps the text and raises
 * it. Template lookups run whole parses of their own and cache the results by path.
 */
#include "zuvalo/language/parser.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "platform/runtime/builder.h"
#include "platform/runtime/failure.h"
#include "platform/runtime/log.h"
#include "zuvalo/language/decl_ast.h"
#include "zuvalo/language/parse_run.h"
#include "zuvalo/language/scanner.h"

PF_DEFINE_CLASS(ZuParser)

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// The file at the path, open for reading; none when it cannot be opened or is no regular file (a
// folder, a device, a pipe), with the reason.
std::unique_ptr<std::FILE, FileCloser> openRegularFile(const pf::String* path, std::string& why) {
    // O_NONBLOCK keeps the open of a pipe without a writer from waiting, so the check below can
    // reject it.
    const int fd = ::open(path->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat status {};
    // The check uses the open descriptor, not the path, so it judges the very file that will be
    // read. A folder opens read-only without error and is turned away here.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        why = ": it is not a regular file";
        return nullptr;
    }
    std::unique_ptr<std::FILE, FileCloser> file(::fdopen(fd, "rb"));
    // Once fdopen succeeds the FILE owns the descriptor and fclose closes both; after a failure it
    // is still ours to close.
    if (!file) ::close(fd);
    return file;
}

// The same file reached by two spellings of its path compares equal.
std::string canonicalPath(const pf::String* path) {
    // With an error code the lookup does not throw; when it fails, the path is compared as
    // spelled.
    std::error_code ec;
    std::filesystem::path canonical = std::filesystem::weakly_canonical(path->str(), ec);
    return ec ? path->str() : canonical.string();
}

}  // namespace

void ZuParser::describe(pf::ClassBuilder<ZuParser>& c) {
    c.field("path", &ZuParser::path_)
        .field("error", &ZuParser::error_)
        .field("topLevel", &ZuParser::topLevel_)
        .field("includes", &ZuParser::includes_)
        .field("cache", &ZuParser::cache_)
        .classOp("parser", [](const pf::Class&) { return ZuParser::parser(); })
        .op("parseFile:", &ZuParser::parseFile)
        .op("addInclude:", &ZuParser::addInclude)
        .op("parseResults", &ZuParser::parseResults)
        .op("lineNumber", &ZuParser::lineNumber)
        .op("setError:", &ZuParser::setError)
        .op("templateForObjectOfClass:named:inFile:", &ZuParser::templateForObjectOfClassNamedInFile)
        .op("clearTemplateCache", &ZuParser::clearTemplateCache);
}

ZuParser* ZuParser::parser() {
    static ZuParser* shared = [] {
        auto* p = new ZuParser();
        p->retain();  // lives for the whole program
        return p;
    }();
    return shared;
}

// Starts a new run: results, pending files and the error of the last run are dropped. The first
// file gets an empty chain and an empty site, since no include line led to it.
bool ZuParser::parseFile(pf::String* path) {
    topLevel_ = pf::MutableArray::make();
    includes_ = pf::MutableArray::make();
    includes_->addObject(path);
    includeChains_.assign(1, pf::make<pf::Array>());
    includeSites_.assign(1, std::string());
    setError(nullptr);
    parseIncludes();
    return true;
}

void ZuParser::parseIncludes() {
    struct EndOfRun {
        ZuParser& parser;
        // Runs on failure too. A path_ left set would make later template lookups fail their
        // assertion that no parse is under way.
        ~EndOfRun() {
            parser.path_ = nullptr;
            parser.chain_ = nullptr;
        }
    } endOfRun{*this};

    while (!includes_->empty()) {
        // Taking from the end gives the order: if main includes a then b, b is parsed first, and
        // an include c of b leaves a and c pending, so c comes before a. The references are taken
        // before the removal so the entry outlives it.
        pf::Ref<pf::String> next(static_cast<pf::String*>(includes_->lastObject()));
        pf::Ref<pf::Array> chain = includeChains_.back();
        const std::string site = includeSites_.back();
        includes_->removeLastObject();
        includeChains_.pop_back();
        includeSites_.pop_back();
        path_ = next;
        failOnIncludeCycle(next, chain, site);
        // A copy is extended because the includes of one file share its chain; adding in place
        // would make siblings look like ancestors of each other.
        auto extended = chain->mutableCopy();
        extended->addObject(next);
        chain_ = extended;

        std::string why;
        auto file = openRegularFile(next, why);
        if (!file) failParse(site + pf::format("Could not open %@%s", next, why));
        parseFILE(file.get());
    }
}

// Only the files that led to this one are compared, so a file included from two separate branches
// is no cycle and is parsed twice. For the chain A, B, C and next B the match is at index 1, and
// the message reads "Include cycle: B -> C -> B".
void ZuParser::failOnIncludeCycle(pf::String* next, const pf::Array* chain, const std::string& site) {
    std::string target = canonicalPath(next);
    for (std::size_t i = 0; i < chain->count(); ++i) {
        if (canonicalPath(static_cast<pf::String*>(chain->objectAtIndex(i))) != target) continue;
        std::string files;
        for (std::size_t j = i; j < chain->count(); ++j) files += pf::format("%@ -> ", chain->objectAtIndex(j));
        failParse(site + pf::format("Include cycle: %s%@", files, next));
    }
}

void ZuParser::parseFILE(std::FILE* file) {
    ZuScanner scanner(file);
    scanner_ = &scanner;
    struct EndOfScan {
        ZuParser& parser;
        // Declared after the scanner, so it runs first and scanner_ never points at a destroyed
        // one.
        ~EndOfScan() { parser.scanner_ = nullptr; }
    } endOfScan{*this};

    ZuParseRun run{scanner, *this, {}};
    // Declarations from this index on belong to this file; resolveNames starts there.
    std::size_t firstOfFile = topLevel_->count();
    int status = 0;
    try {
        status = zuParse(run);
    } catch (const pf::Failure& failure) {
        // A grammar action or the scanner failed: a parse error at the line reached.
        failParse(reportParseError(failure.what(), lineNumber()));
    }
    // run.error is passed on as it stands; only the bare syntax error is given its file and line
    // here.
    if (status != 0) failParse(run.error.empty() ? reportParseError("syntax error", lineNumber()) : run.error);
    try {
        resolveNames(firstOfFile);
    } catch (const pf::Failure& failure) {
        failParse(failure.what());  // names its own file and line
    }
}

// Earlier files of the run are resolved already; a second pass would change nothing.
void ZuParser::resolveNames(std::size_t firstOfFile) {
    // One stack serves the file's declarations, and each must leave it empty so that its names do
    // not leak into the next.
    auto nameStack = pf::MutableArray::make();
    for (std::size_t i = firstOfFile; i < topLevel_->count(); ++i) {
        static_cast<ZuAst*>(topLevel_->objectAtIndex(i))->resolveNamesNestedIn(nameStack, nullptr);
        ZU_ASSERT(nameStack->empty(), "Name stack is not empty: %@", nameStack);
    }
}

// Needs a file being parsed, for its folder, chain and line. In "dir/main", the name "sub/a"
// becomes "dir/sub/a". The empty message leaves just the "file:line: " prefix, which is later put
// before an open or cycle error.
void ZuParser::addInclude(pf::String* name) {
    includes_->addObject(pf::str(pf::path::append(pf::path::deleteLast(path_->str()), name->str())));
    includeChains_.push_back(chain_);
    includeSites_.push_back(reportParseError("", lineNumber()));
}

pf::Ref<pf::Array> ZuParser::parseResults() const {
    return pf::Array::withVector(topLevel_ ? topLevel_->items() : std::vector<pf::Ref<pf::Object>>{});
}

int ZuParser::lineNumber() const { return scanner_ ? scanner_->lineNumber() : 0; }

std::string ZuParser::reportParseError(const std::string& message, int line) const {
    return pf::format("%@:%d: %s", path_, line, message);
}

void ZuParser::setError(pf::String* message) {
    if (message) failParse(message->str());
    error_ = nullptr;
}

// Not logged here: the one who asked for the parse reports the error once.
void ZuParser::failParse(const std::string& message) {
    error_ = pf::str(message);
    pf::fail(message);
}

pf::Ref<ZuObjectDeclAst> ZuParser::templateForObjectOfClassNamedInFile(pf::String* classKey, pf::String* name,
                                                                       pf::String* path) {
    // parseFile resets the pending files and results, so a lookup inside a run would destroy that
    // run.
    ZU_ASSERT(!path_, "Template lookup during the parse of %@", path_);
    if (!classKey || !name || !path) return nullptr;
    if (!cache_) cache_ = pf::MutableDictionary::make();
    pf::Ref<pf::Array> declarations(pf::as<pf::Array>(cache_->objectForKey(path)));
    if (!declarations) {
        // Replaces the results of the driver's last run. A failure leaves here before the cache is
        // written, so the next request parses the file again.
        parseFile(path);  // a file that does not parse raises
        declarations = parseResults();
        cache_->setObjectForKey(declarations, path);
    }
    for (const auto& declaration : *declarations)
        if (ZuObjectDeclAst* found =
                static_cast<ZuAst*>(declaration.get())->templateForObjectOfClassNamed(classKey->str(), name->str()))
            return found;
    return nullptr;
}
