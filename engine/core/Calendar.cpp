/*
 * Gives today's local date through the installed calendar, or through a built-in system one while
 * that pointer is null.
 */
#include "engine/core/Calendar.h"

#include <chrono>
#include <ctime>

namespace engine {

namespace {
const Calendar* g_calendar = nullptr;
}

LocalDate SystemCalendar::today() const {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    // localtime_r, unlike localtime, keeps no shared buffer.
    if (!localtime_r(&now, &local)) return {};
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 become 2024 and 1.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

const Calendar& calendar() {
    static const SystemCalendar system;
    return g_calendar ? *g_calendar : system;
}

void setCalendar(const Calendar* calendar) { g_calendar = calendar; }

} // namespace engine
