// Game code reads the local date through the installed calendar, so a test can fix the day.
#include "engine/core/Calendar.h"

#include <gtest/gtest.h>

namespace {

TEST(Calendar, AFixedCalendarStandsInUntilTheSystemOneIsPutBack) {
    const engine::LocalDate system = engine::calendar().today();
    EXPECT_GE(system.month, 1);
    EXPECT_LE(system.month, 12);
    EXPECT_GE(system.day, 1);
    EXPECT_LE(system.day, 31);

    engine::FixedCalendar fixed({2026, 2, 29});
    engine::setCalendar(&fixed);
    EXPECT_EQ(engine::calendar().today(), (engine::LocalDate{2026, 2, 29}));
    fixed.set({2027, 1, 5});
    EXPECT_EQ(engine::calendar().today().day, 5);
    engine::setCalendar(nullptr);
    EXPECT_EQ(engine::calendar().today().year, engine::SystemCalendar().today().year);
}

} // namespace
