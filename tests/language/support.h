#pragma once
// Helpers of the language tests: description files in a temporary folder, captured log lines,
// and a compact text form of syntax trees.

#include <string>
#include <vector>

#include "platform/runtime/runtime.h"

class ZuAst;

// A temporary folder that is removed with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Writes the file (creating sub-folders) and answers its full path.
    std::string write(const std::string& name, const std::string& text) const;
    std::string path(const std::string& name) const { return root_ + "/" + name; }
    const std::string& root() const { return root_; }

private:
    std::string root_;
};

// Collects log lines while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& line) const;
    std::string joined() const;

private:
    std::vector<std::string> lines_;
    pf::LogSink previous_;
};

// The tree in a compact form: (Item hall :arg {body}), (@SpriteAspect hall), <Item door>,
// key=value, [selector: args], Dict{k=v}, [a b], literals as written.
std::string dumpAst(const ZuAst* node);
// Every top-level declaration of the driver's last run, separated by spaces.
std::string dumpResults();

// Parses the text as the file name in the folder; answers the failure's message, or "" on success.
std::string parseText(const TempFolder& folder, const std::string& text, const std::string& name = "test.zu");
