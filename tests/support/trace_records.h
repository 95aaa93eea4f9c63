// A trace file of a test's own (--trace=FILE), removed afterwards, and its
// records read back in full (compact steps expanded, steps::TraceExpander).
#pragma once

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "steps/record/trace_compact.h"

class TraceFile {
  public:
    TraceFile() {
        char name[] = "/tmp/linklist-trace-XXXXXX";
        const int fd = mkstemp(name);
        if (fd >= 0) {
            close(fd);
        }
        path_ = name;
    }
    ~TraceFile() { std::remove(path_.c_str()); }
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;

    const std::string& path() const { return path_; }
    std::string option() const { return "--trace=" + path_; }

    std::vector<std::string> lines() const {
        std::ifstream in(path_, std::ios::binary);
        std::vector<std::string> all;
        for (std::string line; std::getline(in, line);) {
            all.push_back(line);
        }
        return all;
    }

    // The lines as the program writes them in full (to the web page).
    std::vector<std::string> linesInFull() const {
        steps::TraceExpander reader;
        std::vector<std::string> all;
        for (const std::string& line : lines()) {
            all.push_back(reader.expand(line));
        }
        return all;
    }

    // The records of one type, in order, in full.
    std::vector<nlohmann::ordered_json> records(const std::string& type) const {
        std::vector<nlohmann::ordered_json> found;
        for (const std::string& line : linesInFull()) {
            nlohmann::ordered_json record = nlohmann::ordered_json::parse(line);
            if (record["type"] == type) {
                found.push_back(std::move(record));
            }
        }
        return found;
    }

  private:
    std::string path_;
};
