// Number and date formatting conventions of a culture, and the process-wide current culture.
// The engine formats and parses with the current culture unless a caller names one; it is
// the invariant culture until somebody changes it.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Separators, signs and symbols used to write and read numbers.
struct NumberFormatInfo {
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    std::vector<int> groupSizes{3};
    std::string negativeSign = "-";
    std::string positiveSign = "+";
    std::string nanSymbol = "NaN";
    std::string positiveInfinitySymbol = "Infinity";
    std::string negativeInfinitySymbol = "-Infinity";
    std::string percentSymbol = "%";
    std::string perMilleSymbol = "\xE2\x80\xB0";
    int numberDecimalDigits = 2;
    int percentDecimalDigits = 2;
    // Pattern codes as .NET numbers them: number negative 1 = "-n"; percent positive 0 = "n %",
    // 1 = "n%"; percent negative 0 = "-n %", 1 = "-n%".
    int numberNegativePattern = 1;
    int percentPositivePattern = 0;
    int percentNegativePattern = 0;
};

// Patterns and names used to write and read dates and times.
struct DateTimeFormatInfo {
    std::string shortDatePattern = "MM/dd/yyyy";
    std::string longDatePattern = "dddd, dd MMMM yyyy";
    std::string shortTimePattern = "HH:mm";
    std::string longTimePattern = "HH:mm:ss";
    std::string monthDayPattern = "MMMM dd";
    std::string yearMonthPattern = "yyyy MMMM";
    std::string dateSeparator = "/";
    std::string timeSeparator = ":";
    std::string amDesignator = "AM";
    std::string pmDesignator = "PM";
    std::array<std::string, 12> monthNames{"January",   "February", "March",    "April",
                                           "May",       "June",     "July",     "August",
                                           "September", "October",  "November", "December"};
    std::array<std::string, 12> abbreviatedMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::array<std::string, 7> dayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                        "Thursday", "Friday", "Saturday"};
    std::array<std::string, 7> abbreviatedDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

    // "G": short date, a blank, long time.
    std::string GeneralLongPattern() const { return shortDatePattern + " " + longTimePattern; }
    // "g": short date, a blank, short time.
    std::string GeneralShortPattern() const { return shortDatePattern + " " + shortTimePattern; }
    // "F": long date, a blank, long time.
    std::string FullDateTimePattern() const { return longDatePattern + " " + longTimePattern; }
};

class CultureInfo {
public:
    CultureInfo(std::string name, NumberFormatInfo numberFormat, DateTimeFormatInfo dateTimeFormat);

    const std::string& Name() const { return name_; }
    const NumberFormatInfo& NumberFormat() const { return numberFormat_; }
    const DateTimeFormatInfo& DateTimeFormat() const { return dateTimeFormat_; }

    // Shorthands for the most used number conventions.
    const std::string& DecimalSeparator() const { return numberFormat_.decimalSeparator; }
    const std::string& GroupSeparator() const { return numberFormat_.groupSeparator; }
    const std::string& NegativeSign() const { return numberFormat_.negativeSign; }
    // The "G" date-time pattern: short date + " " + long time.
    std::string GeneralDateTimePattern() const { return dateTimeFormat_.GeneralLongPattern(); }

    // Culture-independent conventions (name ""): point decimals, "MM/dd/yyyy HH:mm:ss".
    static const CultureInfo& Invariant();
    // A few named cultures: "en-US", "de-DE" (comma decimals, point groups), "ru-RU", "fr-FR";
    // "" is the invariant one. Unknown names throw ArgumentException.
    static const CultureInfo& GetCulture(const std::string& name);

    // The process-wide current culture (invariant by default). Meant for the main thread;
    // a culture once made current stays alive for the rest of the process, so references
    // handed out by Current() never dangle.
    static const CultureInfo& Current();
    static void SetCurrent(const CultureInfo& culture);

private:
    std::string name_;
    NumberFormatInfo numberFormat_;
    DateTimeFormatInfo dateTimeFormat_;
};

// The name the number formatting code uses for the same thing.
using NumberCulture = CultureInfo;

// Makes a culture current for the lifetime of the object, then restores the previous one.
class ScopedCulture {
public:
    explicit ScopedCulture(const CultureInfo& culture);
    explicit ScopedCulture(const std::string& cultureName);
    ~ScopedCulture();
    ScopedCulture(const ScopedCulture&) = delete;
    ScopedCulture& operator=(const ScopedCulture&) = delete;

private:
    const CultureInfo* previous_;
};

}  // namespace engine
