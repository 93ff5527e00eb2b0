/*
 * Connects the description language to the game: it registers the parser class, adds the stack
 * initialisers and installs a file reader that turns both kinds of parse failure into false with a
 * message.
 */
#include "apps/demo/engine/language/register_language.h"

#include "apps/demo/engine/game.h"
#include "apps/demo/engine/language/parse_setters.h"
#include "apps/demo/engine/language/parser.h"

namespace demo {

namespace {

// A file that does not parse names itself and the line.
bool readDescriptionFile(const std::string& path, std::string& error) {
    ZuParser* parser = ZuParser::parser();
    try {
        if (parser->parseFile(pf::str(path))) return true;
        // The file name is added only here; a failure thrown from within the parse already carries
        // it.
        error = pf::format("%@ in file %s", parser->error(), path);
    } catch (const pf::Failure& failure) {
        error = failure.what();
    }
    return false;
}

}  // namespace

void registerLanguageClasses(pf::ClassRegistry& registry) {
    registry.add(ZuParser::staticClass(), false);
    addParseSetters();
    ZuGame::setFileParser(readDescriptionFile);
}

}  // namespace demo
