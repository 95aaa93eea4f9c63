// Test helpers for the program's GBK text.
#pragma once

#include <string>

// The UTF-8 text encoded as GBK, with the C library's iconv.
std::string toGbk(const std::string& utf8);

// The GBK text decoded to UTF-8.
std::string utf8FromGbk(const std::string& gbkText);
