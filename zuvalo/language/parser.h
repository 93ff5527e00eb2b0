#pragma once
// The parse driver: runs the scanner and grammar over a description file and every file it
// includes, resolves names after each file, turns every problem into a parse error, and keeps
// parsed copies of files for the template lookups of the difference coding.
//
// A file's includes are parsed after it, the last include line first, each included file's own
// includes before the rest. An include chain that comes back to a file on it is a parse error.

#include <cstdio>
#include <string>
#include <vector>

#include "platform/runtime/array.h"
#include "platform/runtime/dictionary.h"
#include "platform/runtime/string.h"

class ZuObjectDeclAst;
class ZuScanner;

class ZuParser : public pf::Object {
    PF_OBJECT(ZuParser, pf::Object)
public:
    ZuParser() = default;
    // The shared driver, made on first use.
    static ZuParser* parser();

    // Parses the file and all its includes and resolves their names: YES. A file that cannot be
    // opened (or is no regular file), read or parsed raises a Failure whose text is the error:
    // "file:line: message" (an include that cannot be opened is placed at its include line). The
    // driver logs nothing; whoever asked for the parse reports it.
    bool parseFile(pf::String* path);
    // Called by the grammar for an include line: a name relative to the including file's folder.
    void addInclude(pf::String* name);
    // The top-level declarations of the last run, over the file and its includes.
    pf::Ref<pf::Array> parseResults() const;

    pf::String* path() const { return path_; }
    pf::String* error() const { return error_; }
    pf::MutableArray* topLevel() const { return topLevel_; }
    pf::MutableArray* includes() const { return includes_; }
    // The scanner's line count in the file being parsed; 0 between parses.
    int lineNumber() const;

    // Forms "file:line: message" for the file being parsed.
    std::string reportParseError(const std::string& message, int line) const;
    // None clears the error; a message is kept and raised as the parse-error failure.
    void setError(pf::String* message);

    // The declaration of the object with that class key and name in the file or its includes.
    // Parses the file on first request; never during another parse.
    pf::Ref<ZuObjectDeclAst> templateForObjectOfClassNamedInFile(pf::String* classKey, pf::String* name,
                                                                 pf::String* path);
    void clearTemplateCache() { cache_ = nullptr; }

private:
    static void describe(pf::ClassBuilder<ZuParser>& c);
    void parseIncludes();
    // Parses one open file and resolves the names of its declarations.
    void parseFILE(std::FILE* file);
    void resolveNames(std::size_t firstOfFile);
    void failOnIncludeCycle(pf::String* next, const pf::Array* chain, const std::string& site);
    [[noreturn]] void failParse(const std::string& message);

    pf::Ref<pf::String> path_;
    pf::Ref<pf::String> error_;
    pf::Ref<pf::MutableArray> topLevel_;
    pf::Ref<pf::MutableArray> includes_;
    pf::Ref<pf::MutableDictionary> cache_;
    // For each entry of includes_, the files that led to it; and those of the file being parsed,
    // that file included.
    std::vector<pf::Ref<pf::Array>> includeChains_;
    std::vector<std::string> includeSites_;  // "file:line: " of each entry's include line; empty for the first file
    pf::Ref<pf::Array> chain_;
    ZuScanner* scanner_ = nullptr;  // while a file is scanned
};
