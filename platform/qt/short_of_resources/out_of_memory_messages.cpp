#include "platform/qt/short_of_resources/out_of_memory_messages.h"

#include <QString>
#include <cerrno>
#include <cstring>

bool ReportsOutOfMemory(const QString& text) {
    // Qt quotes the system's own text for ENOMEM (qt_error_string: strerror, in the user's
    // language) for a plugin it could not map and for the X server's shared memory it could
    // not map (the window's surface); a glyph FreeType had no memory for is its error 0x40
    // (FT_Err_Out_Of_Memory), which Qt writes in hexadecimal; the others are Qt's own words.
    static const QString systemsWords = QString::fromLocal8Bit(std::strerror(ENOMEM));
    return (!systemsWords.isEmpty() && text.contains(systemsWords)) ||
           text.startsWith(QLatin1String("load glyph failed err=40 ")) ||
           text.startsWith(QLatin1String("QImage: out of memory")) ||
           text.startsWith(QLatin1String("The X11 connection broke: Out of memory"));
}
