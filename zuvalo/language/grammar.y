/* The grammar of the description language and the syntax trees its rules build. */

%require "3.8"
%define api.prefix {zu_yy}
%define api.pure full
%define api.value.type {ZuTokenValue}
%define parse.error custom
%param {ZuParseRun& run}

%code requires {
#include "zuvalo/language/parse_run.h"
#include "zuvalo/language/scanner.h"
}

%code {
#include "gellwin/objects.h"
#include "platform/runtime/number.h"
#include "platform/runtime/value.h"
#include "zuvalo/language/decl_ast.h"
#include "zuvalo/language/parser.h"
#include "zuvalo/language/value_ast.h"

#define YYINITDEPTH 200
#define YYMAXDEPTH 10000

namespace {

int zu_yylex(ZU_YYSTYPE* value, ZuParseRun& run);
void zu_yyerror(ZuParseRun& run, const char* message);

pf::String* text(pf::Object* o) { return static_cast<pf::String*>(o); }
ZuAst* node(pf::Object* o) { return static_cast<ZuAst*>(o); }
ZuObjectDeclAst* decl(pf::Object* o) { return static_cast<ZuObjectDeclAst*>(o); }
pf::MutableArray* list(pf::Object* o) { return static_cast<pf::MutableArray*>(o); }

template <class T>
pf::Object* held(ZuParseRun& run, pf::Ref<T> object) {
    return run.scanner.hold(std::move(object));
}

pf::Object* literal(ZuParseRun& run, pf::Ref<pf::Object> value) {
    return held(run, ZuLiteralAst::literal(value));
}

pf::Object* entity(ZuParseRun& run, pf::Object* word, pf::Object* name, pf::Object* argument) {
    return held(run, ZuEntityDeclAst::entityNameObjectNameArgument(text(word), text(name), node(argument)));
}

pf::Object* withBody(pf::Object* declaration, pf::Object* body) {
    decl(declaration)->setBodyAsts(list(body));
    return declaration;
}

pf::Object* appended(pf::Object* array, pf::Object* element) {
    list(array)->addObject(element);
    return array;
}

}  // namespace
}

%token <object> ENTITY 258 STRING 259
%token <number> DOUBLE 260
%token <integer> INT 261
%token GLOBAL 262 FILEREF 263 DICT 264 YESTOKEN 265 NOTOKEN 266 SIZE 267 COLOR 268 RECT 269 INCLUDE 270

%type <object> entity_defn aspect_defn field entity_header sufficient_entity_header aspect_header
%type <object> eq dictSlot msg kw val0 val nounref kws arrVals fields dictSlots
%type <number> number

/* Two conflicts, both left to bison's default resolution, which decides the language: after a
   sufficient entity header a '{' is shifted, so in "X: Y: v { ... }" the body belongs to Y; and
   after ENTITY STRING before '{' the entity header (the earlier rule) wins over the reference,
   so in "X: Y name { ... }" the body belongs to the declaration of "Y name". */

%%

root:
      %empty
    | root entity_defn                  { run.driver.topLevel()->addObject($2); }
    | root INCLUDE STRING               { run.driver.addInclude(text($3)); }
    ;

entity_defn:
      entity_header '{' fields '}'      { $$ = withBody($1, $3); }
    | sufficient_entity_header          { $$ = $1; }
    | sufficient_entity_header '{' fields '}'
                                        { $$ = withBody($1, $3); }
    ;

aspect_defn:
      aspect_header                     { $$ = $1; }
    | aspect_header '{' fields '}'      { $$ = withBody($1, $3); }
    ;

field:
      eq                                { $$ = $1; }
    | msg ';'                           { $$ = $1; }
    | nounref                           { $$ = $1; }
    | entity_defn                       { $$ = $1; }
    | aspect_defn                       { $$ = $1; }
    ;

entity_header:
      ENTITY                            { $$ = entity(run, $1, nullptr, nullptr); }
    | ENTITY STRING                     { $$ = entity(run, $1, $2, nullptr); }
    ;

sufficient_entity_header:
      ENTITY ':' val                    { $$ = entity(run, $1, nullptr, $3); }
    | ENTITY STRING ':' val             { $$ = entity(run, $1, $2, $4); }
    ;

aspect_header:
      '@' ENTITY                        { $$ = held(run, ZuAspectAst::classNameArgument(text($2), nullptr)); }
    | '@' ENTITY ':' val                { $$ = held(run, ZuAspectAst::classNameArgument(text($2), node($4))); }
    ;

eq:
      STRING '=' val                    { $$ = held(run, ZuAssignAst::keyPathAssignedValue(text($1), node($3))); }
    ;

dictSlot:
      val '=' val                       { $$ = held(run, ZuDictSlotAst::keyAssignedValue(node($1), node($3))); }
    ;

msg:
      kws                               { $$ = held(run, ZuMessageSendAst::messageWithPairs(list($1))); }
    ;

kw:
      STRING ':' val                    { $$ = held(run, gw::pairedWith($1, $3)); }
    ;

val0:
      val                               { $$ = $1; }
    | msg                               { $$ = $1; }
    ;

val:
      number                            { $$ = literal(run, pf::Number::withDouble($1)); }
    | YESTOKEN                          { $$ = literal(run, pf::Number::withBool(true)); }
    | NOTOKEN                           { $$ = literal(run, pf::Number::withBool(false)); }
    | STRING                            { $$ = literal(run, $1); }
    | nounref                           { $$ = $1; }
    | entity_defn                       { $$ = $1; }
    | '(' number ',' number ')'         { $$ = literal(run, pf::Value::withPoint({float($2), float($4)})); }
    | SIZE number number                { $$ = literal(run, pf::Value::withSize({float($2), float($3)})); }
    | COLOR STRING                      { $$ = held(run, ZuColorAst::colorNamed(text($2))); }
    | DICT '{' dictSlots '}'            { $$ = held(run, ZuDictAst::dictWithSlots(list($3))); }
    | '[' arrVals ']'                   { $$ = held(run, ZuArrayAst::arrayWithObjects(list($2))); }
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
      ENTITY STRING                     { $$ = held(run, ZuLookupAst::entityNameObjectName(text($1), text($2))); }
    ;

kws:
      kw                                { $$ = held(run, pf::MutableArray::make()); list($$)->addObject($1); }
    | kws kw                            { $$ = appended($1, $2); }
    ;

arrVals:
      %empty                            { $$ = held(run, pf::MutableArray::make()); }
    | arrVals val                       { $$ = appended($1, $2); }
    ;

fields:
      %empty                            { $$ = held(run, pf::MutableArray::make()); }
    | fields field                      { $$ = appended($1, $2); }
    ;

dictSlots:
      %empty                            { $$ = held(run, pf::MutableArray::make()); }
    | dictSlots dictSlot                { $$ = appended($1, $2); }
    ;

%%

static_assert(ENTITY == kZuTokenEntity && STRING == kZuTokenString && DOUBLE == kZuTokenDouble &&
              INT == kZuTokenInt && GLOBAL == kZuTokenGlobal && FILEREF == kZuTokenFileRef &&
              DICT == kZuTokenDict && YESTOKEN == kZuTokenYes && NOTOKEN == kZuTokenNo &&
              SIZE == kZuTokenSize && COLOR == kZuTokenColor && RECT == kZuTokenRect &&
              INCLUDE == kZuTokenInclude && ZU_YYerror == kZuTokenError,
              "the scanner's token codes are the grammar's");

namespace {

// Keeps the first error of the parse; the driver raises it once the parser has returned.
void report(ZuParseRun& run, const std::string& message, int line) {
    if (run.error.empty()) run.error = run.driver.reportParseError(message, line);
}

int zu_yylex(ZU_YYSTYPE* value, ZuParseRun& run) {
    int token = run.scanner.next(*value);
    if (token == kZuTokenError) report(run, run.scanner.errorMessage(), run.scanner.errorLine());
    return token;
}

void zu_yyerror(ZuParseRun& run, const char* message) { report(run, message, run.scanner.lineNumber()); }

// Symbol names as error messages give them.
const char* symbolName(yysymbol_kind_t symbol) {
    switch (symbol) {
        case YYSYMBOL_YYEOF: return "$end";
        case YYSYMBOL_YYUNDEF: return "$undefined";
        default: return yysymbol_name(symbol);
    }
}

}  // namespace

// "syntax error, unexpected X", with ", expecting A or B ..." when at most four symbols fit.
static int yyreport_syntax_error(const yypcontext_t* context, ZuParseRun& run) {
    std::string message = "syntax error";
    yysymbol_kind_t unexpected = yypcontext_token(context);
    if (unexpected != YYSYMBOL_YYEMPTY) {
        message += ", unexpected ";
        message += symbolName(unexpected);
        yysymbol_kind_t expected[4];
        int count = yypcontext_expected_tokens(context, expected, 4);
        for (int i = 0; i < count; ++i) {
            message += i == 0 ? ", expecting " : " or ";
            message += symbolName(expected[i]);
        }
    }
    report(run, message, run.scanner.lineNumber());
    return 0;
}

int zuParse(ZuParseRun& run) { return zu_yyparse(run); }
