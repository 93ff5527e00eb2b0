#include "zuvalo/language/language.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/runtime/log.h"
#include "zuvalo/foundation/diff_coding.h"
#include "zuvalo/language/decl_ast.h"
#include "zuvalo/language/game_factories.h"
#include "zuvalo/language/interpreter.h"
#include "zuvalo/language/parse_time_setters.h"
#include "zuvalo/language/parser.h"
#include "zuvalo/rules/rule.h"
#include "zuvalo/world/game.h"

namespace {

// What interpreting a file may register in the game, as it was before: a file whose
// interpretation fails is taken out of the registries, the game's rules and its sound table again,
// and the items and choices it made leave the game as a dying game's do.
class Registrations {
public:
    explicit Registrations(ZuGame& game) : game_(game) {
        for (pf::MutableDictionary* registry : registries()) saved_.push_back(registry ? registry->mutableCopy() : nullptr);
        rules_ = game.installedRules() ? game.installedRules()->count() : 0;
        if (auto* sounds = pf::as<pf::MutableArray>(game.soundStore())) sounds_ = sounds->mutableCopy();
    }

    void restore() {
        std::vector<pf::Ref<pf::Object>> madeHere;
        std::size_t i = 0;
        for (pf::MutableDictionary* registry : registries()) {
            const pf::Dictionary* saved = saved_[i++];
            if (!registry || !saved) continue;
            if (registry == game_.itemsByName() || registry == game_.choicesByName())
                for (const auto& [key, value] : registry->entries())
                    if (saved->objectForKey(key) != value.get()) madeHere.push_back(value);
            registry->removeAllObjects();
            registry->addEntriesFromDictionary(saved);
        }
        for (const pf::Ref<pf::Object>& object : madeHere) ZuGame::discardWithGame(object);
        if (pf::MutableArray* rules = game_.installedRules()) {
            while (rules->count() > rules_) game_._uninstallRule(static_cast<ZuRule*>(rules->lastObject()));
        }
        if (auto* sounds = pf::as<pf::MutableArray>(game_.soundStore()); sounds && sounds_) {
            sounds->removeAllObjects();
            sounds->addObjectsFromArray(sounds_);
        }
    }

private:
    std::vector<pf::MutableDictionary*> registries() const {
        return {game_.itemsByName(),   game_.conditionsByName(), game_.scriptsByName(), game_.camerasByName(),
                game_.setsByName(),    game_.dialogsByName(),    game_.choicesByName(), game_.aspectsByNameAndClass()};
    }

    ZuGame& game_;
    std::vector<pf::Ref<pf::MutableDictionary>> saved_;
    std::size_t rules_ = 0;
    pf::Ref<pf::MutableArray> sounds_;
};

// Names each top-level declaration by its file, line and place among those of its line, the same
// each time the file is parsed. A run holds each parsed file's declarations together.
std::vector<std::string> declarationKeys(const pf::Array& declarations) {
    std::vector<std::string> keys;
    const pf::String* file = nullptr;
    std::string canonicalFile;  // one file reached by two spellings of its path is one file
    std::map<int, int> onLine;
    for (const auto& entry : declarations) {
        auto* declaration = static_cast<ZuAst*>(entry.get());
        if (declaration->zuFilePath() != file) {
            file = declaration->zuFilePath();
            std::error_code ec;
            canonicalFile = file ? std::filesystem::weakly_canonical(file->str(), ec).string() : std::string();
            if (ec) canonicalFile = file->str();
            onLine.clear();
        }
        keys.push_back(pf::format("%s:%d#%d", canonicalFile, declaration->line(), onLine[declaration->line()]++));
    }
    return keys;
}

// Parses the file and its includes and interprets every top-level declaration into the game,
// skipping those this game has interpreted before (a file read twice applies its declarations
// once). A file that does not parse, or whose interpretation fails, registers nothing: the
// answer is NO with the error, which names the file and line.
bool loadDescriptionFile(ZuGame& game, const std::string& path, std::string& error) {
    ZuParser* parser = ZuParser::parser();
    try {
        parser->parseFile(pf::str(path));
    } catch (const pf::Failure& failure) {
        error = parser->error() ? parser->error()->str() : failure.what();
        return false;
    }
    pf::Ref<pf::Array> declarations = parser->parseResults();
    const std::vector<std::string> keys = declarationKeys(*declarations);
    std::vector<std::string> interpreted;
    Registrations before(game);
    auto interpreter = ZuInterpreter::withDelegate(&game);
    try {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (!game.interpretedDeclarations().insert(keys[i]).second) continue;
            interpreted.push_back(keys[i]);
            static_cast<ZuAst*>(declarations->objectAtIndex(i))->interpret(interpreter);
        }
    } catch (const pf::Failure& failure) {
        before.restore();
        for (const std::string& key : interpreted) game.interpretedDeclarations().erase(key);
        error = failure.what();
        return false;
    }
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
