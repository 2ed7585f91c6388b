// Child process of the settings crash test: opens the store named on the command line and
// makes planned writes from a start number on, printing each number on stdout once its write
// has returned. The parent kills it at random moments and checks that every printed write
// survived.
//
// Usage: settings_writer <settings file> <first write number> [<write count>]
// Exit codes: 2 bad arguments, 3 the store could not use its file, 0 all writes made.

#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"
#include "tests/helpers/SettingsWritePlan.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// Plain write(2), unbuffered: a line is in the pipe the moment it is reported, and a kill can
// never leave a reported number sitting in a stdio buffer.
bool report(std::uint64_t n) {
    const std::string line = std::to_string(n) + "\n";
    std::size_t done = 0;
    while (done < line.size()) {
        const ssize_t wrote = ::write(STDOUT_FILENO, line.data() + done, line.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    char* end = nullptr;
    const std::uint64_t first = std::strtoull(argv[2], &end, 10);
    if (*end != '\0') return 2;
    const std::uint64_t count = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1'000'000;

    auto store = engine::platform::SettingsStore::open(argv[1]);
    if (!store->isPersistent()) return 3;
    for (std::uint64_t n = first; n < first + count; ++n) {
        const auto planned = test::settings_writer::plannedWrite(n);
        if (const auto* number = std::get_if<std::int32_t>(&planned.value)) {
            store->setInt(planned.key, *number);
        } else if (const auto* real = std::get_if<float>(&planned.value)) {
            store->setFloat(planned.key, *real);
        } else {
            store->setString(planned.key, std::get<std::string>(planned.value));
        }
        if (!report(n)) return 0; // the parent went away
    }
    return 0;
}
