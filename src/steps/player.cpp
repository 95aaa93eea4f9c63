#include "steps/player.h"

#include <iostream>
#include <string>

#include "console/console.h"
#include "input.h"
#include "steps/chain_drawing.h"
#include "steps/step_options.h"
#include "steps/step_texts.h"

namespace steps {

namespace {

bool isBlank(int c) { return c == ' ' || c == '\t' || c == '\r'; }

// Writes step `index` as the `number`-th of `count`: its narration, then the
// lists it draws, as the steps up to it leave them.
void showStep(const Recorder& recorder, std::size_t index, std::size_t number, std::size_t count,
              bool english) {
    const Step& step = recorder.step(index);
    std::vector<std::string> args;
    for (long long arg : step.args) {
        args.push_back(std::to_string(arg));
    }
    std::cout << fillIn(inLanguage(text::kStepTitle, english),
                        {std::to_string(number), std::to_string(count)})
              << fillIn(inLanguage(*step.text, english), args) << '\n';
    const std::vector<Mark> marks = recorder.marksOf(index);
    for (std::size_t list = 0; list < recorder.lists().size(); ++list) {
        if ((step.lists & (1u << list)) == 0) {
            continue;
        }
        std::vector<Mark> own;
        for (const Mark& mark : marks) {
            if (mark.list == static_cast<int>(list)) {
                own.push_back(mark);
            }
        }
        const WatchedList& watched = recorder.lists()[list];
        if (watched.ring) {
            drawCircle(watched, step.circle, own.empty() ? 1 : own.front().position, english);
        } else {
            drawList(watched, own, english);
        }
    }
    std::cout.flush();
}

Reply askForReply(bool english) {
    discardInput();
    std::cout << inLanguage(text::kWaitPrompt, english);
    return readReply();
}

void pauseBetweenSteps() { console::pauseBetweenSteps(delayMs()); }

} // namespace

Reply readReply() {
    LineInput& input = programInput().lines();
    std::string reply;
    int c = input.get();
    if (c == EOF) {
        programInput().noteEndedAtStepWait();
        return Reply::kEnded;
    }
    for (; c != EOF && c != '\n'; c = input.get()) {
        if (!isBlank(c) && reply.size() < 2) {
            reply += static_cast<char>(c);
        }
    }
    if (reply == "b" || reply == "B") {
        return Reply::kBack;
    }
    if (reply == "c" || reply == "C") {
        return Reply::kRunOn;
    }
    return Reply::kNext;
}

void playSteps(Recorder& recorder, bool english, bool& runOn) {
    const std::size_t first = recorder.played;
    const std::size_t end = recorder.stepCount();
    if (first == end) {
        return;
    }
    const std::size_t count = end - first;
    std::size_t at = first;
    recorder.showForward(at);
    showStep(recorder, at, 1, count, english);
    for (;;) {
        Reply reply = Reply::kNext;
        if (!runOn && waits()) {
            reply = askForReply(english);
        }
        if (reply == Reply::kRunOn || reply == Reply::kEnded) {
            runOn = true;
        }
        if (reply == Reply::kBack) {
            if (at > first) {
                recorder.showBack(at);
                --at;
            }
        } else if (at + 1 == end) {
            break;
        } else {
            if (runOn || !waits()) {
                pauseBetweenSteps();
            }
            recorder.showForward(++at);
        }
        showStep(recorder, at, at - first + 1, count, english);
    }
    recorder.played = end;
}

} // namespace steps
