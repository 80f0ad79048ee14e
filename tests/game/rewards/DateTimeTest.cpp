/*
 * Checks how the end time of a timer is written and read back, and how a remaining time is shown.
 * EndTimeText writes one fixed form to the second, while ParseEndTimeText reads that form and also
 * older locale forms, giving no value for text that is not a real moment.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "game/rewards/DateTime.h"

using Kivra::DateTime;
using Kivra::TimerType;

namespace {

TEST(EndTimeText, TheFixedFormReadsBackToTheSameSecond) {
    const DateTime t = *DateTime::FromCivil(2026, 12, 31, 23, 59, 58);
    EXPECT_EQ(Kivra::EndTimeText(t), "2026-12-31T23:59:58");
    // PlusSeconds(0.75) gives 23:59:58.75, whose text still ends in 58, so reading it back gives t
    // itself.
    EXPECT_EQ(Kivra::ParseEndTimeText(Kivra::EndTimeText(t.PlusSeconds(0.75))), t)
        << "the fraction is not written";
    EXPECT_EQ(Kivra::EndTimeText(*DateTime::FromCivil(1, 1, 1, 0, 0, 1)), "0001-01-01T00:00:01");
}

// Texts that the locale-dependent writer left in saves still read as the same moment.
TEST(EndTimeText, TheGeneralLocaleFormsStillRead) {
    struct Case {
        const char* text;
        std::optional<DateTime> expected;
    };
    const auto at = [](int y, int mo, int d, int h, int mi, int s) {
        return DateTime::FromCivil(y, mo, d, h, mi, s);
    };
    // With slashes the month comes first unless that cannot be, as in 23/12; with dots the day
    // comes first. 12:41:07 AM is hour 0, and hour 13 with PM is refused.
    const Case cases[] = {
        {"2026-03-05 21:07:09", at(2026, 3, 5, 21, 7, 9)},
        {"3/5/2026 9:07:09 PM", at(2026, 3, 5, 21, 7, 9)},
        {"12/23/2025 12:41:07 AM", at(2025, 12, 23, 0, 41, 7)},
        {"12/23/2025 11:41:07", at(2025, 12, 23, 11, 41, 7)},
        {"23/12/2025 11:41:07", at(2025, 12, 23, 11, 41, 7)},
        {"5.03.2026 21:07:09", at(2026, 3, 5, 21, 7, 9)},
        {"05.03.2026 21:07:09", at(2026, 3, 5, 21, 7, 9)},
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
    // Parts above the format's largest are dropped: 90061 s is one day plus 01:01:01, and 3725.5 s
    // loses its hour as minutes. Fractions are cut, not rounded, and negatives show as zero.
    const Case cases[] = {
        {3725.5, TimerType::SaatTimer, "01:02:05"},   {3725.5, TimerType::DakikaTimer, "02:05"},
        {3599.999, TimerType::SaatTimer, "00:59:59"}, {90061, TimerType::SaatTimer, "01:01:01"},
        {-3, TimerType::SaatTimer, "00:00:00"},       {0.4, TimerType::DakikaTimer, "00:00"},
    };
    for (const Case& c : cases) {
        char buf[12];
        const int n = Kivra::FormatDuration(c.seconds, c.type, buf, sizeof buf);
        EXPECT_STREQ(buf, c.text) << c.seconds;
        EXPECT_EQ(n, static_cast<int>(std::strlen(c.text)));
    }
}

}  // namespace
