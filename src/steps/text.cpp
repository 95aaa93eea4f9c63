/*
 * Fills a pattern in one pass, so places inside an argument are not filled again.
 */
#include "steps/text.h"

#include "gbk_bytes.h"

namespace steps {

namespace {

bool isPlace(const char* at) { return at[0] == '{' && at[1] >= '0' && at[1] <= '9' && at[2] == '}'; }

} // namespace

std::string fillIn(const char* pattern, const std::vector<std::string>& args) {
    std::string out;
    for (const char* at = pattern; *at != '\0';) {
        // A lead byte right before the terminator is copied alone; taking two would run past the
        // end.
        if (isGbkLeadByte(static_cast<unsigned char>(*at)) && at[1] != '\0') {
            out.append(at, 2);
            at += 2;
        } else if (isPlace(at)) {
            const auto index = static_cast<std::size_t>(at[1] - '0');
            // A place without an argument vanishes: {2} with two arguments adds nothing.
            if (index < args.size()) {
                out += args[index];
            }
            at += 3;
        } else {
            out += *at++;
        }
    }
    return out;
}

} // namespace steps
