#pragma once
// The Demo's parser: runs the Demo's scanner and grammar over a file or a text. The grammar's
// actions build the objects at once on the parser's object stack; nothing else stays after a
// parse. A failed parse empties the stack, so the next one does not start on leftovers.
//
// Errors are recorded, never fatal: a file that cannot be opened or does not parse answers NO with
// the message in error(). A failure raised while the actions run (a broken contract in an object
// the file describes) is recorded the same way and raised again, naming the file and line.

#include <cstdio>
#include <mutex>
#include <string>

#include "platform/runtime/runtime.h"

namespace demo {

class DemoScanner;

class ZuParser final : public pf::Object {
    PF_OBJECT(ZuParser, pf::Object)
public:
    ZuParser() = default;
    // The shared parser, made on first use.
    static ZuParser* parser();

    // The file parsed: YES. The error is not cleared first.
    bool parseFile(pf::String* path);
    // The text parsed: YES. Clears the error first.
    bool parseString(pf::String* text);
    // The open file parsed from its current position: YES.
    bool parseFILE(std::FILE* file);

    pf::String* error() const { return error_.get(); }
    void setError(pf::String* message) { error_ = message; }
    // The current game, which answers the factories.
    pf::Object* delegate() const;

    pf::MutableArray* objectStack() const { return objectStack_.get(); }
    // A string is reported ("No strings") and pushed all the same.
    void push(pf::Object* object);
    // Removes the top and answers it; an empty stack is a broken contract.
    pf::Ref<pf::Object> pop();
    // A new Zu<word>Aspect given to the item on top of the stack; none when there is no such class.
    pf::Ref<pf::Object> createAspect(pf::String* word);

    // While a grammar action runs, the line where its rule's text begins; otherwise the scanner's
    // line in the text being parsed; 0 between parses.
    int lineNumber() const;
    // Set by the grammar before each action; 0 returns to the scanner's line.
    void setActionLine(int line) { actionLine_ = line; }
    // The file being parsed; empty for a text and between parses.
    const std::string& path() const { return path_; }
    // "Parse Error on line %d: %s" with the current line, logged and kept as the error.
    void reportParseError(const std::string& message);

private:
    static void describe(pf::ClassBuilder<ZuParser>& c);
    pf::MutableArray* stack();

    pf::Ref<pf::String> error_;
    pf::Ref<pf::MutableArray> objectStack_;
    std::recursive_mutex lock_;
    DemoScanner* scanner_ = nullptr;  // while a text is scanned
    int actionLine_ = 0;
    std::string path_;
};

}  // namespace demo
