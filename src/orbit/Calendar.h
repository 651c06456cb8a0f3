#pragma once
// Calendar dates <-> Julian dates (days, UT), and splitting of date/time texts.

#include <cstdint>
#include <span>
#include <string_view>

namespace n4 {

// Gregorian date and time to Julian date. Zone flag 1: the calendar values are UTC+9
// (nine hours, 0.375 day, are taken off); any other value: they are UT. Nothing is validated.
double GD2JD2(std::int16_t year, std::int16_t month, std::int16_t day, std::int16_t hour,
              std::int16_t minute, std::int16_t second, std::int16_t zone);

// Julian date to calendar date and time, in UTC+9 for zone flag 1, otherwise UT.
void JD2GD2(double jd, std::int16_t zone, std::int16_t& year, std::int16_t& month, std::int16_t& day,
            std::int16_t& hour, std::int16_t& minute, std::int16_t& second);

// Splits a date/time text at "/", "-", " " and ":" into n (3..6) whole numbers stored in
// values[1..n]. status = 0 when exactly n numbers were stored, otherwise 1.
void DT_split(std::int16_t n, std::string_view text, std::span<std::int16_t> values, std::int16_t& status);

// Julian date (UT) of a local wall-clock reading taken where the clock runs utcOffsetSec
// ahead of UT. For a UTC+9 clock this equals GD2JD2(..., 1).
double ClockJD(const std::int16_t nowDate[4], const std::int16_t nowTime[4], int utcOffsetSec);

}  // namespace n4
