#pragma once

class QObject;

namespace platform {

// Cuts what ties `watcher` to the children of `root` and theirs: its event
// filters on them and their signals' connections to it. Called before the
// children go while `watcher` is itself on its way out or stays: in a
// destructor, before the base class deletes the widgets, or on a widget's
// `destroyed`, which comes before its children are deleted. Whatever they
// send while they are destroyed then reaches nothing half gone.
void letGoOfChildren(QObject *root, QObject *watcher);

} // namespace platform
