/*
 * Counts work on the active monitor before reporting a change, so changed() sees updated totals.
 */
#include "list_monitor.h"

void monitorListWork(const void* list, const ListCounters& work, const ListChange* change) {
    ListMonitor& monitor = *activeListMonitor;
    *monitor.counting += work;
    if (change != nullptr) {
        monitor.changed(list, *change);
    }
}
