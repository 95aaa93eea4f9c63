#include "list_monitor.h"

void monitorListWork(const void* list, const ListWork& work, const ListChange* change) {
    ListCounters& counters = *activeListCounters;
    counters.visits += work.visits;
    counters.comparisons += work.comparisons;
    counters.allocated += work.allocated;
    counters.released += work.released;
    if (change != nullptr && activeChangeSink != nullptr) {
        activeChangeSink->record(activeChangeSink->context, list, *change);
    }
}
