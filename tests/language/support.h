#pragma once
// Helpers of the language tests: a compact text form of syntax trees, and parsing text written to a
// temporary folder.

#include <string>

#include "platform/runtime/runtime.h"
#include "tests/support/logs.h"
#include "tests/support/temp_folder.h"

class ZuAst;

// The tree in a compact form: (Item hall :arg {body}), (@SpriteAspect hall), <Item door>,
// key=value, [selector: args], Dict{k=v}, [a b], literals as written.
std::string dumpAst(const ZuAst* node);
// Every top-level declaration of the driver's last run, separated by spaces.
std::string dumpResults();

// Parses the text as the file name in the folder; answers the failure's message, or "" on success.
std::string parseText(const TempFolder& folder, const std::string& text, const std::string& name = "test.zu");
