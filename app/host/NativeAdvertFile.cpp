/*
 * Reads a small advert file and passes its text on only if it parses. The reader checks the size,
 * loads the bytes, strips one final line break and hands the rest to nativeAdvertProblem, whose
 * answer is either nothing or the reason for the log.
 */
#include "app/host/NativeAdvertFile.h"

#include "engine/core/Log.h"
#include "engine/platform/HostBridge.h"

#include <array>
#include <fstream>
#include <map>

namespace app {

namespace {
// An advert's texts and two addresses; anything near this size is not advert data.
constexpr std::uintmax_t kLargestFile = 16 * 1024;

std::string quoted(std::string_view text) { return engine::cat("\"", text.substr(0, 60), "\""); }
} // namespace

std::optional<std::string> nativeAdvertProblem(std::string_view data) {
    bool repaired = false;
    // Only the flag matters here; the repaired text is dropped, because bad input is refused
    // rather than mended.
    engine::platform::repairUtf8(data, repaired);
    if (repaired) return "not UTF-8 text";
    // Without the cast, bytes of Chinese text would be negative where char is signed and would
    // count as control characters.
    for (char c : data)
        if (static_cast<unsigned char>(c) < 0x20) return "more than one line, or a control character";
    std::map<std::string, std::string, std::less<>> values;
    std::size_t start = 0;
    // The last entry ends at data.size(), which puts start one past it and ends the loop. Empty
    // entries still count: in "a,1;;b,2" the entry b is number 3.
    for (int entry = 1; start <= data.size(); ++entry) {
        const std::size_t end = std::min(data.find(';', start), data.size());
        const std::string_view text = data.substr(start, end - start);
        start = end + 1;
        if (text.empty()) continue;
        const std::size_t comma = text.find(',');
        if (comma == std::string_view::npos)
            return engine::cat("entry ", entry, " (", quoted(text), "): no \",\" between key and value");
        const std::string_view key = text.substr(0, comma);
        if (key.empty()) return engine::cat("entry ", entry, " (", quoted(text), "): no key before \",\"");
        // The value ends at a second ","; what follows it is not read.
        const std::string_view value = text.substr(comma + 1, text.find(',', comma + 1) - comma - 1);
        if (!values.emplace(std::string(key), std::string(value)).second)
            return engine::cat("entry ", entry, ": key ", quoted(key), " given twice");
    }
    // Checked after the loop, so the keys may come in any order.
    for (std::string_view key : std::array<std::string_view, 3>{"clickBnText", "logo", "img"})
        if (!values.contains(key)) return engine::cat("no key \"", key, "\"");
    // The find cannot miss, as "img" was required just above.
    if (values.find("img")->second.empty() && !values.contains("icon"))
        return std::string("no key \"icon\" (needed when \"img\" is empty)");
    return std::nullopt;
}

std::string readNativeAdvertData(const std::filesystem::path& file) {
    const auto refuse = [&](std::string_view why) {
        engine::log::error(
            engine::cat("desktop host: native advert data ", file.string(), ": ", why, "; answering with no advert"));
        return std::string();
    };
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) return refuse(error.message());
    // Tested before the buffer is allocated, so a huge file is never loaded.
    if (size > kLargestFile) return refuse(engine::cat(size, " bytes, more than advert data ever is"));
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) return refuse("cannot be opened");
    std::string data(static_cast<std::size_t>(size), '\0');
    // Asks for exactly the size measured above, so a file that has shrunk since then is refused.
    if (!in.read(data.data(), static_cast<std::streamsize>(data.size()))) return refuse("cannot be read");
    // Editors end files with a line break; the data itself is one line.
    if (data.ends_with("\r\n"))
        data.resize(data.size() - 2);
    else if (data.ends_with('\n'))
        data.pop_back();
    // An empty file gets this far and is refused for its missing "clickBnText".
    if (const auto problem = nativeAdvertProblem(data)) return refuse(*problem);
    return data;
}

} // namespace app
