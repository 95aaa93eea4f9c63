// Captures what the code under test writes to std::cout.
#pragma once

#include <iostream>
#include <sstream>
#include <string>

class CaptureStdout {
  public:
    CaptureStdout() : saved_(std::cout.rdbuf(captured_.rdbuf())) {}
    ~CaptureStdout() { std::cout.rdbuf(saved_); }
    CaptureStdout(const CaptureStdout&) = delete;
    CaptureStdout& operator=(const CaptureStdout&) = delete;

    // What was written so far; the capture starts again empty.
    std::string take() {
        std::string text = captured_.str();
        captured_.str("");
        return text;
    }

  private:
    std::ostringstream captured_;
    std::streambuf* saved_;
};
