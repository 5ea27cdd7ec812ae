/*
 * Carries the game's requests to the device: sharing, notifications, vibration, links, language, a
 * stored id and the date. The constructor picks recording facilities for a headless run and real
 * ones otherwise, and the setters can replace them later. Requests such as vibrate, openFolder and
 * openUrl go into the journal before anything acts on them, so a run without a device still leaves
 * a trace. A fixed clock, seed or language in config_ takes the place of what the system would
 * answer.
 */
#include "platform/services/app_services.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "platform/core/journal.h"
#include "platform/core/log.h"
#include "platform/core/prefs_store.h"
#include "platform/engine.h"
#include "platform/services/assistive.h"
#include "platform/services/desktop_share.h"
#include "platform/services/notification_facility.h"
#include "platform/services/process.h"
#include "platform/services/share_facility.h"
#include "platform/services/systemd_notifications.h"
#include "platform/time/clock.h"

namespace platform {

// Zero padding keeps every field at its fixed place, so a valid date comes out in the 19-character
// form parse accepts: 7 March 2024, 9:05 gives "2024-03-07T09:05:00".
std::string LocalDateTime::iso() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute,
                  second);
    return buf;
}

namespace {

// The number written by `count` decimal digits at text[at], or -1 when any is not a digit.
int digitsAt(const std::string& text, size_t at, size_t count) {
    // Does no bounds check: parse has already made sure of 19 characters. Signs and blanks count
    // as non-digits, and the -1 they give fails parse's range tests.
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// The month must be 1 to 12, since it indexes the table. Centuries are leap years only when
// divisible by 400: February has 29 days in 2000 but 28 in 1900.
int daysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

std::optional<LocalDateTime> LocalDateTime::parse(const std::string& text) {
    // Exactly "YYYY-MM-DDTHH:MM:SS" (a space may stand for the T): nothing before or after.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' ||
        (text[10] != 'T' && text[10] != ' ') || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    LocalDateTime t;
    t.year = digitsAt(text, 0, 4);
    t.month = digitsAt(text, 5, 2);
    t.day = digitsAt(text, 8, 2);
    t.hour = digitsAt(text, 11, 2);
    t.minute = digitsAt(text, 14, 2);
    t.second = digitsAt(text, 17, 2);
    // The order matters: the month's range is tested before daysInMonth uses it as an index.
    // 2023-02-29 is refused here because 29 exceeds 28.
    if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 ||
        t.day > daysInMonth(t.year, t.month) || t.hour < 0 || t.hour > 23 || t.minute < 0 ||
        t.minute > 59 || t.second < 0 || t.second > 59)
        return std::nullopt;
    return t;
}

// Both facilities are set on either path, and the setters ignore null, so share_ and
// notifications_ stay usable afterwards. The body reads config_ because the parameter has been
// moved from.
AppServices::AppServices(Config config) : config_(std::move(config)) {
    if (config_.headless) {
        share_ = std::make_unique<RecordedShare>();
        notifications_ = std::make_unique<RecordedNotifications>();
    } else {
#ifdef __EMSCRIPTEN__  // the browser's services put in their share sheet; no files are written
        share_ = std::make_unique<RecordedShare>();
#else
        share_ = std::make_unique<DesktopShare>();
#endif
        notifications_ = std::make_unique<SystemdNotifications>();
    }
}

AppServices::~AppServices() = default;

// Without an assistive object the answer is false. WindowSession::step installs one only after the
// first frame, so the answer can change during a run.
bool AppServices::canVibrate() const {
    return assistive_ && assistive_->canVibrate();
}

void AppServices::vibrate(int ms) {
    journal().record("vibrate", {{"ms", ms}});
    if (assistive_) assistive_->vibrate(ms);
}

void AppServices::announce(const std::string& text) {
    if (text.empty()) return;
    journal().record("announce", {{"text", text}});
    if (assistive_) assistive_->announce(text);
}

bool AppServices::prefersReducedMotion() const {
    return assistive_ && assistive_->prefersReducedMotion();
}

// Unlike the share and notification setters, this one accepts null, which turns the assistive
// features off. The listener runs after the swap, so what it asks is answered by the new object.
void AppServices::setAssistive(std::unique_ptr<Assistive> assistive) {
    assistive_ = std::move(assistive);
    if (assistiveListener_) assistiveListener_();
}

void AppServices::setShare(std::unique_ptr<ShareFacility> share) {
    if (share) share_ = std::move(share);
}

void AppServices::setNotifications(std::unique_ptr<NotificationFacility> notifications) {
    if (notifications) notifications_ = std::move(notifications);
}

void AppServices::openFolder(const std::string& folder) {
    journal().record("open_folder", {{"folder", folder}});
    if (config_.headless) return;
    // Our own folder (an absolute path), handed to the opener as one argument.
    spawnDetached({"xdg-open", folder});
}

void AppServices::setTargetFrameRate(int fps) {
    targetFps_ = fps;
    journal().record("frame_rate", {{"fps", fps}});
}

bool isOpenableWebAddress(const std::string& url) {
    size_t rest = 0;
    // A prefix test that is case-sensitive, so a scheme in capitals is refused. rest becomes the
    // index of the first character after the slashes.
    if (url.rfind("https://", 0) == 0)
        rest = 8;
    else if (url.rfind("http://", 0) == 0)
        rest = 7;
    else
        return false;
    // Printable ASCII only: no blanks or controls, and none of the invisible direction marks
    // that make an address read as another (a real address carries them percent-encoded).
    if (!std::all_of(url.begin(), url.end(), [](unsigned char c) { return c >= 0x21 && c < 0x7f; }))
        return false;
    // A host must follow the scheme, and not only the user part of one.
    const size_t hostEnd = url.find_first_of("/?#", rest);
    // The authority ends at the first slash, question mark or hash, or at the end of the text.
    // From "user@host:80/p" after the scheme it is "user@host:80", and the host below is
    // "host:80"; "user@" leaves an empty host and is refused.
    const std::string authority =
        url.substr(rest, hostEnd == std::string::npos ? hostEnd : hostEnd - rest);
    const size_t at = authority.rfind('@');
    const std::string host = at == std::string::npos ? authority : authority.substr(at + 1);
    return !host.empty() && host[0] != ':';
}

// True means the address was accepted, not that it opened: a failed launch is only logged, and a
// headless run launches nothing.
bool AppServices::openUrl(const std::string& url) {
    const bool ok = isOpenableWebAddress(url);
    journal().record("url", {{"url", url}, {"accepted", ok}});
    if (!ok) {
        logWarning("refused to open a link that is not an http or https address: " + url);
        return false;
    }
    launchOpener(url);
    return true;
}

void AppServices::launchOpener(const std::string& url) {
    if (config_.headless) return;
#ifdef __EMSCRIPTEN__  // the browser's services open links themselves; it starts no processes
    (void)url;
#else
    // The address goes to the opener as one argument: no shell ever sees it.
    if (!spawnDetached({"xdg-open", url})) logWarning("could not start xdg-open for " + url);
#endif
}

// Only raises a flag. WindowLoop sees it between frames and then calls leave, which tells the
// scene and flushes the prefs.
void AppServices::quit() {
    journal().record("quit");
    quitRequested_ = true;
}

// Drops the encoding and modifier first, then evens out case and separator: "pt-BR.UTF-8" becomes
// "pt_br", then "pt", and gives "Portuguese".
std::string AppServices::languageForCode(const std::string& codeIn) {
    std::string code = codeIn.substr(0, codeIn.find_first_of(".@"));
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    std::replace(code.begin(), code.end(), '-', '_');
    // Must come before the region is cut off below, or "zh_tw" would shrink to "zh" and give
    // "Chinese".
    if (code == "zh_tw" || code == "zh_hk" || code == "zh_hant") return "ChineseTW";
    static const char* kTable[][2] = {
        {"en", "English"},    {"fr", "French"},     {"es", "Spanish"},    {"it", "Italian"},
        {"de", "German"},     {"ko", "Korean"},     {"zh", "Chinese"},    {"ja", "Japanese"},
        {"ru", "Russian"},    {"pt", "Portuguese"}, {"pl", "Polish"},     {"bn", "Bengali"},
        {"bs", "Bosnian"},    {"ca", "Catalan"},    {"cs", "Czech"},      {"cy", "Welsh"},
        {"da", "Danish"},     {"fi", "Finnish"},    {"hi", "Hindi"},      {"hr", "Croatian"},
        {"hu", "Hungarian"},  {"id", "Indonesian"}, {"in", "Indonesian"}, {"nl", "Dutch"},
        {"sk", "Slovak"},     {"sq", "Albanian"},   {"sr", "Serbian"},    {"sv", "Swedish"},
        {"sw", "Swahili"},    {"ta", "Tamil"},      {"th", "Thai"},       {"tr", "Turkish"},
        {"vi", "Vietnamese"}, {"ar", "Arabic"},
    };
    std::string lang = code.substr(0, code.find('_'));
    // The whole language part has to match, so "fil" is not taken for "fi".
    for (auto& row : kTable)
        if (lang == row[0]) return row[1];
    return "";
}

// A configured language is returned as it stands, without a table lookup. Otherwise the first
// variable that yields a known name wins; an unknown one such as "C.UTF-8" passes the search on to
// the next.
std::string AppServices::deviceLanguage() const {
    if (!config_.language.empty()) return config_.language;
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        std::string value = v;
        // LANGUAGE may hold a colon-separated list; only its first entry is used.
        value = value.substr(0, value.find(':'));
        if (value == "C" || value == "POSIX") continue;
        std::string name = languageForCode(value);
        if (!name.empty()) return name;
    }
    return "English";
}

std::string AppServices::deviceUniqueId() const {
    constexpr const char* kKey = "DeviceUniqueId";
    PrefsStore& prefs = Engine::get().prefs();
    std::string id = prefs.getString(kKey);
    // Anything but 32 hexadecimal digits, including a missing value, is replaced by a new id.
    const bool wellFormed = id.size() == 32 && std::all_of(id.begin(), id.end(), [](char c) {
                                return std::isxdigit(static_cast<unsigned char>(c));
                            });
    if (wellFormed) return id;
    // Its own generator: a seeded run gets the same id every time without moving the game's
    // draws; otherwise the system's entropy.
    std::mt19937_64 gen(config_.seed ? *config_.seed ^ 0x6b657374696467ULL
                                     : (static_cast<uint64_t>(std::random_device{}()) << 32) ^
                                           std::random_device{}());
    // Two 64-bit draws of 16 digits each, plus the terminating zero, fill the 33 bytes exactly.
    char buf[33];
    std::snprintf(buf, sizeof buf, "%016llx%016llx", static_cast<unsigned long long>(gen()),
                  static_cast<unsigned long long>(gen()));
    id = buf;
    // Stored so that later calls return this id instead of drawing another.
    prefs.setString(kKey, id);
    return id;
}

LocalDateTime AppServices::now() const {
    if (config_.now) {
        // --now fixes the clock at start; game time moves it on.
        std::tm tm{};
        // std::tm counts years from 1900 and months from 0, hence the shifts here and back again
        // in the result.
        tm.tm_year = config_.now->year - 1900;
        tm.tm_mon = config_.now->month - 1;
        tm.tm_mday = config_.now->day;
        tm.tm_hour = config_.now->hour;
        tm.tm_min = config_.now->minute;
        // Seconds may run far past 59; timegm carries them over, so 23:59:50 plus 15 seconds of
        // game time becomes 00:00:05 the next day. The engine is checked first because the date
        // can be asked for before it exists.
        tm.tm_sec = config_.now->second +
                    (Engine::exists() ? static_cast<int>(Engine::get().clock().gameTimeSec()) : 0);
        tm.tm_isdst = -1;
        // Converting to and from UTC keeps the fixed time free of the machine's time zone and
        // daylight saving jumps.
        std::time_t t = timegm(&tm);
        std::tm out{};
        gmtime_r(&t, &out);
        return {out.tm_year + 1900, out.tm_mon + 1, out.tm_mday,
                out.tm_hour,        out.tm_min,     out.tm_sec};
    }
    // Without a fixed start, the system's clock is read in the player's local time zone.
    std::time_t t = std::time(nullptr);
    std::tm out{};
    localtime_r(&t, &out);
    return {out.tm_year + 1900, out.tm_mon + 1, out.tm_mday, out.tm_hour, out.tm_min, out.tm_sec};
}

}  // namespace platform
