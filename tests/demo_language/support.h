#pragma once
// The Demo's registry with its language, a started game, description files written to a fresh
// folder, and a probe class that notes what the parser's actions do to it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "apps/demo/engine/game.h"
#include "apps/demo/engine/item.h"
#include "apps/demo/engine/language/parser.h"
#include "platform/runtime/runtime.h"
#include "zuvalo/foundation/coding_reflective.h"

namespace demo_test {

// The Demo's test registry with the language, the input handlers and the probe classes.
void installDemoLanguageRegistry();

// A described object that keeps what it was given.
class ZuProbe final : public ZuCodingReflective {
    PF_OBJECT(ZuProbe, ZuCodingReflective)
public:
    ZuProbe() = default;
    // Every probe made since the test began, in order.
    static std::vector<pf::Ref<ZuProbe>>& made();
    void initWithStack(pf::MutableArray* stack);
    void initWithName(pf::String* name);
    void setParserArgument(pf::Object* argument) { argument_ = argument; }
    // "add:at:": keeps the pair; answers nothing.
    void addAt(pf::Object* what, pf::Object* where);
    // "echo:": answers its argument.
    pf::Ref<pf::Object> echo(pf::Object* value) { return value; }
    // "countWith:": a number, not an object.
    int countWith(pf::Object*) const { return static_cast<int>(added_.size()); }

    pf::Ref<pf::Object> value_;
    pf::Ref<pf::Object> argument_;
    pf::Ref<pf::String> name_;
    pf::Ref<pf::Object> enclosing_;  // the top of the stack when it was made
    bool madeWithStack_ = false;
    std::vector<std::pair<pf::Ref<pf::Object>, pf::Ref<pf::Object>>> added_;

private:
    static void describe(pf::ClassBuilder<ZuProbe>& c);
};

// An aspect class; the items of this registry take no aspects.
class ZuProbeAspect final : public ZuCodingReflective {
    PF_OBJECT(ZuProbeAspect, ZuCodingReflective)
public:
    ZuProbeAspect() = default;

private:
    static void describe(pf::ClassBuilder<ZuProbeAspect>& c);
};

class DemoLanguage : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the text to <folder>/<name> and answers the path.
    std::string write(const std::string& name, const std::string& text);
    // Parses the text as a file; failures raised by the parse are left to the test.
    bool parse(const std::string& text, const std::string& name = "test.zu");
    bool parseText(const std::string& text) { return demo::ZuParser::parser()->parseString(pf::str(text)); }
    std::string error() const;
    pf::MutableArray* stack() const { return demo::ZuParser::parser()->objectStack(); }

    pf::Ref<demo::ZuGame> game;
    std::filesystem::path folder;
};

}  // namespace demo_test
