#include "console/output_buffer.h"

namespace console {

OutputBuffer::OutputBuffer(Sink sink, std::size_t capacity)
    : storage_(new char[capacity]), capacity_(capacity), sink_(sink) {
    setp(storage_.get(), storage_.get() + capacity_);
}

// Hands everything buffered to the sink; after a failure the text is dropped.
bool OutputBuffer::drain() {
    const std::size_t size = static_cast<std::size_t>(pptr() - pbase());
    if (size > 0 && !failed_ && !sink_(pbase(), size)) {
        failed_ = true;
    }
    setp(storage_.get(), storage_.get() + capacity_);
    return !failed_;
}

OutputBuffer::int_type OutputBuffer::overflow(int_type ch) {
    if (!drain()) {
        return traits_type::eof();
    }
    if (!traits_type::eq_int_type(ch, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(ch);
        pbump(1);
    }
    return traits_type::not_eof(ch);
}

int OutputBuffer::sync() { return drain() ? 0 : -1; }

} // namespace console
