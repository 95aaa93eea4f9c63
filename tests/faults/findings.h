// What went wrong in the runs of one fault-injection test, each line naming
// its run; shown together at the end, so that one look shows every fault
// found.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

class Findings {
  public:
    void startRun(const std::string& name) { run_ = name; }

    void expect(bool ok, const std::string& what) {
        if (!ok) {
            lines_.push_back(run_ + ": " + what);
        }
    }

    void expectNone() const {
        std::string shown;
        for (std::size_t i = 0; i < lines_.size() && i < 40; ++i) {
            shown += lines_[i] + "\n";
        }
        EXPECT_TRUE(lines_.empty()) << lines_.size() << " findings, the first of them:\n" << shown;
    }

  private:
    std::string run_;
    std::vector<std::string> lines_;
};
