// An input source that hands out a fixed text, for feeding the input model.
#pragma once

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "line_input.h"

// Hands out the text in blocks of at most `block` bytes, as a pipe or a
// terminal may.
inline LineInput::Source textSource(std::string text, std::size_t block = 1 << 16) {
    auto offset = std::make_shared<std::size_t>(0);
    return [text = std::move(text), block, offset](char* buf, std::size_t size) -> long {
        const std::size_t n = std::min({size, block, text.size() - *offset});
        std::memcpy(buf, text.data() + *offset, n);
        *offset += n;
        return static_cast<long>(n);
    };
}
