#include "zuvalo/language/language.h"

#include "platform/runtime/log.h"
#include "zuvalo/foundation/diff_coding.h"
#include "zuvalo/language/decl_ast.h"
#include "zuvalo/language/game_factories.h"
#include "zuvalo/language/interpreter.h"
#include "zuvalo/language/parse_time_setters.h"
#include "zuvalo/language/parser.h"
#include "zuvalo/world/game.h"

namespace {

// Parses the file and its includes and interprets every top-level declaration into the game. A
// file that does not parse changes nothing: the answer is NO with the driver's error.
bool loadDescriptionFile(ZuGame& game, const std::string& path, std::string& error) {
    ZuParser* parser = ZuParser::parser();
    try {
        parser->parseFile(pf::str(path));
    } catch (const pf::Failure& failure) {
        error = parser->error() ? parser->error()->str() : failure.what();
        return false;
    }
    pf::Ref<pf::Array> declarations = parser->parseResults();
    auto interpreter = ZuInterpreter::withDelegate(&game);
    for (const auto& declaration : *declarations) static_cast<ZuAst*>(declaration.get())->interpret(interpreter);
    return true;
}

// The values the object's declaration assigns, for the difference coding to compare with.
void addDeclaredValues(const std::string& classKeyName, const std::string& name, const std::string& zuFilePath,
                       pf::MutableDictionary& values) {
    ZuGame* game = ZuGame::game();
    if (!game) return;
    pf::Ref<ZuObjectDeclAst> declaration;
    try {
        declaration = ZuParser::parser()->templateForObjectOfClassNamedInFile(pf::str(classKeyName), pf::str(name),
                                                                              pf::str(zuFilePath));
    } catch (const pf::Failure& failure) {
        pf::log("No declaration of %s %s: %s", classKeyName, name, failure.what());
        return;
    }
    if (declaration) declaration->addAssignedValuesToDictInterpreter(&values, ZuInterpreter::withDelegate(game));
}

}  // namespace

void zuInstallDescriptionLanguage() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    zuAddGameFactories();
    zuAddParseTimeSetters();
    ZuGame::setFileParser(&loadDescriptionFile);
    ZuDiffCoding::setDeclaredValuesLookup(&addDeclaredValues);
}
