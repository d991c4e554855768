// libFuzzer target: the play-script reader on arbitrary bytes. A script is read whole or refused
// with "line N: ..." naming a line of the input; what is read has bounded times and plain file
// names; nothing may crash, leak, overflow or hang.
#include "engine/platform/headless/play_script.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using engine::headless::ScriptCommand;
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<ScriptCommand> commands;
    std::string error;
    long lines = 1 + std::count(text.begin(), text.end(), '\n');
    if (!engine::headless::parsePlayScript(text, commands, &error)) {
        if (error.rfind("line ", 0) != 0) std::abort();
        long line = std::strtol(error.c_str() + 5, nullptr, 10);
        if (line < 1 || line > lines) std::abort();
        return 0;
    }
    for (const ScriptCommand& c : commands) {
        if (c.line < 1 || c.line > lines) std::abort();
        if (!(c.seconds >= 0 && c.seconds <= engine::headless::MaxScriptSeconds)) std::abort();
        bool named = c.kind == ScriptCommand::Kind::Shot || c.kind == ScriptCommand::Kind::Dump;
        if (named && (c.file.empty() || c.file.find('/') != std::string::npos || c.file.front() == '.')) std::abort();
    }
    return 0;
}
