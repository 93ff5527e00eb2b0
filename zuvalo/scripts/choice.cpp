/*
 * Turns the notification that a choice was picked into two effects, in this order: the choice's
 * script runs, then an in-world event tells the rules of the pick. A choice subscribes itself when
 * it is initialised or decoded, filtered to itself as the object, and unsubscribes on destruction.
 */
#include "zuvalo/scripts/choice.h"

#include "platform/runtime/builder.h"
#include "zuvalo/foundation/localize.h"
#include "zuvalo/scripts/dialog.h"
#include "zuvalo/scripts/script_context.h"
#include "zuvalo/world/event_names.h"
#include "zuvalo/world/game.h"
#include "zuvalo/world/notification.h"

PF_DEFINE_CLASS(ZuChoice)

ZuChoice* ZuGame::choiceWithName(const std::string& name) const { return zuRegisteredAs<ZuChoice>(choicesByName(), name); }

ZuChoice::~ZuChoice() { pf::NotificationCenter::defaultCenter().removeObserver(this); }

void ZuChoice::init() {
    ZuDiffCoding::init();
    addAsObserver();
}

// Calling addAsObserver here does no harm even if the base class comes through init as well, since
// it drops the earlier registration first.
void ZuChoice::initWithCoder(pf::Coder& coder) {
    ZuDiffCoding::initWithCoder(coder);
    addAsObserver();
}

void ZuChoice::addAsObserver() {
    auto& center = pf::NotificationCenter::defaultCenter();
    center.removeObserver(this, kZuDialogChoiceNotification, this);  // one registration, however often called
    center.addObserver(this, pf::sel("dialogChoiceSelected:"), kZuDialogChoiceNotification, this);
}

void ZuChoice::dialogChoiceSelected(pf::Notification* notification) {
    // A null notification leaves this null, so it fails the assertion below instead of being
    // dereferenced.
    pf::Object* picked = notification ? notification->object() : nullptr;
    ZU_ASSERT(picked == this, "Received event for choice %@", picked);
    pf::Dictionary* userInfo = notification->userInfo();
    pf::Object* context = userInfo ? userInfo->objectForKey(kZuDialogContextKey) : nullptr;
    ZuGame* game = ZuGame::game();
    if (!game) {
        pf::log("%@ was picked with no game to run %@", this, whenChosen_.get());
        return;
    }
    // The script may drop the last other reference to this choice, for example by taking it out of
    // its dialog. This one keeps the object alive until announcePick has read its name.
    pf::Ref<ZuChoice> keep(this);
    if (whenChosen_) game->executeScriptContext(whenChosen_, context);
    announcePick(context);
}

// The pick as an in-world event for the rules (the dialog-script rule answers it), dispatched from
// the context's player up to the game.
void ZuChoice::announcePick(pf::Object* context) {
    // A null context, or one of another class, gives no speaker; the event is still dispatched,
    // with a null target.
    auto* scriptContext = dynamic_cast<ZuScriptContext*>(context);
    ZuItem* speaker = scriptContext ? scriptContext->player() : nullptr;
    auto event = pf::make<ZuNotification>();
    event->initWithNameTargetDialogChoiceIdContext(pf::str(kZuDialogChoiceEvent), speaker, name(), context);
    event->dispatch();
}

// The leading :: selects the free function; without it the name would mean this method.
std::string ZuChoice::zuLocalize() const { return ::zuLocalize(nameText()); }

void ZuChoice::setNestedIn(pf::Object* dialog) {
    auto* owner = pf::as<ZuDialog>(dialog);
    ZU_ASSERT(owner, "Choice must be nested in a dialog, not %@!", dialog);
    owner->addChoice(this);
}

void ZuChoice::describe(pf::ClassBuilder<ZuChoice>& c) {
    c.field("enabled", &ZuChoice::enabled_)
        .field("whenChosen", &ZuChoice::whenChosen_)
        .op("addAsObserver", &ZuChoice::addAsObserver)
        .op("dialogChoiceSelected:", &ZuChoice::dialogChoiceSelected)
        .op("zuLocalize", &ZuChoice::zuLocalize)
        .op("setNestedIn:", &ZuChoice::setNestedIn)
        .op("enabled", &ZuChoice::enabled)
        .op("setEnabled:", &ZuChoice::setEnabled)
        .op("whenChosen", &ZuChoice::whenChosen)
        .op("setWhenChosen:", &ZuChoice::setWhenChosen)
        // Its game is gone: the script, which may enable or disable this choice, goes with it.
        .fn("discardWithGame", [](ZuChoice& choice) { choice.setWhenChosen(nullptr); });
}

std::string ZuChoice::description() const {
    if (name()) return pf::format("[Choice %@]", name());
    return pf::format("[Choice %p]", static_cast<const void*>(this));
}
