/*
 * Repeats one numbered block of description text until the requested size is reached. The result
 * depends on the size alone, so runs with the same size work on the same text.
 */
#include "bench/language/description_file.h"

#include "platform/runtime/format.h"

std::string zuGeneratedDescription(std::size_t approximateBytes) {
    std::string text = "// generated\n";
    // The size is checked before each block, so the text ends with a whole block and may run past
    // the request.
    for (int i = 0; text.size() < approximateBytes; ++i) {
        // For i = 9 this gives thing9 with the sound key door2 (9 % 7) and a counter of 4 (9 % 5).
        text += pf::format(
            "Item thing%d {\n"
            "  ItemState open {\n"
            "    soundKey = \"door%d\"\n"
            "    spriteGroups = Dict { label = \"Thing number %d\" size = Size 12.5 30 frame = Rect (1, 2, 3, 4) }\n"
            "  }\n"
            "  ItemState closed { }\n"
            "  // a comment about thing %d\n"
            "  IfConditionRule: (Flag .lit) {\n"
            "    ExecuteScriptRule { notificationNames = [ kZuClickEvent kZuLookAtEvent ] }\n"
            "  }\n"
            "}\n"
            "Counter thing%d.steps: %d\n"
            "Flag thing%d.lit: YES\n",
            i, i % 7, i, i, i, i % 5, i);
    }
    return text;
}
