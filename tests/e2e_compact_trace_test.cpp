// The trace file's compact steps: the Josephus circle's `circle` and `leave`
// decision are left out of the file where they follow from the step's other
// fields, and a reader (steps::TraceExpander) gets back every record exactly
// as the program writes it in full (the records the page gets). The file of
// the 6,000-person run stays under its bound of 5 MiB.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "demo_harness.h"
#include "entries/code_lines.h"
#include "entries/list_ids.h"
#include "process.h"
#include "steps/record/place_names.h"
#include "steps/record/step_texts.h"
#include "steps/record/trace.h"
#include "steps/record/trace_compact.h"
#include "trace_records.h"

namespace {

using Json = nlohmann::ordered_json;

// One run of the Josephus entry: n people, reporting value m, start.
struct Circle {
    int n;
    int m;
    int start;
    bool english;
    int stepsInFull; // steps whose circle or decision the file writes as they are
};

std::string numbers(const Circle& c) {
    return std::to_string(c.n) + "\n" + std::to_string(c.m) + "\n" + std::to_string(c.start) + "\n";
}

std::string what(const Circle& c) {
    return "n=" + std::to_string(c.n) + " m=" + std::to_string(c.m) + " start=" + std::to_string(c.start) +
           (c.english ? " en" : " zh");
}

// The trace the built program writes for the run: its file's lines as they
// are, and as read back.
struct Written {
    std::vector<std::string> lines;
    std::vector<std::string> read;
};
Written compactTrace(const Circle& c) {
    TraceFile trace;
    std::vector<std::string> arguments = {trace.option()};
    if (c.english) {
        arguments.push_back("--lang=en");
    }
    const RunResult run = runPiped("9\n" + numbers(c) + "\n10\n\n", {}, false, programWith(arguments));
    EXPECT_EQ(run.status, 0) << run.err;
    return {trace.lines(), trace.linesInFull()};
}

// The same run's records in full, as the program gives them to the page: the
// entry run in-process with a writer whose file gets its steps in full.
std::vector<std::string> fullTrace(const Circle& c) {
    TraceFile file;
    {
        const entries::MenuEntry& row = *entries::findEntry(9);
        CaptureStdout out;
        Dialogue& io = newDialogue(numbers(c));
        steps::TraceWriter trace(file.path(), {}, steps::TraceWriter::Steps::kFull);
        trace.start(std::nullopt, c.english);
        steps::SessionSetup setup = entries::sessionSetupOf(row, 1);
        setup.showing.english = c.english;
        setup.trace = &trace;
        steps::Session session(setup);
        s.setMonitor(&session);
        entries::EntryContext run{s, std::nullopt, io, &session};
        EXPECT_TRUE(row.run(run));
        s.setMonitor(nullptr);
        session.finish();
    }
    return file.lines();
}

// Step records that keep a circle or a decision in the file.
int stepsWithTheirFields(const std::vector<std::string>& lines) {
    int kept = 0;
    for (const std::string& line : lines) {
        const Json record = Json::parse(line);
        kept +=
            record["type"] == "step" && (record.contains("circle") || record.contains("decision")) ? 1 : 0;
    }
    return kept;
}

// A table of circles: one person, a count of one, a count longer than the
// circle (more than 12 counted), the start at the last person, counts
// backwards, and the largest circle; in both languages.
const Circle kCircles[] = {{1, 5, 1, true, 1},    {1, 1, 1, false, 1},    {2, 1, 1, true, 0},
                           {7, 3, 2, true, 0},    {7, 1, 1, false, 0},    {5, 9, 1, true, 0},
                           {6, 2, 6, true, 0},    {6, 0, 1, false, 0},    {9, -3, 4, true, 0},
                           {20, 7, 20, true, 0},  {30, 100, 5, false, 0}, {13, 13, 13, true, 0},
                           {6000, 5, 1, false, 0}};

} // namespace

TEST(CompactTrace, ReadBackTheCircleStepsAreThoseThePageGets) {
    for (const Circle& c : kCircles) {
        SCOPED_TRACE(what(c));
        const auto [compact, read] = compactTrace(c);
        const std::vector<std::string> full = fullTrace(c);
        ASSERT_EQ(compact.size(), full.size());
        ASSERT_GE(full.size(), 5u); // trace, entry, list, a step at least, cost
        for (std::size_t i = 0; i < full.size(); ++i) {
            ASSERT_EQ(read[i], full[i]) << "line " << i + 1 << " as written: " << compact[i];
        }
        // The ring's list record says its steps are compact; the page's does not.
        EXPECT_EQ(Json::parse(compact[2])["derived"], Json::parse(R"(["decision","circle"])"));
        EXPECT_FALSE(Json::parse(full[2]).contains("derived"));
        EXPECT_EQ(stepsWithTheirFields(compact), c.stepsInFull);
        EXPECT_EQ(stepsWithTheirFields(full), static_cast<int>(full.size()) - 4);
    }
}

// A step whose fields the derivation does not give keeps them as written,
// and one where it gives a field the step has not holds null: the reader
// takes both as they are.
TEST(CompactTrace, FieldsTheDerivationDoesNotGiveAreReadAsWritten) {
    const std::string list = R"({"type":"list","entry":9,"run":1,"id":"circle","name":"circle","ring":true,)"
                             R"("nodes":[[1,1],[2,2],[3,3]],"derived":["decision","circle"]})";
    const std::string step = R"({"type":"step","entry":9,"run":1,"step":1,"args":{},"pointers":{"s":2},)"
                             R"("changes":[],"atHand":[],"lists":["circle"])";
    const std::string circle = R"("circle":{"list":"circle","standing":3,"from":3,"counted":[],)"
                               R"("countedCount":0,"leaving":null,"next":2,"gone":[],"goneCount":0})";
    const std::string derivedCircle = R"("circle":{"list":"circle","standing":3,"from":2,"counted":[],)"
                                      R"("countedCount":0,"leaving":null,"next":2,"gone":[],"goneCount":0})";
    const struct {
        std::string written;
        std::string read;
    } cases[] = {
        {step + "}", step + "," + derivedCircle + "}"},
        {step + "," + circle + "}", step + "," + circle + "}"},
        {step + ",\"circle\":null}", step + "}"},
        {step + R"(,"decision":{"kind":"keep"}})",
         step + R"(,"decision":{"kind":"keep"},)" + derivedCircle + "}"},
    };
    for (const auto& c : cases) {
        steps::TraceExpander reader;
        EXPECT_EQ(reader.expand(R"({"type":"entry","entry":9,"run":1,"lang":"en"})"),
                  R"({"type":"entry","entry":9,"run":1,"lang":"en"})");
        EXPECT_EQ(reader.expand(list), list.substr(0, list.find(",\"derived\"")) + "}");
        EXPECT_EQ(reader.expand(c.written), c.read);
    }
}

// The largest circle: 6,000 people, reporting value 5, from the first, in
// both languages (the English trace is the longer). Run without --steps,
// whose trace is the same file (steps are recorded either way) and which
// would only draw them.
TEST(CompactTrace, TheLargestCircleStaysUnderItsBound) {
    const long long kBound = 5LL * 1024 * 1024;
    for (const char* language : {"--lang=zh", "--lang=en"}) {
        SCOPED_TRACE(language);
        TraceFile trace;
        const RunResult run =
            runPiped("9\n6000\n5\n1\n\n10\n\n", {}, false, programWith({language, trace.option()}));
        EXPECT_EQ(run.status, 0) << run.err;
        std::ifstream file(trace.path(), std::ios::binary | std::ios::ate);
        const long long bytes = static_cast<long long>(file.tellg());
        EXPECT_GT(bytes, 4LL * 1024 * 1024); // every step is there
        EXPECT_LT(bytes, kBound);
        EXPECT_EQ(trace.lines().size(), 6005u);
    }
}

// In quiz and practice modes a step's record is written when the step is
// first shown, the lists as shown then: the circle's steps are compact there
// too, and read back with a circle on every step and a decision on each round.
TEST(CompactTrace, QuizAndPracticeStepsAreCompactToo) {
    const std::string answers = "a\nb\nc\na\nb\nc\na\nb\nc\na\nb\nc\na\nb\nc\na\nb\nc\n";
    for (const std::vector<std::string>& mode : std::vector<std::vector<std::string>>{
             {"--quiz=3"}, {"--practice"}, {"--practice", "--grading=undo"}}) {
        SCOPED_TRACE(mode.back());
        TraceFile trace;
        std::vector<std::string> arguments = mode;
        for (const char* more : {"--seed=1", "--lang=en"}) {
            arguments.push_back(more);
        }
        arguments.push_back(trace.option());
        const RunResult run =
            runPiped("9\n7\n3\n2\n" + answers + "\n10\n\n", {}, false, programWith(arguments));
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(stepsWithTheirFields(trace.lines()), 0);
        const std::vector<Json> steps = trace.records("step");
        ASSERT_EQ(steps.size(), 8u); // the start, six rounds, the winner
        for (const Json& step : steps) {
            EXPECT_EQ(step["circle"]["list"], "circle") << step.dump();
            const bool round = step["key"].get<std::string>().rfind("round", 0) == 0;
            EXPECT_EQ(step.contains("decision"), round) << step.dump();
            if (round) {
                EXPECT_EQ(step["decision"]["taken"], std::to_string(step["args"]["removed"].get<int>()));
                EXPECT_EQ(step["circle"]["leaving"], step["changes"][0]["node"]);
            }
        }
    }
}

// A step of a ring without a circle, where the derivation would give one:
// the file holds it as null, and the reader gives the step without one, as
// the page gets it.
TEST(CompactTrace, AStepWithoutTheFieldTheDerivationGivesHoldsNull) {
    LinkList<int> ring;
    fill(ring, {1, 2, 3});
    steps::Recorder record;
    const int circle = record.watch(ring, entries::list_id::kCircle.id, steps::text::kMainList, true);
    record.addStep({steps::text::kIntervalKeep,
                    {{steps::place::kPosition, 2},
                     {steps::place::kValue, 2},
                     {steps::place::kLower, 8},
                     {steps::place::kUpper, 9}},
                    code::line(code::Line::kIntervalKeep),
                    {circle},
                    {{circle, 2}},
                    {{"s", circle, 2}}});
    std::vector<std::string> written[2];
    const steps::TraceWriter::Steps forms[2] = {steps::TraceWriter::Steps::kCompact,
                                                steps::TraceWriter::Steps::kFull};
    for (int f = 0; f < 2; ++f) {
        TraceFile file;
        {
            steps::TraceWriter trace(file.path(), {}, forms[f]);
            trace.entry(9, 1, true);
            trace.list(record.lists()[0], 9, 1, true);
            trace.step(record, 0, 9, 1, true);
        }
        written[f] = f == 0 ? file.lines() : file.linesInFull();
        if (f == 0) {
            ASSERT_EQ(written[0].size(), 3u);
            EXPECT_EQ(Json::parse(written[0][2])["circle"], nullptr) << written[0][2];
            written[0] = file.linesInFull();
        }
    }
    EXPECT_EQ(written[0], written[1]);
    EXPECT_FALSE(Json::parse(written[1][2]).contains("circle"));
}
