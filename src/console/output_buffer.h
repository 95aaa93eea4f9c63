// A stream buffer that collects the program's text and hands it to a sink in
// blocks: once per flush (every end of line) and whenever the buffer fills.
#pragma once

#include <cstddef>
#include <functional>
#include <iostream>
#include <memory>
#include <streambuf>

namespace console {

// Thrown out of the program's writes once its output has failed, so that the
// run stops at that write instead of running on unseen.
struct OutputFailed {};

class OutputBuffer : public std::streambuf {
  public:
    // Writes a whole block; false when the output failed.
    using Sink = std::function<bool(const char* data, std::size_t size)>;

    explicit OutputBuffer(Sink sink, std::size_t capacity = 1 << 16);

    // True once the sink has reported a failure; nothing is written after it.
    bool failed() const { return failed_; }

  protected:
    int_type overflow(int_type ch) override;
    int sync() override;

  private:
    void drain();

    // Left uninitialised: a page costs memory only once text reaches it.
    std::unique_ptr<char[]> storage_;
    std::size_t capacity_;
    Sink sink_;
    bool failed_ = false;
};

// Routes std::cout through an OutputBuffer while it lives and puts the
// previous buffer back when it dies. The sink's first failure is thrown as
// OutputFailed out of the write that met it (the stream rethrows it, since
// badbit is among its exceptions meanwhile); later text is dropped quietly.
class RoutedCout {
  public:
    explicit RoutedCout(OutputBuffer::Sink sink);
    ~RoutedCout();
    RoutedCout(const RoutedCout&) = delete;
    RoutedCout& operator=(const RoutedCout&) = delete;

    // From now on a failed write is only recorded (failed()), never thrown:
    // for the last words of a run, once it is over.
    void quiet();

    bool failed() const { return buffer_.failed(); }

  private:
    OutputBuffer buffer_;
    std::streambuf* saved_;
    std::ios::iostate savedExceptions_;
};

} // namespace console
