#pragma once
// One thread for work the user should not wait on (freeing a table of millions
// of rows, copying a mapped file into the program's memory). Jobs run one after
// another in the order given; the thread starts with the first job and ends,
// having run every job, when the program does.

#include <functional>

namespace Background {

void post(std::function<void()> job);
// Until every job posted so far has run (for tests and measurements).
void wait();

} // namespace Background
