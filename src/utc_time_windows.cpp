/*
 * Fills a local struct with gmtime_s, which takes the destination first, unlike gmtime_r.
 */
#include "utc_time.h"

std::tm utcParts(std::time_t time) {
    std::tm parts{};
    gmtime_s(&parts, &time);
    return parts;
}
