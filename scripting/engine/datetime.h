#pragma once
// TDateTime arithmetic: days since 30 December 1899, the fraction the time of day.
#include <string>

namespace kastro::script {

bool TryEncodeDate(int year, int month, int day, double& out);
bool TryEncodeTime(int hour, int minute, int second, int msec, double& out);
void DecodeDate(double dt, int& year, int& month, int& day);
void DecodeTime(double dt, int& hour, int& minute, int& second, int& msec);
int DayOfWeek(double dt); // 1 = Sunday
bool IsLeapYear(int year);
double NowDateTime();
// FormatDateTime with the reference's default settings (d-m-yy, hh:nn:ss, "-" and ":").
std::string FormatDateTime(const std::string& format, double dt);
bool TryStrToDate(const std::string& text, double& out);

} // namespace kastro::script
