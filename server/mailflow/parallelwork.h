#pragma once

#include <QtGlobal>
#include <functional>

namespace mailflow {

// Runs work(i) for every i below `count` on a few threads and waits for all.
// The first exception thrown by any work is rethrown here once every thread
// has stopped. Work must not touch the database (its connection belongs to
// the calling thread).
void parallelFor(qsizetype count, const std::function<void(qsizetype)> &work);
// The same for work that mostly waits for the disk (writes and syncs): more
// threads than processors, so that the file system gathers their syncs.
void parallelDiskWork(qsizetype count, const std::function<void(qsizetype)> &work);

} // namespace mailflow
