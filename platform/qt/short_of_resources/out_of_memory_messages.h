// The words Qt uses, in a warning, for an allocation or a mapping the system refused: Qt goes on
// without what it could not make (an image plugin, the window's shared-memory surface, the X
// connection), and the program would show a window that is never painted, or write a screenful
// of warnings after it. While the program starts, such a message is the start short of memory.
#pragma once

class QString;

bool ReportsOutOfMemory(const QString& text);
