/*
 * Has gmtime_r fill a local struct returned by value, so concurrent calls share nothing.
 */
#include "utc_time.h"

std::tm utcParts(std::time_t time) {
    std::tm parts{};
    gmtime_r(&time, &parts);
    return parts;
}
