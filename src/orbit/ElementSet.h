#pragma once
// The orbital elements of one satellite as read from a three-line record.

#include <string>

namespace n4 {

struct ElementSet {
  std::string name;        // name line as read (shorter than 25 characters)
  bool preset = false;     // the name also stands in the preset file (TLE.txt)
  double epochJD = 0;      // epoch, Julian date (UT)
  double nDot = 0;         // mean-motion rate, rev/day^2 (line 1 field as written)
  double incl = 0;         // inclination, deg
  double raan = 0;         // right ascension of the ascending node at epoch, deg
  double ecc = 0;          // eccentricity
  double argp = 0;         // argument of perigee at epoch, deg
  double meanAnomaly = 0;  // mean anomaly at epoch, deg
  double meanMotion = 0;   // mean motion at epoch, rev/day

  // For SGP4, which reads every field of the two lines as they are written: the two data
  // lines themselves, and the catalogue number (line 1 columns 3-7, blanks trimmed; an
  // alpha-5 number stays as written).
  std::string line1, line2;
  std::string catalogNumber;
};

}  // namespace n4
