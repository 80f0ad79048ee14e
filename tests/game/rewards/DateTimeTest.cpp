/*
 * Checks how end times are written and read as text, and how a remaining time is formatted for
 * display. Writing gives one UTC form, while reading also accepts older forms, whose missing zone
 * is taken from the device; the tests therefore set a zone before they parse. Most cases are
 * tables of a text and its expected instant, with nullopt for a text that must be refused.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>

#include "game/rewards/DateTime.h"
#include "tests/support/TimeZone.h"

using Kivra::DateTime;
using Kivra::TimerType;

namespace {

using Zone = testutil::TimeZone;

// Stays optional so that the tables can compare it directly with what the parser returns.
// Dereference it only for dates that exist.
std::optional<DateTime> At(int y, int mo, int d, int h, int mi, int s) {
    return DateTime::FromCivil(y, mo, d, h, mi, s);
}

TEST(EndTimeText, TheSavedFormIsUtcAndReadsBackToTheSameSecondInAnyZone) {
    const DateTime t = *At(2026, 12, 31, 23, 59, 58);
    EXPECT_EQ(Kivra::EndTimeText(t), "2026-12-31T23:59:58Z");
    EXPECT_EQ(Kivra::EndTimeText(*At(1, 1, 1, 0, 0, 1)), "0001-01-01T00:00:01Z");
    // Zones on both sides of UTC and one with a half-hour offset; a writer or reader that used
    // local time would shift the result in at least one of them.
    for (const char* tz : {"UTC", "Etc/GMT+5", "Etc/GMT-5", "Asia/Kolkata"}) {
        Zone zone(tz);
        EXPECT_EQ(Kivra::ParseEndTimeText(*Kivra::EndTimeText(t.PlusSeconds(0.75))), t)
            << tz << ": the fraction is not written, the zone plays no part";
    }
}

// An instant the four-digit year cannot hold is never written: it would not read back, and a
// wait saved so would count as finished.
TEST(EndTimeText, AnInstantBeyondTheFormIsNotWritten) {
    // The last second the form can hold: one more carries into the year 10000. A negative instant
    // is refused as well.
    const DateTime last = *At(9999, 12, 31, 23, 59, 59);
    EXPECT_EQ(Kivra::EndTimeText(last), "9999-12-31T23:59:59Z");
    EXPECT_EQ(Kivra::EndTimeText(last.PlusSeconds(1)), std::nullopt);
    EXPECT_EQ(Kivra::EndTimeText(last.PlusSeconds(3600)), std::nullopt);
    EXPECT_EQ(Kivra::EndTimeText(DateTime{-1}), std::nullopt);
}

// Texts of earlier versions carry no zone: they are the device's local wall time, read in the
// device's zone. A text with an offset names its instant in any zone.
TEST(EndTimeText, ZonelessTextsAreTheDevicesLocalTimeAndOffsetsNameTheInstant) {
    struct Case {
        const char* tz;
        const char* text;
        std::optional<DateTime> expected;
    };
    // Etc names have reversed signs: Etc/GMT-3 is three hours ahead, so 21:07:09 there is
    // 18:07:09Z, while in Etc/GMT+5 it is 02:07:09Z the next day. A written offset overrides the
    // zone: 01:07:09-05:30 is 06:37:09Z. The final case reads well but lands at 04:30 on the first
    // day of year 10000.
    const Case cases[] = {
        {"Etc/GMT-3", "2026-03-05T21:07:09", At(2026, 3, 5, 18, 7, 9)},
        {"Etc/GMT+5", "2026-03-05T21:07:09", At(2026, 3, 6, 2, 7, 9)},
        {"Etc/GMT+5", "2026-03-05 21:07:09", At(2026, 3, 6, 2, 7, 9)},
        {"Etc/GMT+5", "3/5/2026 9:07:09 PM", At(2026, 3, 6, 2, 7, 9)},
        {"Etc/GMT-3", "05.03.2026 21:07:09", At(2026, 3, 5, 18, 7, 9)},
        {"Europe/Istanbul", "2026-07-01T12:00:00", At(2026, 7, 1, 9, 0, 0)},
        {"Etc/GMT+5", "2026-03-05T21:07:09Z", At(2026, 3, 5, 21, 7, 9)},
        {"Etc/GMT+5", "2026-03-05T21:07:09+03:00", At(2026, 3, 5, 18, 7, 9)},
        {"Etc/GMT-5", "2026-03-05T01:07:09-05:30", At(2026, 3, 5, 6, 37, 9)},
        {"UTC", "2026-03-05T21:07:09+0300", At(2026, 3, 5, 18, 7, 9)},
        {"UTC", "2026-03-05T21:07:09+03", At(2026, 3, 5, 18, 7, 9)},
        {"UTC", "2026-03-05T21:07:09+03:", std::nullopt},
        {"UTC", "2026-03-05T21:07:09+19:00", std::nullopt},
        {"UTC", "2026-03-05T21:07:09Z x", std::nullopt},
        {"UTC", "9999-12-31T23:30:00-05:00", std::nullopt},
    };
    for (const Case& c : cases) {
        Zone zone(c.tz);
        EXPECT_EQ(Kivra::ParseEndTimeText(c.text), c.expected) << c.tz << " " << c.text;
    }
}

// Texts that the locale-dependent writer left in saves still read as the same moment.
TEST(EndTimeText, TheGeneralLocaleFormsStillRead) {
    // With the device in UTC, zoneless texts come out with the clock time they show.
    Zone zone("UTC");
    struct Case {
        const char* text;
        std::optional<DateTime> expected;
    };
    // Slashes are read month first, so 3/5 is 5 March; 23/12 can only be day first. Dotted dates
    // are day first. 12:41 AM is 00:41, and an hour of 13 with PM is refused, as are 31 February
    // and a date without a time.
    const Case cases[] = {
        {"2026-03-05 21:07:09", At(2026, 3, 5, 21, 7, 9)},
        {"3/5/2026 9:07:09 PM", At(2026, 3, 5, 21, 7, 9)},
        {"12/23/2025 12:41:07 AM", At(2025, 12, 23, 0, 41, 7)},
        {"12/23/2025 11:41:07", At(2025, 12, 23, 11, 41, 7)},
        {"23/12/2025 11:41:07", At(2025, 12, 23, 11, 41, 7)},
        {"5.03.2026 21:07:09", At(2026, 3, 5, 21, 7, 9)},
        {"05.03.2026 21:07:09", At(2026, 3, 5, 21, 7, 9)},
        {"31.02.2026 10:00:00", std::nullopt},
        {"3/5/2026 13:07:09 PM", std::nullopt},
        {"2026-03-05", std::nullopt},
        {"Ünicode \"quoted\" \\ end", std::nullopt},
        {"", std::nullopt},
        {"9999999999", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Kivra::ParseEndTimeText(c.text), c.expected) << c.text;
}

TEST(FormatDuration, ShowsWholeSecondsOfTheComponentsOfItsFormat) {
    struct Case {
        double seconds;
        TimerType type;
        const char* text;
    };
    // Parts are cut, not rounded, and larger units are dropped: 3725.5 s is 1 h 2 min 5.5 s, shown
    // as 02:05 without hours, and 90061 s loses its whole day. Negative time shows as zero.
    const Case cases[] = {
        {3725.5, TimerType::SaatTimer, "01:02:05"},   {3725.5, TimerType::DakikaTimer, "02:05"},
        {3599.999, TimerType::SaatTimer, "00:59:59"}, {90061, TimerType::SaatTimer, "01:01:01"},
        {-3, TimerType::SaatTimer, "00:00:00"},       {0.4, TimerType::DakikaTimer, "00:00"},
    };
    for (const Case& c : cases) {
        char buf[12];
        // The returned length leaves out the terminating null.
        const int n = Kivra::FormatDuration(c.seconds, c.type, buf, sizeof buf);
        EXPECT_STREQ(buf, c.text) << c.seconds;
        EXPECT_EQ(n, static_cast<int>(std::strlen(c.text)));
    }
}

}  // namespace
