/*
 * Puts a buffer in front of std::cout and empties it into a sink. A full buffer reaches drain()
 * through overflow() and a flush through sync(); RoutedCout swaps the buffer in and later puts the
 * old one back.
 */
#include "console/output_buffer.h"

namespace console {

OutputBuffer::OutputBuffer(Sink sink, std::size_t capacity)
    : storage_(new char[capacity]), capacity_(capacity), sink_(std::move(sink)) {
    setp(storage_.get(), storage_.get() + capacity_);
}

// Hands everything buffered to the sink. The first failure is thrown; after
// it the text is dropped.
void OutputBuffer::drain() {
    const std::size_t size = static_cast<std::size_t>(pptr() - pbase());
    // Empty the buffer before the sink runs, so that a throw leaves no text behind to be written
    // again.
    setp(storage_.get(), storage_.get() + capacity_);
    if (size > 0 && !failed_ && !sink_(storage_.get(), size)) {
        failed_ = true;
        throw OutputFailed{};
    }
}

OutputBuffer::int_type OutputBuffer::overflow(int_type ch) {
    drain();
    if (!traits_type::eq_int_type(ch, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(ch);
        pbump(1);
    }
    return traits_type::not_eof(ch);
}

int OutputBuffer::sync() {
    drain();
    return 0;
}

// ------------------------------------------------------------ routing std::cout

RoutedCout::RoutedCout(OutputBuffer::Sink sink)
    : buffer_(std::move(sink)), saved_(std::cout.rdbuf(&buffer_)), savedExceptions_(std::cout.exceptions()) {
    std::cout.exceptions(std::ios::badbit);
}

RoutedCout::~RoutedCout() {
    quiet();
    std::cout.flush();
    std::cout.rdbuf(saved_);
    // Clear the state first: exceptions() throws at once if a bit in the restored mask is still
    // set.
    std::cout.clear();
    std::cout.exceptions(savedExceptions_);
}

void RoutedCout::quiet() {
    std::cout.clear();
    std::cout.exceptions(std::ios::goodbit);
}

} // namespace console
