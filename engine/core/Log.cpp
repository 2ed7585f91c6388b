/*
 * Turns a message into a single line of valid UTF-8, hands it to each open capture, and prints it
 * to standard error when printing is on and the level is high enough. All of this works on one
 * shared State, which captures join in their constructor and leave in their destructor. Nothing
 * here locks, so calls must stay on one thread.
 */
#include "engine/core/Log.h"

#include <algorithm>

#include <charconv>
#include <cstdio>

namespace engine::log {

namespace {

struct State {
    Level printLevel = Level::Info;
    bool printing = true;
    std::vector<Capture*> captures;
};

State& state() {
    // Built on the first call, so a message or capture from another file's static initialisation
    // finds it ready.
    static State s;
    return s;
}

const char* prefix(Level level) {
    switch (level) {
        case Level::Debug:
            return "[debug] ";
        case Level::Info:
            return "[info] ";
        case Level::Warning:
            return "[warning] ";
        case Level::Error:
            return "[error] ";
    }
    return "";
}

/// The length of the well-formed UTF-8 sequence at the start of `text` (overlong forms,
/// surrogates and code points past U+10FFFF are not), or 0.
std::size_t utf8Sequence(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // The caller must pass at least one byte, since the lead is read before any size check.
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    // Only the second byte's range depends on the lead: E0 80 would begin an overlong form, so E0
    // needs A0 or more, and ED A0 would begin a surrogate, so ED stops at 9F.
    unsigned char low = 0x80, high = 0xBF; // the bounds of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // The size test comes first, so a sequence cut off at the end of the text is refused before
    // byte(1) is read.
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

} // namespace

std::string oneLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n' || c == '\r') {
            // A message of several lines (SQLite's, a parser's) reads on as one line.
            while (!out.empty() && out.back() == ' ') out.pop_back();
            while (i < text.size() && (text[i] == '\n' || text[i] == '\r' || text[i] == ' ' || text[i] == '\t')) ++i;
            // Breaks at the very start or end leave no separator: "a \n  b\n" gives "a / b".
            if (!out.empty() && i < text.size()) out += " / ";
            continue;
        }
        if (c >= 0x20 && c != 0x7F && c < 0x80) {
            out += static_cast<char>(c);
            ++i;
        } else if (c == '\t') {
            out += ' ';
            ++i;
        } else if (const std::size_t length = c >= 0x80 ? utf8Sequence(text.substr(i)) : 0; length > 0) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            // Bytes copied from a broken file, and control bytes that a terminal would act on, are
            // shown, so that the log stays valid UTF-8 and one line a message.
            static constexpr char kHex[] = "0123456789abcdef";
            // Byte 0x1B comes out as the four characters \x1b.
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
            ++i;
        }
    }
    return out;
}

void write(Level level, std::string_view text) {
    State& s = state();
    const std::string line = oneLine(text);
    for (Capture* c : s.captures) c->m_lines.push_back(Line{level, line});
    // The comparison relies on Level listing its values from least to most severe.
    if (s.printing && level >= s.printLevel) {
        std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(line.size()), line.data());
    }
}

void setPrintLevel(Level level) { state().printLevel = level; }
void setPrinting(bool on) { state().printing = on; }

Capture::Capture() { state().captures.push_back(this); }

Capture::~Capture() {
    auto& list = state().captures;
    // Removal by address lets captures end in any order, not just the reverse of their creation.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

int Capture::count(std::string_view fragment) const {
    return static_cast<int>(std::count_if(m_lines.begin(), m_lines.end(),
                                          [&](const Line& l) { return l.text.find(fragment) != std::string::npos; }));
}

int Capture::count(Level level) const {
    return static_cast<int>(
        std::count_if(m_lines.begin(), m_lines.end(), [&](const Line& l) { return l.level == level; }));
}

} // namespace engine::log

namespace engine {

std::string exactText(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating null, so the string is built up to the end pointer it
    // returns.
    return std::string(buffer, result.ptr);
}

} // namespace engine
