#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

/// The engine's debug log. Lines go to standard error (at or above the minimum level) and to
/// every open capture. Main thread only.
namespace engine::log {

enum class Level { Debug, Info, Warning, Error };

/// Writes one line: `text` as oneLine() makes it.
void write(Level level, std::string_view text);
/// `text` as one line of valid UTF-8: line breaks (with the blanks round them) become " / ",
/// tabs spaces, and bytes that are no UTF-8 or are control bytes are shown as \xNN.
std::string oneLine(std::string_view text);
inline void debug(std::string_view text) { write(Level::Debug, text); }
inline void info(std::string_view text) { write(Level::Info, text); }
inline void warning(std::string_view text) { write(Level::Warning, text); }
inline void error(std::string_view text) { write(Level::Error, text); }

/// Lines below this level are not printed (captures still record them). Default: Info.
void setPrintLevel(Level level);
/// When false nothing is printed; captures still record. Tests turn printing off.
void setPrinting(bool on);

struct Line {
    Level level;
    std::string text;
};

/// Records every line written while it is alive. Captures nest; each sees every line.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<Line>& lines() const { return m_lines; }
    /// Lines whose text contains `fragment`.
    int count(std::string_view fragment) const;
    /// Lines at exactly `level`.
    int count(Level level) const;
    bool contains(std::string_view fragment) const { return count(fragment) > 0; }
    void clear() { m_lines.clear(); }

private:
    friend void write(Level, std::string_view);
    std::vector<Line> m_lines;
};

} // namespace engine::log

namespace engine {

/// Concatenates values with their stream formatting: cat("level ", 3, " of ", 36).
template <class... Args>
std::string cat(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
}

/// The shortest text that reads back as exactly `value` ("33.5", "1e+10", "nan"), for log lines
/// that must show what came in rather than a rounded figure.
std::string exactText(float value);

} // namespace engine
