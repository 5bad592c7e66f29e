/*
 * Builds four fixed cultures on first use and keeps one process-wide pointer to the culture now in
 * force. Each factory starts from the default conventions of the format structs and overrides only
 * what differs. Lookup by name hands out the built-in objects, while making some other culture
 * current first stores a private copy of it. The pointer is therefore null, or aims at a built-in
 * or at a stored copy, none of which is freed while the program runs. The scoped helper relies on
 * this when it remembers the old culture by address alone.
 */
#include "engine/base/Culture.h"

#include "engine/base/Exceptions.h"

#include <atomic>
#include <mutex>
#include <utility>

namespace engine {

namespace {

// The defaults written in the two format structs are the invariant conventions, so changing one
// there changes this culture and also each field that the other factories leave alone.
CultureInfo MakeInvariant() {
    return CultureInfo("", NumberFormatInfo{}, DateTimeFormatInfo{});
}

// Separators, names and the AM/PM texts stay at the defaults, which the tt in the time patterns
// relies on.
CultureInfo MakeEnUs() {
    NumberFormatInfo n;
    n.positiveInfinitySymbol = "\xE2\x88\x9E";
    n.negativeInfinitySymbol = "-\xE2\x88\x9E";
    // Pattern 1 drops the blank that the default 0 puts before the sign: 12.5% instead of 12.5 %.
    n.percentPositivePattern = 1;
    n.percentNegativePattern = 1;
    DateTimeFormatInfo d;
    d.shortDatePattern = "M/d/yyyy";
    d.longDatePattern = "dddd, MMMM d, yyyy";
    d.shortTimePattern = "h:mm tt";
    d.longTimePattern = "h:mm:ss tt";
    d.monthDayPattern = "MMMM d";
    d.yearMonthPattern = "MMMM yyyy";
    return CultureInfo("en-US", std::move(n), std::move(d));
}

CultureInfo MakeDeDe() {
    NumberFormatInfo n;
    // Both separators have to change together: with the default group separator left in place, a
    // comma would mean both things. With groups of three, 1234.5 reads 1.234,5.
    n.decimalSeparator = ",";
    n.groupSeparator = ".";
    n.positiveInfinitySymbol = "\xE2\x88\x9E";
    n.negativeInfinitySymbol = "-\xE2\x88\x9E";
    DateTimeFormatInfo d;
    d.shortDatePattern = "dd.MM.yyyy";
    d.longDatePattern = "dddd, d. MMMM yyyy";
    d.shortTimePattern = "HH:mm";
    d.longTimePattern = "HH:mm:ss";
    d.monthDayPattern = "d. MMMM";
    d.yearMonthPattern = "MMMM yyyy";
    d.dateSeparator = ".";
    d.monthNames = {"Januar", "Februar", "M\xC3\xA4rz", "April",   "Mai",      "Juni",
                    "Juli",   "August",  "September",   "Oktober", "November", "Dezember"};
    // The point is part of the short names that have one, so a pattern that uses them should not
    // add its own.
    d.abbreviatedMonthNames = {"Jan.", "Feb.", "M\xC3\xA4rz", "Apr.", "Mai",  "Juni",
                               "Juli", "Aug.", "Sept.",       "Okt.", "Nov.", "Dez."};
    // Day names start with Sunday, in the order of the DayOfWeek values, not with Monday.
    d.dayNames = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
    d.abbreviatedDayNames = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
    return CultureInfo("de-DE", std::move(n), std::move(d));
}

CultureInfo MakeRuRu() {
    NumberFormatInfo n;
    n.decimalSeparator = ",";
    // This separator takes two bytes in UTF-8, so code that reads or skips it has to handle the
    // whole string, not one char.
    n.groupSeparator = "\xC2\xA0";                                                 // no-break space
    n.nanSymbol = "\xD0\xBD\xD0\xB5\x20\xD1\x87\xD0\xB8\xD1\x81\xD0\xBB\xD0\xBE";  // "не число"
    n.positiveInfinitySymbol = "\xE2\x88\x9E";
    n.negativeInfinitySymbol = "-\xE2\x88\x9E";
    DateTimeFormatInfo d;
    d.shortDatePattern = "dd.MM.yyyy";
    // The quotes mark literal text within the pattern; the point after them stands for itself.
    d.longDatePattern = "d MMMM yyyy '\xD0\xB3'.";
    d.shortTimePattern = "H:mm";
    d.longTimePattern = "H:mm:ss";
    d.monthDayPattern = "d MMMM";
    d.yearMonthPattern = "MMMM yyyy";
    d.dateSeparator = ".";
    d.monthNames = {"\xD1\x8F\xD0\xBD\xD0\xB2\xD0\xB0\xD1\x80\xD1\x8C",
                    "\xD1\x84\xD0\xB5\xD0\xB2\xD1\x80\xD0\xB0\xD0\xBB\xD1\x8C",
                    "\xD0\xBC\xD0\xB0\xD1\x80\xD1\x82",
                    "\xD0\xB0\xD0\xBF\xD1\x80\xD0\xB5\xD0\xBB\xD1\x8C",
                    "\xD0\xBC\xD0\xB0\xD0\xB9",
                    "\xD0\xB8\xD1\x8E\xD0\xBD\xD1\x8C",
                    "\xD0\xB8\xD1\x8E\xD0\xBB\xD1\x8C",
                    "\xD0\xB0\xD0\xB2\xD0\xB3\xD1\x83\xD1\x81\xD1\x82",
                    "\xD1\x81\xD0\xB5\xD0\xBD\xD1\x82\xD1\x8F\xD0\xB1\xD1\x80\xD1\x8C",
                    "\xD0\xBE\xD0\xBA\xD1\x82\xD1\x8F\xD0\xB1\xD1\x80\xD1\x8C",
                    "\xD0\xBD\xD0\xBE\xD1\x8F\xD0\xB1\xD1\x80\xD1\x8C",
                    "\xD0\xB4\xD0\xB5\xD0\xBA\xD0\xB0\xD0\xB1\xD1\x80\xD1\x8C"};
    d.abbreviatedMonthNames = {"\xD1\x8F\xD0\xBD\xD0\xB2.",         "\xD1\x84\xD0\xB5\xD0\xB2\xD1\x80.",
                               "\xD0\xBC\xD0\xB0\xD1\x80\xD1\x82",  "\xD0\xB0\xD0\xBF\xD1\x80.",
                               "\xD0\xBC\xD0\xB0\xD0\xB9",          "\xD0\xB8\xD1\x8E\xD0\xBD\xD1\x8C",
                               "\xD0\xB8\xD1\x8E\xD0\xBB\xD1\x8C",  "\xD0\xB0\xD0\xB2\xD0\xB3.",
                               "\xD1\x81\xD0\xB5\xD0\xBD\xD1\x82.", "\xD0\xBE\xD0\xBA\xD1\x82.",
                               "\xD0\xBD\xD0\xBE\xD1\x8F\xD0\xB1.", "\xD0\xB4\xD0\xB5\xD0\xBA."};
    d.dayNames = {"\xD0\xB2\xD0\xBE\xD1\x81\xD0\xBA\xD1\x80\xD0\xB5\xD1\x81\xD0\xB5\xD0\xBD\xD1\x8C\xD0\xB5",
                  "\xD0\xBF\xD0\xBE\xD0\xBD\xD0\xB5\xD0\xB4\xD0\xB5\xD0\xBB\xD1\x8C\xD0\xBD\xD0\xB8\xD0\xBA",
                  "\xD0\xB2\xD1\x82\xD0\xBE\xD1\x80\xD0\xBD\xD0\xB8\xD0\xBA",
                  "\xD1\x81\xD1\x80\xD0\xB5\xD0\xB4\xD0\xB0",
                  "\xD1\x87\xD0\xB5\xD1\x82\xD0\xB2\xD0\xB5\xD1\x80\xD0\xB3",
                  "\xD0\xBF\xD1\x8F\xD1\x82\xD0\xBD\xD0\xB8\xD1\x86\xD0\xB0",
                  "\xD1\x81\xD1\x83\xD0\xB1\xD0\xB1\xD0\xBE\xD1\x82\xD0\xB0"};
    d.abbreviatedDayNames = {"\xD0\xB2\xD1\x81", "\xD0\xBF\xD0\xBD", "\xD0\xB2\xD1\x82", "\xD1\x81\xD1\x80",
                             "\xD1\x87\xD1\x82", "\xD0\xBF\xD1\x82", "\xD1\x81\xD0\xB1"};
    return CultureInfo("ru-RU", std::move(n), std::move(d));
}

// The function-local static is built once, even when threads race for it, and keeps one address
// from then on. IsBuiltIn depends on that address.
const CultureInfo& EnUs() {
    static const CultureInfo culture = MakeEnUs();
    return culture;
}
const CultureInfo& DeDe() {
    static const CultureInfo culture = MakeDeDe();
    return culture;
}
const CultureInfo& RuRu() {
    static const CultureInfo culture = MakeRuRu();
    return culture;
}

// Copies of cultures made current that are not one of the built-in ones; kept for the
// whole process so that references returned by Current() stay valid.
struct CurrentState {
    // Guards the list and the order of writers; Current() reads the pointer without taking it.
    std::mutex mutex;
    // Held through pointers so that growth of the vector moves only the pointers and the cultures
    // keep their addresses.
    std::vector<std::unique_ptr<CultureInfo>> adopted;
    // Null until the first SetCurrent, which Current() reads as the invariant culture.
    std::atomic<const CultureInfo*> current{nullptr};
};

CurrentState& State() {
    static CurrentState state;
    return state;
}

// Compares addresses, not names or contents, so a copy of a built-in culture does not count as
// built in.
bool IsBuiltIn(const CultureInfo* culture) {
    return culture == &CultureInfo::Invariant() || culture == &EnUs() || culture == &DeDe() ||
           culture == &RuRu();
}

}  // namespace

CultureInfo::CultureInfo(std::string name, NumberFormatInfo numberFormat, DateTimeFormatInfo dateTimeFormat)
    : name_(std::move(name)),
      numberFormat_(std::move(numberFormat)),
      dateTimeFormat_(std::move(dateTimeFormat)) {}

const CultureInfo& CultureInfo::Invariant() {
    static const CultureInfo culture = MakeInvariant();
    return culture;
}

// Names must match exactly, case included: "en-us" throws although "en-US" is found.
const CultureInfo& CultureInfo::GetCulture(const std::string& name) {
    if (name.empty()) return Invariant();
    if (name == "en-US") return EnUs();
    if (name == "de-DE") return DeDe();
    if (name == "ru-RU") return RuRu();
    throw ArgumentException("Culture is not supported.", "name");
}

// The acquire load pairs with the release store in SetCurrent, so a thread that sees a new pointer
// also sees the finished culture behind it.
const CultureInfo& CultureInfo::Current() {
    const CultureInfo* current = State().current.load(std::memory_order_acquire);
    return current != nullptr ? *current : Invariant();
}

void CultureInfo::SetCurrent(const CultureInfo& culture) {
    CurrentState& state = State();
    std::lock_guard lock(state.mutex);
    const CultureInfo* target = &culture;
    if (!IsBuiltIn(target)) {
        bool owned = false;
        // A culture obtained from Current() may already be a stored copy; finding it here by
        // address avoids copying it again, for instance when ScopedCulture restores it.
        for (const auto& adopted : state.adopted) owned = owned || adopted.get() == target;
        if (!owned) {
            // The caller may destroy its object after this call, so the pointer has to aim at the
            // copy.
            state.adopted.push_back(std::make_unique<CultureInfo>(culture));
            target = state.adopted.back().get();
        }
    }
    // Published last, once the copy is complete and owned by the list.
    state.current.store(target, std::memory_order_release);
}

// The old culture is noted in the initialiser, before the body replaces it.
ScopedCulture::ScopedCulture(const CultureInfo& culture) : previous_(&CultureInfo::Current()) {
    CultureInfo::SetCurrent(culture);
}

// An unknown name throws in GetCulture, before the current culture has been touched.
ScopedCulture::ScopedCulture(const std::string& cultureName)
    : ScopedCulture(CultureInfo::GetCulture(cultureName)) {}

// Nested scopes must end in reverse order, as locals do; otherwise an inner scope would bring back
// a culture that an outer one had already replaced.
ScopedCulture::~ScopedCulture() {
    CultureInfo::SetCurrent(*previous_);
}

}  // namespace engine
