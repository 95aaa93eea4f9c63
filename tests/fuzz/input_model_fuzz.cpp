// Differential fuzzing of the input model: arbitrary bytes as standard input,
// driven through an arbitrary sequence of prompts (discardInput, number reads
// with and without an acceptance test, inputNumberOrDefault, the pause, the
// final key), each compared with InputRulesModel: the same result, the same
// value, the same output, the same bytes consumed.
//
// The fuzz input, as FuzzedDataProvider splits it: from its end, the way the
// source hands out bytes and the steps; its front is standard input.
#include <fuzzer/FuzzedDataProvider.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "capture.h"
#include "dialogue.h"
#include "gbk.h"
#include "input_rules_model.h"
#include "test_model.h"
#include "text_source.h"

namespace {

using expected::kNotice;
using expected::kPause;
const std::string kComplaint = "<complaint>";

void complain() { std::cout << kComplaint; }

// An acceptance test: lo to hi inclusive.
struct Range {
    int lo;
    int hi;
    bool contains(int value) const { return value >= lo && value <= hi; }
};

enum class StepKind {
    kDiscard,
    kNumber,
    kNumberInRange,
    kNumberOrDefault,
    kNumberOrDefaultInRange,
    kPause,
    kKey
};
constexpr int kStepKinds = 7;

struct Step {
    StepKind kind;
    Range range;
};

// What one step gave: compared field by field between the program and the model.
struct Outcome {
    int result;
    int value;
    std::string output;
    bool endedAtPrompt;
    std::size_t consumed;
};

// ------------------------------------------------------------ the model's side

// The prompts as the design describes them, on the model.
class ModelPrompts {
  public:
    explicit ModelPrompts(const std::string& input) : input_(input) {}

    Outcome run(const Step& step, int& value) {
        output_.clear();
        const int result = dispatch(step, value);
        return {result, value, output_, ended_, input_.consumed()};
    }

    std::size_t settled(std::size_t count) const { return input_.settled(count); }

    bool reachedEnd() const { return input_.reachedEnd(); }

  private:
    int dispatch(const Step& step, int& value) {
        switch (step.kind) {
        case StepKind::kDiscard:
            input_.discardPending();
            return 0;
        case StepKind::kNumber:
            return number(value, nullptr, false);
        case StepKind::kNumberInRange:
            return number(value, &step.range, false);
        case StepKind::kNumberOrDefault:
            return number(value, nullptr, true);
        case StepKind::kNumberOrDefaultInRange:
            return number(value, &step.range, true);
        case StepKind::kPause:
            return pause();
        case StepKind::kKey:
            return input_.take();
        }
        return 0;
    }

    void notice() {
        input_.discardPending();
        output_ += kNotice;
    }

    // inputNumber, or with enterKeeps inputNumberOrDefault.
    bool number(int& value, const Range* range, bool enterKeeps) {
        for (;;) {
            if (enterKeeps && input_.look() == '\n') {
                return true;
            }
            int candidate = value;
            const InputRulesModel::Read read = input_.readNumber(candidate);
            if (read == InputRulesModel::Read::kEnded) {
                ended_ = true;
                return false;
            }
            if (read == InputRulesModel::Read::kNumber) {
                if (range == nullptr || range->contains(candidate)) {
                    value = candidate;
                    return true;
                }
                output_ += kComplaint;
            }
            notice();
        }
    }

    bool pause() {
        input_.discardPending();
        output_ += kPause;
        if (input_.take() == EOF) {
            return false;
        }
        output_ += "\n\n";
        return true;
    }

    InputRulesModel input_;
    std::string output_;
    bool ended_ = false;
};

// ------------------------------------------------------------ the program's side

int runProgramStep(Dialogue& io, const Step& step, int& value) {
    const auto inRange = [range = step.range](int candidate) { return range.contains(candidate); };
    switch (step.kind) {
    case StepKind::kDiscard:
        io.discardInput();
        return 0;
    case StepKind::kNumber:
        return io.inputNumber(value);
    case StepKind::kNumberInRange:
        return io.inputNumber(value, inRange, complain);
    case StepKind::kNumberOrDefault:
        return io.inputNumberOrDefault(value);
    case StepKind::kNumberOrDefaultInRange:
        return io.inputNumberOrDefault(value, inRange, complain);
    case StepKind::kPause:
        return io.selection();
    case StepKind::kKey:
        return io.lines().get();
    }
    return 0;
}

// ------------------------------------------------------------ the fuzz input

// Block sizes in which the source hands out its bytes, as a pipe or a
// terminal may.
const std::size_t kBlockSizes[] = {1, 2, 3, 5, 8, 64, 4096, 1 << 16};

// Now and then a first line just over one block of the input model long, so
// that the model has to drop consumed bytes from its buffer, which short
// inputs never reach; sometimes without a line end, so that the line streams
// on into the rest of the input.
std::string padding(FuzzedDataProvider& data) {
    if (data.ConsumeIntegralInRange(0, 7) != 0) {
        return "";
    }
    const std::size_t length = (1 << 16) + data.ConsumeIntegral<std::uint8_t>();
    std::string line(length, data.ConsumeIntegral<char>());
    if (data.ConsumeBool()) {
        line.push_back('\n');
    }
    return line;
}

std::vector<Step> scriptSteps(FuzzedDataProvider& data) {
    std::vector<Step> list(data.ConsumeIntegralInRange(1, 48));
    for (Step& step : list) {
        step.kind = static_cast<StepKind>(data.ConsumeIntegralInRange(0, kStepKinds - 1));
        step.range.lo = data.ConsumeIntegralInRange(-20, 20);
        step.range.hi = step.range.lo + data.ConsumeIntegralInRange(0, 40);
    }
    return list;
}

// One source after the other: no block spans both, as when a writer writes
// the long first line by itself.
LineInput::Source concatenated(LineInput::Source first, LineInput::Source second) {
    auto firstDone = std::make_shared<bool>(false);
    return [first = std::move(first), second = std::move(second), firstDone](char* buf,
                                                                             std::size_t size) -> long {
        if (!*firstDone) {
            const long got = first(buf, size);
            if (got > 0) {
                return got;
            }
            *firstDone = true;
        }
        return second(buf, size);
    };
}

// The source's end: the end of input, or a read error.
LineInput::Source endingWith(LineInput::Source source, bool error) {
    return [source = std::move(source), error](char* buf, std::size_t size) -> long {
        const long got = source(buf, size);
        return got == 0 && error ? -EIO : got;
    };
}

[[noreturn]] void mismatch(std::size_t index, const Step& step, const char* what, const Outcome& real,
                           const Outcome& expected) {
    std::fprintf(stderr,
                 "step %zu (kind %d, range %d..%d): %s differs\n"
                 "  program: result %d value %d ended %d consumed %zu output %zu bytes\n"
                 "  model:   result %d value %d ended %d consumed %zu output %zu bytes\n",
                 index, static_cast<int>(step.kind), step.range.lo, step.range.hi, what, real.result,
                 real.value, real.endedAtPrompt, real.consumed, real.output.size(), expected.result,
                 expected.value, expected.endedAtPrompt, expected.consumed, expected.output.size());
    std::abort();
}

void compare(std::size_t index, const Step& step, const Outcome& real, const Outcome& expected) {
    if (real.result != expected.result) {
        mismatch(index, step, "result", real, expected);
    }
    if (real.value != expected.value) {
        mismatch(index, step, "value", real, expected);
    }
    if (real.output != expected.output) {
        mismatch(index, step, "output", real, expected);
    }
    if (real.endedAtPrompt != expected.endedAtPrompt) {
        mismatch(index, step, "end of input at a prompt", real, expected);
    }
    if (real.consumed != expected.consumed) {
        mismatch(index, step, "bytes consumed", real, expected);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    std::size_t block = data.PickValueInArray(kBlockSizes);
    const bool errorAtEnd = data.ConsumeBool();
    const std::string prefix = padding(data);
    if (!prefix.empty() && block < 64) {
        block = 64; // tiny blocks over the long line would only slow the fuzzer
    }
    const std::vector<Step> script = scriptSteps(data);
    const std::string text = data.ConsumeRemainingBytesAsString();
    const std::string input = prefix + text;

    CaptureStdout out;
    Dialogue io(endingWith(concatenated(textSource(prefix, block), textSource(text, block)), errorAtEnd),
                std::cout, false);
    ModelPrompts model(input);
    int realValue = 7;
    int modelValue = 7;
    for (std::size_t i = 0; i < script.size(); ++i) {
        const int result = runProgramStep(io, script[i], realValue);
        const Outcome real = {result, realValue, out.take(), io.endedAtPrompt(),
                              model.settled(io.lines().consumed())};
        const Outcome expected = model.run(script[i], modelValue);
        compare(i, script[i], real, expected);
        // A read error ends the input like its end, and is remembered: once
        // the model has found the end, a failing source must have been seen
        // to fail; a source that only ended never is.
        const bool errorSeen = io.lines().readError() != 0;
        if ((errorAtEnd && model.reachedEnd() && !errorSeen) || (!errorAtEnd && errorSeen)) {
            mismatch(i, script[i], "read error", real, expected);
        }
    }
    return 0;
}
