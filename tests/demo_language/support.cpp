/*
 * Gives each test a newly started game, an empty folder and an empty list of probes, over a class
 * registry that all of them share. Text written to the folder is parsed as a file by a parser that
 * outlives the test, so set-up clears its last error. Probes add themselves to a static list when
 * they are initialised, and a test inspects them there.
 */
#include "tests/demo_language/support.h"

#include <fstream>

#include "apps/demo/engine/input/register_input.h"
#include "apps/demo/engine/language/register_language.h"
#include "tests/support/demo_classes.h"

namespace demo_test {

PF_DEFINE_CLASS(ZuProbe)
PF_DEFINE_CLASS(ZuProbeAspect)

void installDemoLanguageRegistry() {
    // Built on the first call and never freed. The install below runs on each call, so this
    // registry returns even after another one was put in place.
    static pf::ClassRegistry* registry = [] {
        auto* r = new pf::ClassRegistry;
        registerDemoEngineClasses(*r);
        demo::registerLanguageClasses(*r);
        demo::registerInputClasses(*r);
        for (pf::Class* cls : {&ZuProbe::staticClass(), &ZuProbeAspect::staticClass()}) r->add(*cls);
        return r;
    }();
    pf::ClassRegistry::install(registry);
}

std::vector<pf::Ref<ZuProbe>>& ZuProbe::made() {
    static std::vector<pf::Ref<ZuProbe>> all;
    return all;
}

void ZuProbe::initWithStack(pf::MutableArray* stack) {
    // The list's reference keeps the probe alive until made() is cleared, whatever becomes of its
    // maker.
    made().emplace_back(this);
    madeWithStack_ = true;
    enclosing_ = stack->lastObject();
}

void ZuProbe::initWithName(pf::String* name) {
    made().emplace_back(this);
    name_ = name;
}

void ZuProbe::addAt(pf::Object* what, pf::Object* where) { added_.emplace_back(what, where); }

void ZuProbe::describe(pf::ClassBuilder<ZuProbe>& c) {
    c.field("value", &ZuProbe::value_)
        .op("initWithStack:", &ZuProbe::initWithStack)
        .op("initWithName:", &ZuProbe::initWithName)
        .op("setParserArgument:", &ZuProbe::setParserArgument)
        .op("add:at:", &ZuProbe::addAt)
        .op("echo:", &ZuProbe::echo)
        .op("countWith:", &ZuProbe::countWith);
}

void ZuProbeAspect::describe(pf::ClassBuilder<ZuProbeAspect>&) {}

void DemoLanguage::SetUp() {
    installDemoLanguageRegistry();
    game = pf::make<demo::ZuGame>();
    game->init();
    game->start();
    // The process id keeps test runs at the same time apart, and the test name separates tests
    // within a run.
    folder = std::filesystem::temp_directory_path() /
             ("demo_language_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an aborted run with the same process id may have left.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    game->setLoadDirPath(folder.string());
    demo::ZuParser::parser()->setError(nullptr);
    ZuProbe::made().clear();
}

void DemoLanguage::TearDown() {
    // A test may have stopped or replaced the game itself, so it is stopped only while it is the
    // current one.
    if (demo::ZuGame::game() == game.get()) game->stop();
    ZuProbe::made().clear();
    std::filesystem::remove_all(folder);
}

std::string DemoLanguage::write(const std::string& name, const std::string& text) {
    std::filesystem::path path = folder / name;
    // The temporary stream closes at the end of the statement, so the text is on file before the
    // path is used.
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

bool DemoLanguage::parse(const std::string& text, const std::string& name) {
    return demo::ZuParser::parser()->parseFile(pf::str(write(name, text)));
}

std::string DemoLanguage::error() const {
    pf::String* e = demo::ZuParser::parser()->error();
    return e ? e->str() : std::string();
}

}  // namespace demo_test
