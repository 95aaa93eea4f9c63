// The list container's operations at the lengths the program meets: 60 (a
// generated list) and 1,000 (the main list after many insertions). Positional
// operations are measured at the last position, where their walk is longest.
#include "bench_support.h"
#include "linklist.h"
#include "list_fixture.h"

namespace {

// Operations timed in batches, so that reading the clock costs little
// against them.
constexpr int kBatch = 64;

int lengthOf(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

// Appends length elements to an empty list; the clearing is not timed.
void BM_AppendElem(benchmark::State& state) {
    const int length = lengthOf(state);
    LinkList<int> list;
    for (auto _ : state) {
        timeIteration(state, [&] {
            for (int value = 0; value < length; ++value) {
                list.appendElem(value);
            }
        });
        list.clear();
    }
    state.SetItemsProcessed(state.iterations() * length);
}

void BM_GetElemLast(benchmark::State& state) {
    const int length = lengthOf(state);
    LinkList<int> list;
    fill(list, generatedValues(length));
    for (auto _ : state) {
        int value = 0;
        benchmark::DoNotOptimize(list.getElem(value, length));
        benchmark::DoNotOptimize(value);
    }
    state.SetItemsProcessed(state.iterations());
}

// Inserts at position length, before the last element, kBatch times: every
// insertion walks length - 1 nodes whatever follows. The removals that bring
// the list back to its length are not timed.
void BM_InsertElem(benchmark::State& state) {
    const int length = lengthOf(state);
    LinkList<int> list;
    fill(list, generatedValues(length));
    for (auto _ : state) {
        timeIteration(state, [&] {
            for (int i = 0; i < kBatch; ++i) {
                list.insertElem(i, length);
            }
        });
        for (int i = 0; i < kBatch; ++i) {
            int removed = 0;
            list.deleteElem(removed, length);
        }
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

// Deletes at position length kBatch times from a list that holds kBatch - 1
// more: every deletion walks length - 1 nodes, the last one removes the last
// element. The appends that put the list back are not timed.
void BM_DeleteElem(benchmark::State& state) {
    const int length = lengthOf(state);
    LinkList<int> list;
    fill(list, generatedValues(length + kBatch - 1));
    for (auto _ : state) {
        timeIteration(state, [&] {
            for (int i = 0; i < kBatch; ++i) {
                int removed = 0;
                list.deleteElem(removed, length);
            }
        });
        for (int i = 0; i < kBatch; ++i) {
            list.appendElem(i);
        }
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

// A generated list (values 0 to 99) loses its repeated values: most of a
// 1,000-element list.
void BM_DeleteDuplicate(benchmark::State& state) {
    const std::vector<int> values = generatedValues(lengthOf(state));
    LinkList<int> list;
    for (auto _ : state) {
        fill(list, values);
        timeIteration(state, [&] { list.deleteDuplicate(); });
    }
}

void BM_PrintList(benchmark::State& state) {
    LinkList<int> list;
    fill(list, generatedValues(lengthOf(state)));
    DiscardOutput discard;
    for (auto _ : state) {
        list.printList();
    }
}

} // namespace

BENCHMARK(BM_AppendElem)->Arg(60)->Arg(1000)->UseManualTime();
BENCHMARK(BM_GetElemLast)->Arg(60)->Arg(1000);
BENCHMARK(BM_InsertElem)->Arg(60)->Arg(1000)->UseManualTime();
BENCHMARK(BM_DeleteElem)->Arg(60)->Arg(1000)->UseManualTime();
BENCHMARK(BM_DeleteDuplicate)->Arg(60)->Arg(1000)->UseManualTime();
BENCHMARK(BM_PrintList)->Arg(60)->Arg(1000);
