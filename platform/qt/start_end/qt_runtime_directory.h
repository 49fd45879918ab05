// Qt's start-up asks QStandardPaths for the runtime directory (QGuiApplication looks for a
// "flatpak-info" file in it, whatever the program), and QStandardPaths creates that directory
// when it is missing: the one XDG_RUNTIME_DIR names, or, when that is unset or no directory,
// TMPDIR's "runtime-USER". Qt offers no way around the look-up, and the program uses nothing
// from the directory, so the one Qt made is taken away again as soon as Qt has started.
#pragma once

#include <string>
#include <vector>

class RuntimeDirectoryCleanup {
public:
    // Notes, before the QApplication is made, which of the directories Qt may make are missing.
    RuntimeDirectoryCleanup();
    // Removes those of them that Qt has made since, as long as they are still empty.
    void RemoveWhatQtMade() const;

private:
    std::vector<std::string> m_missing;
};
