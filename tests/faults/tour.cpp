#include "tour.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>

#include <gtest/gtest.h>

namespace tour {

namespace {

const std::string kPrompt = "\n\tPlease choose:";

std::string reportPath() {
    return testing::TempDir() + "linklist-faults-" + std::to_string(getpid()) + ".report";
}

// Reads "name value" from the next line of the report.
bool readField(std::istream& in, const std::string& name, std::string& value) {
    std::string line;
    if (!std::getline(in, line) || line.compare(0, name.size() + 1, name + " ") != 0) {
        return false;
    }
    value = line.substr(name.size() + 1);
    return true;
}

} // namespace

std::string input(std::size_t steps) {
    std::string text;
    for (std::size_t step = 0; step < steps && step < kSteps.size(); ++step) {
        text += kSteps[step];
    }
    return text;
}

Run run(const std::string& faults, std::size_t steps) {
    const std::string report = reportPath();
    std::remove(report.c_str());
    Run tour;
    tour.result = runPiped(input(steps), {{"LINKLIST_FAULTS", faults}, {"LINKLIST_FAULTS_REPORT", report}});
    std::ifstream in(report);
    std::string writes;
    tour.reported = readField(in, "allocations", tour.allocations) && readField(in, "writes", writes);
    if (tour.reported) {
        tour.writes = std::stol(writes);
    }
    std::remove(report.c_str());
    return tour;
}

std::vector<std::string> segments(const std::string& out) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = out.find(kPrompt, from)) != std::string::npos; from = at + kPrompt.size()) {
        parts.push_back(out.substr(from, at - from));
    }
    parts.push_back(out.substr(from));
    return parts;
}

} // namespace tour
