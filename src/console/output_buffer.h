// A stream buffer that collects the program's text and hands it to a sink in
// blocks: once per flush (every end of line) and whenever the buffer fills.
#pragma once

#include <cstddef>
#include <memory>
#include <streambuf>

namespace console {

class OutputBuffer : public std::streambuf {
  public:
    // Writes a whole block; false when the output failed.
    using Sink = bool (*)(const char* data, std::size_t size);

    explicit OutputBuffer(Sink sink, std::size_t capacity = 1 << 16);

    // True once the sink has reported a failure; nothing is written after it.
    bool failed() const { return failed_; }

  protected:
    int_type overflow(int_type ch) override;
    int sync() override;

  private:
    bool drain();

    // Left uninitialised: a page costs memory only once text reaches it.
    std::unique_ptr<char[]> storage_;
    std::size_t capacity_;
    Sink sink_;
    bool failed_ = false;
};

} // namespace console
