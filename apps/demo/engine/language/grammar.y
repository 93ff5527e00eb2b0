/* The grammar of the Demo's description language. It builds no tree: its rules call the action
   functions, which create objects on the parser's object stack, set their properties and send
   them messages at once. An object is pushed when its header has been read, so that its body
   works on it, and popped when its declaration ends.

   Since the actions act at once, the parser is canonical LR(1) without default reductions: it
   reduces only on a token that may follow, so no action runs for text that turns out wrong. An
   action's failure is reported at the line where the text of its rule begins. */

%require "3.8"
%define api.prefix {demo_yy}
%define api.pure full
%define api.value.type {demo::DemoTokenValue}
%define parse.error verbose
%define lr.type canonical-lr
%locations
%param {demo::DemoParseRun& run}

%code requires {
#include "apps/demo/engine/language/parse_run.h"
#include "apps/demo/engine/language/scanner.h"
}

%code {
#include "apps/demo/engine/language/actions.h"
#include "apps/demo/engine/language/parser.h"
#include "gellwin/objects.h"
#include "platform/runtime/number.h"
#include "platform/runtime/value.h"

#define YYINITDEPTH 200
#define YYMAXDEPTH 10000

// Before each action: the rule's place, which the action's reports name.
#define YYLLOC_DEFAULT(Current, Rhs, N)                                                   \
    do {                                                                                  \
        (Current).first_line = (N) ? YYRHSLOC(Rhs, 1).first_line : YYRHSLOC(Rhs, 0).last_line; \
        (Current).last_line = (N) ? YYRHSLOC(Rhs, N).last_line : YYRHSLOC(Rhs, 0).last_line;   \
        (Current).first_column = (Current).last_column = 0;                               \
        demo::ZuParser::parser()->setActionLine((Current).first_line);                    \
    } while (0)

namespace {

using namespace demo;

int demo_yylex(DEMO_YYSTYPE* value, DEMO_YYLTYPE* place, DemoParseRun& run);
void demo_yyerror(DEMO_YYLTYPE* place, DemoParseRun& run, const char* message);

pf::String* text(pf::Object* o) { return static_cast<pf::String*>(o); }
pf::MutableArray* list(pf::Object* o) { return static_cast<pf::MutableArray*>(o); }

pf::Object* held(DemoParseRun& run, pf::Ref<pf::Object> object) { return run.scanner.hold(std::move(object)); }

// The new object goes on the stack for its body; none when it could not be made (already reported).
pf::Object* pushed(DemoParseRun& run, pf::Ref<pf::Object> object) {
    if (object) ZuPush(object);
    return held(run, std::move(object));
}

pf::Object* popped(DemoParseRun& run) { return held(run, ZuPop()); }

pf::Object* literal(DemoParseRun& run, pf::Ref<pf::Object> value) { return held(run, std::move(value)); }

pf::Object* appended(pf::Object* array, pf::Object* element) {
    list(array)->addObject(element);
    return array;
}

}  // namespace
}

%token <object> ENTITY 258 STRING 259
%token <number> DOUBLE 260
%token <integer> INT 261
%token DICT 262 YESTOKEN 263 NOTOKEN 264 SIZE 265 COLOR 266 RECT 267

%type <object> entity_defn entity_header sufficient_entity_header aspect_defn aspect_header
%type <object> msg kw val0 val nounref kws arrVals
%type <number> number

/* Two conflicts, left to bison's default resolution as in the game's language: after a sufficient
   entity header a '{' is shifted, so in "X: Y: v { ... }" the body belongs to Y; and after
   ENTITY STRING before '{' the entity header (the earlier rule) wins over the reference. */

%%

root:
      %empty
    | root entity_defn
    ;

entity_defn:
      entity_header '{' fields '}'      { $$ = popped(run); }
    | sufficient_entity_header          { $$ = popped(run); }
    | sufficient_entity_header '{' fields '}'
                                        { $$ = popped(run); }
    ;

aspect_defn:
      aspect_header                     { $$ = popped(run); }
    | aspect_header '{' fields '}'      { $$ = popped(run); }
    ;

field:
      STRING '=' val                    { ZuSetValueForKeyPath($3, text($1)); }
    | msg ';'
    | nounref
    | entity_defn
    | aspect_defn
    ;

entity_header:
      ENTITY                            { $$ = pushed(run, ZuCreateEntity(text($1)));
                                          if (!$$) YYABORT; }
    | ENTITY STRING                     { $$ = pushed(run, ZuCreateEntityNamed(text($1), text($2)));
                                          if (!$$) YYABORT; }
    ;

sufficient_entity_header:
      ENTITY ':' val                    { $$ = pushed(run, ZuCreateEntityWithArgument(text($1), $3));
                                          if (!$$) YYABORT; }
    | ENTITY STRING ':' val             { $$ = pushed(run, ZuCreateEntityNamedWithArgument(text($1), text($2), $4));
                                          if (!$$) YYABORT; }
    ;

aspect_header:
      '@' ENTITY                        { $$ = pushed(run, ZuCreateAspect(text($2)));
                                          if (!$$) YYABORT; }
    | '@' ENTITY ':' val                { $$ = pushed(run, ZuCreateAspectWithArgument(text($2), $4));
                                          if (!$$) YYABORT; }
    ;

msg:
      kws                               { $$ = held(run, ZuSendMessage(list($1))); }
    ;

kw:
      STRING ':' val                    { if (!$3) { ZuReportParseError("A message argument has no value"); YYABORT; }
                                          $$ = held(run, gw::pairedWith($1, $3)); }
    ;

val0:
      val                               { $$ = $1; }
    | msg                               { $$ = $1; }
    ;

val:
      number                            { $$ = literal(run, pf::Number::withDouble($1)); }
    | YESTOKEN                          { $$ = literal(run, pf::Number::withBool(true)); }
    | NOTOKEN                           { $$ = literal(run, pf::Number::withBool(false)); }
    | STRING                            { $$ = $1; }
    | nounref                           { $$ = $1; }
    | entity_defn                       { $$ = $1; }
    | '(' number ',' number ')'         { $$ = literal(run, pf::Value::withPoint({float($2), float($4)})); }
    | SIZE number number                { $$ = literal(run, pf::Value::withSize({float($2), float($3)})); }
    | COLOR STRING                      { $$ = held(run, ZuColorByName(text($2))); }
    | DICT '{'                          { ZuPushDict(); }
          dictSlots '}'                 { $$ = popped(run); }
    | '[' arrVals ']'                   { $$ = $2; }
    | '(' val0 ')'                      { $$ = $2; }
    | RECT '(' number ',' number ',' number ',' number ')'
                                        { $$ = literal(run, pf::Value::withRect({{float($3), float($5)},
                                                                                 {float($7), float($9)}})); }
    ;

number:
      INT                               { $$ = $1; }
    | DOUBLE                            { $$ = $1; }
    ;

nounref:
      ENTITY STRING                     { $$ = held(run, ZuLookupEntityNamed(text($1), text($2))); }
    ;

kws:
      kw                                { $$ = held(run, pf::MutableArray::make()); list($$)->addObject($1); }
    | kws kw                            { $$ = appended($1, $2); }
    ;

arrVals:
      %empty                            { $$ = held(run, pf::MutableArray::make()); }
    | arrVals val                       { if (!$2) { ZuReportParseError("An array element has no value"); YYABORT; }
                                          $$ = appended($1, $2); }
    ;

fields:
      %empty
    | fields field
    ;

dictSlots:
      %empty
    | dictSlots STRING '=' val          { ZuSetValueForKeyPath($4, text($2)); }
    ;

%%

static_assert(ENTITY == demo::kDemoTokenEntity && STRING == demo::kDemoTokenString &&
              DOUBLE == demo::kDemoTokenDouble && INT == demo::kDemoTokenInt && DICT == demo::kDemoTokenDict &&
              YESTOKEN == demo::kDemoTokenYes && NOTOKEN == demo::kDemoTokenNo && SIZE == demo::kDemoTokenSize &&
              COLOR == demo::kDemoTokenColor && RECT == demo::kDemoTokenRect &&
              DEMO_YYerror == demo::kDemoTokenError,
              "the scanner's token codes are the grammar's");

namespace {

// A token's place is the line where it begins. An error token is reported here; the grammar
// then ends the parse.
int demo_yylex(DEMO_YYSTYPE* value, DEMO_YYLTYPE* place, DemoParseRun& run) {
    ZuParser::parser()->setActionLine(0);
    int token = run.scanner.next(*value);
    place->first_line = run.scanner.tokenLine();
    place->last_line = run.scanner.lineNumber();
    place->first_column = place->last_column = 0;
    if (token == kDemoTokenError) ZuReportParseError(run.scanner.errorMessage());
    return token;
}

// Syntax errors are at the token that cannot follow.
void demo_yyerror(DEMO_YYLTYPE* place, DemoParseRun&, const char* message) {
    ZuParser::parser()->setActionLine(place->first_line);
    ZuReportParseError(message);
}

}  // namespace

namespace demo {

int demoParse(DemoParseRun& run) { return demo_yyparse(run); }

}  // namespace demo
