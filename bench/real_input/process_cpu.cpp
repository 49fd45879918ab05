/*
 * Adds up the on-CPU nanoseconds the kernel keeps for each thread in the process's task directory
 * and returns them as seconds.
 */
#include "bench/real_input/process_cpu.h"

#include <dirent.h>

#include <fstream>
#include <string>

double ProcessCpuSeconds(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* directory = opendir(tasks.c_str());
    if (directory == nullptr) return 0;
    double nanoseconds = 0;
    while (const dirent* entry = readdir(directory)) {
        if (entry->d_name[0] == '.') continue;
        std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
        double onCpu = 0;
        // A thread that ends between the listing and this read adds nothing.
        if (schedstat >> onCpu) nanoseconds += onCpu;
    }
    closedir(directory);
    return nanoseconds * 1e-9;
}
