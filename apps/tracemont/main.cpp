// Tracemont: traces polygons and rectangles over a room picture and prints them as description
// text. Usage: tracemont [picture.png]; a PNG file dropped on the window replaces the picture.

#include <iostream>

#include "apps/tracemont/launch.h"
#include "platform/runtime/failure.h"
#include "platform/runtime/log.h"

int main(int argc, char** argv) {
    if (argc > 2) {
        std::cerr << "usage: tracemont [picture.png]\n";
        return 2;
    }
    try {
        Tracemont tool = launchTracemont(false, &std::cout);
        if (argc == 2) tool.delegate->imageView()->openImageFile(argv[1]);
        pf::RunLoop::main().run();
        return 0;
    } catch (const pf::Failure& failure) {
        pf::log("%s", failure.what());
        return 1;
    }
}
