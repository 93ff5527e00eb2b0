// What description files do with the sound classes: sound-table rows and music-file declarations.

#include "platform/runtime/null.h"
#include "tests/sound/sound_support.h"
#include "zuvalo/sound/music.h"
#include "zuvalo/sound/sound.h"
#include "zuvalo/sound/sound_store.h"
#include "zuvalo/sound/sound_store_parser.h"

namespace {

// Each pair is frame then name, but the dictionary call takes the value first: the frame becomes
// the key and the file name the value. Frames are plain objects, so a test can pass a number or a
// text.
pf::Ref<pf::MutableDictionary> filesOf(std::initializer_list<std::pair<pf::Ref<pf::Object>, const char*>> slots) {
    auto files = pf::MutableDictionary::make();
    for (const auto& [frame, name] : slots) files->setObjectForKey(pf::str(name), frame);
    return files;
}

// Each frame's sound name, "-" for a silent frame.
std::vector<std::string> framesOf(const pf::Array* sounds) {
    // The array is dereferenced straight away, so a caller must have found an entry with a sound
    // list first.
    std::vector<std::string> names;
    for (const auto& sound : *sounds)
        names.push_back(pf::isNull(sound) ? "-" : static_cast<ZuSound&>(*sound).path()->str());
    return names;
}

class SoundParserTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        store = pf::make<ZuSoundStore>();
        store->init();
    }
    // Asks the tree itself, from level 0, instead of the store's lookup, so that a test gets the
    // entry with its star count and not just its sounds. The five keys go in the order room,
    // walkable area, item, state, sprite. The result is null when no entry matches.
    ZuSoundEntry* entryWithKeys(const std::vector<const char*>& keys) {
        auto query = pf::MutableArray::make();
        for (const char* k : keys) query->addObject(pf::str(k));
        return store->root()->getEntry(0, query);
    }
    pf::Ref<ZuSoundStore> store;
};

// The selector decides which keys a row gives. For example, "room:item:sprite:files:" with hall,
// door and swing is stored under hall, normal, door, normal, swing.
TEST_F(SoundParserTest, EachRowFormFillsTheKeysItLeavesOutWithNormal) {
    auto files = filesOf({{pf::Number::withDouble(0), "step.wav"}});
    struct Case {
        const char* selector;
        std::vector<const char*> arguments;
        std::vector<const char*> keys;
    };
    const std::vector<Case> cases = {
        {"room:wa:item:state:sprite:files:", {"hall", "mud", "door", "open", "swing"},
         {"hall", "mud", "door", "open", "swing"}},
        {"room:item:sprite:files:", {"hall", "door", "swing"}, {"hall", "normal", "door", "normal", "swing"}},
        {"wa:item:sprite:files:", {"mud", "door", "swing"}, {"normal", "mud", "door", "normal", "swing"}},
        {"item:sprite:files:", {"door", "swing"}, {"normal", "normal", "door", "normal", "swing"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selector);
        store->init();
        // The strings are owned by values, while args holds bare pointers to them. So values has
        // to outlive the perform call, and args is filled only once values is complete.
        std::vector<pf::Ref<pf::Object>> values;
        for (const char* a : c.arguments) values.push_back(pf::str(a));
        // Every selector here ends in "files:", so the dictionary is the last argument: the
        // five-key form takes six arguments, the shortest form three.
        values.push_back(files);
        std::vector<pf::Object*> args;
        for (const auto& v : values) args.push_back(v);
        pf::perform(store, pf::sel(c.selector), pf::Args(args));
        ZuSoundEntry* entry = entryWithKeys(c.keys);
        ASSERT_NE(entry, nullptr);
        // A key left out becomes the literal "normal", not the wildcard "*", so such a row has no
        // stars and does not answer for other rooms or states.
        EXPECT_EQ(entry->starCount(), 0);
        EXPECT_EQ(framesOf(entry->sounds()), std::vector<std::string>{"step.wav"});
    }
}

// The highest frame sets the length: frames 4 and 0 give five slots, with 1, 2 and 3 silent. Frame
// 4 is listed first here, yet creak.wav of frame 0 is preloaded first, so the order of the pairs
// does not matter.
TEST_F(SoundParserTest, FramesLeftOutOfTheFilesAreSilentUpToTheLastFrameGiven) {
    pf::perform(store, "item:sprite:files:",
                {pf::str("door"), pf::str("swing"),
                 filesOf({{pf::Number::withDouble(4), "knock.wav"}, {pf::Number::withDouble(0), "creak.wav"}})});
    ZuSoundEntry* entry = entryWithKeys({"normal", "normal", "door", "normal", "swing"});
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(framesOf(entry->sounds()), (std::vector<std::string>{"creak.wav", "-", "-", "-", "knock.wav"}));
    EXPECT_EQ(engine.calls(), (std::vector<pf::SoundCall>{preloadOf("creak.wav"), preloadOf("knock.wav")}))
        << "in frame order";
}

// The text "2" counts as frame 2 and gives three slots, the first two silent. An empty dictionary
// still adds an entry, whose sound list is there but has a count of zero.
TEST_F(SoundParserTest, FrameNumbersMayBeWrittenAsTextAndAnEmptyDictionaryGivesNoFrames) {
    pf::perform(store, "item:sprite:files:", {pf::str("cat"), pf::str("walk"), filesOf({{pf::str("2"), "step.wav"}})});
    pf::perform(store, "item:sprite:files:", {pf::str("cat"), pf::str("sleep"), pf::MutableDictionary::make()});
    EXPECT_EQ(framesOf(entryWithKeys({"normal", "normal", "cat", "normal", "walk"})->sounds()),
              (std::vector<std::string>{"-", "-", "step.wav"}));
    EXPECT_EQ(entryWithKeys({"normal", "normal", "cat", "normal", "sleep"})->sounds()->count(), 0u);
}

TEST_F(SoundParserTest, BadFrameNumbersAndFileNamesAreRefusedWithTheirValue) {
    struct Case {
        pf::Ref<pf::Object> frame;
        pf::Ref<pf::Object> file;
        const char* message;
    };
    // Frames run from 0 to kZuMaxSoundFrame, so the first number refused at the top is 10000. Text
    // has to be a number as a whole: "3x" is not read as 3. The last case has a good frame, but a
    // number where the file name belongs.
    const std::vector<Case> cases = {
        {pf::Number::withDouble(-1), pf::str("step.wav"), "not -1"},
        {pf::Number::withDouble(kZuMaxSoundFrame + 1), pf::str("step.wav"), "not 10000"},
        {pf::Number::withDouble(1e300), pf::str("step.wav"), "A sound's frame must be a number"},
        {pf::str("two"), pf::str("step.wav"), "not two"},
        {pf::str("3x"), pf::str("step.wav"), "not 3x"},
        {pf::Number::withDouble(1), pf::Number::withDouble(7), "must be a file name, not 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        auto files = pf::MutableDictionary::make();
        files->setObjectForKey(c.file, c.frame);
        std::string failure =
            failureOf([&] { pf::perform(store, "item:sprite:files:", {pf::str("door"), pf::str("swing"), files}); });
        EXPECT_NE(failure.find(c.message), std::string::npos) << failure;
        // All the cases share one store and the same keys, so a row that slipped in during an
        // earlier case would show up here too.
        EXPECT_EQ(entryWithKeys({"normal", "normal", "door", "normal", "swing"}), nullptr) << "nothing was added";
    }
}

// The declaration is driven by selector, in two steps: initWithStack: sets the object up, then
// setParserArgument: gives it the path. A number in place of the text is refused with a failure.
TEST_F(SoundParserTest, AMusicFileDeclarationTakesItsFileNameAsArgument) {
    pf::Ref<pf::Object> music = ZuMusicFile::staticClass().alloc();
    pf::perform(music, "initWithStack:", {pf::MutableArray::make()});
    pf::perform(music, "setParserArgument:", {pf::str("hall_theme.wav")});
    auto* file = pf::as<ZuMusicFile>(music.get());
    ASSERT_NE(file, nullptr);
    ASSERT_NE(file->path(), nullptr);
    EXPECT_EQ(file->path()->str(), "hall_theme.wav");
    EXPECT_NE(failureOf([&] { pf::perform(music, "setParserArgument:", {pf::Number::withDouble(3)}); }), "")
        << "a music file is named by text";
}

}  // namespace
