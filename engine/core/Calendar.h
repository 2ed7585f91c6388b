#pragma once

namespace engine {

/// A day of the player's local calendar: year, month 1..12, day of the month 1..31.
struct LocalDate {
    int year = 1970;
    int month = 1;
    int day = 1;

    constexpr bool operator==(const LocalDate&) const = default;
};

/// Where game code reads today's date. Rewards that may be taken once a day compare days of
/// the player's own calendar (local time zone), never the host's clock directly, so a test can
/// fix the date. Main thread only.
class Calendar {
public:
    virtual ~Calendar() = default;
    virtual LocalDate today() const = 0;
};

/// The system clock read in the local time zone.
class SystemCalendar final : public Calendar {
public:
    LocalDate today() const override;
};

/// Always the same day: for tests and replays.
class FixedCalendar final : public Calendar {
public:
    explicit FixedCalendar(LocalDate date) : m_date(date) {}
    LocalDate today() const override { return m_date; }
    void set(LocalDate date) { m_date = date; }

private:
    LocalDate m_date;
};

/// The calendar in use: the system's unless another was installed.
const Calendar& calendar();
/// Installs `calendar` (not owned; it must outlive its use); null restores the system calendar.
void setCalendar(const Calendar* calendar);

} // namespace engine
