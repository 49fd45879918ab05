/*
 * Holds malloc to one arena when RLIMIT_AS is finite, and otherwise changes nothing.
 */
#include "platform/qt/short_of_resources/one_heap_under_a_limit.h"

#include <malloc.h>
#include <sys/resource.h>

void ShareOneHeapUnderAnAddressSpaceLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return;
    ::mallopt(M_ARENA_MAX, 1);
}
