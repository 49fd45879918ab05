// Makes Qt's application object from its own arguments, as the program does, and writes what
// Qt left of them and which of Qt's libraries it loaded on the way:
//   argument ARG     each argument Qt left, in order, after the program's name
//   library PATH     each of Qt's libraries and plugins in the process
// The platform is the one QT_QPA_PLATFORM names.
#include <QApplication>

#include <cstdio>
#include <fstream>
#include <set>
#include <string>

namespace {

// Qt's own libraries and its plugins, as the process has mapped them.
std::set<std::string> QtLibraries() {
    std::set<std::string> libraries;
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        const std::size_t path = line.find('/');
        if (path == std::string::npos) continue;
        const std::string file = line.substr(path);
        const std::string name = file.substr(file.rfind('/') + 1);
        if (name.starts_with("libQt6") || file.find("/qt6/plugins/") != std::string::npos)
            libraries.insert(file);
    }
    return libraries;
}

} // namespace

int main(int argc, char** argv) {
    // What Qt says about the options it reads (-widgetcount, -testability ...) is not what the
    // probe reports.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    const QApplication application(argc, argv);
    for (int i = 1; i < argc; ++i)
        std::printf("argument %s\n", argv[i]);
    for (const std::string& library : QtLibraries())
        std::printf("library %s\n", library.c_str());
    return 0;
}
