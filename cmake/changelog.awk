# Reads CHANGELOG.md, kept in the Keep a Changelog form:
#   ## [X.Y.Z] - YYYY-MM-DD     a release ("## [Unreleased]" is skipped)
#   ### Added                   a kind of change
#   - text                      a change, continued on lines indented by blanks
# and prints, as the variable `output` asks:
#   epoch    the start (midnight UTC) of the release day of `version`, in
#            seconds since 1970, plus one second for each older release of
#            the same day (so that each release is later than the one
#            before); fails when the changelog has no such release.
#   debian   every release, newest first, as a Debian changelog for `package`,
#            signed by `maintainer`.
# Plain POSIX awk (Debian's mawk included).

# Days from 1970-01-01 to the given date of the proleptic Gregorian calendar.
function days_from_civil(y, m, d,    era, year_of_era, day_of_year, day_of_era) {
    y -= (m <= 2)
    era = int(y / 400)
    year_of_era = y - era * 400
    day_of_year = int((153 * (m > 2 ? m - 3 : m + 9) + 2) / 5) + d - 1
    day_of_era = year_of_era * 365 + int(year_of_era / 4) - int(year_of_era / 100) + day_of_year
    return era * 146097 + day_of_era - 719468
}

function days_of(date,    part) {
    split(date, part, "-")
    return days_from_civil(part[1] + 0, part[2] + 0, part[3] + 0)
}

# "Tue, 15 Dec 2026 00:00:01 +0000", the date form of a Debian changelog,
# `seconds` after the day's start.
function rfc2822(date, seconds,    part) {
    split(date, part, "-")
    return substr("ThuFriSatSunMonTueWed", (days_of(date) % 7) * 3 + 1, 3) ", " part[3] " " \
        substr("JanFebMarAprMayJunJulAugSepOctNovDec", (part[2] - 1) * 3 + 1, 3) " " part[1] \
        sprintf(" %02d:%02d:%02d +0000", int(seconds / 3600), int(seconds / 60) % 60, seconds % 60)
}

# Counts, for each release, the older releases of its day (those below it):
# its seconds after the day's start. Reads the changelog once ahead.
function count_same_day(file,    line, part, n, i, j, name, date) {
    while ((getline line < file) > 0) {
        if (line ~ /^## \[[^]]+\] - [0-9]+-[0-9]+-[0-9]+[ \t]*$/) {
            split(line, part, " ")
            name[++n] = substr(part[2], 2, length(part[2]) - 2)
            date[n] = part[4]
        }
    }
    close(file)
    for (i = 1; i <= n; i++) {
        same_day[name[i]] = 0
        for (j = i + 1; j <= n; j++) {
            same_day[name[i]] += date[j] == date[i]
        }
    }
}

function trimmed(text) {
    sub(/^[ \t]+/, "", text)
    sub(/[ \t]+$/, "", text)
    return text
}

# Prints the change gathered so far, its words filled into lines of at most
# 80 characters (longer words stand alone), as "    - " and then "      ".
function flush_change(    words, count, i, line, on_line) {
    count = split(change, words, " ")
    line = "    -"
    for (i = 1; i <= count; i++) {
        if (on_line > 0 && length(line) + 1 + length(words[i]) > 80) {
            print line
            line = "     "
            on_line = 0
        }
        line = line " " words[i]
        on_line++
    }
    if (count > 0) {
        print line
    }
    change = ""
}

function close_release() {
    flush_change()
    if (release != "" && output == "debian") {
        printf "\n -- %s  %s\n", maintainer, rfc2822(release_date, same_day[release])
    }
    release = ""
}

BEGIN {
    if (output != "epoch" && output != "debian") {
        print "changelog.awk: output must be epoch or debian" > "/dev/stderr"
        failed = 1
        exit
    }
    count_same_day(ARGV[1])
}

/^## \[Unreleased\]/ {
    close_release()
    next
}

/^## \[[^]]+\] - [0-9]+-[0-9]+-[0-9]+[ \t]*$/ {
    close_release()
    release = substr($2, 2, length($2) - 2)
    release_date = $4
    if (release == version) {
        found = 1
    }
    if (output == "epoch" && release == version) {
        printf "%d\n", days_of(release_date) * 86400 + same_day[release]
    }
    if (output == "debian") {
        printf "%s%s (%s) unstable; urgency=medium\n", (releases++ ? "\n" : ""), package, release
    }
    next
}

/^## / {
    close_release()
    print "changelog.awk: line " NR " is not \"## [X.Y.Z] - YYYY-MM-DD\": " $0 > "/dev/stderr"
    failed = 1
    next
}

release == "" || output != "debian" { next }

/^### / {
    flush_change()
    printf "\n  * %s:\n", trimmed(substr($0, 5))
    next
}

/^- / {
    flush_change()
    change = trimmed(substr($0, 3))
    next
}

/^[ \t]+[^ \t]/ {
    change = change " " trimmed($0)
    next
}

END {
    if (failed) {
        exit 1
    }
    close_release()
    if (output == "epoch" && !found) {
        print "changelog.awk: no release \"## [" version "] - YYYY-MM-DD\" in the changelog" > "/dev/stderr"
        exit 1
    }
}
