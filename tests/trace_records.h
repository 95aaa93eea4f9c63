// A trace file of a test's own (--trace=FILE), removed afterwards, and its
// records read back.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// Reserves a uniquely named empty file, offers its path as a command-line option for a program to
// write to, and parses what was written one JSON value per line. Reading opens the file afresh on
// each call, so call it once the writer is done.
class TraceFile {
  public:
    TraceFile() {
        char name[] = "/tmp/linklist-trace-XXXXXX";
        // mkstemp replaces the X's in name in place, so path_ must be taken from it afterwards.
        const int fd = mkstemp(name);
        if (fd >= 0) {
            close(fd);
        }
        path_ = name;
    }
    ~TraceFile() { std::remove(path_.c_str()); }
    // A copy's destructor would remove the file while the other object still names it.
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

    // The records of one type, in order.
    std::vector<nlohmann::ordered_json> records(const std::string& type) const {
        std::vector<nlohmann::ordered_json> found;
        for (const std::string& line : lines()) {
            nlohmann::ordered_json record = nlohmann::ordered_json::parse(line);
            // A record without the key gets a null here, which equals no string, so it is skipped.
            if (record["type"] == type) {
                found.push_back(std::move(record));
            }
        }
        return found;
    }

  private:
    std::string path_;
};
