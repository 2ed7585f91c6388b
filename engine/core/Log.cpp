/*
 * Delivers each log line to the open captures and, if printing is on and the level is high enough,
 * to standard error. One shared state holds the print settings and the capture list, which
 * captures join on construction and leave on destruction.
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

// Built on first use, so logging works even during another file's static initialisation.
State& state() {
    static State s;
    return s;
}

const char* prefix(Level level) {
    switch (level) {
    case Level::Debug: return "[debug] ";
    case Level::Info: return "[info] ";
    case Level::Warning: return "[warning] ";
    case Level::Error: return "[error] ";
    }
    return "";
}

} // namespace

void write(Level level, std::string_view text) {
    State& s = state();
    // Runs before the print filter, so captures also get lines that are not printed.
    for (Capture* c : s.captures) c->m_lines.push_back(Line{level, std::string(text)});
    if (s.printing && level >= s.printLevel) {
        std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(text.size()), text.data());
    }
}

void setPrintLevel(Level level) { state().printLevel = level; }
void setPrinting(bool on) { state().printing = on; }

Capture::Capture() { state().captures.push_back(this); }

Capture::~Capture() {
    // The list holds plain pointers, so a capture left in it would dangle at the next write.
    auto& list = state().captures;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

int Capture::count(std::string_view fragment) const {
    return static_cast<int>(std::count_if(m_lines.begin(), m_lines.end(), [&](const Line& l) {
        return l.text.find(fragment) != std::string::npos;
    }));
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
    // to_chars writes no terminator; result.ptr marks the end.
    return std::string(buffer, result.ptr);
}

} // namespace engine
