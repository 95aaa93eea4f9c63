// The output path at a terminal whose locale is not GBK: the conversion of
// one flushed block to UTF-8, for a menu line and for a full buffer of
// invalid-input notices (what 100,000 bad menu choices produce).
#include <string>

#include "bench_support.h"
#include "console/gbk_to_utf8.h"
#include "gbk_text.h"

namespace {

std::string blockOf(const char* piece, std::size_t size) {
    std::string block;
    while (block.size() + std::char_traits<char>::length(piece) <= size) {
        block += piece;
    }
    return block;
}

void BM_DisplayConversion(benchmark::State& state, const std::string& block) {
    console::GbkToUtf8 converter;
    if (!converter.usable()) {
        state.SkipWithError("no GBK to UTF-8 conversion in this C library");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(converter.convert(block.data(), block.size()));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(block.size()));
}
BENCHMARK_CAPTURE(BM_DisplayConversion, menu_line, std::string(gbk::kMenuTitleZh) + "\n");
BENCHMARK_CAPTURE(BM_DisplayConversion, full_buffer, blockOf(gbk::kInvalidNotice, 1 << 16));

} // namespace
